#include "app/startup.h"

#include "app/command_line.h"
#include "app/instance_handoff.h"
#include "app/single_instance.h"
#include "os/executable_path.h"
#include "os/instance_lock.h"
#include "widgets/accessibility.h"
#include "widgets/qt_prompts.h"
#include "widgets/screen_placement.h"
#include "settings/settings_location.h"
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

// A start with file names while a copy runs gives them to that copy and ends quietly. It does so
// before the toolkit starts: on a loaded machine, connecting to the display, loading fonts and
// plugins and closing again took seconds, all for nothing to show. Options meant for the toolkit
// need it started first to be told from file names, so a command line with one waits for it.
bool handedToRunningCopy(int argc, char** argv, const QString& channel)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    for (qsizetype i = 1; i < arguments.size(); ++i)
        if (arguments[i].startsWith(QLatin1Char('-')))
            return false;
    const QStringList files = fileNamesFromCommandLine(arguments);
    return !files.isEmpty() && handFilesToRunningCopy(channel, files);
}

} // namespace

int runZorvik(int argc, char** argv, Prompts* prompts)
{
    const QString channel = QString::fromStdString(instanceChannelPath(executableBaseName()));
    if (handedToRunningCopy(argc, argv, channel))
        return 0;
    QApplication application(argc, argv);
    application.setWindowIcon(QIcon(QStringLiteral(":/icons/zorvik.svg")));
    installAccessibleInterfaces();
    QtPrompts qtPrompts;
    Prompts& usedPrompts = prompts ? *prompts : qtPrompts;
    applyInterfaceLanguage(settingsPathFor(executableDirectory()));

    const QStringList files = fileNamesFromCommandLine(QCoreApplication::arguments());
    if (!files.isEmpty() && handFilesToRunningCopy(channel, files))
        return 0;
    if (!isFirstInstance(true, usedPrompts))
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
