#pragma once
// "Глубины на полях": the depth ruler of every pane, switched on and off together. The choice is
// kept in the settings file, as "Восстанавливать вид" is, and holds from the next start on.

#include <array>

class QAction;

namespace zorvik {

class Pane;
class SettingsFile;

class DepthRulerSwitch {
public:
    // Switches the rulers as the settings file has them and checks `item` to show it.
    DepthRulerSwitch(std::array<Pane*, 3> panes, SettingsFile& settings, QAction* item);

    void toggleDepthRulers();

private:
    void show(bool on);

    std::array<Pane*, 3> panes_;
    SettingsFile& settings_;
    QAction* const item_;
};

} // namespace zorvik
