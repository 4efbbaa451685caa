#pragma once
// The window side of the shell-launching routines: their messages go through the prompts service
// with the launching window as owner, the error sound is the desktop's bell, and documents and web
// links go to the desktop's URL handler.

#include "os/launch_feedback.h"

class QWidget;

namespace zorvik {

class Prompts;

class DesktopLauncher : public LaunchFeedback {
public:
    DesktopLauncher(QWidget* owner, Prompts& prompts) : owner_(owner), prompts_(prompts) {}

    void showMessage(const std::string& text) override;
    void showErrorDialog(const std::string& text) override;
    void beep() override;
    // An existing file or directory opens as a file URL; any other text must be a URL with a
    // scheme ("http://...", "mailto:..."), else it names a file that is not there.
    int openDocument(const std::string& document, std::uint16_t showCommand) override;

private:
    QWidget* owner_;
    Prompts& prompts_;
};

} // namespace zorvik
