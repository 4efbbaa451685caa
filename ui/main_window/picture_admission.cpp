/*
 * Turns the memory setting into a byte limit and decides whether a picture may open. The refusal
 * for lack of room comes before the question about size, so the user is never asked about a
 * picture that cannot fit. Both negative outcomes leave by exception; a plain return means
 * admitted.
 */
#include "ui/main_window/picture_admission.h"

#include "widgets/prompts.h"
#include "widgets/ui_language.h"
#include "ui/main_window/settings_file.h"

#include <QCursor>
#include <QGuiApplication>
#include <cstdlib>
#include <string>

namespace zorvik {
namespace {

constexpr std::uint64_t kMegabyte = 1'000'000;
constexpr std::uint64_t kGigabyte = 1'000'000'000;

// The question is answered with the ordinary pointer, even while a load shows the busy one.
class ArrowCursorWhileAsking {
public:
    ArrowCursorWhileAsking() { QGuiApplication::setOverrideCursor(Qt::ArrowCursor); }
    ~ArrowCursorWhileAsking() { QGuiApplication::restoreOverrideCursor(); }
    // Each override pushed must be popped once; a copy would pop a second one, such as the busy
    // pointer beneath.
    ArrowCursorWhileAsking(const ArrowCursorWhileAsking&) = delete;
    ArrowCursorWhileAsking& operator=(const ArrowCursorWhileAsking&) = delete;
};

} // namespace

std::uint64_t picturesMemoryLimit(const SettingsFile& settings)
{
    const std::string text = settings.read("MEMORY", "PicturesMB", "");
    char* end = nullptr;
    // On overflow strtoull returns its largest value, which the division test below rejects, so
    // the multiplication cannot wrap.
    const unsigned long long megabytes = std::strtoull(text.c_str(), &end, 10);
    // Anything but a plain positive number leaves the default.
    if (text.empty() || *end != '\0' || text.front() == '-' || megabytes == 0 || megabytes > UINT64_MAX / kMegabyte)
        return defaultPicturesMemory();
    return megabytes * kMegabyte;
}

QString memoryText(std::uint64_t bytes, MemoryRounding rounding)
{
    // Tenths of a gigabyte, or whole megabytes below a gigabyte.
    const std::uint64_t unit = bytes >= kGigabyte ? kGigabyte / 10 : kMegabyte;
    const std::uint64_t below = bytes / unit;
    const std::uint64_t rest = bytes % unit;
    // An exact multiple stays as it is even for Up. Rounding up, 4,850,000,000 bytes give 48
    // tenths and a remainder, hence 49, shown as 4,9.
    const bool up =
        rounding == MemoryRounding::Up ? rest != 0 : rounding == MemoryRounding::Nearest && rest >= unit / 2;
    const std::uint64_t units = below + (up ? 1 : 0);
    if (unit == kMegabyte)
        return uiText("%1 МБ").arg(units);
    const QChar point = uiLanguage() == UiLanguage::Russian ? QLatin1Char(',') : QLatin1Char('.');
    return uiText("%1 ГБ").arg(QString::number(units / 10) + point + QString::number(units % 10));
}

void admitPicture(const PictureShape& shape, std::uint64_t free, Prompts& prompts, QWidget* owner)
{
    const std::uint64_t needed = pictureBytesWithCopies(shape);
    if (needed > free)
        throw PictureRefused(uiText("Картинке нужно %1 памяти, а для картинок свободно %2.")
                                 .arg(memoryText(needed, MemoryRounding::Up), memoryText(free, MemoryRounding::Down))
                                 .toStdString());
    // The threshold counts the picture without its reduced copies, while the question states the
    // amount with them.
    if (pictureBytes(shape) < kAskAboutPictureBytes)
        return;
    // Its destructor also runs when PictureDeclined is thrown, bringing back the previous pointer.
    ArrowCursorWhileAsking arrow;
    if (!prompts.confirm(
            owner, uiText("Картинка займёт %1 памяти. Открыть?").arg(memoryText(needed, MemoryRounding::Nearest))))
        throw PictureDeclined{};
}

} // namespace zorvik
