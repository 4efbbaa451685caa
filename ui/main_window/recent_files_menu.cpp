/*
 * Rebuilds a menu from the stored recent names, one item per name, or a single disabled
 * placeholder when there are none. Choosing an item opens its file in the given pane through
 * runGuarded().
 */
#include "ui/main_window/recent_files_menu.h"

#include "ui/main_window/pane.h"

#include "os/file_path.h"
#include "widgets/command_guard.h"
#include "widgets/ui_language.h"
#include "ui/main_window/recent_files.h"

#include <QAction>
#include <QMenu>

namespace zorvik {

void fillRecentFilesMenu(QMenu* menu, Pane& pane, const SettingsFile& settings, QWidget* window, Prompts& prompts)
{
    menu->clear();
    const std::vector<std::string> names = RecentFiles(settings).names();
    if (names.empty()) {
        menu->addAction(uiText("(пусто)"))->setEnabled(false);
        return;
    }
    for (const std::string& name : names) {
        // A "&" in a file name is a letter, not the mark of a keyboard accelerator.
        QAction* item = menu->addAction(QString::fromStdString(name).replace(QLatin1Char('&'), QStringLiteral("&&")));
        item->setData(QString::fromStdString(name));
        item->setEnabled(isExistingFile(name));
        // `name` is captured by value because the list is gone by the time an item is chosen;
        // `pane` and `prompts` are references and must outlive the connection.
        QObject::connect(item, &QAction::triggered, window, [window, &prompts, &pane, name] {
            runGuarded(window, prompts, [&] { pane.files().openFile(name); });
        });
    }
}

} // namespace zorvik
