/*
 * Turns arbitrary bytes into plain ASCII text for the settings file. Encoding and decoding share
 * one test for the bytes that stay as they are, so a change to it alters both. Pieces from
 * encodedPieces must be joined in order before percentDecoded reads them. hashedKey works on the
 * raw name, not the encoded one, and cannot be turned back.
 */
#include "settings/file_name_encoding.h"

#include <algorithm>

namespace zorvik {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";
// Well below the 2047 bytes a read returns; a piece may end inside a "%XX", since the pieces are
// joined before decoding.
constexpr std::size_t kPieceLength = 1000;

bool standsForItself(unsigned char byte)
{
    return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
           byte == '/' || byte == '.' || byte == '_' || byte == '-';
}

// Lower-case digits give -1, since percentEncoded writes upper-case ones only.
int hexValue(char digit)
{
    if (digit >= '0' && digit <= '9')
        return digit - '0';
    if (digit >= 'A' && digit <= 'F')
        return digit - 'A' + 10;
    return -1;
}

} // namespace

std::string percentEncoded(std::string_view bytes)
{
    std::string text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        // Where char is signed, a byte such as 0xE9 would be negative and index outside
        // kHexDigits; as unsigned it gives "%E9".
        const auto byte = static_cast<unsigned char>(c);
        if (standsForItself(byte)) {
            text += c;
        } else {
            text += '%';
            text += kHexDigits[byte >> 4];
            text += kHexDigits[byte & 0xF];
        }
    }
    return text;
}

std::optional<std::string> percentDecoded(std::string_view text)
{
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto c = static_cast<unsigned char>(text[at]);
        if (standsForItself(c)) {
            bytes += text[at];
            continue;
        }
        // The second digit sits at at + 2, so a text ending in "%4" is refused before anything
        // past its end is read.
        if (c != '%' || at + 2 >= text.size())
            return std::nullopt;
        const int high = hexValue(text[at + 1]);
        const int low = hexValue(text[at + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes += static_cast<char>(high * 16 + low);
        at += 2;
    }
    return bytes;
}

std::vector<std::string> encodedPieces(std::string_view name)
{
    const std::string encoded = percentEncoded(name);
    std::vector<std::string> pieces;
    // An encoded length of 2500 gives pieces of 1000, 1000 and 500.
    for (std::size_t at = 0; at < encoded.size(); at += kPieceLength)
        pieces.push_back(encoded.substr(at, std::min(kPieceLength, encoded.size() - at)));
    return pieces;
}

std::string hashedKey(std::string_view name)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    std::string key(16, '0');
    // The lowest four bits go into the last place first, so leading zeros stay and the key keeps
    // its 16 digits.
    for (int digit = 15; digit >= 0; --digit, hash >>= 4)
        key[static_cast<std::size_t>(digit)] = kHexDigits[hash & 0xF];
    return key;
}

} // namespace zorvik
