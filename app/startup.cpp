#include "app/startup.h"

#include "app/command_line.h"
#include "app/instance_handoff.h"
#include "app/single_instance.h"
#include "platform/os/executable_path.h"
#include "platform/os/instance_lock.h"
#include "platform/widgets/accessibility.h"
#include "platform/widgets/qt_prompts.h"
#include "platform/widgets/screen_placement.h"
#include "support/settings_location.h"
#include "ui/dialogs/about_window.h"
#include "ui/dialogs/label_dialog.h"
#include "ui/main_window/interface_language.h"
#include "ui/main_window/main_window.h"

#include <QApplication>
#include <QIcon>

namespace zorvik {
namespace {

void showCentred(QWidget& window)
{
    window.show();
    centreOnScreen(window);
}

void bringToFront(QWidget& window)
{
    window.setWindowState((window.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window.raise();
    window.activateWindow();
}

} // namespace

int runZorvik(int argc, char** argv, Prompts* prompts)
{
    QApplication application(argc, argv);
    application.setWindowIcon(QIcon(QStringLiteral(":/icons/zorvik.svg")));
    installAccessibleInterfaces();
    QtPrompts qtPrompts;
    Prompts& usedPrompts = prompts ? *prompts : qtPrompts;
    applyInterfaceLanguage(settingsPathFor(executableDirectory()));

    // A start with file names while a copy runs gives them to that copy and ends quietly.
    const QStringList files = fileNamesFromCommandLine(QCoreApplication::arguments());
    const QString channel = QString::fromStdString(instanceChannelPath(executableBaseName()));
    if (!files.isEmpty() && handFilesToRunningCopy(channel, files))
        return 0;
    if (!IsFirstInstance(true, usedPrompts))
        return 0;

    // Created once each, in this order; the dialogs stay hidden until their commands.
    MainWindow window(usedPrompts, executableDirectory());
    AboutWindow aboutWindow(usedPrompts, &window);
    LabelDialog labelDialog(usedPrompts, &window);
    window.attachDialogs(&aboutWindow, &labelDialog);
    FileHandoffServer handoff([&window](const QStringList& handed) {
        window.openFilesFromOutside(1, handed);
        bringToFront(window);
    });
    handoff.listen(channel);
    window.openFilesFromOutside(1, files);
    showCentred(window);
    application.exec();
    return 0;
}

} // namespace zorvik
