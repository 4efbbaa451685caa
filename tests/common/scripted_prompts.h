#pragma once
// Prompts for tests: file dialogs answer from a script, questions answer as told, and every
// message shown is recorded instead of waiting for a click.

#include "widgets/prompts.h"

#include <QDialog>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace zorvik::testing {

class ScriptedPrompts : public Prompts {
public:
    struct Shown {
        std::string kind; // "message", "error" or "error-dialog"
        std::string text;
    };

    // Answers of the coming file dialogs, in order; nullopt cancels.
    std::deque<std::optional<QString>> fileAnswers;
    // Requests the dialogs were opened with.
    std::vector<FileDialogRequest> fileRequests;
    bool confirmAnswer = true;
    // Answers of the coming yes/no/cancel questions, in order; Cancel, which loses nothing, when
    // none is left.
    std::deque<Answer> answers;
    // The text of every question asked, of either kind.
    std::vector<std::string> questions;
    std::vector<Shown> shown;
    // Answers of the font and colour dialogs, in order; nullopt cancels.
    std::deque<std::optional<QFont>> fontAnswers;
    std::deque<std::optional<QColor>> colorAnswers;
    // Answers of the coming text questions, in order; nullopt cancels, as does an empty script.
    std::deque<std::optional<QString>> textAnswers;
    // Each text question asked, with the text its field was preset with.
    struct TextQuestion {
        std::string question;
        std::string initial;
    };
    std::vector<TextQuestion> textQuestions;
    // Answers of the coming lists, in order; nullopt closes the list, as does an empty script.
    std::deque<std::optional<ListChoice>> listAnswers;
    // Each list shown, as it was asked for.
    std::vector<ListRequest> listRequests;
    // Plays the user's part in one of the program's own dialogs: fills it in and returns
    // whether OK was pressed. Without one, the dialog is cancelled.
    std::function<bool(QDialog&)> dialogScript;

    void showMessage(QWidget*, const QString& text) override { shown.push_back({"message", text.toStdString()}); }
    void showError(QWidget*, const QString& text) override { shown.push_back({"error", text.toStdString()}); }
    void showErrorDialog(QWidget*, const QString& text) override
    {
        shown.push_back({"error-dialog", text.toStdString()});
    }
    bool confirm(QWidget*, const QString& text) override
    {
        questions.push_back(text.toStdString());
        return confirmAnswer;
    }
    Answer askYesNoCancel(QWidget*, const QString& text) override
    {
        questions.push_back(text.toStdString());
        if (answers.empty())
            return Answer::Cancel;
        const Answer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::optional<QString> askText(QWidget*, const QString& question, const QString& initial) override
    {
        textQuestions.push_back({question.toStdString(), initial.toStdString()});
        return take(textAnswers);
    }
    std::optional<QString> chooseFileToOpen(QWidget*, const FileDialogRequest& request) override
    {
        return next(request);
    }
    std::optional<QString> chooseFileToSave(QWidget*, const FileDialogRequest& request) override
    {
        return next(request);
    }

    std::optional<QFont> chooseFont(QWidget*, const QFont&) override { return take(fontAnswers); }
    std::optional<QColor> chooseColor(QWidget*, const QColor&) override { return take(colorAnswers); }
    std::optional<ListChoice> chooseFromList(QWidget*, const ListRequest& request) override
    {
        listRequests.push_back(request);
        return take(listAnswers);
    }
    bool runDialog(QDialog& dialog) override { return dialogScript ? dialogScript(dialog) : false; }

private:
    template <typename T>
    static std::optional<T> take(std::deque<std::optional<T>>& answers)
    {
        std::optional<T> answer;
        if (!answers.empty()) {
            answer.swap(answers.front());
            answers.pop_front();
        }
        return answer;
    }

    std::optional<QString> next(const FileDialogRequest& request)
    {
        fileRequests.push_back(request);
        return take(fileAnswers);
    }
};

} // namespace zorvik::testing
