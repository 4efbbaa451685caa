/*
 * Supplies the texts of the About window, building new strings on each call from the constants in
 * maker_info.h and from three addresses kept here. The memo calls the same functions that give the
 * single author line and web addresses, so a change to a constant shows in both places. No state
 * is kept, so the functions can be called in any order.
 */
#include "ui/dialogs/about_window_text.h"

#include "ui/dialogs/maker_info.h"

namespace zorvik::about {
namespace {

// These three carry their scheme already, unlike the hosts in maker_info.h, and appear only inside
// the memo's text.
const char* const kProgramArchive = "http://zorvik.example.org/files/zorvik.zip";
const char* const kRulerArchive = "http://zorvik.example.org/files/tallun.zip";
const char* const kViewerSite = "http://www.example.org/viewer";

} // namespace

QString versionText()
{
    return QString::fromUtf8(maker::kVersion);
}

QString authorLine()
{
    return QString::fromUtf8(maker::kAuthorLine);
}

QString firstWebAddress()
{
    // The constant is a bare host name, so the scheme is put in front here; a constant written
    // with its own scheme would come out with two.
    return QStringLiteral("http://") + QString::fromUtf8(maker::kHost1);
}

QString secondWebAddress()
{
    return QStringLiteral("http://") + QString::fromUtf8(maker::kHost2);
}

// Each entry is one line of the memo and an empty QString is a blank line, so the order here is
// the reading order. The bracket opened before the viewer's address is closed in the next entry,
// after the address; keep those two together.
QStringList memoLines()
{
    // Several lines end in a space: they were typed to be read on together with the next one.
    return {
        QStringLiteral("Программа zorvik.exe"),
        QStringLiteral("(") + QString::fromUtf8(kProgramArchive) + QStringLiteral(")"),
        QString(),
        QStringLiteral("Предназначена для того, чтобы синхронно "),
        QStringLiteral("просматривать JPG-файлы (или BMP-файлы)."),
        QString(),
        QStringLiteral("Ориентирована на геофизические диаграммы."),
        QStringLiteral("Позволяет одновременно просматривать "),
        QStringLiteral("до 3-х  файлов формата JPG или BMP."),
        QString(),
        QStringLiteral("Перемещение картинок в окне - левой кнопкой "),
        QStringLiteral("мыши."),
        QString(),
        QStringLiteral("Для синхронного просмотра - необходимо"),
        QStringLiteral("использовать кнопку Ctrl на клавиатуре."),
        QString(),
        QStringLiteral("На любом рисунке можно установить свою "),
        QStringLiteral("текстовую метку."),
        QStringLiteral("Для этого надо использовать "),
        QStringLiteral("правую кнопку мыши + Ctrl (на клавиатуре)"),
        QString(),
        QStringLiteral("Есть простейшие функции для манипуляции "),
        QStringLiteral("изображениями"),
        QStringLiteral("(поворот на 90,180,270 град)"),
        QString(),
        QString(),
        QStringLiteral("Для удобства желательно дополнительно"),
        QStringLiteral("использовать  \"линейку\" "),
        QStringLiteral("(программа tallun.exe),"),
        QStringLiteral("которую можно скачать с "),
        QString::fromUtf8(kRulerArchive),
        QString(),
        QStringLiteral("И просмотрщик :  i_view32.exe"),
        QStringLiteral("(можно скачать с адреса : "),
        QString::fromUtf8(kViewerSite) + QStringLiteral(")"),
        QString(),
        QStringLiteral("=============="),
        authorLine(),
        QStringLiteral("e-mail: ") + QString::fromUtf8(maker::kEmail),
        firstWebAddress(),
        secondWebAddress(),
        QString(),
    };
}

} // namespace zorvik::about
