/*
 * Turns a depth and the strips it missed into one sentence: strips are grouped by the end they
 * show, each group becomes a phrase, and the phrases follow the depth.
 */
#include "ui/main_window/depth_outside_notice.h"

#include "widgets/ui_language.h"

#include <QStringList>

namespace zorvik {
namespace {

// "вне полосы 2: показан её конец", or for several strips at the same end "вне полос 1, 3: …".
QString stripsAtEnd(const std::vector<std::pair<int, StripEnd>>& strips, StripEnd end)
{
    QStringList numbers;
    for (const auto& [pane, shown] : strips)
        if (shown == end)
            numbers << QString::number(pane);
    // An end that no strip shows gives an empty phrase, which the caller drops, so no stray
    // separator appears.
    if (numbers.isEmpty())
        return {};
    const bool one = numbers.size() == 1;
    const char* text = end == StripEnd::Start
                           ? (one ? "вне полосы %1: показано её начало" : "вне полос %1: показаны их начала")
                           : (one ? "вне полосы %1: показан её конец" : "вне полос %1: показаны их концы");
    return uiText(text).arg(numbers.join(QStringLiteral(", ")));
}

} // namespace

QString depthOutsideStripsText(double depth, const std::vector<std::pair<int, StripEnd>>& strips)
{
    QStringList parts;
    // Start goes first whatever the pane order: {1, End}, {2, Start} names strip 2 before strip 1.
    for (StripEnd end : {StripEnd::Start, StripEnd::End})
        if (QString part = stripsAtEnd(strips, end); !part.isEmpty())
            parts << part;
    if (parts.isEmpty())
        return {};
    return uiText("Глубина %1 м %2.").arg(metresText(depth), parts.join(QStringLiteral("; ")));
}

} // namespace zorvik
