#pragma once
// The run of the main window: the run log at creation, the restore of the remembered pictures
// on the first timer tick, the status clock, and "Quit" on every close request.

#include <array>

class QAction;
class QLabel;
class QMainWindow;
class QTimer;

namespace zorvik {

class OutsideFiles;
class Pane;
class PaneDrag;
class Prompts;
class SettingsFile;
class ViewRestore;

class RunLifecycle {
public:
    // The window's timer ("Timer1") is made here, a child of `window`; each tick runs guarded.
    RunLifecycle(QMainWindow& window, Prompts& prompts, SettingsFile& settings, std::array<Pane*, 3> panes,
                 ViewRestore& view, OutsideFiles& outsideFiles, PaneDrag& drag, QLabel& clock, QAction& versionItem);

    QTimer& timer() { return *timer_; }
    void beginRun();
    void tick();
    void recordClose();
    // What the end of the desktop session runs: nobody can answer a question any more, so the
    // window records its close and closes from now on without asking.
    void endOfDesktopSession();
    // The remembered files are still to be restored by the first tick.
    bool restoreToCome() const;
    // A close request: unsaved changes asked about first, then the close recorded and the
    // loading stopped. False when the window is to stay open.
    bool allowClose();

private:
    void restorePanes();
    // Asks about each changed pane in turn; false when the window is to stay open.
    bool settleAllChanges();

    QMainWindow& window_;
    Prompts& prompts_;
    SettingsFile& settings_;
    std::array<Pane*, 3> panes_;
    ViewRestore& view_;
    OutsideFiles& outsideFiles_;
    PaneDrag& drag_;
    QLabel& clock_;
    QAction& versionItem_;
    QTimer* timer_ = nullptr;
    bool firstTick_ = true;
    bool desktopSessionEnding_ = false;
};

} // namespace zorvik
