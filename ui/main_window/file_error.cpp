/*
 * Runs work on a file and rethrows its standard exceptions as Exception, with the file's name
 * added unless the message has it.
 */
#include "ui/main_window/file_error.h"

#include "base/exception.h"

#include <new>

namespace zorvik {

std::string messageNamingFile(const std::string& message, const std::string& fileName)
{
    if (message.find(fileName) != std::string::npos)
        return message;
    return message + "\n" + fileName;
}

void namingFileOnFailure(const std::string& fileName, const std::function<void()>& work)
{
    try {
        work();
    } catch (const std::bad_alloc&) {
        throw Exception(messageNamingFile("Out of memory", fileName));
    } catch (const std::exception& failure) {
        throw Exception(messageNamingFile(failure.what(), fileName));
    }
}

} // namespace zorvik
