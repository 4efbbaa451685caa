#pragma once
// The text of an INI file, read and edited the way the private-profile functions do it, except
// that an edit touches nothing but the bytes it must change: comments, blank lines, odd lines,
// spacing, line ends and a byte-order mark all survive untouched.
//
// Layout: "[Section]" header lines, "key=value" lines below them; "; " and "# " start comments.
// Names compare without regard to ASCII case; of duplicate sections or keys the first one counts,
// for reading and for writing alike.

#include <optional>
#include <string>
#include <string_view>

namespace zorvik {

class IniDocument {
public:
    explicit IniDocument(std::string bytes = {});

    const std::string& bytes() const { return bytes_; }

    // Everything after the "=" of the key's line, up to the line end; nothing when the section or
    // the key does not exist.
    std::optional<std::string> value(std::string_view section, std::string_view key) const;

    // Replaces the value of an existing key where it stands (spaces after the "=" are kept).
    // A missing key is added after the last key of its section, a missing section at the end of
    // the file. Added lines end the way the file's first line does. `value` must be a single line.
    void setValue(std::string_view section, std::string_view key, std::string_view value);

private:
    std::string bytes_;
};

} // namespace zorvik
