// Files that come from outside the program: named on the command line, handed over by another
// start, or dropped on a pane.

#include "ui/main_window/main_window.h"

#include "widgets/command_guard.h"

#include <QTimer>

namespace zorvik {

void MainWindow::openFilesFromOutside(int firstPane, const QStringList& fileNames)
{
    const int count = std::min<int>(static_cast<int>(fileNames.size()), 4 - firstPane);
    // The restore on the first tick would put the remembered files over these.
    if (firstTick_ && timer_->isActive()) {
        for (int i = 0; i < count; ++i)
            pendingFiles_.emplace_back(firstPane + i, fileNames[i]);
        return;
    }
    for (int i = 0; i < count; ++i) {
        Pane& target = pane(firstPane + i);
        // Each file on its own: one that fails to load says so and leaves the others to open.
        runGuarded(this, prompts_, [&] { target.openFile(fileNames[i].toStdString()); });
    }
}

void MainWindow::openPendingFiles()
{
    for (const auto& [number, fileName] : std::exchange(pendingFiles_, {}))
        openFilesFromOutside(number, {fileName});
}

} // namespace zorvik
