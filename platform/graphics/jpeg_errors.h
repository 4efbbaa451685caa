#pragma once
// libjpeg reports fatal errors through error_exit, whose default ends the process. Ours jumps back
// to the setjmp of the operation that called the library; only there, outside every C frame, is the
// error turned into an EJPEG exception. Warnings (such as a truncated file) are not errors: the
// library fills in what is missing and we show what could be decoded.

#include <cstdio>
#include <csetjmp>

#include <jpeglib.h>
#include <jerror.h>

namespace zorvik {

struct JpegErrorManager {
    jpeg_error_mgr manager{};
    std::jmp_buf jump{};

    // Sets up the manager and returns it for cinfo.err.
    jpeg_error_mgr* install();
    // Throws EJPEG("JPEG error #<message number>") for the error that made the library jump back.
    [[noreturn]] void throwError() const;
};

// The one message number we raise ourselves: a progressive file with an absurd number of scans,
// which would otherwise keep the decoder busy for minutes.
constexpr int tooManyScansMessage = JERR_BAD_PROGRESSION;
constexpr int maxProgressiveScans = 1000;

} // namespace zorvik
