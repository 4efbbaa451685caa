/*
 * Asks for a label's text and look in a fixed-size dialog laid out by hand. The constructor builds
 * the controls, then reads the starting font and colours back from the read-only name box.
 * ExecuteLabelDialog refreshes those copies, runs the dialog and hands back the trimmed text,
 * while the two picture buttons change the look during that run. The look is held both in the box
 * and in the members, so code that changes one must change the other.
 */
#include "ui/dialogs/dlg_input_label.h"

#include "platform/widgets/bevel_panel.h"
#include "platform/widgets/command_guard.h"
#include "platform/widgets/group_frame.h"
#include "platform/widgets/interface_font.h"
#include "platform/widgets/object_name.h"
#include "platform/widgets/prompts.h"
#include "platform/widgets/screen_placement.h"
#include "platform/widgets/ui_language.h"
#include "support/trimming.h"
#include "ui/dialogs/speed_button_glyphs.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace zorvik {
namespace {

constexpr int kClientWidth = 395;
constexpr int kClientHeight = 159;
// The strip is taken off the bottom of the client area: 159 - 29 leaves 130 pixels for the panel
// above it.
constexpr int kButtonStripHeight = 29;
constexpr int kHeadingPixelSize = 13;

// Hands the widget back with its own type, so a control can be made, named and placed in one
// expression. The geometry is relative to the widget's parent, not to the dialog.
template <typename Widget>
Widget* placed(Widget* widget, const char* name, const QRect& geometry)
{
    named(widget, name)->setGeometry(geometry);
    return widget;
}

// A widget's palette can only be read in place, so a copy is changed and set back. QPalette::All
// gives the active, inactive and disabled states the same colour.
void setColorRole(QWidget& widget, QPalette::ColorRole role, const QColor& color)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::All, role, color);
    widget.setPalette(palette);
}

} // namespace

TDlgInputLabel::TDlgInputLabel(Prompts& prompts, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      prompts_(prompts)
{
    setObjectName(QStringLiteral("DlgInputLabel"));
    setWindowTitle(uiText("Атрибуты текстовой метки"));
    setFont(interfaceFont(font()));
    setFixedSize(kClientWidth, kClientHeight);
    // Edit_FontName is null until this call, so the starting look can only be read after it.
    createControls();
    // Until the user chooses, a label is drawn as the name box shows: the dialog's font in the
    // window-text colour, opaque, on white.
    labelFont_ = {Edit_FontName->font(), Edit_FontName->palette().color(QPalette::Text)};
    labelBackColor_ = Edit_FontName->palette().color(QPalette::Base);
}

// Every control gets a parent, which deletes it, so the member pointers are only for access and
// must not be deleted here.
void TDlgInputLabel::createControls()
{
    const int panel2Height = kClientHeight - kButtonStripHeight;
    auto* panel1 = placed(new BevelPanel(Bevel::None, Bevel::Raised, this), "Panel1",
                          QRect(0, panel2Height, kClientWidth, kButtonStripHeight));
    auto* okButton = placed(new QPushButton(QStringLiteral("OK"), panel1), "OKBtn", QRect(7, 2, 58, 25));
    // Enter confirms the dialog, also while the cursor is in the text field.
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    auto* cancelButton = placed(new QPushButton(uiText("Отмена"), panel1), "CancelBtn", QRect(87, 2, 66, 25));
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* panel2 = placed(new BevelPanel(Bevel::Lowered, Bevel::Lowered, this), "Panel2",
                          QRect(0, 0, kClientWidth, panel2Height));
    const int inset = panel2->contentMargin();
    // The inset is taken off both sides; an inset of 2, for example, gives 395 - 4 = 391, the
    // width of the group box below.
    const int innerWidth = kClientWidth - 2 * inset;
    auto* heading = placed(new QLabel(uiText("Текст метки : "), panel2), "Label1", QRect(inset, inset, innerWidth, 16));
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    // A size in pixels keeps the heading within its 16-pixel row, whatever point size the dialog's
    // font has.
    headingFont.setPixelSize(kHeadingPixelSize);
    heading->setFont(headingFont);
    setColorRole(*heading, QPalette::WindowText, Qt::black);

    auto* panel3 = placed(new QWidget(panel2), "Panel3", QRect(inset, inset + 16, innerWidth, 23));
    Edit_Label = placed(new QLineEdit(panel3), "Edit_Label", QRect(8, 1, 377, 21));

    // The last row starts below the heading (16) and the text field's row (23) and takes the
    // height that is left. With an inset of 2 it starts at 41 and is 130 - 2 - 41 = 87 high,
    // enough for the 81-pixel group box.
    const int panel4Top = inset + 16 + 23;
    auto* panel4 = placed(new QWidget(panel2), "Panel4", QRect(inset, panel4Top, innerWidth, panel2Height - inset - panel4Top));
    auto* groupBox = placed(new GroupFrame(uiText("Шрифт - Фон : "), panel4), "GroupBox1", QRect(0, 0, 391, 81));

    CB_YesTransparent = placed(new QCheckBox(uiText("Прозрачность текста"), groupBox), "CB_YesTransparent",
                               QRect(8, 16, 161, 17));
    // Picture buttons take no focus, so the keyboard stays in the text field. Their handlers
    // run inside the modal loop, under the same guard as every command.
    SpeedButton1 = placed(new QToolButton(groupBox), "SpeedButton1", QRect(8, 40, 23, 22));
    SpeedButton1->setIcon(fontButtonIcon());
    // The buttons show only pictures; a screen reader says what they do.
    SpeedButton1->setAccessibleName(uiText("Шрифт"));
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    connect(SpeedButton1, &QToolButton::clicked, this,
            [this] { runGuarded(this, prompts_, [this] { SpeedButton1Click(); }); });
    SpeedButton2 = placed(new QToolButton(groupBox), "SpeedButton2", QRect(40, 40, 23, 22));
    SpeedButton2->setIcon(colorButtonIcon());
    SpeedButton2->setAccessibleName(uiText("Цвет фона"));
    SpeedButton2->setFocusPolicy(Qt::NoFocus);
    connect(SpeedButton2, &QToolButton::clicked, this,
            [this] { runGuarded(this, prompts_, [this] { SpeedButton2Click(); }); });

    // The question marks stand only until ExecuteLabelDialog puts the font's family name here.
    Edit_FontName = placed(new QLineEdit(QStringLiteral("???"), groupBox), "Edit_FontName", QRect(72, 41, 313, 21));
    Edit_FontName->setReadOnly(true);
    // A click can still select the name for copying, but Tab passes the box by.
    Edit_FontName->setFocusPolicy(Qt::ClickFocus);
    // These two colours are more than decoration: the constructor and ExecuteLabelDialog read them
    // back as the label's text and background colours.
    setColorRole(*Edit_FontName, QPalette::Text, palette().color(QPalette::WindowText));
    setColorRole(*Edit_FontName, QPalette::Base, Qt::white);

    // Each call puts its second widget right after its first, so the three must stay in this order
    // to form the chain OK, Cancel, text, transparency.
    setTabOrder(okButton, cancelButton);
    setTabOrder(cancelButton, Edit_Label);
    setTabOrder(Edit_Label, CB_YesTransparent);
}

// Read straight from the check box, which is not reset between runs, so a tick stays even when the
// dialog was cancelled.
bool TDlgInputLabel::transparentText() const
{
    return CB_YesTransparent->isChecked();
}

// The caller's string changes even without a confirmation: on Cancel it holds the trimmed input,
// and after OK on a blank field it is empty and the result is false.
bool TDlgInputLabel::ExecuteLabelDialog(std::string& text)
{
    TrimSpaces(text);
    Edit_FontName->setText(Edit_FontName->font().family());
    labelFont_ = {Edit_FontName->font(), Edit_FontName->palette().color(QPalette::Text)};
    labelBackColor_ = Edit_FontName->palette().color(QPalette::Base);
    // Qt converts to and from std::string as UTF-8, so the caller's text has to be in that
    // encoding.
    Edit_Label->setText(QString::fromStdString(text));

    centreOnScreen(*this);
    // The text is what the user came for: type it at once, without a click into the field.
    Edit_Label->setFocus();
    // Cancel discards only the typed text; a font or colour picked during the run was stored at
    // once and stays.
    if (!prompts_.runDialog(*this))
        return false;
    text = TrimmedCopy(Edit_Label->text().toStdString());
    return !text.empty();
}

void TDlgInputLabel::SpeedButton1Click()
{
    // The toolkit's font dialog has no colour among its effects, so the glyphs' colour is asked
    // for right after it; cancelling either leaves the font as it was.
    const std::optional<QFont> chosenFont = prompts_.chooseFont(this, labelFont_.font);
    if (!chosenFont)
        return;
    const std::optional<QColor> chosenColor = prompts_.chooseColor(this, labelFont_.color);
    if (!chosenColor)
        return;
    // Nothing is stored before both answers are in, so a font chosen without a colour leaves no
    // half-made choice behind.
    labelFont_ = {*chosenFont, *chosenColor};
    // The box shows the name in the chosen font and must take the font as well as the text, since
    // the next run reads the font from here. Its height stays 21 pixels, so a large font is cut
    // off.
    Edit_FontName->setFont(labelFont_.font);
    setColorRole(*Edit_FontName, QPalette::Text, labelFont_.color);
    Edit_FontName->setText(labelFont_.font.family());
}

void TDlgInputLabel::SpeedButton2Click()
{
    const std::optional<QColor> chosen = prompts_.chooseColor(this, labelBackColor_);
    if (!chosen)
        return;
    labelBackColor_ = *chosen;
    // Keeps the box in step with the member; without this the next run would read the old
    // background back from the box.
    setColorRole(*Edit_FontName, QPalette::Base, labelBackColor_);
}

} // namespace zorvik
