#pragma once
// "Восстанавливать вид": the window's place and size, the arrangement of the panes, the splitters
// and each pane's offset and zoom, written at close and brought back after the files at the
// next start, when the user chose so.

#include <Qt>
#include <array>
#include <functional>

class QAction;
class QMainWindow;

namespace zorvik {

class Pane;
class PaneStack;
class SettingsFile;

class ViewRestore {
public:
    // `arrange` puts the panes side by side or stacked as the window's own commands do.
    ViewRestore(QMainWindow& window, PaneStack& stack, std::array<Pane*, 3> panes, SettingsFile& settings,
                std::function<void(Qt::Orientation)> arrange);
    // The menu item that shows the choice, checked as the settings file has it.
    void attachItem(QAction* item);

    bool chosen() const;
    // The menu command: the choice switched and kept for the next start.
    void toggleViewRestore();
    // The view at close, and brought back after the restored files.
    void remember();
    void restore();

private:
    QMainWindow& window_;
    PaneStack& stack_;
    std::array<Pane*, 3> panes_;
    SettingsFile& settings_;
    std::function<void(Qt::Orientation)> arrange_;
    QAction* item_ = nullptr;
};

} // namespace zorvik
