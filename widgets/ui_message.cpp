/*
 * Translates failure messages line by line. Each line is looked up whole first, then as a pattern
 * in which the format's name, and the reason if there is one, become placeholders. A line that
 * matches neither way is kept unchanged.
 */
#include "widgets/ui_message.h"

#include "widgets/ui_language.h"

#include <QRegularExpression>
#include <QStringList>

namespace zorvik {
namespace {

// A text of the program whose number, if any, stands for %1 in its known form.
QString withNumber(const QString& text)
{
    const QString known = uiText(text);
    if (known != text)
        return known;
    // Only the first run of digits becomes %1: "abc 12 of 30" is looked up as "abc %1 of 30", and
    // 12 is put back.
    static const QRegularExpression number(QStringLiteral("\\d+"));
    const QRegularExpressionMatch found = number.match(text);
    if (!found.hasMatch())
        return text;
    QString pattern = text;
    pattern.replace(found.capturedStart(), found.capturedLength(), QStringLiteral("%1"));
    const QString translated = uiText(pattern);
    return translated == pattern ? text : translated.arg(found.captured());
}

// A format's name: the messages name it in Latin capitals.
QString withFormat(const QString& text, const QString& reason)
{
    static const QRegularExpression format(QStringLiteral("\\b[A-Z]{3,4}\\b"));
    const QRegularExpressionMatch found = format.match(text);
    // A null result tells lineInUiLanguage to keep the whole line.
    if (!found.hasMatch())
        return {};
    QString pattern = text;
    pattern.replace(found.capturedStart(), found.capturedLength(), QStringLiteral("%1"));
    if (!reason.isNull())
        pattern += QStringLiteral(": %2");
    const QString translated = uiText(pattern);
    if (translated == pattern)
        return {};
    // The two-argument arg fills both places in one pass, so a "%1" inside the reason is not
    // replaced.
    return reason.isNull() ? translated.arg(found.captured()) : translated.arg(found.captured(), withNumber(reason));
}

QString lineInUiLanguage(const QString& line)
{
    const QString known = uiText(line);
    if (known != line)
        return known;
    // The first ": " splits the line, so "A: B: C" gives the reason "B: C".
    const qsizetype colon = line.indexOf(QStringLiteral(": "));
    const QString translated =
        colon < 0 ? withFormat(line, QString()) : withFormat(line.left(colon), line.mid(colon + 2));
    return translated.isNull() ? line : translated;
}

} // namespace

QString uiMessage(const QString& message)
{
    if (uiLanguage() == UiLanguage::Russian)
        return message;
    QStringList lines = message.split(QLatin1Char('\n'));
    for (QString& line : lines)
        line = lineInUiLanguage(line);
    return lines.join(QLatin1Char('\n'));
}

} // namespace zorvik
