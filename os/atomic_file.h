#pragma once
// Replacing a file's content so that, whatever happens part way (a crash, a full disk, a lost
// power supply), the file afterwards holds either its old content or the new one in full.

#include <functional>
#include <ostream>
#include <string>
#include <string_view>

namespace zorvik {

enum class ReplaceOutcome {
    Replaced,
    CannotCreate, // the new file could not be made or put in place; the target is untouched
    WriteFailed,  // writing or flushing the new content failed (a full disk); the target is untouched
    ForeignLink,  // the name is another user's link in a shared sticky directory; nothing was written
};

// Lets `write` fill a new file in the target's directory, flushes it to disk and renames it over
// the target. A symbolic link is followed to the file it names, so the link stays a link, but only
// where the kernel itself would follow it: in a world-writable sticky directory only our own links
// and those of the directory's owner. Temporary files are named ".zorvik-tmp-<pid>-<n>-<name>";
// each save removes our own ones beside its target whose writing process has ended. An
// existing target keeps its permission bits (and, where allowed, its owner); a new one gets the
// usual mode for new files. A target that exists but may not be written, or is not a regular
// file, is left alone, as an in-place write would leave it. On every failure no temporary file
// is left behind; an exception thrown by `write` goes on to the caller after that clean-up.
ReplaceOutcome replaceFile(const std::string& path, const std::function<void(std::ostream&)>& write);

// replaceFile for a file the user asked for, whose failure is an error: throws
// EFOpenError("Cannot create file %s") when the file cannot be created or replaced (no such
// directory, no write permission, a read-only target), Exception("Stream write error") when writing
// fails (a full disk), and whatever `write` throws.
void writeFileAtomically(const std::string& path, const std::function<void(std::ostream&)>& write);

// replaceFile with a ready string; true when the file was replaced.
bool replaceFileContents(const std::string& path, std::string_view contents);

} // namespace zorvik
