#include "widgets/physical_key.h"

#include <QKeyEvent>
#include <algorithm>
#include <array>

namespace zorvik {
namespace {

// Key codes of the letter rows, as the kernel numbers them (evdev), in keyboard order.
constexpr std::array<std::pair<int, char>, 26> kLetterCodes{{
    {16, 'Q'}, {17, 'W'}, {18, 'E'}, {19, 'R'}, {20, 'T'}, {21, 'Y'}, {22, 'U'}, {23, 'I'}, {24, 'O'},
    {25, 'P'}, {30, 'A'}, {31, 'S'}, {32, 'D'}, {33, 'F'}, {34, 'G'}, {35, 'H'}, {36, 'J'}, {37, 'K'},
    {38, 'L'}, {44, 'Z'}, {45, 'X'}, {46, 'C'}, {47, 'V'}, {48, 'B'}, {49, 'N'}, {50, 'M'},
}};
// The keys that move pictures, which every layout leaves as they are.
constexpr std::array<std::pair<int, Qt::Key>, 8> kNavigationCodes{{
    {102, Qt::Key_Home},
    {103, Qt::Key_Up},
    {104, Qt::Key_PageUp},
    {105, Qt::Key_Left},
    {106, Qt::Key_Right},
    {107, Qt::Key_End},
    {108, Qt::Key_Down},
    {109, Qt::Key_PageDown},
}};
constexpr quint32 kEvdevOffset = 8;
constexpr int kEvdevDigitOne = 2; // KEY_1; KEY_9 is 10 and KEY_0 is 11
constexpr int kEvdevDigitZero = 11;
constexpr int kEvdevMinus = 12; // the "-" and "=" keys right of the digits
constexpr int kEvdevEqual = 13;

bool isNavigationKey(int key)
{
    return std::any_of(kNavigationCodes.begin(), kNavigationCodes.end(),
                       [key](const auto& entry) { return entry.second == key; });
}

bool isShortcutKey(int key)
{
    return (key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z) || key == Qt::Key_Minus ||
           key == Qt::Key_Equal || isNavigationKey(key);
}

} // namespace

std::optional<Qt::Key> keyOfScanCode(quint32 scanCode)
{
    if (scanCode < kEvdevOffset)
        return std::nullopt;
    const int code = static_cast<int>(scanCode - kEvdevOffset);
    if (code >= kEvdevDigitOne && code < kEvdevDigitZero)
        return static_cast<Qt::Key>(Qt::Key_1 + (code - kEvdevDigitOne));
    if (code == kEvdevDigitZero)
        return Qt::Key_0;
    if (code == kEvdevMinus)
        return Qt::Key_Minus;
    if (code == kEvdevEqual)
        return Qt::Key_Equal;
    for (const auto& [letterCode, letter] : kLetterCodes)
        if (letterCode == code)
            return static_cast<Qt::Key>(Qt::Key_A + (letter - 'A'));
    for (const auto& [navigationCode, key] : kNavigationCodes)
        if (navigationCode == code)
            return key;
    return std::nullopt;
}

std::optional<QKeyCombination> physicalShortcutOf(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers modifiers =
        event.modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    if (event.modifiers() & Qt::KeypadModifier)
        return std::nullopt;
    // Digits count by their key on the main row, whatever character the layout gives them. A
    // letter counts as the layout's own Latin letter where it has one, else (a Russian layout,
    // say) as the Latin letter of the physical key. Synthesised events may carry no key code,
    // and then the key itself is all there is to go by.
    if (event.nativeScanCode() != 0) {
        const std::optional<Qt::Key> physical = keyOfScanCode(event.nativeScanCode());
        if (!physical)
            return std::nullopt;
        const bool isLetter = *physical >= Qt::Key_A && *physical <= Qt::Key_Z;
        const bool layoutHasLatinLetter = event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z;
        const Qt::Key key = isLetter && layoutHasLatinLetter ? static_cast<Qt::Key>(event.key()) : *physical;
        return QKeyCombination(modifiers, key);
    }
    if (!isShortcutKey(event.key()))
        return std::nullopt;
    return QKeyCombination(modifiers, static_cast<Qt::Key>(event.key()));
}

} // namespace zorvik
