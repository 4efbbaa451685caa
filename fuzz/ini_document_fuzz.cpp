// Any bytes read as a settings file give answers and accept edits without a crash, and an edit
// changes only what it must: the value written reads back, another key reads as before.

#include "settings/ini_document.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    zorvik::IniDocument document(bytes);
    // The sections and keys the program itself uses, and a name no file has.
    constexpr std::string_view sections[] = {"FILE_1", "Main", "Programs", "nowhere"};
    constexpr std::string_view keys[] = {"FileName", "Offset", "Top", "absent"};
    for (const std::string_view section : sections)
        for (const std::string_view key : keys)
            (void)document.value(section, key);

    const std::optional<std::string> before = document.value("Main", "Top");
    document.setValue("FILE_1", "FileName", "/data/strip 7.jpg");
    // Spaces after the "=" of an existing line stay where they are.
    std::string written = document.value("FILE_1", "FileName").value_or("");
    written.erase(0, written.find_first_not_of(' '));
    if (written != "/data/strip 7.jpg")
        std::abort();
    if (document.value("Main", "Top") != before)
        std::abort();
    return 0;
}
