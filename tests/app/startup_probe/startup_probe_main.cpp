// The real start-up with prompts that print each message on standard output and return.

#include "app/startup.h"
#include "widgets/prompts.h"

#include <cstdio>

namespace {

// Stands in for the interactive prompts so that a start never waits for a person: messages and
// questions are printed as "kind: text" for the tests to compare, and each request is answered as
// if the user had declined. The file, font and colour choosers decline without printing.
class PrintingPrompts : public zorvik::Prompts {
public:
    void showMessage(QWidget*, const QString& text) override { print("message", text); }
    void showError(QWidget*, const QString& text) override { print("error", text); }
    void showErrorDialog(QWidget*, const QString& text) override { print("error-dialog", text); }
    bool confirm(QWidget*, const QString& text) override
    {
        print("confirm", text);
        return false;
    }
    Answer askYesNoCancel(QWidget*, const QString& text) override
    {
        print("ask", text);
        return Answer::Cancel;
    }
    std::optional<QString> askText(QWidget*, const QString& question, const QString&) override
    {
        print("ask-text", question);
        return {};
    }
    std::optional<QString> chooseFileToOpen(QWidget*, const zorvik::FileDialogRequest&) override { return {}; }
    std::optional<QString> chooseFileToSave(QWidget*, const zorvik::FileDialogRequest&) override { return {}; }
    std::optional<QFont> chooseFont(QWidget*, const QFont&) override { return {}; }
    std::optional<QColor> chooseColor(QWidget*, const QColor&) override { return {}; }
    std::optional<zorvik::ListChoice> chooseFromList(QWidget*, const zorvik::ListRequest& request) override
    {
        print("list", request.title);
        return {};
    }
    // Reports the dialog as not accepted without ever showing it, since an open dialog would block
    // the process.
    bool runDialog(QDialog&) override { return false; }

private:
    static void print(const char* kind, const QString& text)
    {
        // The temporary byte array from toUtf8 lives until the end of this statement, so its
        // pointer is valid throughout the call.
        std::printf("%s: %s\n", kind, text.toUtf8().constData());
        // Output to a pipe is normally block-buffered, and the tests read from running copies and
        // kill them; unflushed text would arrive late or be lost.
        std::fflush(stdout);
    }
};

} // namespace

int main(int argc, char** argv)
{
    // Declared before the call and passed by pointer, so it outlives the whole run.
    PrintingPrompts prompts;
    return zorvik::runZorvik(argc, argv, &prompts);
}
