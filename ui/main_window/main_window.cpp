/*
 * Builds the main window and connects its parts: three picture panes in a stack, the status strip,
 * the menus and the mouse. The constructor makes the controls, then the menus, then the mouse
 * handlers and last the run's lifecycle, because later parts take references to earlier ones or
 * look up menu items by name. Menu items and shortcuts meet in run(), which tells the observer and
 * then calls the command under the guard. Mouse events on a picture pass through the same guard to
 * PaneDrag.
 */
#include "ui/main_window/main_window.h"

#include "widgets/bevel_panel.h"
#include "widgets/command_guard.h"
#include "widgets/group_frame.h"
#include "widgets/image_control.h"
#include "widgets/interface_font.h"
#include "widgets/object_name.h"
#include "widgets/pane_stack.h"
#include "widgets/prompts.h"
#include "widgets/shortcut_router.h"
#include "widgets/ui_language.h"
#include "widgets/ui_message.h"
#include "ui/main_window/command_table.h"
#include "ui/main_window/correlation_line.h"
#include "ui/main_window/depth_commands.h"
#include "ui/main_window/depth_ruler_switch.h"
#include "ui/dialogs/about_window.h"
#include "ui/main_window/depth_view.h"
#include "ui/main_window/file_drop.h"
#include "ui/main_window/file_error.h"
#include "ui/main_window/label_stamping.h"
#include "ui/main_window/language_commands.h"
#include "ui/main_window/menu_builder.h"
#include "ui/main_window/outside_files.h"
#include "ui/main_window/outside_programs.h"
#include "ui/main_window/page_commands.h"
#include "ui/main_window/pane_drag.h"
#include "ui/main_window/picture_admission.h"
#include "ui/main_window/pane_navigator.h"
#include "ui/main_window/recent_files_menu.h"
#include "ui/main_window/run_lifecycle.h"
#include "ui/main_window/status_notice.h"
#include "ui/main_window/view_restore.h"
#include "ui/main_window/view_state.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace zorvik {
namespace {

constexpr int kClientWidth = 772;
constexpr int kClientHeight = 534;
constexpr int kStatusHeight = 24;
// PaneStack is given heights for panes 1 and 2 only. Of the client's 534, the status strip takes
// 24 and these two 364, which leaves 146 for pane 3, the splitters and the bevels.
constexpr int kPane1Height = 181;
constexpr int kPane2Height = 183;

const char* const kHint =
    "Картинки перемещаются мышкой. Если нужна синхронность - используйте клавишу Ctrl на клавиатуре ...";
// A panel whose single child fills it inside the bevels.
BevelPanel* panelAround(BevelPanel* panel, QWidget* child)
{
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(QMargins() + panel->contentMargin());
    layout->setSpacing(0);
    layout->addWidget(child);
    // Handing the panel back lets calls be nested, as with the three bevels in createControls().
    return panel;
}

} // namespace

// picturesMemory_ is computed from settings_, so settings_ must stay declared before it in the
// class: members are initialised in the order of their declaration.
MainWindow::MainWindow(Prompts& prompts, std::string programDir, QWidget* parent)
    : QMainWindow(parent),
      prompts_(prompts),
      settings_(settingsPathFor(programDir)),
      picturesMemory_(picturesMemoryLimit(settings_))
{
    // A user who gives pictures more memory than the default may open one that large.
    Raster::allowMaxBytes(picturesMemory_.limit());
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(uiText("Синхронный просмотр JPG-файлов"));
    setFont(interfaceFont(font()));

    outsidePrograms_ = std::make_unique<OutsidePrograms>(this, prompts_, settings_.path());
    createControls();
    createMenus();
    // The switch takes its menu item by name, so it can only be made after createMenus().
    depthRulers_ = std::make_unique<DepthRulerSwitch>(panePointers(), settings_,
                                                      findChild<QAction*>(QStringLiteral("DepthRulers")));
    languageCommands_ = std::make_unique<LanguageCommands>(*this, prompts_, settings_);
    languageCommands_->showMarks();

    bindMouseHandlers();
    // OutsideFiles and RunLifecycle need each other. The lambda reads lifecycle_ only when it is
    // called, so OutsideFiles can be built first, but nothing may call it before the next
    // statement has set lifecycle_.
    outsideFiles_ =
        std::make_unique<OutsideFiles>(this, prompts_, panePointers(), [this] { return lifecycle_->restoreToCome(); });
    lifecycle_ = std::make_unique<RunLifecycle>(*this, prompts_, settings_, panePointers(), *viewRestore_,
                                                *outsideFiles_, *drag_, *clock_, *versionItem_);
    acceptFileDrops(*this);

    // The menu bar takes its height out of the window's, so it is added here to leave the client
    // area its 534. With a menu bar of 22 the window becomes 772 by 556.
    resize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
    // Comes last, when all the parts the lifecycle was given are in place.
    runGuarded(this, prompts_, [this] { lifecycle_->beginRun(); });
}

MainWindow::~MainWindow()
{
    // They watch the panes' widgets and call back into the window or read the panes: gone before
    // the window becomes a plain widget in its base destructor and its children send their last
    // events.
    delete navigator_;
    delete correlationLine_;
}

void MainWindow::createControls()
{
    auto* client = new QWidget(this);
    auto* clientLayout = new QVBoxLayout(client);
    clientLayout->setContentsMargins(0, 0, 0, 0);
    clientLayout->setSpacing(0);

    std::array<QWidget*, 3> frames{};
    for (int number = 1; number <= 3; ++number) {
        // Panes are numbered from 1 and array slots from 0, so pane 3 sits in panes_[2].
        panes_[number - 1] = std::make_unique<Pane>(number, this, prompts_, settings_, picturesMemory_);
        frames[number - 1] = panes_[number - 1]->frame();
    }
    paneStack_ = new PaneStack(frames, kPane1Height, kPane2Height);
    // The names run against the indexes: splitter 0 is "Splitter2" and splitter 1 is "Splitter1".
    paneStack_->splitter(0)->setObjectName(QStringLiteral("Splitter2"));
    paneStack_->splitter(1)->setObjectName(QStringLiteral("Splitter1"));
    paneSync_ = std::make_unique<PaneSync>(panePointers(), *paneStack_);

    // Nested from the inside out. The stack and the panels are created without a parent; adding
    // each to the layout of the next one out makes that widget its parent, until the client widget
    // holds them all.
    auto* picturesBevel = named(panelAround(new BevelPanel(Bevel::Lowered, Bevel::Lowered), paneStack_), "Panel7");
    auto* middleBevel = named(panelAround(new BevelPanel(Bevel::Lowered, Bevel::Lowered), picturesBevel), "Panel4");
    auto* outerBevel = named(panelAround(new BevelPanel(Bevel::Raised, Bevel::Raised), middleBevel), "Panel2");
    clientLayout->addWidget(outerBevel, 1);

    // The status strip: the clock at the left, the hint at the right. While the correlation
    // line is shown, what it crosses takes the hint's place.
    auto* statusStrip = named(new BevelPanel(Bevel::Lowered, Bevel::Lowered), "Panel1");
    statusStrip->setFixedHeight(kStatusHeight);
    statusStrip->setAccessibleRole(QAccessible::StatusBar);
    auto* statusLayout = new QHBoxLayout(statusStrip);
    statusLayout->setContentsMargins(QMargins() + statusStrip->contentMargin());
    statusLayout->setSpacing(0);
    clock_ = named(new QLabel(QStringLiteral("...")), "Label_DateTime");
    statusLayout->addWidget(clock_, 0, Qt::AlignVCenter);
    auto* correlationStatus = named(new QLabel, "Label_Correlation");
    // An ignored width hint keeps a long read-out from widening the window.
    correlationStatus->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    correlationStatus->setContentsMargins(12, 0, 0, 0);
    statusLayout->addWidget(correlationStatus, 3, Qt::AlignVCenter);
    // A notice speaks in the hint's place for a while (status_notice.h).
    auto* notice = named(new QLabel, "Label_Notice");
    notice->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    notice->setContentsMargins(12, 0, 0, 0);
    // When just one of the two stretching labels is shown, its 3 against the spacer's 1 gives it
    // three quarters of the width they share, such as 300 of 400 pixels.
    statusLayout->addWidget(notice, 3, Qt::AlignVCenter);
    statusLayout->addStretch(1);
    auto* hint = named(new QLabel(uiText(kHint)), "Label1");
    // The hint may be cut rather than keep the window wider than a small or scaled screen.
    hint->setMinimumWidth(1);
    statusLayout->addWidget(hint, 0, Qt::AlignVCenter);
    clientLayout->addWidget(statusStrip);
    correlationLine_ = new CorrelationLine(*paneStack_, {&pane(1), &pane(2), &pane(3)}, correlationStatus, hint);
    // The notice and the correlation line work with the same hint and read-out labels, which is
    // why toggleCorrelationLine() also clears the notice.
    statusNotice_ = new StatusNotice(notice, hint, correlationStatus);

    setCentralWidget(client);
}

void MainWindow::createMenus()
{
    shortcuts_ = new ShortcutRouter(this);
    auto bind = [this](QAction* action, const MenuRow& row) {
        // The command is copied because the lambdas below run long after bind() returns, while the
        // row may be a temporary, as the one for "?" is.
        const CommandCall command = row.command;
        action->setProperty("command", QString::fromLatin1(command.name));
        if (command.paneNumber != 0)
            action->setProperty("pane", command.paneNumber);
        // Check marks belong to the commands: undo the toggle the toolkit makes on its own.
        connect(action, &QAction::triggered, this, [this, action, command] {
            if (action->isCheckable())
                action->setChecked(!action->isChecked());
            run(command);
        });
        // The first character is read without a null check, so a row with no shortcut must hold an
        // empty string.
        if (*row.shortcut) {
            const QKeySequence keys = QKeySequence::fromString(QString::fromLatin1(row.shortcut));
            // Shown in the menu; the router matches the physical keys and runs the command once.
            action->setShortcut(keys);
            // In this narrow context the toolkit does not react to the keys across the whole
            // window, which would run the command a second time beside the router.
            action->setShortcutContext(Qt::WidgetShortcut);
            // Only the first key combination is bound, so a shortcut in the table must be a single
            // one: "Ctrl+K, Ctrl+C" would already run at Ctrl+K.
            shortcuts_->bind(keys[0], [this, command] { run(command); });
        }
    };

    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    const char* const fileMenuNames[] = {"N1", "N11", "N13"};
    for (int number = 1; number <= 3; ++number) {
        QMenu* fileMenu = bar->addMenu(uiText("Файл %1").arg(number));
        fileMenu->setObjectName(QString::fromLatin1(fileMenuNames[number - 1]));
        // The menu and its action share one name; findChild() tells them apart by the type asked
        // for.
        fileMenu->menuAction()->setObjectName(fileMenu->objectName());
        addMenuRows(fileMenu, rowsForPane(paneFileMenuRows(), number), bind);
    }
    QMenu* service = bar->addMenu(uiText("Сервис"));
    service->setObjectName(QStringLiteral("N85"));
    service->menuAction()->setObjectName(QStringLiteral("N85"));
    addMenuRows(service, rowsOf(serviceMenuRows()), bind);

    QAction* about = bar->addAction(QStringLiteral("?"));
    about->setObjectName(QStringLiteral("N56"));
    bind(about, MenuRow{0, ItemKind::Command, "?", "N56", ZORVIK_WINDOW_COMMAND(showAbout), ""});
    versionItem_ = bar->addAction(QStringLiteral("version"));
    versionItem_->setObjectName(QStringLiteral("N76"));
    versionItem_->setEnabled(false);

    navigator_ = new PaneNavigator(*this);
    navigator_->bindKeys(*shortcuts_);
    navigator_->zoomInput().bindKeys(*shortcuts_);
    // Needs the navigator made just above, and the pane sync and status notice from
    // createControls().
    depthCommands_ = std::make_unique<DepthCommands>(this, prompts_, *navigator_, *paneSync_, *statusNotice_);

    // The one checked item of each pane's menus shows whether it follows in step.
    auto followItemOf = [this](std::span<const PaneMenuRow> rows, int number) {
        // The table must have a row with checkedAtStart set, since the result is used without
        // comparing it to the end.
        const auto row = std::find_if(rows.begin(), rows.end(), [](const PaneMenuRow& r) { return r.checkedAtStart; });
        return findChild<QAction*>(QString::fromLatin1(row->names[number - 1]));
    };
    for (int number = 1; number <= 3; ++number) {
        auto* popup = new QMenu(this);
        popup->setObjectName(QStringLiteral("PopupMenu%1").arg(number));
        // The items have to be added before attachMenus(), because followItemOf() finds the
        // pop-up's item by its name.
        addMenuRows(popup, rowsForPane(panePopupMenuRows(), number), bind);
        // The lambdas below capture this reference, which binds them to the Pane owned by panes_
        // and not to a loop variable, so they stay valid after the loop.
        Pane& pane = this->pane(number);
        pane.attachMenus(popup, followItemOf(paneFileMenuRows(), number), followItemOf(panePopupMenuRows(), number));
        // A right click on the picture or on the panel around it opens the pane's menu; on the
        // picture with Ctrl held it stamps a label instead.
        BevelPanel* panel = pane.panel();
        panel->setContextMenuPolicy(Qt::CustomContextMenu);
        // The pane remembers the row clicked, for "Глубина этой строки…".
        connect(panel, &QWidget::customContextMenuRequested, this, [popup, panel, &pane](const QPoint& at) {
            pane.depth().setPointedRow(std::nullopt);
            popup->popup(panel->mapToGlobal(at));
        });
        // popup() returns at once and the item is chosen later, so the row has to be stored in the
        // pane before the menu opens.
        pane.image()->onContextMenu = [popup, &pane](QPoint at) {
            pane.depth().setPointedRow(rowUnderControlY(pane, at.y()));
            popup->popup(pane.image()->mapToGlobal(at));
        };
        for (const char* name : {kRecentFilesMenuNames[number - 1], kRecentFilesPopupNames[number - 1]}) {
            QMenu* recent = findChild<QMenu*>(QString::fromLatin1(name));
            // Filling waits for aboutToShow, so the list is made when the menu opens and not once
            // at start.
            connect(recent, &QMenu::aboutToShow, this,
                    [this, recent, &pane] { fillRecentFilesMenu(recent, pane, settings_, this, prompts_); });
        }
    }
    paneSync_->showMarks();
    // The callback sends a restored arrangement through arrangePanes(), the same path the menu
    // commands take.
    viewRestore_ = std::make_unique<ViewRestore>(*this, *paneStack_, panePointers(), settings_,
                                                 [this](Qt::Orientation orientation) { arrangePanes(orientation); });
    viewRestore_->attachItem(findChild<QAction*>(QStringLiteral("RestoreView")));
}

void MainWindow::attachDialogs(AboutWindow* aboutWindow, LabelDialog* labelDialog)
{
    // Until this call both pointers are null, and showAbout() and stampTextLabel() do nothing.
    aboutWindow_ = aboutWindow;
    labelDialog_ = labelDialog;
}

void MainWindow::run(const CommandCall& command)
{
    // The observer is called outside the guard.
    if (commandObserver_)
        commandObserver_(command.name, command.paneNumber);
    runGuarded(this, prompts_, [this, &command] {
        // A set paneCommand makes this a pane command, and its number must then be 1 to 3 because
        // pane() indexes with it unchecked. Otherwise windowCommand must be set.
        if (command.paneCommand)
            command.paneCommand(*this, pane(command.paneNumber));
        else
            command.windowCommand(*this);
    });
}

void MainWindow::bindMouseHandlers()
{
    drag_ = std::make_unique<PaneDrag>(*paneSync_,
                                       [this](Pane& pane, int x, int y) { stampTextLabel(pane.image(), x, y); });
    using MouseHandler = void (PaneDrag::*)(Pane&, const ImageMouseEvent&);
    for (const auto& each : panes_) {
        Pane& pane = *each;
        // Turns a PaneDrag method into an event handler for this one pane. The inner lambda copies
        // the method pointer, since it outlives the call that made it.
        auto guarded = [this, &pane](MouseHandler handler) {
            return [this, &pane, handler](const ImageMouseEvent& event) {
                // unique_ptr has no ->* operator, hence the get().
                runGuarded(this, prompts_, [&] { (drag_.get()->*handler)(pane, event); });
            };
        };
        ImageControl* image = pane.image();
        image->onMouseDown = guarded(&PaneDrag::mouseDown);
        image->onMouseMove = guarded(&PaneDrag::mouseMove);
        image->onMouseUp = guarded(&PaneDrag::mouseUp);
        // The file name is read when painting fails, so the message names the file the pane holds
        // at that moment.
        image->onPaintFailure = [this, &pane](const std::string& message) {
            prompts_.showError(this, uiMessage(QString::fromStdString(messageNamingFile(message, pane.fileName()))));
        };
    }
}

bool MainWindow::stampTextLabel(ImageControl* image, int x, int y)
{
    Pane* pane = paneShowing(image);
    // The checks run from left to right: an image of no pane, or a label dialog not yet attached,
    // gives false before anything is asked or drawn.
    return pane && labelDialog_ && stampLabel(*pane, *labelDialog_, {x, y});
}

Pane* MainWindow::paneShowing(const ImageControl* image)
{
    for (const auto& pane : panes_)
        if (pane->image() == image)
            return pane.get();
    return nullptr;
}

void MainWindow::arrangePanes(Qt::Orientation orientation)
{
    // The stack turns first, so the pictures' repaint and the correlation line's notification come
    // after the new orientation is set.
    paneStack_->setOrientation(orientation);
    for (const auto& pane : panes_)
        pane->image()->update();
    correlationLine_->arrangementChanged();
}

std::array<Pane*, 3> MainWindow::panePointers()
{
    return {&pane(1), &pane(2), &pane(3)};
}

QTimer& MainWindow::timer()
{
    return lifecycle_->timer();
}

void MainWindow::openFilesFromOutside(int firstPane, const QStringList& fileNames)
{
    outsideFiles_->open(firstPane, fileNames);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (lifecycle_->allowClose())
        event->accept();
    else
        event->ignore();
}

bool MainWindow::dragging() const
{
    // drag_ is null until bindMouseHandlers() has run; a call during the earlier building steps
    // gets false.
    return drag_ && drag_->dragging();
}

// The free function is called by its full name because, inside the class, plain choosePage finds
// this member and the lookup stops there.
void MainWindow::choosePage(Pane& pane)
{
    ::zorvik::choosePage(pane, prompts_, this);
}

void MainWindow::showAbout()
{
    if (!aboutWindow_)
        return;
    aboutWindow_->showWithVersion();
}

void MainWindow::toggleCorrelationLine()
{
    correlationLine_->setShown(!correlationLine_->shown());
    // The mark is taken from the line's own state, since bind() has already undone the toolkit's
    // toggle; a shortcut, which skips that toggle, ends up with the same mark.
    findChild<QAction*>(QStringLiteral("N116"))->setChecked(correlationLine_->shown());
    // The line's read-out takes the status strip over; a notice there has had its say.
    statusNotice_->clear();
}

} // namespace zorvik
