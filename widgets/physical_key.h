#pragma once
// Shortcut keys name physical keys: Shift+9 is the 9 key of the main keyboard with Shift, though
// it types "(" on a US layout, and Ctrl+H is the H key whatever letter a Russian layout puts on
// it. physicalShortcutOf() turns a key press into that form.

#include <QKeyCombination>
#include <optional>

class QKeyEvent;

namespace zorvik {

// The key combination of a press, with the digit, "-", "=" or Latin letter of the physical key
// (or the arrow, page, Home or End key) and the Ctrl, Shift and Alt modifiers; nothing for other keys
// and for every key of the keypad.
std::optional<QKeyCombination> physicalShortcutOf(const QKeyEvent& event);

// X11 and Wayland key codes (evdev code + 8) of the main keyboard's digit row (with its "-" and
// "=" keys) and letters, and of the arrow, page, Home and End keys.
std::optional<Qt::Key> keyOfScanCode(quint32 scanCode);

} // namespace zorvik
