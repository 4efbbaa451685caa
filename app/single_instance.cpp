/*
 * Turns the outcome of taking the instance lock into a yes or no, with a message for each refusal
 * when asked. Only Acquired lets the start go on; a check that could not be made counts as a
 * refusal too.
 */
#include "app/single_instance.h"

#include "os/executable_path.h"
#include "os/instance_lock.h"
#include "widgets/prompts.h"
#include "widgets/ui_language.h"

#include <QString>

namespace zorvik {

bool isFirstInstance(bool showMessages, Prompts& prompts)
{
    std::string problem;
    // The outcomes that return here never reach the general message after the switch; Failed gets
    // there by its break.
    switch (acquireInstanceLock(executableBaseName(), &problem)) {
        case InstanceLockResult::Acquired:
            return true;
        case InstanceLockResult::AlreadyRunning:
            // runZorvik calls this before it creates its windows, so the message has no parent.
            if (showMessages)
                prompts.showMessage(nullptr, uiText("Одна копия приложения : \"%1\" - уже работает")
                                                 .arg(QString::fromStdString(executableFileName())));
            return false;
        case InstanceLockResult::NoPrivateDirectory:
            if (showMessages)
                prompts.showMessage(
                    nullptr,
                    uiText("Не удаётся проверить, запущена ли уже программа: %1").arg(QString::fromStdString(problem)));
            return false;
        case InstanceLockResult::Failed:
            // The lock's own name is taken by something that is not a lock file.
            break;
    }
    if (showMessages)
        prompts.showMessage(nullptr, uiText("Ошибка выделения памяти"));
    return false;
}

} // namespace zorvik
