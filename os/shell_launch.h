#pragma once
// Handing a document, a web link or a program to the desktop. The routines never throw and never
// wait for what they start; with showMessages set they report a failure themselves through the
// launching window's feedback.

#include "os/launch_feedback.h"

#include <cstdint>
#include <string>

namespace zorvik {

// Opens a document or web link with the desktop's associated program. Show command 0 becomes 1.
// On failure the plain message "Ошибка при открытии документа : <document>" (no sound).
bool launchDocument(bool showMessages, LaunchFeedback& owner, const std::string& document, std::uint16_t showCommand);

// Starts a program given by path or bare name (a bare name is looked up on PATH, then without a
// trailing ".exe"), with no argument, in the directory part of the program text (none: ours).
// On failure the error sound, then the error dialog
// "ОШИБКА ЗАПУСКА : <program>  (КодОшибки=<code>)".
bool launchProgram(bool showMessages, LaunchFeedback& owner, const std::string& program, std::uint16_t showCommand);

// As launchProgram, but the program text is trimmed first and the trimmed parameter text, when not
// empty, is passed as one single argument, neither split nor quoted. The failure message shows the
// program text as it was passed, spaces included.
bool launchProgramWithParameters(bool showMessages, LaunchFeedback& owner, const std::string& program,
                                 const std::string& parameters, std::uint16_t showCommand);

} // namespace zorvik
