#pragma once
// Replacing a file's content so that, whatever happens part way (a crash, a full disk, a lost
// power supply), the file afterwards holds either its old content or the new one in full.

#include <string>
#include <string_view>

namespace zorvik {

// Writes `contents` to a new file in the target's directory, flushes it to disk and renames it
// over the target. A symbolic link is followed to the file it names, so the link stays a link.
// An existing target keeps its permission bits (and, where allowed, its owner); a new one gets
// the usual mode for new files. A target that exists but may not be written is left alone, as an
// in-place write would leave it. False on any failure, with the target untouched and no
// temporary file left behind.
bool replaceFileContents(const std::string& path, std::string_view contents);

} // namespace zorvik
