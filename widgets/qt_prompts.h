#pragma once
// The prompts of the running program: Qt's message boxes and file dialogs.

#include "widgets/prompts.h"

#include <QByteArray>
#include <QHash>

namespace zorvik {

class QtPrompts : public Prompts {
public:
    void showMessage(QWidget* owner, const QString& text) override;
    void showError(QWidget* owner, const QString& text) override;
    void showErrorDialog(QWidget* owner, const QString& text) override;
    bool confirm(QWidget* owner, const QString& text) override;
    Answer askYesNoCancel(QWidget* owner, const QString& text) override;
    std::optional<QString> askText(QWidget* owner, const QString& question, const QString& initial) override;
    std::optional<QString> chooseFileToOpen(QWidget* owner, const FileDialogRequest& request) override;
    std::optional<QString> chooseFileToSave(QWidget* owner, const FileDialogRequest& request) override;
    std::optional<QFont> chooseFont(QWidget* owner, const QFont& initial) override;
    std::optional<QColor> chooseColor(QWidget* owner, const QColor& initial) override;
    std::optional<ListChoice> chooseFromList(QWidget* owner, const ListRequest& request) override;
    bool runDialog(QDialog& dialog) override;

private:
    std::optional<QString> runFileDialog(QWidget* owner, const FileDialogRequest& request, bool save);

    // The filter last chosen in each dialog, so that the choice stays for the next use.
    QHash<bool, QString> selectedFilter_;
};

} // namespace zorvik
