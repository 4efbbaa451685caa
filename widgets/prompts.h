#pragma once
// Every modal interaction of the program goes through this interface, so that tests can script
// the answers. Production code uses QtPrompts.

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class QDialog;
class QWidget;

namespace zorvik {

struct FileDialogRequest {
    QString fileName;      // preset file name, may be empty
    QString directory;     // initial directory, may be empty
    QString defaultSuffix; // appended to a typed name without extension
    QStringList filters;   // "description (*.ext)" entries, the first one selected
    bool confirmOverwrite = false;
};

// A list to act on: rows of text under column headings, and a button for each action on the
// selected row.
struct ListRequest {
    QString title;
    QStringList headings;
    std::vector<QStringList> rows;
    QStringList actions;
    int selectedRow = 0;
};
struct ListChoice {
    int action = 0; // its index in ListRequest::actions
    int row = 0;
    friend bool operator==(const ListChoice&, const ListChoice&) = default;
};

class Prompts {
public:
    virtual ~Prompts() = default;

    // A plain message with one OK button and no icon, captioned with the application title.
    virtual void showMessage(QWidget* owner, const QString& text) = 0;
    // The default error box: what a command that failed shows, captioned with the application title.
    virtual void showError(QWidget* owner, const QString& text) = 0;
    // An error dialog with the error icon and the toolkit's own error caption.
    virtual void showErrorDialog(QWidget* owner, const QString& text) = 0;
    // A yes/no question; true for yes.
    virtual bool confirm(QWidget* owner, const QString& text) = 0;
    // A question with the buttons "Да", "Нет" and "Отмена"; Esc and the close box answer Cancel.
    enum class Answer { Yes, No, Cancel };
    virtual Answer askYesNoCancel(QWidget* owner, const QString& text) = 0;
    // A line of text typed in answer to `question`, the field preset with `initial`; nothing
    // when the user cancelled.
    virtual std::optional<QString> askText(QWidget* owner, const QString& question, const QString& initial) = 0;

    // The chosen full path, or nothing when the user cancelled.
    virtual std::optional<QString> chooseFileToOpen(QWidget* owner, const FileDialogRequest& request) = 0;
    virtual std::optional<QString> chooseFileToSave(QWidget* owner, const FileDialogRequest& request) = 0;

    // The font or colour dialog, preset with a value; nothing when the user cancelled.
    virtual std::optional<QFont> chooseFont(QWidget* owner, const QFont& initial) = 0;
    virtual std::optional<QColor> chooseColor(QWidget* owner, const QColor& initial) = 0;

    // The list shown until the user presses an action (the answer) or closes it (nothing).
    virtual std::optional<ListChoice> chooseFromList(QWidget* owner, const ListRequest& request) = 0;

    // Shows one of the program's own dialogs modally; true when it closed with OK.
    virtual bool runDialog(QDialog& dialog) = 0;
};

} // namespace zorvik
