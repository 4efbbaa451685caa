/*
 * Builds a window of fixed size from three stacked panels, title, memo and button, and runs it on
 * request. The constructor sets font and palette before it creates the panels, because the labels
 * take their fonts from their parents and one is measured on the spot. Showing the window
 * refreshes the version, hands the dialog to the prompts and centres it as it appears. A click on
 * a link goes through its handler to one shared routine, which launches whatever address the label
 * then shows.
 */
#include "ui/dialogs/about_window.h"

#include "widgets/bevel_panel.h"
#include "widgets/click_label.h"
#include "widgets/desktop_launcher.h"
#include "widgets/interface_font.h"
#include "widgets/object_name.h"
#include "widgets/prompts.h"
#include "widgets/screen_placement.h"
#include "widgets/ui_language.h"
#include "os/shell_launch.h"
#include "os/show_commands.h"
#include "ui/dialogs/about_window_text.h"
#include "ui/dialogs/program_icon.h"

#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zorvik {
namespace {

// The memo panel gets the height the other two leave: 291 - 113 - 27 = 151.
constexpr int kClientWidth = 274;
constexpr int kClientHeight = 291;
constexpr int kTitlePanelHeight = 113;
constexpr int kButtonPanelHeight = 27;
constexpr int kTitleFontPixelSize = 19;
constexpr int kLineHeight = 16;

// Looks each line up on its own, so the number and order of the lines stay as they were.
QStringList translatedLines(const QStringList& lines)
{
    QStringList shown;
    for (const QString& line : lines)
        shown << uiText(line);
    return shown;
}

QFont titleFont(QFont font)
{
    font.setPixelSize(kTitleFontPixelSize);
    font.setBold(true);
    return font;
}

// The two halves of the shadowed title: no background of their own, so the one below shows.
QLabel* titleLabel(QWidget* parent, const QColor& colour, const QPoint& at)
{
    auto* label = new QLabel(QStringLiteral("zorvik"), parent);
    label->setFont(titleFont(parent->font()));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->setAutoFillBackground(false);
    label->setGeometry(at.x(), at.y(), 114, 24);
    return label;
}

// A one-line label from `left` to the panel's right edge, so that a longer text is not cut.
template <typename Label>
Label* lineLabel(Label* label, QWidget* parent, int left, int top)
{
    // The label arrives without a parent. The parent set here owns it from now on and is what the
    // geometry counts from: at `left` 80 the label is 274 - 80 - 2 = 192 wide.
    label->setParent(parent);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(left, top, kClientWidth - left - 2, kLineHeight);
    return label;
}

// The desktop's sans-serif runs wider than the narrow face the window was laid out for: should the
// author line not fit, narrow its letters rather than lose its end past the panel's edge.
void narrowToFit(QLabel* label)
{
    // Needs the label's text, width and inherited font in place, so it runs after lineLabel(). A
    // text that fits at 100 keeps its normal width; one that never fits stays at the last stretch
    // tried, just above ExtraCondensed.
    QFont font = label->font();
    // Narrowing is not exactly proportional for every face: step down until the text fits.
    for (int stretch = 100; stretch > QFont::ExtraCondensed; --stretch) {
        font.setStretch(stretch);
        if (QFontMetrics(font).horizontalAdvance(label->text()) < label->width())
            break;
    }
    label->setFont(font);
}

// The address is the label's own text, and openLink() reads it back from there.
ClickLabel* linkLabel(QWidget* parent, const QString& address, int top)
{
    auto* label = lineLabel(new ClickLabel(address), parent, 80, top);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::blue);
    label->setPalette(palette);
    return label;
}

} // namespace

// Keeps a reference to `prompts`, which must therefore outlive the window.
AboutWindow::AboutWindow(Prompts& prompts, QWidget* parent) : QDialog(parent), prompts_(prompts)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About"));
    // With CustomizeWindowHint the title bar gets just the parts listed here: a title and a close
    // button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(kClientWidth, kClientHeight);
    QFont windowFont = interfaceFont(font());
    windowFont.setBold(false);
    setFont(windowFont);
    QPalette palette = this->palette();
    // The window takes the colour of buttons as its background.
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    setPalette(palette);
    setAutoFillBackground(true);

    createTitlePanel();
    createButtonPanel();
    createMemoPanel();
}

void AboutWindow::createTitlePanel()
{
    titlePanel_ = named(new BevelPanel(Bevel::Lowered, Bevel::Raised, this), "Panel1");
    titlePanel_->setGeometry(0, 0, kClientWidth, kTitlePanelHeight);

    // Later children lie above earlier ones: the black title covers its grey shadow.
    icon_ = named(new QLabel(titlePanel_), "ProgramIcon");
    icon_->setGeometry(8, 8, 65, 97);
    icon_->setScaledContents(true);
    icon_->setPixmap(QPixmap::fromImage(drawProgramIcon()));

    // The shadow sits two pixels right of and below the title: (80, 16) against (78, 14).
    titleShadow_ = named(titleLabel(titlePanel_, Qt::gray, {80, 16}), "ProductName");
    version_ = named(lineLabel(new QLabel(about::versionText()), titlePanel_, 80, 48), "Version");
    authorLine_ = named(lineLabel(new QLabel(about::authorLine()), titlePanel_, 80, 64), "Copyright");
    narrowToFit(authorLine_);
    title_ = named(titleLabel(titlePanel_, Qt::black, {78, 14}), "Label1");
    firstLink_ = named(linkLabel(titlePanel_, about::firstWebAddress(), 80), "Label3");
    // The handler reads the label when it is clicked, so a text changed later is the one opened.
    firstLink_->setClickHandler([this] { openFirstLink(); });
    secondLink_ = named(linkLabel(titlePanel_, about::secondWebAddress(), 96), "Label4");
    secondLink_->setClickHandler([this] { openSecondLink(); });
}

void AboutWindow::createButtonPanel()
{
    buttonPanel_ = named(new BevelPanel(Bevel::Raised, Bevel::None, this), "Panel2");
    // Starts at 291 - 27 = 264, where the memo panel ends.
    buttonPanel_->setGeometry(0, kClientHeight - kButtonPanelHeight, kClientWidth, kButtonPanelHeight);

    okButton_ = named(new QPushButton(QStringLiteral("OK"), buttonPanel_), "OKButton");
    okButton_->setGeometry(23, 1, 75, 25);
    // Enter presses OK.
    okButton_->setDefault(true);
    okButton_->setAutoDefault(true);
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
}

void AboutWindow::createMemoPanel()
{
    memoPanel_ = named(new BevelPanel(Bevel::Lowered, Bevel::Lowered, this), "Panel3");
    memoPanel_->setGeometry(0, kTitlePanelHeight, kClientWidth, kClientHeight - kTitlePanelHeight - kButtonPanelHeight);

    memo_ = named(new QPlainTextEdit(memoPanel_), "Memo1");
    memo_->setFrameShape(QFrame::NoFrame);
    memo_->setReadOnly(true);
    // Read-only, yet the text can still be selected and copied, with the mouse or the keyboard.
    memo_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette palette = memo_->palette();
    palette.setColor(QPalette::Base, QColor(192, 192, 192));
    palette.setColor(QPalette::Text, Qt::black);
    memo_->setPalette(palette);
    // The lines are translated here, as the window is built, in the language set by then.
    memo_->setPlainText(translatedLines(about::memoLines()).join(QLatin1Char('\n')));

    auto* layout = new QVBoxLayout(memoPanel_);
    layout->setContentsMargins(QMargins() + memoPanel_->contentMargin());
    layout->addWidget(memo_);
}

void AboutWindow::showWithVersion()
{
    // The constructor filled this label already; setting it again keeps a window that was built
    // early up to date.
    version_->setText(about::versionText());
    prompts_.runDialog(*this);
}

void AboutWindow::showEvent(QShowEvent* event)
{
    // Runs at each showing, so a window the user moved away comes back centred.
    QDialog::showEvent(event);
    centreOnScreen(*this);
}

void AboutWindow::openFirstLink()
{
    openLink(*firstLink_);
}

void AboutWindow::openSecondLink()
{
    openLink(*secondLink_);
}

void AboutWindow::openLink(const QLabel& label)
{
    // The launcher lives for this one call, with this window and its prompts at hand.
    DesktopLauncher launcher(this, prompts_);
    launchDocument(true, launcher, label.text().toStdString(), kShowNormal);
}

} // namespace zorvik
