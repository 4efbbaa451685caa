/*
 * Runs the form in which a label's text, font, colours and transparency are set. The controls are
 * built once at fixed positions, and askForLabel can then run the form again and again, with a
 * string that is both input and result. The picture buttons act while the form is open and write
 * each choice to a member and to the name box. At the start of each run the members are loaded
 * from that box, so the box decides what carries over.
 */
#include "ui/dialogs/label_dialog.h"

#include "widgets/bevel_panel.h"
#include "widgets/command_guard.h"
#include "widgets/group_frame.h"
#include "widgets/interface_font.h"
#include "widgets/object_name.h"
#include "widgets/prompts.h"
#include "widgets/screen_placement.h"
#include "widgets/ui_language.h"
#include "base/trimming.h"
#include "ui/dialogs/speed_button_glyphs.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace zorvik {
namespace {

// All positions below are fixed pixels worked out for this client size; a change here means going
// over the rectangles in createControls as well.
constexpr int kClientWidth = 395;
constexpr int kClientHeight = 159;
constexpr int kButtonStripHeight = 29;
constexpr int kHeadingPixelSize = 13;

// Returning the widget's own type lets the result go straight into a typed member or a connect
// call. The rectangle counts from the parent's top left corner.
template <typename Widget>
Widget* placed(Widget* widget, const char* name, const QRect& geometry)
{
    named(widget, name)->setGeometry(geometry);
    return widget;
}

// Changes one role and leaves the rest of the widget's palette as it was; all colour groups are
// set, so the colour does not shift when the window loses focus.
void setColorRole(QWidget& widget, QPalette::ColorRole role, const QColor& color)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::All, role, color);
    widget.setPalette(palette);
}

} // namespace

LabelDialog::LabelDialog(Prompts& prompts, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      prompts_(prompts)
{
    setObjectName(QStringLiteral("DlgInputLabel"));
    setWindowTitle(uiText("Атрибуты текстовой метки"));
    // Set before the controls are made, because the heading copies its inherited font and changes
    // only weight and size.
    setFont(interfaceFont(font()));
    setFixedSize(kClientWidth, kClientHeight);
    // Has to come before the two reads below, which go through fontNameBox_.
    createControls();
    // Until the user chooses, a label is drawn as the name box shows: the dialog's font in the
    // window-text colour, opaque, on white.
    labelFont_ = {fontNameBox_->font(), fontNameBox_->palette().color(QPalette::Text)};
    backgroundColor_ = fontNameBox_->palette().color(QPalette::Base);
}

// Builds the strip with OK and Cancel, then the body above it with heading, text row and font row.
// Parents own all the controls, and the members point just to those that other methods need.
void LabelDialog::createControls()
{
    // 159 - 29 = 130, which is both the body's height and the top of the button strip.
    const int bodyHeight = kClientHeight - kButtonStripHeight;
    auto* buttonStrip = placed(new BevelPanel(Bevel::None, Bevel::Raised, this), "Panel1",
                               QRect(0, bodyHeight, kClientWidth, kButtonStripHeight));
    auto* okButton = placed(new QPushButton(QStringLiteral("OK"), buttonStrip), "OKBtn", QRect(7, 2, 58, 25));
    // As the default button, OK also answers the Enter key in the text field.
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    auto* cancelButton = placed(new QPushButton(uiText("Отмена"), buttonStrip), "CancelBtn", QRect(87, 2, 66, 25));
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* body =
        placed(new BevelPanel(Bevel::Lowered, Bevel::Lowered, this), "Panel2", QRect(0, 0, kClientWidth, bodyHeight));
    const int inset = body->contentMargin();
    // The body's children stay inside its margin on both sides: with a margin of 2 the inner width
    // is 395 - 4 = 391.
    const int innerWidth = kClientWidth - 2 * inset;
    auto* heading = placed(new QLabel(uiText("Текст метки : "), body), "Label1", QRect(inset, inset, innerWidth, 16));
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    headingFont.setPixelSize(kHeadingPixelSize);
    heading->setFont(headingFont);
    setColorRole(*heading, QPalette::WindowText, Qt::black);

    auto* textRow = placed(new QWidget(body), "Panel3", QRect(inset, inset + 16, innerWidth, 23));
    textField_ = placed(new QLineEdit(textRow), "Edit_Label", QRect(8, 1, 377, 21));

    // The offsets repeat the heights of the two rows above, 16 and 23, so a change to either row
    // must be made here too.
    const int fontRowTop = inset + 16 + 23;
    auto* fontRow =
        placed(new QWidget(body), "Panel4", QRect(inset, fontRowTop, innerWidth, bodyHeight - inset - fontRowTop));
    auto* fontGroup = placed(new GroupFrame(uiText("Шрифт - Фон : "), fontRow), "GroupBox1", QRect(0, 0, 391, 81));

    transparentBox_ =
        placed(new QCheckBox(uiText("Прозрачность текста"), fontGroup), "CB_YesTransparent", QRect(8, 16, 161, 17));
    // Picture buttons take no focus, so the keyboard stays in the text field. Their handlers
    // run inside the modal loop, under the same guard as every command.
    fontButton_ = placed(new QToolButton(fontGroup), "SpeedButton1", QRect(8, 40, 23, 22));
    fontButton_->setIcon(fontButtonIcon());
    // The buttons show only pictures; a screen reader says what they do.
    fontButton_->setAccessibleName(uiText("Шрифт"));
    fontButton_->setFocusPolicy(Qt::NoFocus);
    // The dialog is the connection's context object, so the lambda, which holds a bare this,
    // cannot be called once the dialog is gone.
    connect(fontButton_, &QToolButton::clicked, this, [this] { runGuarded(this, prompts_, [this] { chooseFont(); }); });
    backgroundButton_ = placed(new QToolButton(fontGroup), "SpeedButton2", QRect(40, 40, 23, 22));
    backgroundButton_->setIcon(colorButtonIcon());
    backgroundButton_->setAccessibleName(uiText("Цвет фона"));
    backgroundButton_->setFocusPolicy(Qt::NoFocus);
    connect(backgroundButton_, &QToolButton::clicked, this,
            [this] { runGuarded(this, prompts_, [this] { chooseBackgroundColor(); }); });

    // The text is a placeholder that askForLabel replaces with the family name before each run.
    fontNameBox_ = placed(new QLineEdit(QStringLiteral("???"), fontGroup), "Edit_FontName", QRect(72, 41, 313, 21));
    fontNameBox_->setReadOnly(true);
    // Focus by mouse only, so the read-only box is no stop on the way through the fields with Tab.
    fontNameBox_->setFocusPolicy(Qt::ClickFocus);
    // The palette on the right is the dialog's own. Both colours must be set here, since the
    // constructor takes the label's first colours from this box.
    setColorRole(*fontNameBox_, QPalette::Text, palette().color(QPalette::WindowText));
    setColorRole(*fontNameBox_, QPalette::Base, Qt::white);

    // The pairs are linked one after another, each starting from the widget the previous call
    // placed; changing their order would break the chain.
    setTabOrder(okButton, cancelButton);
    setTabOrder(cancelButton, textField_);
    setTabOrder(textField_, transparentBox_);
}

// There is no stored copy to refresh: the check box itself carries the answer from one run to the
// next, whether confirmed or not.
bool LabelDialog::transparentText() const
{
    return transparentBox_->isChecked();
}

// Trims twice: the incoming text before it is shown and the typed text after OK. An input of "  A1
// " is shown as "A1", and that is also what the caller's string holds after Cancel.
bool LabelDialog::askForLabel(std::string& text)
{
    trimSpaces(text);
    fontNameBox_->setText(fontNameBox_->font().family());
    // Both members are reloaded from the box, so a look set on the box by other means is taken up
    // as well.
    labelFont_ = {fontNameBox_->font(), fontNameBox_->palette().color(QPalette::Text)};
    backgroundColor_ = fontNameBox_->palette().color(QPalette::Base);
    textField_->setText(QString::fromStdString(text));

    centreOnScreen(*this);
    // The text is what the user came for: type it at once, without a click into the field.
    textField_->setFocus();
    // On false the typed text is dropped, but choices made with the picture buttons remain, as
    // they were stored when made.
    if (!prompts_.runDialog(*this))
        return false;
    text = trimmedCopy(textField_->text().toStdString());
    // A field with nothing but spaces counts as no label, even though OK was pressed, and the
    // caller's string is then empty.
    return !text.empty();
}

// Two questions, one result: the font waits in a local until the colour is chosen too, and then
// both are stored together.
void LabelDialog::chooseFont()
{
    // The toolkit's font dialog has no colour among its effects, so the glyphs' colour is asked
    // for right after it; cancelling either leaves the font as it was.
    const std::optional<QFont> chosenFont = prompts_.chooseFont(this, labelFont_.font);
    if (!chosenFont)
        return;
    const std::optional<QColor> chosenColor = prompts_.chooseColor(this, labelFont_.color);
    if (!chosenColor)
        return;
    labelFont_ = {*chosenFont, *chosenColor};
    // Font, colour and name all go to the box: the first two are what the next run reads back, the
    // name is what the user sees.
    fontNameBox_->setFont(labelFont_.font);
    setColorRole(*fontNameBox_, QPalette::Text, labelFont_.color);
    fontNameBox_->setText(labelFont_.font.family());
}

// The colour dialog opens on the present background; cancelling it changes neither the member nor
// the box.
void LabelDialog::chooseBackgroundColor()
{
    const std::optional<QColor> chosen = prompts_.chooseColor(this, backgroundColor_);
    if (!chosen)
        return;
    backgroundColor_ = *chosen;
    setColorRole(*fontNameBox_, QPalette::Base, backgroundColor_);
}

} // namespace zorvik
