#pragma once
// Prompts for tests: file dialogs answer from a script, questions answer as told, and every
// message shown is recorded instead of waiting for a click.

#include "platform/widgets/prompts.h"

#include <deque>
#include <string>
#include <vector>

namespace zorvik::testing {

class ScriptedPrompts : public Prompts {
public:
    struct Shown {
        std::string kind;  // "message", "error" or "error-dialog"
        std::string text;
    };

    // Answers of the coming file dialogs, in order; nullopt cancels.
    std::deque<std::optional<QString>> fileAnswers;
    // Requests the dialogs were opened with.
    std::vector<FileDialogRequest> fileRequests;
    bool confirmAnswer = true;
    std::vector<std::string> questions;
    std::vector<Shown> shown;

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
    std::optional<QString> chooseFileToOpen(QWidget*, const FileDialogRequest& request) override { return next(request); }
    std::optional<QString> chooseFileToSave(QWidget*, const FileDialogRequest& request) override { return next(request); }

private:
    std::optional<QString> next(const FileDialogRequest& request)
    {
        fileRequests.push_back(request);
        if (fileAnswers.empty())
            return std::nullopt;
        std::optional<QString> answer = fileAnswers.front();
        fileAnswers.pop_front();
        return answer;
    }
};

} // namespace zorvik::testing
