#pragma once
// The About window: product name, version, the maker's lines and what the program is for.
// Created once at start-up, hidden until the "?" command shows it. The controls keep the names
// the rest of the program and the tests know them by.

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace zorvik {

class BevelPanel;
class ClickLabel;
class Prompts;

class TAboutBox : public QDialog {
public:
    // `prompts` runs the window and shows a failed link's message.
    explicit TAboutBox(Prompts& prompts, QWidget* parent = nullptr);

    // Shows the window until it is closed, with the program's present version in it.
    void showWithVersion();

    // Open the address that the link label shows at the moment of the click.
    void Label3Click();
    void Label4Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createTitlePanel();
    void createButtonPanel();
    void createMemoPanel();
    void openLink(const QLabel& label);

    Prompts& prompts_;
    BevelPanel* Panel1 = nullptr;
    QLabel* ProgramIcon = nullptr;
    QLabel* ProductName = nullptr;
    QLabel* Version = nullptr;
    QLabel* Copyright = nullptr;
    QLabel* Label1 = nullptr;
    ClickLabel* Label3 = nullptr;
    ClickLabel* Label4 = nullptr;
    BevelPanel* Panel2 = nullptr;
    QPushButton* OKButton = nullptr;
    BevelPanel* Panel3 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
};

} // namespace zorvik
