#include "settings/settings_store.h"

#include "os/atomic_file.h"
#include "base/exception.h"
#include "os/file_contents.h"
#include "settings/ini_document.h"
#include "base/trimming.h"
#include "os/writable_location.h"

#include <cstddef>

namespace zorvik {

namespace {

// The read buffer of the private-profile functions holds 2048 characters with the terminator.
constexpr std::size_t kMaxValueLength = 2047;

// A settings file holds a few short lines; anything this large is not one, and is neither read
// nor rewritten.
constexpr std::size_t kMaxSettingsFileSize = 16 * 1024 * 1024;

bool isUtf8Continuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

void cutToMaxValueLength(std::string& value)
{
    if (value.size() <= kMaxValueLength)
        return;
    // Step back over at most three continuation bytes so that no character is cut in half.
    std::size_t length = kMaxValueLength;
    for (int step = 0; step < 3 && length > 0 && isUtf8Continuation(value[length]); ++step)
        --length;
    if (isUtf8Continuation(value[length]))
        length = kMaxValueLength;
    value.resize(length);
}

std::string storableValue(const std::string& value)
{
    std::string line = value.substr(0, value.find_first_of("\r\n"));
    trimSpaces(line);
    return line;
}

[[noreturn]] void throwUnableToWrite(const std::string& fileName)
{
    throw Exception("Unable to write to " + fileName);
}

} // namespace

std::string readIniValue(const std::string& fileName, const std::string& section, const std::string& key,
                         const std::string& defaultValue)
{
    std::string result = defaultValue;
    const FileContents file = readFileContents(fileName, kMaxSettingsFileSize);
    if (file.status == FileReadStatus::Read) {
        if (auto stored = IniDocument(file.bytes).value(section, key))
            result = std::move(*stored);
    }
    trimSpaces(result);
    cutToMaxValueLength(result);
    trimTrailingSpaces(result);
    return result;
}

void writeIniValueIfWritable(const std::string& fileName, const std::string& section, const std::string& key,
                             const std::string& value)
{
    if (!isLocationWritable(fileName))
        return;
    writeIniValue(fileName, section, key, value);
}

void writeIniValue(const std::string& fileName, const std::string& section, const std::string& key,
                   const std::string& value)
{
    FileContents file = readFileContents(fileName, kMaxSettingsFileSize);
    if (file.status == FileReadStatus::Failed)
        throwUnableToWrite(fileName);

    IniDocument document(std::move(file.bytes));
    document.setValue(section, key, storableValue(value));
    if (!replaceFileContents(fileName, document.bytes()))
        throwUnableToWrite(fileName);
}

} // namespace zorvik
