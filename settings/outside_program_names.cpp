/*
 * Looks up a program's name in the settings file and falls back to a built-in one when the name
 * read is empty.
 */
#include "settings/outside_program_names.h"

#include "settings/settings_store.h"

namespace zorvik {

std::string outsideProgramName(const std::string& settingsPath, OutsideProgram program)
{
    struct Choice {
        const char* key;
        const char* defaultName;
    };
    // Indexed by the enum's value, so the order must match OutsideProgram.
    static constexpr Choice kChoices[] = {
        {"Viewer", "i_view32.exe"}, {"Editor", "mspaint.exe"}, {"Ruler", "tallun.exe"}};
    const Choice& choice = kChoices[static_cast<int>(program)];
    const std::string named = readIniValue(settingsPath, "PROGRAMS", choice.key, "");
    return named.empty() ? choice.defaultName : named;
}

} // namespace zorvik
