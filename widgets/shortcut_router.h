#pragma once
// Runs a window's commands from their shortcut keys, matching physical keys (physical_key.h)
// rather than the characters a layout gives them. Menu items show their shortcuts but leave the
// matching to this router, so a key runs its command once even when two items share it.

#include <QKeyCombination>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>

namespace zorvik {

class ShortcutRouter : public QObject {
public:
    // A widget that moves by plain keys of its own (a focused splitter by the arrows) lists them
    // in this property, a QList<int> of Qt::Key: while it has the focus those keys pressed
    // without Ctrl, Shift or Alt are its own, not the window's.
    static constexpr const char* ownPlainKeysProperty = "ownPlainKeys";

    // Listens to key presses aimed at `window` or its children.
    explicit ShortcutRouter(QWidget* window);

    void bind(QKeyCombination keys, std::function<void()> command);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const std::function<void()>* commandFor(QObject* watched, QEvent* event) const;

    QPointer<QWidget> window_;
    std::map<int, std::function<void()>> commands_;
};

} // namespace zorvik
