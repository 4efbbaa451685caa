// Handing a pane's file to the outside viewer or editor, starting the ruler tool, and the About
// window.

#include "ui/main_window/main_window.h"

#include "os/file_path.h"
#include "widgets/desktop_launcher.h"
#include "widgets/prompts.h"
#include "widgets/ui_language.h"
#include "settings/outside_program_names.h"
#include "os/shell_launch.h"
#include "os/show_commands.h"
#include "ui/dialogs/about_window.h"


namespace zorvik {
namespace {

// The outside program gets the file as it is on disk, so it has to be there now; a picture still
// shown from a file deleted since is not enough.
void openFileIn(MainWindow& form, const Pane& pane, OutsideProgram program)
{
    if (!isExistingFile(pane.fileName())) {
        form.prompts().showMessage(&form, uiText("файл : ") + QString::fromStdString(pane.fileName())
                                              + uiText("  не найден"));
        return;
    }
    DesktopLauncher launcher(&form, form.prompts());
    // An absolute name: a remembered relative one such as "-rf.jpg" would read as options.
    launchProgramWithParameters(true, launcher, outsideProgramName(form.settingsPath(), program),
                                absolutePath(pane.fileName()), kShowMaximised);
}

} // namespace

void MainWindow::openInViewer(Pane& pane)
{
    openFileIn(*this, pane, OutsideProgram::Viewer);
}

void MainWindow::openInEditor(Pane& pane)
{
    openFileIn(*this, pane, OutsideProgram::Editor);
}

void MainWindow::startRuler()
{
    DesktopLauncher launcher(this, prompts());
    launchProgram(true, launcher, outsideProgramName(settingsPath(), OutsideProgram::Ruler), kShowNormal);
}

void MainWindow::showAbout()
{
    if (!aboutWindow_)
        return;
    aboutWindow_->showWithVersion();
}

} // namespace zorvik
