#include "ui/main_window/outside_programs.h"

#include "os/file_path.h"
#include "os/shell_launch.h"
#include "os/show_commands.h"
#include "settings/outside_program_names.h"
#include "ui/main_window/pane.h"
#include "widgets/desktop_launcher.h"
#include "widgets/prompts.h"
#include "widgets/ui_language.h"

namespace zorvik {
namespace {

// The outside program gets the file as it is on disk, so it has to be there now; a picture still
// shown from a file deleted since is not enough.
void openFileIn(QWidget* window, Prompts& prompts, const std::string& settingsPath, const Pane& pane,
                OutsideProgram program)
{
    if (!isExistingFile(pane.fileName())) {
        prompts.showMessage(window,
                            uiText("файл : ") + QString::fromStdString(pane.fileName()) + uiText("  не найден"));
        return;
    }
    DesktopLauncher launcher(window, prompts);
    // An absolute name: a remembered relative one such as "-rf.jpg" would read as options.
    launchProgramWithParameters(true, launcher, outsideProgramName(settingsPath, program),
                                absolutePath(pane.fileName()), kShowMaximised);
}

} // namespace

OutsidePrograms::OutsidePrograms(QWidget* window, Prompts& prompts, std::string settingsPath)
    : window_(window), prompts_(prompts), settingsPath_(std::move(settingsPath))
{}

void OutsidePrograms::openInViewer(Pane& pane)
{
    openFileIn(window_, prompts_, settingsPath_, pane, OutsideProgram::Viewer);
}

void OutsidePrograms::openInEditor(Pane& pane)
{
    openFileIn(window_, prompts_, settingsPath_, pane, OutsideProgram::Editor);
}

void OutsidePrograms::startRuler()
{
    DesktopLauncher launcher(window_, prompts_);
    launchProgram(true, launcher, outsideProgramName(settingsPath_, OutsideProgram::Ruler), kShowNormal);
}

} // namespace zorvik
