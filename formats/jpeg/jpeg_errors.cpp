/*
 * Turns libjpeg's fatal errors into a longjmp and silences its messages; the code at the setjmp
 * then calls throwError to raise the exception.
 */
#include "formats/jpeg/jpeg_errors.h"

#include "core/picture_errors.h"

#include <string>

namespace zorvik {

namespace {

void jumpBack(j_common_ptr cinfo)
{
    auto* self = reinterpret_cast<JpegErrorManager*>(cinfo->err);
    std::longjmp(self->jump, 1);
}

void stayQuiet(j_common_ptr) {}

} // namespace

jpeg_error_mgr* JpegErrorManager::install()
{
    // Fills in all the default callbacks, so the two replacements must come after it.
    jpeg_std_error(&manager);
    manager.error_exit = jumpBack;
    manager.output_message = stayQuiet;
    return &manager;
}

void JpegErrorManager::throwError() const
{
    if (!ownMessage.empty())
        throw JpegError(ownMessage);
    throw JpegError("JPEG error #" + std::to_string(manager.msg_code));
}

} // namespace zorvik
