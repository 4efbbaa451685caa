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

class LabelDialog : public QDialog {
public:
    explicit LabelDialog(Prompts& prompts, QWidget* parent = nullptr);

    // Shows the dialog with `text` (trimmed first) in the text field. True when the user confirmed
    // with OK and the trimmed text is not empty; `text` then holds that trimmed text.
    bool askForLabel(std::string& text);
    // Lets the user choose the label's font and its colour.
    void chooseFont();
    // Lets the user choose the label's background colour.
    void chooseBackgroundColor();

    const LabelFontChoice& labelFont() const { return labelFont_; }
    const QColor& backgroundColor() const { return backgroundColor_; }
    bool transparentText() const;

private:
    void createControls();

    Prompts& prompts_;
    QLineEdit* textField_ = nullptr;
    QCheckBox* transparentBox_ = nullptr;
    QToolButton* fontButton_ = nullptr;
    QToolButton* backgroundButton_ = nullptr;
    QLineEdit* fontNameBox_ = nullptr;
    LabelFontChoice labelFont_;
    QColor backgroundColor_;
};

} // namespace zorvik
