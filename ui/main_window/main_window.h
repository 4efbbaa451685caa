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
class DepthRuler;
class LabelDialog;
class PaneNavigator;
class PaneStack;
class Prompts;
class ShortcutRouter;
class StatusNotice;
struct CommandCall;
enum class StripEnd;

class MainWindow : public QMainWindow {
    enum class RowToAsk { Pointed, Middle };

public:
    // programDir is the directory of the running executable, with its trailing "/": the
    // settings file lives there.
    MainWindow(Prompts& prompts, std::string programDir, QWidget* parent = nullptr);
    ~MainWindow() override;

    Pane& pane(int number) { return *panes_[number - 1]; }
    PaneStack& paneStack() { return *paneStack_; }
    QTimer& timer() { return *timer_; }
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

    // Lifecycle (run_lifecycle.cpp): the run log at creation, the restore on the first tick and
    // the clock on every tick, "Quit" on every close request.
    void beginRun();
    void tick();
    void recordClose();
    // What the end of the desktop session runs: nobody can answer a question any more, so the
    // window records its close and closes from now on without asking.
    void endOfDesktopSession();
    const std::string& settingsPath() const { return settings_.path(); }

    // The mouse on a pane's picture (pane_motion.cpp): a left drag moves it, with Ctrl the
    // panes that follow too; Ctrl with a right click stamps a text label.
    void pictureMouseDown(Pane& pane, const ImageMouseEvent& event);
    void pictureMouseMove(Pane& pane, const ImageMouseEvent& event);
    void pictureMouseUp(Pane& pane, const ImageMouseEvent& event);
    bool dragging() const { return dragging_; }

    // Which panes follow in step, and every move and zoom that carries them along.
    PaneSync& paneSync() { return *paneSync_; }
    CorrelationLine& correlationLine() { return *correlationLine_; }

    // Layout: "горизонтально" stacks the panes, "вертикально" stands them side by side.
    void arrangePanesStacked() { arrangePanes(Qt::Vertical); }
    void arrangePanesSideBySide() { arrangePanes(Qt::Horizontal); }

    // Pane commands: each acts on the pane it is given. The command table binds them to every
    // pane's menu items and shortcuts, and run() hands them the pane of the item.
    void openFile(Pane& pane) { pane.open(); }
    void closeFile(Pane& pane) { pane.close(); }
    void saveFile(Pane& pane) { pane.save(); }
    // The outside viewer and editor (outside_programs.cpp).
    void openInViewer(Pane& pane);
    void openInEditor(Pane& pane);
    void toggleFollowsInStep(Pane& pane) { paneSync_->toggleFollows(pane.number()); }
    void moveToStartHorizontally(Pane& pane) { pane.moveToStart(Qt::Horizontal); }
    void moveToStartVertically(Pane& pane) { pane.moveToStart(Qt::Vertical); }
    void moveToEndHorizontally(Pane& pane) { pane.moveToEnd(Qt::Horizontal); }
    void moveToEndVertically(Pane& pane) { pane.moveToEnd(Qt::Vertical); }
    void moveToMiddleHorizontally(Pane& pane) { pane.moveToMiddle(Qt::Horizontal); }
    void moveToMiddleVertically(Pane& pane) { pane.moveToMiddle(Qt::Vertical); }
    // Turns clockwise and mirrors, by the file's kind (picture_editing_commands.cpp).
    void turnBy90(Pane& pane) { rotatePane(pane, 90); }
    void turnBy180(Pane& pane) { rotatePane(pane, 180); }
    void turnBy270(Pane& pane) { rotatePane(pane, 270); }
    void mirrorLeftRight(Pane& pane) { mirrorPane(pane, Qt::Horizontal); }
    void mirrorTopBottom(Pane& pane) { mirrorPane(pane, Qt::Vertical); }
    // "Масштаб": the pane alone, about the middle of its view.
    void zoomIn(Pane& pane) { zoomFromMenu(pane, ZoomCommand::In); }
    void zoomOut(Pane& pane) { zoomFromMenu(pane, ZoomCommand::Out); }
    void zoomToNaturalSize(Pane& pane) { zoomFromMenu(pane, ZoomCommand::NaturalSize); }
    void zoomToFitWidth(Pane& pane) { zoomFromMenu(pane, ZoomCommand::FitWidth); }
    void zoomToFitWhole(Pane& pane) { zoomFromMenu(pane, ZoomCommand::FitWhole); }
    // "Страница": the pages of a file of several (page_commands.cpp).
    void showNextPage(Pane& pane) { pane.showPage(pane.page() + 1); }
    void showPreviousPage(Pane& pane) { pane.showPage(pane.page() - 1); }
    void choosePage(Pane& pane);
    // Depth scales (depth_commands.cpp). "Глубина этой строки…" (pop-up) picks the row under
    // the right click, "Глубина строки в середине…" (menu) the row in the middle of the view:
    // its depth joins the pane's picks. A lone pick takes the rows per metre as well.
    void askDepthOfPointedRow(Pane& pane) { askRowDepth(pane, RowToAsk::Pointed); }
    void askDepthOfMiddleRow(Pane& pane) { askRowDepth(pane, RowToAsk::Middle); }
    void clearDepthScale(Pane& pane);
    // "Точки привязки…": the picks listed, to change, delete or bring to the middle
    // (depth_picks_commands.cpp).
    void showDepthPicks(Pane& pane);
    // "Сохранить привязку рядом с файлом": the picks into "<file>.depth" (depth_side_file_commands.cpp).
    void saveDepthSideFile(Pane& pane);

    // "Выровнять по глубине": the marked panes with a scale take the active pane's metres per
    // screen pixel and show its depths at the same heights. "Перейти на глубину…": the depth
    // asked for comes to the middle of the active pane and of the marked ones, where they have a scale.
    void alignByDepth();
    void goToDepth();
    // "Глубины на полях": every pane's depth ruler on or off, kept for the next start
    // (depth_rulers.cpp).
    void toggleDepthRulers();
    DepthRuler& depthRuler(int number) { return pane(number).depthRuler(); }

    // Asks for a text label and draws it into the picture of `image` so that the point (x, y) of
    // the control is the lower-left corner of the text. True when a label was drawn.
    bool stampTextLabel(ImageControl* image, int x, int y);

    // "Линейка" starts the outside ruler tool, "Линия корреляции" shows or hides the correlation
    // line, "?" shows the About window.
    void startRuler();
    void toggleCorrelationLine();
    void showAbout();
    // "Язык / Language": the interface language of the next start (language_commands.cpp).
    void chooseRussian() { chooseLanguage(UiLanguage::Russian); }
    void chooseEnglish() { chooseLanguage(UiLanguage::English); }

    // Opens files named from outside the program (command line, another start, a drop) into
    // pane firstPane and the ones after it, one file each, as the pane's open command would;
    // names beyond pane 3 are left. Before the remembered files are restored, the files wait
    // for the restore, so that they win over the remembered ones (outside_files.cpp).
    void openFilesFromOutside(int firstPane, const QStringList& fileNames);

    // "Восстанавливать вид" switches whether the next start brings back the window, the
    // arrangement, the splitters and the offsets as they were at close (view_restore.cpp).
    void toggleViewRestore();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    void createMenus();
    void createDepthRulers();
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

    void arrangePanes(Qt::Orientation orientation);
    void rotatePane(Pane& pane, int degrees);
    void askRowDepth(Pane& pane, RowToAsk which);
    // The depth the user types for `row`; nothing when cancelled or not a number (told).
    std::optional<double> askDepthOfRow(double row, const QString& initial);
    // Adds the pick to the pane's scale, or puts it in place of the pick at its row; a pick that
    // breaks the order of depths is refused with a message.
    void addDepthPick(Pane& pane, DepthPick pick);
    // Every change of a pane's scale by the user comes through here.
    void setDepthScale(Pane& pane, const std::optional<DepthScale>& scale);
    // The status strip names the strips that a depth asked for lies beyond, and the end each
    // shows instead; with none, an earlier word of it goes.
    void tellDepthOutsideStrips(double depth, std::vector<std::pair<int, StripEnd>> strips);
    void mirrorPane(Pane& pane, Qt::Orientation axis);
    void zoomFromMenu(Pane& pane, ZoomCommand command);
    void openPendingFiles();
    void chooseLanguage(UiLanguage language);
    void showLanguageMarks();

    Prompts& prompts_;
    SettingsFile settings_;
    // What the panes' pictures may take together; each pane holds its share.
    PicturesMemory picturesMemory_;
    bool firstTick_ = true;
    bool dragging_ = false;
    QPoint dragOrigin_;
    std::array<std::unique_ptr<Pane>, 3> panes_;
    PaneStack* paneStack_ = nullptr;
    std::unique_ptr<PaneSync> paneSync_;
    QTimer* timer_ = nullptr;
    QLabel* clock_ = nullptr;
    QAction* versionItem_ = nullptr;
    QAction* restoreViewItem_ = nullptr;
    bool desktopSessionEnding_ = false;
    ShortcutRouter* shortcuts_ = nullptr;
    PaneNavigator* navigator_ = nullptr;
    CorrelationLine* correlationLine_ = nullptr;
    StatusNotice* statusNotice_ = nullptr;
    AboutWindow* aboutWindow_ = nullptr;
    LabelDialog* labelDialog_ = nullptr;
    CommandObserver commandObserver_;
    std::vector<std::pair<int, QString>> pendingFiles_; // pane number and file, until the restore
};

} // namespace zorvik
