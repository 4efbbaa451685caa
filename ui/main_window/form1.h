#pragma once
// The main window: three panes of pictures in a pane stack, the status strip, the main menu
// and one pop-up menu per pane. Its controls carry the names the rest of the program and the
// tests know them by (objectName), and its menu items run the handlers below through the
// command table (command_table.h).

#include "platform/widgets/ui_language.h"
#include "support/settings_location.h"
#include "ui/main_window/pane.h"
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

class BevelPanel;
class CorrelationLine;
class PaneNavigator;
class PaneStack;
class TAboutBox;
class TDlgInputLabel;
class Prompts;
class ShortcutRouter;
struct HandlerRef;

// A drag moves pictures anywhere; the wheel, the keys and the gauges keep each within its bounds.
enum class MoveLimit { Free, Bounded };

// What a zoom key, wheel notch or menu item asks of a pane.
enum class ZoomCommand { In, Out, NaturalSize, FitWidth, FitWhole };

class TForm1 : public QMainWindow {
public:
    // programDir is the directory of the running executable, with its trailing "/": the
    // settings file lives there.
    TForm1(Prompts& prompts, std::string programDir, QWidget* parent = nullptr);
    ~TForm1() override;

    Pane& pane(int number) { return *panes_[number - 1]; }
    PaneStack& paneStack() { return *paneStack_; }
    QTimer& timer() { return *Timer1_; }
    Prompts& prompts() { return prompts_; }
    // The About window and the label dialog, created after the main window.
    void attachDialogs(TAboutBox* aboutBox, TDlgInputLabel* labelDialog);

    // Runs a handler under the command guard; every menu item and shortcut comes through here.
    void run(const HandlerRef& handler);
    // Called with the handler's name before each command runs (tests watch it).
    void setCommandObserver(std::function<void(const char*)> observer) { commandObserver_ = std::move(observer); }

    // Lifecycle (run_lifecycle.cpp): the run log at creation, the restore on the first tick and
    // the clock on every tick, "Quit" on every close request.
    void FormCreate();
    void Timer1Timer();
    void FormCloseQuery(bool& canClose);
    // What the end of the desktop session runs: nobody can answer a question any more, so the
    // window records its close and closes from now on without asking.
    void endOfDesktopSession();
    const std::string& settingsPath() const { return settings_.path(); }

    // Mouse handlers of the three pictures (pane_motion.cpp).
    void Image_1MouseDown(const ImageMouseEvent& event) { mouseDown(pane(1), event); }
    void Image_2MouseDown(const ImageMouseEvent& event) { mouseDown(pane(2), event); }
    void Image_3MouseDown(const ImageMouseEvent& event) { mouseDown(pane(3), event); }
    void Image_1MouseMove(const ImageMouseEvent& event) { mouseMove(pane(1), event); }
    void Image_2MouseMove(const ImageMouseEvent& event) { mouseMove(pane(2), event); }
    void Image_3MouseMove(const ImageMouseEvent& event) { mouseMove(pane(3), event); }
    void Image_1MouseUp(const ImageMouseEvent&) { Dragging = false; }
    void Image_2MouseUp(const ImageMouseEvent&) { Dragging = false; }
    void Image_3MouseUp(const ImageMouseEvent&) { Dragging = false; }
    bool dragging() const { return Dragging; }

    // Moves `leader` by `step` and, when `inStep`, each pane whose SyncFlag is set by the step
    // the leader made, in the order a Ctrl-drag moves them. Every way of moving a picture comes here.
    void movePanes(Pane& leader, QPoint step, bool inStep, MoveLimit limit);
    CorrelationLine& correlationLine() { return *correlationLine_; }
    // Runs a zoom command on `leader` about `anchorInPanel` and, when `inStep`, on each pane
    // whose SyncFlag is set (zoom_commands.cpp). In and Out go `steps` steps at once.
    void zoomPanes(Pane& leader, ZoomCommand command, QPoint anchorInPanel, bool inStep, int steps = 1);

    // Layout: "горизонтально" stacks the panes, "вертикально" stands them side by side.
    void N87Click();
    void N88Click();

    // Pane commands; each names its pane and hands over to the one implementation.
    void N8Click() { pane(1).open(); }
    void N12Click() { pane(2).open(); }
    void N18Click() { pane(3).open(); }
    void N10Click() { pane(1).close(); }
    void N7Click() { pane(2).close(); }
    void N16Click() { pane(3).close(); }
    void N4Click() { pane(1).save(); }
    void N5Click() { pane(2).save(); }
    void N14Click() { pane(3).save(); }
    void iview32exe1Click() { openInViewer(pane(1)); }
    void iview32exe3Click() { openInViewer(pane(2)); }
    void iview32exe4Click() { openInViewer(pane(3)); }
    void mspaintexe1Click() { openInEditor(pane(1)); }
    void mspaintexe2Click() { openInEditor(pane(2)); }
    void mspaintexe3Click() { openInEditor(pane(3)); }
    void N21Click() { pane(1).toggleSync(); }
    void N23Click() { pane(2).toggleSync(); }
    void N25Click() { pane(3).toggleSync(); }
    void N31Click() { pane(1).moveToStart(Qt::Horizontal); }
    void N45Click() { pane(2).moveToStart(Qt::Horizontal); }
    void N55Click() { pane(3).moveToStart(Qt::Horizontal); }
    void N32Click() { pane(1).moveToStart(Qt::Vertical); }
    void N44Click() { pane(2).moveToStart(Qt::Vertical); }
    void N54Click() { pane(3).moveToStart(Qt::Vertical); }
    void N33Click() { pane(1).moveToEnd(Qt::Horizontal); }
    void N42Click() { pane(2).moveToEnd(Qt::Horizontal); }
    void N52Click() { pane(3).moveToEnd(Qt::Horizontal); }
    void N35Click() { pane(1).moveToEnd(Qt::Vertical); }
    void N41Click() { pane(2).moveToEnd(Qt::Vertical); }
    void N51Click() { pane(3).moveToEnd(Qt::Vertical); }
    void N34Click() { pane(1).moveToMiddle(Qt::Horizontal); }
    void N39Click() { pane(2).moveToMiddle(Qt::Horizontal); }
    void N49Click() { pane(3).moveToMiddle(Qt::Horizontal); }
    void N36Click() { pane(1).moveToMiddle(Qt::Vertical); }
    void N38Click() { pane(2).moveToMiddle(Qt::Vertical); }
    void N48Click() { pane(3).moveToMiddle(Qt::Vertical); }
    void N9011Click() { rotatePane(pane(1), 90); }
    void N9012Click() { rotatePane(pane(2), 90); }
    void N9013Click() { rotatePane(pane(3), 90); }
    void N18011Click() { rotatePane(pane(1), 180); }
    void N18012Click() { rotatePane(pane(2), 180); }
    void N18013Click() { rotatePane(pane(3), 180); }
    void N27011Click() { rotatePane(pane(1), 270); }
    void N27012Click() { rotatePane(pane(2), 270); }
    void N27013Click() { rotatePane(pane(3), 270); }
    void N78Click() { mirrorPane(pane(1), Qt::Horizontal); }
    void N81Click() { mirrorPane(pane(2), Qt::Horizontal); }
    void N84Click() { mirrorPane(pane(3), Qt::Horizontal); }
    void N77Click() { mirrorPane(pane(1), Qt::Vertical); }
    void N80Click() { mirrorPane(pane(2), Qt::Vertical); }
    void N83Click() { mirrorPane(pane(3), Qt::Vertical); }
    // "Масштаб": the pane alone, about the middle of its view.
    void ZoomIn1Click() { zoomFromMenu(pane(1), ZoomCommand::In); }
    void ZoomIn2Click() { zoomFromMenu(pane(2), ZoomCommand::In); }
    void ZoomIn3Click() { zoomFromMenu(pane(3), ZoomCommand::In); }
    void ZoomOut1Click() { zoomFromMenu(pane(1), ZoomCommand::Out); }
    void ZoomOut2Click() { zoomFromMenu(pane(2), ZoomCommand::Out); }
    void ZoomOut3Click() { zoomFromMenu(pane(3), ZoomCommand::Out); }
    void NaturalSize1Click() { zoomFromMenu(pane(1), ZoomCommand::NaturalSize); }
    void NaturalSize2Click() { zoomFromMenu(pane(2), ZoomCommand::NaturalSize); }
    void NaturalSize3Click() { zoomFromMenu(pane(3), ZoomCommand::NaturalSize); }
    void FitWidth1Click() { zoomFromMenu(pane(1), ZoomCommand::FitWidth); }
    void FitWidth2Click() { zoomFromMenu(pane(2), ZoomCommand::FitWidth); }
    void FitWidth3Click() { zoomFromMenu(pane(3), ZoomCommand::FitWidth); }
    void FitWhole1Click() { zoomFromMenu(pane(1), ZoomCommand::FitWhole); }
    void FitWhole2Click() { zoomFromMenu(pane(2), ZoomCommand::FitWhole); }
    void FitWhole3Click() { zoomFromMenu(pane(3), ZoomCommand::FitWhole); }

    // Depth scales (depth_commands.cpp). "Глубина этой строки…" (pop-up) asks the depth of the
    // row under the right click, "Глубина строки в середине…" (menu) that of the row in the
    // middle of the view; two rows, or one row and the rows per metre, make the scale.
    void DepthHere1Click() { askRowDepth(pane(1), RowToAsk::Pointed); }
    void DepthHere2Click() { askRowDepth(pane(2), RowToAsk::Pointed); }
    void DepthHere3Click() { askRowDepth(pane(3), RowToAsk::Pointed); }
    void DepthMiddle1Click() { askRowDepth(pane(1), RowToAsk::Middle); }
    void DepthMiddle2Click() { askRowDepth(pane(2), RowToAsk::Middle); }
    void DepthMiddle3Click() { askRowDepth(pane(3), RowToAsk::Middle); }
    void DepthClear1Click() { clearDepthScale(pane(1)); }
    void DepthClear2Click() { clearDepthScale(pane(2)); }
    void DepthClear3Click() { clearDepthScale(pane(3)); }
    // "Выровнять по глубине": the marked panes with a scale take the active pane's metres per
    // screen pixel and show its depths at the same heights. "Перейти на глубину…": the depth
    // asked for comes to the middle of the active pane and of the marked ones, where they have a scale.
    void AlignByDepthClick();
    void GoToDepthClick();

    // Asks for a text label and draws it into the picture of `image` so that the point (x, y) of
    // the control is the lower-left corner of the text. True when a label was drawn.
    bool StampTextLabel(ImageControl* image, int x, int y);

    // Service and help commands. "Восстанавливать вид" switches whether the next start brings
    // back the window, the arrangement, the splitters and the offsets as they were at close;
    // N116Click shows or hides the correlation line.
    void N19Click();
    void N116Click();
    void N56Click();
    // "Язык / Language": the interface language of the next start (language_commands.cpp).
    void LanguageRussianClick() { chooseLanguage(UiLanguage::Russian); }
    void LanguageEnglishClick() { chooseLanguage(UiLanguage::English); }

    // Opens files named from outside the program (command line, another start, a drop) into
    // pane firstPane and the ones after it, one file each, as the pane's open command would;
    // names beyond pane 3 are left. Before the remembered files are restored, the files wait
    // for the restore, so that they win over the remembered ones (outside_files.cpp).
    void openFilesFromOutside(int firstPane, const QStringList& fileNames);

    // "Восстанавливать вид": the view comes back at the next start (view_restore.cpp).
    void RestoreViewClick();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    void createMenus();
    void bindMouseHandlers();
    void restorePanes();
    // The view at close, and brought back after the restored files (view_restore.cpp).
    void rememberView();
    void restoreView();
    // Each pane's "Последние файлы" lists the files as they stand when it opens.
    void fillRecentFilesMenu(QMenu* menu, Pane& pane);
    // Asks about each changed pane in turn; false when the window is to stay open.
    bool settleAllChanges();
    Pane* paneShowing(const ImageControl* image);
    void watchDesktopSessionEnd();
    void mouseDown(Pane& pane, const ImageMouseEvent& event);
    void mouseMove(Pane& pane, const ImageMouseEvent& event);

    // Pane commands that reach beyond the pane: outside programs (outside_programs.cpp), turns
    // and mirroring by the file's kind (picture_editing_commands.cpp).
    void openInViewer(Pane& pane);
    void openInEditor(Pane& pane);
    void rotatePane(Pane& pane, int degrees);
    enum class RowToAsk { Pointed, Middle };
    void askRowDepth(Pane& pane, RowToAsk which);
    void clearDepthScale(Pane& pane);
    void mirrorPane(Pane& pane, Qt::Orientation axis);
    void zoomFromMenu(Pane& pane, ZoomCommand command);
    void openPendingFiles();
    void chooseLanguage(UiLanguage language);
    void showLanguageMarks();

    Prompts& prompts_;
    std::string ProgramDir;
    SettingsFile settings_;
    bool FirstTick = true;
    bool Dragging = false;
    int DragOriginX = 0;
    int DragOriginY = 0;
    std::array<std::unique_ptr<Pane>, 3> panes_;
    PaneStack* paneStack_ = nullptr;
    QTimer* Timer1_ = nullptr;
    QLabel* Label_DateTime = nullptr;
    QAction* versionItem_ = nullptr;
    QAction* restoreViewItem_ = nullptr;
    bool desktopSessionEnding_ = false;
    ShortcutRouter* shortcuts_ = nullptr;
    PaneNavigator* navigator_ = nullptr;
    CorrelationLine* correlationLine_ = nullptr;
    TAboutBox* aboutBox_ = nullptr;
    TDlgInputLabel* labelDialog_ = nullptr;
    std::function<void(const char*)> commandObserver_;
    std::vector<std::pair<int, QString>> pendingFiles_;  // pane number and file, until the restore
};

} // namespace zorvik
