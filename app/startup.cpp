#include "app/startup.h"

#include "app/single_instance.h"
#include "platform/os/executable_path.h"
#include "platform/widgets/accessibility.h"
#include "platform/widgets/qt_prompts.h"
#include "platform/widgets/screen_placement.h"
#include "ui/dialogs/about_box.h"
#include "ui/dialogs/dlg_input_label.h"
#include "ui/main_window/form1.h"

#include <QApplication>

namespace zorvik {
namespace {

void showCentred(QWidget& window)
{
    window.show();
    centreOnScreen(window);
}

} // namespace

int runZorvik(int argc, char** argv, Prompts* prompts)
{
    QApplication application(argc, argv);
    installAccessibleInterfaces();
    QtPrompts qtPrompts;
    Prompts& usedPrompts = prompts ? *prompts : qtPrompts;
    if (!IsFirstInstance(true, usedPrompts))
        return 0;

    // Created once each, in this order; the dialogs stay hidden until their commands.
    TForm1 form1(usedPrompts, executableDirectory());
    TAboutBox aboutBox(usedPrompts, &form1);
    TDlgInputLabel dlgInputLabel(usedPrompts, &form1);
    form1.attachDialogs(&aboutBox, &dlgInputLabel);
    showCentred(form1);
    application.exec();
    return 0;
}

} // namespace zorvik
