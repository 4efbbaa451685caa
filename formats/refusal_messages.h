#pragma once
// The message that refuses a damaged or unusual TIFF or PNG file. The picture libraries explain
// themselves in English and in many words; the few conditions met in practice get the program's
// own words (the file ends too soon, a checksum is wrong, the compressed data is damaged, the kind
// is not supported), so that the interface can show them in its language. Anything else keeps
// the library's words.

#include <string>
#include <string_view>

namespace zorvik {

// Reasons in the program's own words.
inline constexpr char kReasonEndsTooSoon[] = "файл обрывается раньше конца";
inline constexpr char kReasonChecksum[] = "неверная контрольная сумма";
inline constexpr char kReasonCompressedData[] = "сжатые данные повреждены";

// `reason` (a library's text, or one of the program's own) in the program's words where the
// table knows its condition; as given otherwise.
std::string reasonInOwnWords(std::string_view reason);
// Whether the library's text says the kind of file is not supported.
bool saysKindUnsupported(std::string_view reason);

// "Файл <format> повреждён: <reason in own words>", or "Вид файла <format> не поддерживается"
// when the reason says so.
std::string refusalMessage(std::string_view format, std::string_view reason);

} // namespace zorvik
