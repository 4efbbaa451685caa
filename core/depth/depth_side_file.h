#pragma once
// A picture's depth picks kept in a plain text file beside it, "<picture file>.depth", so that
// they travel with the picture to other machines and other programs. UTF-8, one pick a line:
// the row (from 0 at the top, as the picture file lies on disk) and its depth in metres,
// separated by spaces or tabs, with a comma or a point before a fraction. Blank lines and lines
// starting with "#" say nothing.

#include "os/atomic_file.h"
#include "core/depth/depth_scale.h"

#include <optional>
#include <string>
#include <string_view>

namespace zorvik {

enum class DepthSideFileProblem {
    None,
    NotTwoNumbers,     // a line that is neither blank, nor a comment, nor a row and a depth
    RowTwice,          // a row given on an earlier line already
    OrderBroken,       // a depth that does not grow (or fall) with the row like the others
    FewerThanTwoPicks, // the file as a whole
    Unreadable,        // the file as a whole: not a regular file, too large, or a read failed
};

struct DepthSideFileReading {
    std::optional<DepthScale> scale; // when the whole file was read
    DepthSideFileProblem problem = DepthSideFileProblem::None;
    int line = 0; // the line of the problem, from 1; 0 for the file as a whole
};

std::string depthSideFilePath(const std::string& pictureFile);

DepthSideFileReading parseDepthSideFile(std::string_view text);
// The file's text: `comment` on a "#" line, then the picks. A picture `height` rows high.
std::string depthSideFileText(const DepthScale& scale, int height, std::string_view comment);

// Nothing when there is no such file.
std::optional<DepthSideFileReading> readDepthSideFile(const std::string& path);
// Replaces the file whole or leaves it as it was.
ReplaceOutcome writeDepthSideFile(const std::string& path, const DepthScale& scale, int height,
                                  std::string_view comment);

} // namespace zorvik
