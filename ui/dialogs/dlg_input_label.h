#pragma once
// The dialog that asks for a text label's text, font, background colour and transparency.
// Created once at start-up, so the choices made in it last for the whole run. The font-name box
// is where the chosen font, its colour and the background colour are kept between uses.

#include <QColor>
#include <QDialog>
#include <QFont>
#include <string>

class QCheckBox;
class QLineEdit;
class QToolButton;

namespace zorvik {

class Prompts;

// A label's font together with the colour its glyphs are drawn in.
struct LabelFontChoice {
    QFont font;
    QColor color;
};

class TDlgInputLabel : public QDialog {
public:
    explicit TDlgInputLabel(Prompts& prompts, QWidget* parent = nullptr);

    // Shows the dialog with `text` (trimmed first) in the text field. True when the user confirmed
    // with OK and the trimmed text is not empty; `text` then holds that trimmed text.
    bool ExecuteLabelDialog(std::string& text);
    // Lets the user choose the label's font and its colour.
    void SpeedButton1Click();
    // Lets the user choose the label's background colour.
    void SpeedButton2Click();

    const LabelFontChoice& LabelFont() const { return labelFont_; }
    const QColor& LabelBackColor() const { return labelBackColor_; }
    bool transparentText() const;

private:
    void createControls();

    Prompts& prompts_;
    QLineEdit* Edit_Label = nullptr;
    QCheckBox* CB_YesTransparent = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    QLineEdit* Edit_FontName = nullptr;
    LabelFontChoice labelFont_;
    QColor labelBackColor_;
};

} // namespace zorvik
