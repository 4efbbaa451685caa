// Test entry point for suites that create widgets: one QApplication for the whole run, made
// once the run has a home of its own.
#include "widgets/accessibility.h"
#include "tests/common/private_home.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

// The offscreen platform warns that it cannot propagate size hints each time a window shows.
void quietMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.contains(QLatin1String("propagateSizeHints")))
        return;
    qt_message_output(type, context, message);
}

} // namespace

int main(int argc, char** argv)
{
    const zorvik::testing::PrivateHome home;
    qInstallMessageHandler(quietMessageHandler);
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication application(argc, argv);
    // As the program does at start, so that tests read the same interfaces.
    zorvik::installAccessibleInterfaces();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
