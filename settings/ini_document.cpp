#include "settings/ini_document.h"

#include <cstddef>

namespace zorvik {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

enum class LineKind { Other, Section, Key };

struct Line {
    LineKind kind = LineKind::Other;
    std::string_view name;      // section or key name, surrounding blanks removed
    std::size_t valueStart = 0; // Key: first byte after the "="
    std::size_t contentEnd = 0; // where the line end ("\n" or "\r\n") starts
    std::size_t end = 0;        // first byte of the next line
    bool hasLineEnd = false;    // false for a last line without "\n"
};

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view stripBlanks(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (asciiLower(a[i]) != asciiLower(b[i]))
            return false;
    return true;
}

std::size_t firstLineStart(const std::string& bytes)
{
    return std::string_view(bytes).starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
}

Line parseLine(const std::string& bytes, std::size_t start)
{
    Line line;
    const std::size_t newline = bytes.find('\n', start);
    line.end = newline == std::string::npos ? bytes.size() : newline + 1;
    line.contentEnd = newline == std::string::npos ? bytes.size() : newline;
    line.hasLineEnd = newline != std::string::npos;
    if (line.contentEnd > start && bytes[line.contentEnd - 1] == '\r')
        --line.contentEnd;

    const std::string_view content(bytes.data() + start, line.contentEnd - start);
    const std::string_view text = stripBlanks(content);
    if (text.empty() || text.front() == ';' || text.front() == '#')
        return line;

    // The last "]" closes the header, as with the private-profile functions; a "[" line without
    // one is read like any other line.
    if (text.front() == '[') {
        if (const auto close = text.rfind(']'); close != std::string_view::npos) {
            line.kind = LineKind::Section;
            line.name = stripBlanks(text.substr(1, close - 1));
            return line;
        }
    }
    if (const auto equals = content.find('='); equals != std::string_view::npos) {
        line.kind = LineKind::Key;
        line.name = stripBlanks(content.substr(0, equals));
        line.valueStart = start + equals + 1;
    }
    return line;
}

// Where a section and a key were found; a missing part stays empty.
struct Location {
    std::optional<Line> section;
    std::optional<Line> lastKeyOfSection;
    std::optional<Line> key;
};

Location locate(const std::string& bytes, std::string_view section, std::string_view key)
{
    Location found;
    for (std::size_t start = firstLineStart(bytes); start < bytes.size();) {
        const Line line = parseLine(bytes, start);
        start = line.end;
        if (line.kind == LineKind::Section) {
            if (found.section)
                break;
            if (sameName(line.name, section))
                found.section = line;
        } else if (found.section && line.kind == LineKind::Key) {
            found.lastKeyOfSection = line;
            if (sameName(line.name, key)) {
                found.key = line;
                break;
            }
        }
    }
    return found;
}

// The line end the file already uses: that of its first line, or "\n" for a file of one line.
std::string_view lineEndOf(const std::string& bytes)
{
    const auto newline = bytes.find('\n');
    return newline != std::string::npos && newline > 0 && bytes[newline - 1] == '\r' ? "\r\n" : "\n";
}

// What ends the file's last line before a line is added after it. A last line that stops at a bare
// "\r" already reads as ending there, so only the "\n" is missing; adding a whole line end would
// make that "\r" part of the line's value.
std::string_view completingLineEnd(const std::string& bytes, std::string_view lineEnd)
{
    return !bytes.empty() && bytes.back() == '\r' ? std::string_view("\n") : lineEnd;
}

} // namespace

IniDocument::IniDocument(std::string bytes) : bytes_(std::move(bytes)) {}

std::optional<std::string> IniDocument::value(std::string_view section, std::string_view key) const
{
    const Location found = locate(bytes_, section, key);
    if (!found.key)
        return std::nullopt;
    return bytes_.substr(found.key->valueStart, found.key->contentEnd - found.key->valueStart);
}

void IniDocument::setValue(std::string_view section, std::string_view key, std::string_view value)
{
    const std::string_view lineEnd = lineEndOf(bytes_);
    const Location found = locate(bytes_, section, key);

    if (found.key) {
        std::size_t replaceFrom = found.key->valueStart;
        while (replaceFrom < found.key->contentEnd && bytes_[replaceFrom] == ' ')
            ++replaceFrom;
        bytes_.replace(replaceFrom, found.key->contentEnd - replaceFrom, value);
        return;
    }

    const std::string keyLine = std::string(key) + "=" + std::string(value);
    if (found.section) {
        const Line& after = found.lastKeyOfSection ? *found.lastKeyOfSection : *found.section;
        const std::string inserted = after.hasLineEnd ? keyLine + std::string(lineEnd)
                                                      : std::string(completingLineEnd(bytes_, lineEnd)) + keyLine;
        bytes_.insert(after.end, inserted);
        return;
    }

    const bool needsLineEnd = bytes_.size() > firstLineStart(bytes_) && bytes_.back() != '\n';
    if (needsLineEnd)
        bytes_ += completingLineEnd(bytes_, lineEnd);
    bytes_ += "[" + std::string(section) + "]" + std::string(lineEnd) + keyLine + std::string(lineEnd);
}

} // namespace zorvik
