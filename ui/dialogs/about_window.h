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

class AboutWindow : public QDialog {
public:
    // `prompts` runs the window and shows a failed link's message.
    explicit AboutWindow(Prompts& prompts, QWidget* parent = nullptr);

    // Shows the window until it is closed, with the program's present version in it.
    void showWithVersion();

    // Open the address that the link label shows at the moment of the click.
    void openFirstLink();
    void openSecondLink();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createTitlePanel();
    void createButtonPanel();
    void createMemoPanel();
    void openLink(const QLabel& label);

    Prompts& prompts_;
    BevelPanel* titlePanel_ = nullptr;
    QLabel* icon_ = nullptr;
    QLabel* titleShadow_ = nullptr;
    QLabel* version_ = nullptr;
    QLabel* authorLine_ = nullptr;
    QLabel* title_ = nullptr;
    ClickLabel* firstLink_ = nullptr;
    ClickLabel* secondLink_ = nullptr;
    BevelPanel* buttonPanel_ = nullptr;
    QPushButton* okButton_ = nullptr;
    BevelPanel* memoPanel_ = nullptr;
    QPlainTextEdit* memo_ = nullptr;
};

} // namespace zorvik
