/*
 * Turns a library's English error text into a refusal message by searching it for known fragments.
 * Both questions, whether the kind is unsupported and which words to show, go through conditionOf,
 * which walks one table from the top and returns the first entry that matches. An entry without
 * words of its own marks an unsupported kind, and that changes the whole sentence, not just the
 * reason at its end.
 */
#include "formats/refusal_messages.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace zorvik {
namespace {

struct Condition {
    const char* ownWords; // nullptr: the kind is not supported
    // Slots a list leaves unfilled are null and conditionOf skips them. The compressed-data list
    // already fills all 16, so another fragment there needs a larger array.
    std::array<const char*, 16> libraryWords;
};

// Parts of libpng's, libtiff's and zlib's messages, matched without regard to letter case.
const Condition kConditions[] = {
    {kReasonEndsTooSoon,
     {"ends too soon", "read error", "seek error", "io error", "premature eof", "not enough data",
      "not enough image data", "lack of data", "cannot read tiff header", "failed to read directory",
      "can not read tiff directory", "cannot read tiff directory", "unexpected end", "end of data"}},
    {kReasonChecksum, {"crc error", "incorrect data check", "checksum"}},
    {kReasonCompressedData,
     {"decompression error", "invalid distance", "invalid block type", "invalid stored block", "invalid code",
      "invalid literal", "too many length", "incorrect header check", "bad code word", "premature eol",
      "line length mismatch", "corrupted lzw", "wrong length of decoded string", "decoding error", "zlib error",
      "bad adaptive filter"}},
    {"не файл TIFF", {"not a tiff", "bad magic number"}},
    {"не файл PNG", {"not a png"}},
    {nullptr,
     {"sorry", "not supported", "not configured", "unsupported", "can not handle", "cannot handle",
      "unknown compression", "unknown interlace", "unknown filter method", "invalid bit depth", "invalid color type"}},
};

bool contains(std::string_view text, std::string_view part)
{
    return std::search(text.begin(), text.end(), part.begin(), part.end(), [](char a, char b) {
               // tolower is undefined for negative values, which a plain char can hold, hence the
               // casts.
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           }) != text.end();
}

const Condition* conditionOf(std::string_view reason)
{
    // The order of the table decides between entries: a text holding both "read error" and "crc
    // error" is reported as ending too soon.
    for (const Condition& condition : kConditions)
        for (const char* words : condition.libraryWords)
            if (words && contains(reason, words))
                return &condition;
    return nullptr;
}

} // namespace

bool saysKindUnsupported(std::string_view reason)
{
    const Condition* condition = conditionOf(reason);
    return condition && !condition->ownWords;
}

std::string reasonInOwnWords(std::string_view reason)
{
    const Condition* condition = conditionOf(reason);
    return condition && condition->ownWords ? condition->ownWords : std::string(reason);
}

std::string refusalMessage(std::string_view format, std::string_view reason)
{
    if (saysKindUnsupported(reason))
        return "Вид файла " + std::string(format) + " не поддерживается";
    return "Файл " + std::string(format) + " повреждён: " + reasonInOwnWords(reason);
}

} // namespace zorvik
