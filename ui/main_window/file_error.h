#pragma once
// An error about a file names that file: the failure's own message on the first line, the file's
// full name on the second, so that a message met while several files load says which one failed.
// A message that names the file already is left as it is: once is enough.

#include <functional>
#include <string>

namespace zorvik {

std::string messageNamingFile(const std::string& message, const std::string& fileName);

// Runs work; whatever it throws comes out as an Exception whose message names fileName.
void namingFileOnFailure(const std::string& fileName, const std::function<void()>& work);

} // namespace zorvik
