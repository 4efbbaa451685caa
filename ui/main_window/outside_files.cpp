#include "ui/main_window/outside_files.h"

#include "ui/main_window/pane.h"
#include "widgets/command_guard.h"

#include <algorithm>

namespace zorvik {

OutsideFiles::OutsideFiles(QWidget* window, Prompts& prompts, std::array<Pane*, 3> panes,
                           std::function<bool()> restoreToCome)
    : window_(window), prompts_(prompts), panes_(panes), restoreToCome_(std::move(restoreToCome))
{}

void OutsideFiles::open(int firstPane, const QStringList& fileNames)
{
    const int count = std::min<int>(static_cast<int>(fileNames.size()), 4 - firstPane);
    // The restore on the first tick would put the remembered files over these.
    if (restoreToCome_()) {
        for (int i = 0; i < count; ++i)
            waiting_.emplace_back(firstPane + i, fileNames[i]);
        return;
    }
    for (int i = 0; i < count; ++i) {
        Pane& target = *panes_[firstPane + i - 1];
        // Each file on its own: one that fails to load says so and leaves the others to open.
        runGuarded(window_, prompts_, [&] { target.files().openFile(fileNames[i].toStdString()); });
    }
}

void OutsideFiles::openWaiting()
{
    for (const auto& [number, fileName] : std::exchange(waiting_, {}))
        open(number, {fileName});
}

} // namespace zorvik
