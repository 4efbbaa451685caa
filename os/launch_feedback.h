#pragma once
// What the shell-launching routines need from the window that starts a launch: its messages, the
// error sound, and the desktop's way of opening a document or web link. The window side lives in
// platform/widgets (DesktopLauncher); the routines themselves stay free of the GUI toolkit.

#include <cstdint>
#include <string>

namespace zorvik {

// Shell result codes: a value greater than 32 means success, the others name the failure.
inline constexpr int kShellFileNotFound = 2;
inline constexpr int kShellPathNotFound = 3;
inline constexpr int kShellAccessDenied = 5;
inline constexpr int kShellOutOfMemory = 8;
inline constexpr int kShellNoAssociation = 31;
inline constexpr int kShellStarted = 33;

class LaunchFeedback {
public:
    virtual ~LaunchFeedback() = default;

    // The plain message box (one OK button, the application title as caption). UTF-8 text.
    virtual void showMessage(const std::string& text) = 0;
    // The error dialog (error icon, the toolkit's error caption). UTF-8 text.
    virtual void showErrorDialog(const std::string& text) = 0;
    // The error sound.
    virtual void beep() = 0;
    // Hands a document (a file name or a web address) to whatever the desktop associates with it;
    // a shell result code. The show command has no meaning on this platform and is only passed on.
    virtual int openDocument(const std::string& document, std::uint16_t showCommand) = 0;
};

} // namespace zorvik
