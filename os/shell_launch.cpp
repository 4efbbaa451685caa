#include "os/shell_launch.h"

#include "os/file_path.h"
#include "os/path_status.h"
#include "os/process_launch.h"
#include "base/trimming.h"

#include <algorithm>
#include <cerrno>
#include <new>
#include <string_view>
#include <vector>

namespace zorvik {
namespace {

bool succeeded(int shellResult)
{
    return shellResult > 32;
}

int shellCodeFor(int error)
{
    switch (error) {
        case ENOENT:
            return kShellFileNotFound;
        case ENOTDIR:
        case ELOOP:
            return kShellPathNotFound;
        case EACCES:
        case EPERM:
        case ENOEXEC:
        case EISDIR:
        case ETXTBSY:
            return kShellAccessDenied;
        case ENOMEM:
        case E2BIG:
        case EAGAIN:
            return kShellOutOfMemory;
        default:
            return kShellFileNotFound;
    }
}

constexpr std::string_view kExeSuffix = ".exe";

char asciiLowerCase(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// A name longer than the suffix that ends in ".exe" in any letter case.
bool endsWithExe(const std::string& name)
{
    if (name.size() <= kExeSuffix.size())
        return false;
    const std::string_view tail = std::string_view(name).substr(name.size() - kExeSuffix.size());
    return std::equal(tail.begin(), tail.end(), kExeSuffix.begin(),
                      [](char have, char want) { return asciiLowerCase(have) == want; });
}

struct ResolvedProgram {
    std::string path;
    int failure = 0; // a shell result code, 0 when found
};

ResolvedProgram findBareName(const std::string& name)
{
    ProgramSearch found = findOnPath(name);
    if (found.error != 0 && endsWithExe(name)) {
        ProgramSearch withoutExe = findOnPath(name.substr(0, name.size() - kExeSuffix.size()));
        // Keep "found but not runnable" over "not found" whichever name it came from.
        if (withoutExe.error == 0 || found.error == ENOENT)
            found = std::move(withoutExe);
    }
    if (found.error != 0)
        return {{}, shellCodeFor(found.error)};
    return {std::move(found.path), 0};
}

ResolvedProgram checkPath(const std::string& path)
{
    // The program is started in its own directory, so a relative path is made absolute first:
    // otherwise it would be looked up from there instead of from here.
    if (isRunnableFile(path))
        return {absoluteFromHere(path), 0};
    const int lookupError = pathLookupError(path);
    if (lookupError == 0)
        return {{}, kShellAccessDenied};
    if (lookupError == ENOENT && !isDirectory(directoryPart(path)))
        return {{}, kShellPathNotFound};
    return {{}, shellCodeFor(lookupError)};
}

ResolvedProgram resolveProgram(const std::string& program)
{
    return program.find('/') == std::string::npos ? findBareName(program) : checkPath(program);
}

// Starts the program; a shell result code.
int startProgram(const std::string& program, const std::string& parameters)
{
    try {
        const ResolvedProgram resolved = resolveProgram(program);
        if (resolved.failure != 0)
            return resolved.failure;
        std::vector<std::string> arguments{program};
        if (!parameters.empty())
            arguments.push_back(parameters);
        const int error = startDetached(resolved.path, arguments, absoluteFromHere(directoryPart(program)));
        return error == 0 ? kShellStarted : shellCodeFor(error);
    } catch (const std::bad_alloc&) {
        return kShellOutOfMemory;
    }
}

void reportStartFailure(bool showMessages, LaunchFeedback& owner, const std::string& program, int shellResult)
{
    if (!showMessages)
        return;
    owner.beep();
    owner.showErrorDialog("ОШИБКА ЗАПУСКА : " + program + "  (КодОшибки=" + std::to_string(shellResult) + ")");
}

} // namespace

bool launchDocument(bool showMessages, LaunchFeedback& owner, const std::string& document, std::uint16_t showCommand)
{
    if (showCommand == 0)
        showCommand = 1;
    int result = kShellNoAssociation;
    try {
        result = owner.openDocument(document, showCommand);
    } catch (const std::exception&) {
        result = kShellNoAssociation;
    }
    if (succeeded(result))
        return true;
    if (showMessages)
        owner.showMessage("Ошибка при открытии документа : " + document);
    return false;
}

bool launchProgram(bool showMessages, LaunchFeedback& owner, const std::string& program,
                   [[maybe_unused]] std::uint16_t showCommand)
{
    const int result = startProgram(program, {});
    if (succeeded(result))
        return true;
    reportStartFailure(showMessages, owner, program, result);
    return false;
}

bool launchProgramWithParameters(bool showMessages, LaunchFeedback& owner, const std::string& program,
                                 const std::string& parameters, [[maybe_unused]] std::uint16_t showCommand)
{
    const int result = startProgram(trimmedCopy(program), trimmedCopy(parameters));
    if (succeeded(result))
        return true;
    reportStartFailure(showMessages, owner, program, result);
    return false;
}

} // namespace zorvik
