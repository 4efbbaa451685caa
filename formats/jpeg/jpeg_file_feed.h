#pragma once
// libjpeg reading a file that is still coming in: each time the decoder runs out of bytes, the
// next step of the file is read, on the decoding thread. The decoder is handed the bytes in place,
// in the file's own buffer, so nothing is copied.

#include "core/incoming_file.h"

#include <cstddef>
#include <cstdio> // before jpeglib.h, which uses FILE and size_t without including them
#include <exception>

#include <jpeglib.h>

namespace zorvik {

struct JpegFileFeed {
    jpeg_source_mgr manager{}; // first, so that cinfo->src points at the feed
    IncomingFile* file = nullptr;
    std::size_t handedUpTo = 0;
    // The file ended before the decoder had what it needed: libjpeg was given an end marker and
    // goes on with a warning, as with any file cut short.
    bool ranOut = false;
    // Why the file could not be read; libjpeg was stopped with JERR_FILE_READ.
    std::exception_ptr readFailure;

    explicit JpegFileFeed(IncomingFile& incoming);
    JpegFileFeed(const JpegFileFeed&) = delete;
    JpegFileFeed& operator=(const JpegFileFeed&) = delete;
};

} // namespace zorvik
