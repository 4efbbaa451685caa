/*
 * Turns what work throws into an error box and a false result, and ties the wait cursor to a
 * scope.
 */
#include "widgets/command_guard.h"

#include "widgets/prompts.h"
#include "widgets/ui_message.h"

#include <QApplication>
#include <exception>
#include <new>

namespace zorvik {

bool runGuarded(QWidget* owner, Prompts& prompts, const std::function<void()>& work)
{
    QString message;
    try {
        work();
        return true;
    } catch (const std::bad_alloc&) {
        // bad_alloc is itself a std::exception, so its handler has to come first.
        message = QStringLiteral("Out of memory");
    } catch (const std::exception& failure) {
        message = uiMessage(QString::fromUtf8(failure.what()));
    } catch (...) {
        message = QStringLiteral("Unknown error");
    }
    prompts.showError(owner, message);
    return false;
}

HourglassCursor::HourglassCursor()
{
    // Qt stacks override cursors, so nested guards each need their own restore.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

HourglassCursor::~HourglassCursor()
{
    QApplication::restoreOverrideCursor();
}

} // namespace zorvik
