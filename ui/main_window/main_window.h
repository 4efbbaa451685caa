#pragma once
// The main window: three panes of pictures in a pane stack, the status strip, the main menu
// and one pop-up menu per pane. Its controls carry the names the rest of the program and the
// tests know them by (objectName), and its menu items run the commands below through the
// command table (command_table.h).

#include "document/picture_memory.h"
#include "widgets/ui_language.h"
#include "settings/settings_location.h"
#include "ui/main_window/pane.h"
#include "ui/main_window/pane_sync.h"
#include "ui/main_window/picture_editing.h"
#include "ui/main_window/settings_file.h"

#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QLabel;
class QMenu;
class QTimer;

namespace zorvik {

class AboutWindow;
class BevelPanel;
class CorrelationLine;
class DepthCommands;
class DepthRulerSwitch;
class DepthRuler;
class LabelDialog;
class LanguageCommands;
class OutsideFiles;
class OutsidePrograms;
class PaneDrag;
class PaneNavigator;
class PaneStack;
class RunLifecycle;
class Prompts;
class ShortcutRouter;
class StatusNotice;
class ViewRestore;
struct CommandCall;

class MainWindow : public QMainWindow {
public:
    // programDir is the directory of the running executable, with its trailing "/": the
    // settings file lives there.
    MainWindow(Prompts& prompts, std::string programDir, QWidget* parent = nullptr);
    ~MainWindow() override;

    Pane& pane(int number) { return *panes_[number - 1]; }
    PaneStack& paneStack() { return *paneStack_; }
    // "Timer1": the restore on its first tick, the clock on every tick.
    QTimer& timer();
    Prompts& prompts() { return prompts_; }
    // The About window and the label dialog, created after the main window.
    void attachDialogs(AboutWindow* aboutWindow, LabelDialog* labelDialog);

    // Runs a command under the command guard, a pane command on its pane; every menu item and
    // shortcut comes through here.
    void run(const CommandCall& command);
    // Called with the command's name and its pane (0 for a window command) before each command
    // runs (tests watch it).
    using CommandObserver = std::function<void(const char* command, int paneNumber)>;
    void setCommandObserver(CommandObserver observer) { commandObserver_ = std::move(observer); }

    // The run log at creation, the restore on the first tick and the clock on every tick, "Quit"
    // on every close request.
    RunLifecycle& lifecycle() { return *lifecycle_; }
    const std::string& settingsPath() const { return settings_.path(); }

    // The mouse on the panes' pictures; a drag of one is under way.
    PaneDrag& paneDrag() { return *drag_; }
    bool dragging() const;

    // Which panes follow in step, and every move and zoom that carries them along.
    PaneSync& paneSync() { return *paneSync_; }
    CorrelationLine& correlationLine() { return *correlationLine_; }

    // Layout: "горизонтально" stacks the panes, "вертикально" stands them side by side.
    void arrangePanesStacked() { arrangePanes(Qt::Vertical); }
    void arrangePanesSideBySide() { arrangePanes(Qt::Horizontal); }

    // Pane commands: each acts on the pane it is given. The command table binds them to every
    // pane's menu items and shortcuts, and run() hands them the pane of the item.
    void openFile(Pane& pane) { pane.files().open(); }
    void closeFile(Pane& pane) { pane.files().close(); }
    void saveFile(Pane& pane) { pane.files().save(); }
    // The outside viewer, editor and ruler tool.
    OutsidePrograms& outsidePrograms() { return *outsidePrograms_; }
    void toggleFollowsInStep(Pane& pane) { paneSync_->toggleFollows(pane.number()); }
    void moveToStartHorizontally(Pane& pane) { pane.scroll().moveToStart(Qt::Horizontal); }
    void moveToStartVertically(Pane& pane) { pane.scroll().moveToStart(Qt::Vertical); }
    void moveToEndHorizontally(Pane& pane) { pane.scroll().moveToEnd(Qt::Horizontal); }
    void moveToEndVertically(Pane& pane) { pane.scroll().moveToEnd(Qt::Vertical); }
    void moveToMiddleHorizontally(Pane& pane) { pane.scroll().moveToMiddle(Qt::Horizontal); }
    void moveToMiddleVertically(Pane& pane) { pane.scroll().moveToMiddle(Qt::Vertical); }
    // Turns clockwise and mirrors, by the file's kind (picture_editing.h).
    void turnBy90(Pane& pane) { rotatePicture(pane, 90); }
    void turnBy180(Pane& pane) { rotatePicture(pane, 180); }
    void turnBy270(Pane& pane) { rotatePicture(pane, 270); }
    void mirrorLeftRight(Pane& pane) { mirrorPicture(pane, Qt::Horizontal); }
    void mirrorTopBottom(Pane& pane) { mirrorPicture(pane, Qt::Vertical); }
    // "Масштаб": the pane alone, about the middle of its view.
    void zoomIn(Pane& pane) { zoomFromMenu(pane, ZoomCommand::In); }
    void zoomOut(Pane& pane) { zoomFromMenu(pane, ZoomCommand::Out); }
    void zoomToNaturalSize(Pane& pane) { zoomFromMenu(pane, ZoomCommand::NaturalSize); }
    void zoomToFitWidth(Pane& pane) { zoomFromMenu(pane, ZoomCommand::FitWidth); }
    void zoomToFitWhole(Pane& pane) { zoomFromMenu(pane, ZoomCommand::FitWhole); }
    // "Страница": the pages of a file of several.
    void showNextPage(Pane& pane) { pane.files().showPage(pane.page() + 1); }
    void showPreviousPage(Pane& pane) { pane.files().showPage(pane.page() - 1); }
    void choosePage(Pane& pane);
    // The depth scale commands, aligning by depth and going to a depth.
    DepthCommands& depthCommands() { return *depthCommands_; }
    // "Глубины на полях": every pane's depth ruler on or off, kept for the next start.
    DepthRulerSwitch& depthRulers() { return *depthRulers_; }
    DepthRuler& depthRuler(int number) { return pane(number).depthRuler(); }

    // Asks for a text label and draws it into the picture of `image` so that the point (x, y) of
    // the control is the lower-left corner of the text (label_stamping.h). True when a label was
    // drawn.
    bool stampTextLabel(ImageControl* image, int x, int y);

    // "Линия корреляции" shows or hides the correlation line, "?" shows the About window.
    void toggleCorrelationLine();
    void showAbout();
    // "Язык / Language": the interface language of the next start.
    LanguageCommands& languageCommands() { return *languageCommands_; }

    // Opens files named from outside the program (command line, another start, a drop) into
    // pane firstPane and the ones after it (outside_files.h).
    void openFilesFromOutside(int firstPane, const QStringList& fileNames);

    // "Восстанавливать вид" switches whether the next start brings back the window, the
    // arrangement, the splitters and the offsets as they were at close.
    ViewRestore& viewRestore() { return *viewRestore_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    void createMenus();
    void bindMouseHandlers();
    Pane* paneShowing(const ImageControl* image);
    std::array<Pane*, 3> panePointers();

    void arrangePanes(Qt::Orientation orientation);
    void zoomFromMenu(Pane& pane, ZoomCommand command)
    {
        paneSync_->zoom(pane, command, pane.scroll().viewCentre(), false);
    }

    Prompts& prompts_;
    SettingsFile settings_;
    // What the panes' pictures may take together; each pane holds its share.
    PicturesMemory picturesMemory_;
    std::array<std::unique_ptr<Pane>, 3> panes_;
    PaneStack* paneStack_ = nullptr;
    std::unique_ptr<PaneSync> paneSync_;
    std::unique_ptr<DepthCommands> depthCommands_;
    std::unique_ptr<OutsidePrograms> outsidePrograms_;
    std::unique_ptr<PaneDrag> drag_;
    std::unique_ptr<ViewRestore> viewRestore_;
    std::unique_ptr<DepthRulerSwitch> depthRulers_;
    std::unique_ptr<OutsideFiles> outsideFiles_;
    std::unique_ptr<RunLifecycle> lifecycle_;
    std::unique_ptr<LanguageCommands> languageCommands_;
    QLabel* clock_ = nullptr;
    QAction* versionItem_ = nullptr;
    ShortcutRouter* shortcuts_ = nullptr;
    PaneNavigator* navigator_ = nullptr;
    CorrelationLine* correlationLine_ = nullptr;
    StatusNotice* statusNotice_ = nullptr;
    AboutWindow* aboutWindow_ = nullptr;
    LabelDialog* labelDialog_ = nullptr;
    CommandObserver commandObserver_;
};

} // namespace zorvik
