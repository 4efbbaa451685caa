#include "widgets/shortcut_router.h"

#include "widgets/physical_key.h"

#include <QApplication>
#include <QKeyEvent>

namespace zorvik {

ShortcutRouter::ShortcutRouter(QWidget* window) : QObject(window), window_(window)
{
    qApp->installEventFilter(this);
}

void ShortcutRouter::bind(QKeyCombination keys, std::function<void()> command)
{
    commands_[keys.toCombined()] = std::move(command);
}

const std::function<void()>* ShortcutRouter::commandFor(QObject* watched, QEvent* event) const
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return nullptr;
    if (!watched->isWidgetType() || !window_ || static_cast<QWidget*>(watched)->window() != window_)
        return nullptr;
    // While a menu is open or a modal dialog runs, keys belong to them.
    if (QApplication::activePopupWidget() || QApplication::activeModalWidget())
        return nullptr;
    const auto& keyEvent = *static_cast<QKeyEvent*>(event);
    const bool plainKey = (keyEvent.modifiers() & ~Qt::KeypadModifier) == Qt::KeyboardModifiers();
    if (plainKey && watched->property(ownPlainKeysProperty).value<QList<int>>().contains(keyEvent.key()))
        return nullptr;
    const std::optional<QKeyCombination> keys = physicalShortcutOf(keyEvent);
    if (!keys)
        return nullptr;
    const auto found = commands_.find(keys->toCombined());
    return found == commands_.end() ? nullptr : &found->second;
}

bool ShortcutRouter::eventFilter(QObject* watched, QEvent* event)
{
    const std::function<void()>* command = commandFor(watched, event);
    if (!command)
        return false;
    // Claiming the override keeps the toolkit's own shortcut matching out of it; the press
    // that follows runs the command.
    event->accept();
    if (event->type() == QEvent::KeyPress)
        (*command)();
    return true;
}

} // namespace zorvik
