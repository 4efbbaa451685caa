// "Последние файлы" in each pane's menus: the files opened last, newest first; a file that is
// gone is shown but cannot be chosen.

#include "ui/main_window/main_window.h"

#include "os/file_path.h"
#include "widgets/command_guard.h"
#include "widgets/ui_language.h"
#include "ui/main_window/recent_files.h"

#include <QAction>
#include <QMenu>

namespace zorvik {

void MainWindow::fillRecentFilesMenu(QMenu* menu, Pane& pane)
{
    menu->clear();
    const std::vector<std::string> names = RecentFiles(settings_).names();
    if (names.empty()) {
        menu->addAction(uiText("(пусто)"))->setEnabled(false);
        return;
    }
    for (const std::string& name : names) {
        // A "&" in a file name is a letter, not the mark of a keyboard accelerator.
        QAction* item = menu->addAction(QString::fromStdString(name).replace(QLatin1Char('&'), QStringLiteral("&&")));
        item->setData(QString::fromStdString(name));
        item->setEnabled(isExistingFile(name));
        connect(item, &QAction::triggered, this,
                [this, &pane, name] { runGuarded(this, prompts_, [&] { pane.openFile(name); }); });
    }
}

} // namespace zorvik
