#pragma once
// "Последние файлы" in each pane's menus: the files opened last, newest first; a file that is
// gone is shown but cannot be chosen.

class QMenu;
class QWidget;

namespace zorvik {

class Pane;
class Prompts;
class SettingsFile;

// Fills `menu` with the files as they stand now; choosing one opens it in `pane`, a failure told
// over `window`.
void fillRecentFilesMenu(QMenu* menu, Pane& pane, const SettingsFile& settings, QWidget* window, Prompts& prompts);

} // namespace zorvik
