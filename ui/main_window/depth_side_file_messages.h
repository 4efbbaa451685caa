#pragma once
// What the user is told about a picture's side file of depth picks ("<file>.depth").

#include "os/atomic_file.h"
#include "core/depth/depth_side_file.h"

#include <QString>
#include <string>

namespace zorvik {

// Why the side file at `path` gave no scale.
QString sideFileTroubleText(const std::string& path, const DepthSideFileReading& reading);
// How writing the side file at `path` ended.
QString sideFileWrittenText(const std::string& path, ReplaceOutcome outcome);
// The comment line that opens a side file written for the picture file `pictureFile`.
QString sideFileComment(const std::string& pictureFile);

} // namespace zorvik
