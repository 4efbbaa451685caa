#pragma once
// Readable names for the cases of parameterised tests, made from each case's description, so that
// the test list and failure reports say which case ran instead of dumping the case's bytes.

#include <cstdint>
#include <string>

namespace zorvik::testing {

// A valid test name for `text`: every run of characters other than ASCII letters and digits
// becomes one "_", with none at either end. Texts with other characters (Cyrillic, say) would
// otherwise shrink to the same few letters, so they get a short checksum of the whole text added.
// A case list whose descriptions still meet in one name is reported by the test framework when
// the list is registered.
inline std::string caseName(const std::string& text)
{
    std::string name;
    bool pendingSeparator = false;
    bool plainAscii = true;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        plainAscii = plainAscii && byte < 0x80;
        const bool kept = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9');
        if (!kept) {
            pendingSeparator = !name.empty();
            continue;
        }
        if (pendingSeparator)
            name += '_';
        pendingSeparator = false;
        name += c;
    }
    if (plainAscii && !name.empty())
        return name;
    std::uint32_t checksum = 2166136261u; // FNV-1a
    for (const char c : text)
        checksum = (checksum ^ static_cast<unsigned char>(c)) * 16777619u;
    static const char digits[] = "0123456789abcdef";
    std::string suffix;
    for (int shift = 28; shift >= 0; shift -= 4)
        suffix += digits[(checksum >> shift) & 0xF];
    return name.empty() ? "text_" + suffix : name + "_" + suffix;
}

// A name generator for INSTANTIATE_TEST_SUITE_P over cases that carry a `what` description.
struct NameByWhat {
    template <typename ParamInfo>
    std::string operator()(const ParamInfo& info) const
    {
        return caseName(info.param.what);
    }
};

} // namespace zorvik::testing
