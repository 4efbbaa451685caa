#pragma once
// libjpeg reports fatal errors through error_exit, whose default ends the process. Ours jumps back
// to the setjmp of the operation that called the library; only there, outside every C frame, is the
// error turned into an EJPEG exception. Warnings (such as a truncated file) are not errors: the
// library fills in what is missing and we show what could be decoded.

#include "formats/jpeg/jpeg_exception.h"
#include <cstdio>
#include <csetjmp>
#include <string>

#include <jpeglib.h>
#include <jerror.h>

namespace zorvik {

struct JpegErrorManager {
    jpeg_error_mgr manager{};
    std::jmp_buf jump{};
    // Set before we raise an error of our own, so that it reads as more than a message number.
    std::string ownMessage;

    // Sets up the manager and returns it for cinfo.err.
    jpeg_error_mgr* install();
    // Throws EJPEG("JPEG error #<message number>") for the error that made the library jump back,
    // or EJPEG(ownMessage) when we raised it.
    [[noreturn]] void throwError() const;
};

} // namespace zorvik
