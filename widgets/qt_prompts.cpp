/*
 * Puts the program's questions to the user in modal Qt dialogs. The methods block in exec() or a
 * static Qt call until the dialog closes, then turn its outcome into a plain value, with an empty
 * optional for a cancelled choice. Simple messages share one message box helper, and opening and
 * saving share one file dialog routine. That routine remembers the last accepted name filter,
 * separately for opening and for saving.
 */
#include "widgets/qt_prompts.h"

#include "widgets/application_title.h"
#include "widgets/list_dialog.h"
#include "widgets/ui_language.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace zorvik {
namespace {

void runMessageBox(QWidget* owner, QMessageBox::Icon icon, const QString& caption, const QString& text)
{
    QMessageBox box(icon, caption, text, QMessageBox::Ok, owner);
    box.exec();
}

} // namespace

void QtPrompts::showMessage(QWidget* owner, const QString& text)
{
    runMessageBox(owner, QMessageBox::NoIcon, applicationTitle(), text);
}

void QtPrompts::showError(QWidget* owner, const QString& text)
{
    runMessageBox(owner, QMessageBox::Critical, applicationTitle(), text);
}

void QtPrompts::showErrorDialog(QWidget* owner, const QString& text)
{
    // The caption is looked up among QMessageBox's own translations, so it reads "Error" when none
    // is loaded.
    runMessageBox(owner, QMessageBox::Critical, QMessageBox::tr("Error"), text);
}

bool QtPrompts::confirm(QWidget* owner, const QString& text)
{
    // The box offers Yes and No by default; closing it without Yes counts as a no.
    return QMessageBox::question(owner, applicationTitle(), text) == QMessageBox::Yes;
}

Prompts::Answer QtPrompts::askYesNoCancel(QWidget* owner, const QString& text)
{
    QMessageBox box(QMessageBox::Question, applicationTitle(), text, QMessageBox::NoButton, owner);
    QPushButton* yes = box.addButton(uiText("Да"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(uiText("Нет"), QMessageBox::NoRole);
    QPushButton* cancel = box.addButton(uiText("Отмена"), QMessageBox::RejectRole);
    box.setDefaultButton(yes);
    // The buttons are custom ones, so Esc and the close box are tied to the cancel button
    // explicitly.
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == yes)
        return Answer::Yes;
    if (box.clickedButton() == no)
        return Answer::No;
    return Answer::Cancel;
}

std::optional<QString> QtPrompts::chooseFileToOpen(QWidget* owner, const FileDialogRequest& request)
{
    return runFileDialog(owner, request, false);
}

std::optional<QString> QtPrompts::chooseFileToSave(QWidget* owner, const FileDialogRequest& request)
{
    return runFileDialog(owner, request, true);
}

std::optional<QString> QtPrompts::askText(QWidget* owner, const QString& question, const QString& initial)
{
    bool confirmed = false;
    const QString text =
        QInputDialog::getText(owner, applicationTitle(), question, QLineEdit::Normal, initial, &confirmed);
    // The flag tells an empty line confirmed with OK, which is a valid answer, from a cancelled
    // dialog, whose text is empty too.
    return confirmed ? std::optional<QString>(text) : std::nullopt;
}

std::optional<QFont> QtPrompts::chooseFont(QWidget* owner, const QFont& initial)
{
    bool confirmed = false;
    const QFont chosen = QFontDialog::getFont(&confirmed, initial, owner);
    // On cancel getFont() hands back the initial font, so only the flag shows that nothing was
    // chosen.
    return confirmed ? std::optional<QFont>(chosen) : std::nullopt;
}

std::optional<QColor> QtPrompts::chooseColor(QWidget* owner, const QColor& initial)
{
    const QColor chosen = QColorDialog::getColor(initial, owner);
    // A cancelled colour dialog returns an invalid colour; there is no separate flag.
    return chosen.isValid() ? std::optional<QColor>(chosen) : std::nullopt;
}

std::optional<ListChoice> QtPrompts::chooseFromList(QWidget* owner, const ListRequest& request)
{
    ListDialog dialog(request, owner);
    dialog.exec();
    return dialog.choice();
}

bool QtPrompts::runDialog(QDialog& dialog)
{
    return dialog.exec() == QDialog::Accepted;
}

std::optional<QString> QtPrompts::runFileDialog(QWidget* owner, const FileDialogRequest& request, bool save)
{
    QFileDialog dialog(owner);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::ReadOnly, false);
    // Qt asks before overwriting unless told not to, hence the negation: a request with
    // confirmOverwrite false switches the question off.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    dialog.setNameFilters(request.filters);
    // Comes after setNameFilters(), since a filter can only be selected from the list already
    // installed. Before the first accepted dialog of this kind the first filter stays selected.
    if (selectedFilter_.contains(save))
        dialog.selectNameFilter(selectedFilter_.value(save));
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.directory.isEmpty())
        dialog.setDirectory(request.directory);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // Reached only after acceptance, so a cancelled dialog leaves the remembered filter as it was.
    selectedFilter_.insert(save, dialog.selectedNameFilter());
    return dialog.selectedFiles().first();
}

} // namespace zorvik
