/*
 * Builds the main window and connects its controls to the handlers. The constructor creates the
 * panes and status strip first, then the menus, which attach to those panes, then the timer, mouse
 * and file drop connections, and runs FormCreate last. Menu items and shortcuts meet in run, which
 * tells the observer and calls the handler under runGuarded; timer ticks and mouse events go to
 * runGuarded directly. The controls are found again by object name, so the names set here are part
 * of how the window works.
 */
#include "ui/main_window/form1.h"

#include "platform/widgets/bevel_panel.h"
#include "platform/widgets/command_guard.h"
#include "platform/widgets/group_frame.h"
#include "platform/widgets/image_control.h"
#include "platform/widgets/object_name.h"
#include "platform/widgets/pane_stack.h"
#include "platform/widgets/prompts.h"
#include "platform/widgets/shortcut_router.h"
#include "platform/widgets/ui_language.h"
#include "ui/main_window/command_table.h"
#include "ui/main_window/file_drop.h"
#include "ui/main_window/menu_builder.h"

#include <QAction>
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
// Height without the menu bar, which the constructor adds on top.
constexpr int kClientHeight = 534;
constexpr int kStatusHeight = 24;
// Heights are given for the first two panes only; PaneStack is told none for the third.
constexpr int kPane1Height = 181;
constexpr int kPane2Height = 183;
constexpr int kFontPixelSize = 11;

const char* const kHint =
    "Картинки перемещаются мышкой. Если нужна синхронность - используйте клавишу Ctrl на клавиатуре ...";
const char* const kInitialCaptions[] = {"Файл1 : ", "Файл2:", "Файл3:"};

// What every pane shows until the first restore: a plain white 20 x 20 JPEG picture.
Picture placeholderPicture()
{
    Raster white(20, 20, PixelFormat::Bits24);
    // Filled row by row through scanLine, so nothing is assumed about how rows follow each other
    // in memory. At 24 bits a pixel takes 3 bytes, so each row gets 60 bytes of 255.
    for (int y = 0; y < white.height(); ++y)
        std::fill_n(white.scanLine(y), 3 * white.width(), std::uint8_t{255});
    JpegImage jpeg;
    jpeg.assign(white);
    Picture picture;
    picture.assign(std::move(jpeg));
    return picture;
}

// A panel whose single child fills it inside the bevels.
BevelPanel* panelAround(BevelPanel* panel, QWidget* child)
{
    // A layout made with the panel as its parent belongs to it, and addWidget makes the child the
    // panel's own as well. The same margin on all four sides keeps the child off the bevels.
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(QMargins() + panel->contentMargin());
    layout->setSpacing(0);
    layout->addWidget(child);
    return panel;
}

} // namespace

TForm1::TForm1(Prompts& prompts, std::string programDir, QWidget* parent)
    : QMainWindow(parent), prompts_(prompts), ProgramDir(std::move(programDir))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(uiText("Синхронный просмотр JPG-файлов"));
    QFont windowFont = font();
    windowFont.setPixelSize(kFontPixelSize);
    setFont(windowFont);

    // Must come before createMenus, which hangs the pop-up menus on the panels and images made
    // here, and before the mouse handlers and file drops are bound to the panes.
    createControls();
    createMenus();
    showLanguageMarks();

    Timer1_ = named(new QTimer(this), "Timer1");
    // Sets a period of a tenth of a second; this call does not start the timer.
    Timer1_->setInterval(100);
    connect(Timer1_, &QTimer::timeout, this, [this] { runGuarded(this, prompts_, [this] { Timer1Timer(); }); });
    bindMouseHandlers();
    acceptFileDrops(*this);
    watchDesktopSessionEnd();

    // The menu bar's height is known only once createMenus has filled it. The sum leaves the
    // wanted client height below the bar.
    resize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
    runGuarded(this, prompts_, [this] { FormCreate(); });
}

TForm1::~TForm1() = default;

void TForm1::createControls()
{
    auto* client = new QWidget(this);
    auto* clientLayout = new QVBoxLayout(client);
    clientLayout->setContentsMargins(0, 0, 0, 0);
    clientLayout->setSpacing(0);

    // The three panes: frame, clipping panel with its pop-up menu, image control at (1, 1).
    std::array<QWidget*, 3> frames{};
    // Panes are numbered from 1 in names and handlers but stored from 0, hence number - 1 at each
    // array.
    for (int number = 1; number <= 3; ++number) {
        Pane& pane = panes_[number - 1];
        pane.number = number;
        pane.frame = new GroupFrame(uiText(kInitialCaptions[number - 1]));
        pane.frame->setObjectName(QStringLiteral("GroupBox_F%1").arg(number));
        pane.panel = new BevelPanel(Bevel::None, Bevel::Lowered);
        pane.panel->setObjectName(QStringLiteral("Panel_F%1").arg(number));
        pane.frame->setContent(pane.panel);
        pane.image = new ImageControl(pane.panel);
        pane.image->setObjectName(QStringLiteral("Image_%1").arg(number));
        pane.image->setPicture(placeholderPicture());
        pane.image->setOffset({1, 1});
        frames[number - 1] = pane.frame;
    }
    paneStack_ = new PaneStack(frames, kPane1Height, kPane2Height);
    // The names run against the index: splitter 0 is "Splitter2" and splitter 1 is "Splitter1".
    // Code that looks a splitter up by name depends on this.
    paneStack_->splitter(0)->setObjectName(QStringLiteral("Splitter2"));
    paneStack_->splitter(1)->setObjectName(QStringLiteral("Splitter1"));

    // Built from the inside out: the pane stack lies in Panel7, that in Panel4, that in Panel2,
    // each adding its own bevel.
    auto* panel7 = named(panelAround(new BevelPanel(Bevel::Lowered, Bevel::Lowered), paneStack_), "Panel7");
    auto* panel4 = named(panelAround(new BevelPanel(Bevel::Lowered, Bevel::Lowered), panel7), "Panel4");
    auto* panel2 = named(panelAround(new BevelPanel(Bevel::Raised, Bevel::Raised), panel4), "Panel2");
    // Stretch 1 gives this panel all the height left over by the status strip, which stays at its
    // fixed height.
    clientLayout->addWidget(panel2, 1);

    // The status strip: the clock at the left, the hint at the right.
    auto* panel1 = named(new BevelPanel(Bevel::Lowered, Bevel::Lowered), "Panel1");
    panel1->setFixedHeight(kStatusHeight);
    auto* statusLayout = new QHBoxLayout(panel1);
    statusLayout->setContentsMargins(QMargins() + panel1->contentMargin());
    statusLayout->setSpacing(0);
    statusLayout->addWidget(named(new QLabel(QStringLiteral("...")), "Label_DateTime"), 0, Qt::AlignVCenter);
    statusLayout->addStretch(1);
    auto* hint = named(new QLabel(uiText(kHint)), "Label1");
    // The hint may be cut rather than keep the window wider than a small or scaled screen.
    hint->setMinimumWidth(1);
    statusLayout->addWidget(hint, 0, Qt::AlignVCenter);
    clientLayout->addWidget(panel1);

    setCentralWidget(client);
}

void TForm1::createMenus()
{
    shortcuts_ = new ShortcutRouter(this);
    // Connects one menu item to its handler and, if the row has a shortcut, binds the keys too.
    // The pane menus, the service menu and the "?" item all use it.
    auto bind = [this](QAction* action, const MenuRow& row) {
        // Copied, because the connections below outlive the row: the "?" item passes a temporary
        // one.
        const HandlerRef handler = row.handler;
        action->setProperty("handler", QString::fromLatin1(handler.name));
        // Check marks belong to the handlers: undo the toggle the toolkit makes on its own.
        connect(action, &QAction::triggered, this, [this, action, handler] {
            // setChecked does not emit triggered, so undoing the toggle does not run the handler
            // again.
            if (action->isCheckable())
                action->setChecked(!action->isChecked());
            run(handler);
        });
        // Tests the first character, so a row without a shortcut needs an empty string here, not a
        // null pointer.
        if (*row.shortcut) {
            const QKeySequence keys = QKeySequence::fromString(QString::fromLatin1(row.shortcut));
            // Shown in the menu; the router matches the physical keys and runs the command once.
            action->setShortcut(keys);
            // With this context Qt answers the keys only while a widget holding the action has the
            // focus, which keeps it from competing with the router.
            action->setShortcutContext(Qt::WidgetShortcut);
            // Only the first key combination is bound; a sequence such as "Ctrl+K, Ctrl+S" would
            // answer to Ctrl+K alone.
            shortcuts_->bind(keys[0], [this, handler] { run(handler); });
        }
    };

    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    const char* const fileMenuNames[] = {"N1", "N11", "N13"};
    for (int number = 1; number <= 3; ++number) {
        QMenu* fileMenu = bar->addMenu(uiText("Файл %1").arg(number));
        fileMenu->setObjectName(QString::fromLatin1(fileMenuNames[number - 1]));
        fileMenu->menuAction()->setObjectName(fileMenu->objectName());
        addMenuRows(fileMenu, rowsForPane(paneFileMenuRows(), number), bind);
    }
    QMenu* service = bar->addMenu(uiText("Сервис"));
    service->setObjectName(QStringLiteral("N85"));
    service->menuAction()->setObjectName(QStringLiteral("N85"));
    addMenuRows(service, rowsOf(serviceMenuRows()), bind);

    QAction* about = bar->addAction(QStringLiteral("?"));
    about->setObjectName(QStringLiteral("N56"));
    // This item sits directly in the menu bar and comes from no table, so its row is written out
    // here.
    bind(about, MenuRow{0, ItemKind::Command, "?", "N56", ZORVIK_HANDLER(N56Click), ""});
    QAction* version = bar->addAction(QStringLiteral("version"));
    version->setObjectName(QStringLiteral("N76"));
    version->setEnabled(false);

    for (int number = 1; number <= 3; ++number) {
        Pane& pane = panes_[number - 1];
        pane.popup = new QMenu(this);
        pane.popup->setObjectName(QStringLiteral("PopupMenu%1").arg(number));
        addMenuRows(pane.popup, rowsForPane(panePopupMenuRows(), number), bind);
        // A right click on the picture or on the panel around it opens the pane's menu; on the
        // picture with Ctrl held it stamps a label instead.
        pane.panel->setContextMenuPolicy(Qt::CustomContextMenu);
        // The point arrives in the panel's coordinates, while a pop-up menu is placed in screen
        // coordinates.
        connect(pane.panel, &QWidget::customContextMenuRequested, this,
                [popup = pane.popup, panel = pane.panel](const QPoint& at) { popup->popup(panel->mapToGlobal(at)); });
        pane.image->onContextMenu = [popup = pane.popup, image = pane.image](QPoint at) {
            popup->popup(image->mapToGlobal(at));
        };
    }
    // The one checked item of each pane's menus is its synchronous-movement flag.
    auto syncItemOf = [this](std::span<const PaneMenuRow> rows, const Pane& pane) {
        const auto row = std::find_if(rows.begin(), rows.end(), [](const PaneMenuRow& r) { return r.checkedAtStart; });
        return findChild<QAction*>(QString::fromLatin1(row->names[pane.number - 1]));
    };
    for (Pane& pane : panes_) {
        pane.syncItem = syncItemOf(paneFileMenuRows(), pane);
        pane.syncPopupItem = syncItemOf(panePopupMenuRows(), pane);
    }
}

void TForm1::attachDialogs(TAboutBox* aboutBox, TDlgInputLabel* labelDialog)
{
    // Only the pointers are kept; ownership of both dialogs stays with the caller.
    aboutBox_ = aboutBox;
    labelDialog_ = labelDialog;
}

void TForm1::run(const HandlerRef& handler)
{
    // The observer is called before the handler and outside the guard, so it hears of a command
    // even if that command then fails.
    if (commandObserver_)
        commandObserver_(handler.name);
    runGuarded(this, prompts_, [this, &handler] { (this->*handler.method)(); });
}

void TForm1::bindMouseHandlers()
{
    using MouseHandler = void (TForm1::*)(const ImageMouseEvent&);
    struct PaneMouseHandlers {
        MouseHandler down, move, up;
    };
    // Row order follows the pane numbers: row 0 holds the handlers of pane 1.
    static constexpr PaneMouseHandlers handlers[] = {
        {&TForm1::Image_1MouseDown, &TForm1::Image_1MouseMove, &TForm1::Image_1MouseUp},
        {&TForm1::Image_2MouseDown, &TForm1::Image_2MouseMove, &TForm1::Image_2MouseUp},
        {&TForm1::Image_3MouseDown, &TForm1::Image_3MouseMove, &TForm1::Image_3MouseUp},
    };
    for (Pane& pane : panes_) {
        const PaneMouseHandlers& own = handlers[pane.number - 1];
        // Wraps a handler so that each mouse event runs under the guard. The returned function
        // holds the handler by value, since it is stored in the image control and called long
        // after this method has returned.
        auto guarded = [this](MouseHandler handler) {
            return [this, handler](const ImageMouseEvent& event) {
                runGuarded(this, prompts_, [&] { (this->*handler)(event); });
            };
        };
        pane.image->onMouseDown = guarded(own.down);
        pane.image->onMouseMove = guarded(own.move);
        pane.image->onMouseUp = guarded(own.up);
        // A paint failure arrives as a finished message, not as an exception, so it is shown
        // directly.
        pane.image->onPaintFailure = [this](const std::string& message) {
            prompts_.showError(this, QString::fromStdString(message));
        };
    }
}

void TForm1::N87Click()
{
    // Qt::Vertical puts the panes one above another, Qt::Horizontal in N88Click side by side. Each
    // image is then asked to repaint; update only schedules that, so the painting follows once
    // control is back in the event loop.
    paneStack_->setOrientation(Qt::Vertical);
    for (Pane& pane : panes_)
        pane.image->update();
}

void TForm1::N88Click()
{
    paneStack_->setOrientation(Qt::Horizontal);
    for (Pane& pane : panes_)
        pane.image->update();
}

} // namespace zorvik
