/*
 * Gives libtiff a growable vector to write to in place of a file. The callbacks share one Buffer
 * record holding the target vector, the current position, the last error text and an out-of-memory
 * flag. Failures inside a callback are only recorded there, and turn into exceptions in fail, once
 * control is back in C++ code. A caller writes through tiff() and then calls finish, which is
 * where late write failures come to light.
 */
#include "formats/tiff/tiff_output_file.h"

#include "core/picture_errors.h"
#include "formats/tiff/tiff_seek.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace zorvik {

struct TiffOutputFile::Buffer {
    std::vector<std::uint8_t>* bytes = nullptr;
    std::uint64_t position = 0;
    std::string lastError;
    // Once set it is not cleared, so fail keeps reporting memory as the cause even if a later call
    // fails differently.
    bool outOfMemory = false;
};

namespace {

using Buffer = TiffOutputFile::Buffer;

Buffer& bufferOf(thandle_t handle)
{
    return *static_cast<Buffer*>(handle);
}

// libtiff reads back what it wrote, to link a new page to the one before it.
tmsize_t readBytes(thandle_t handle, void* into, tmsize_t size)
{
    Buffer& buffer = bufferOf(handle);
    const std::uint64_t end = buffer.bytes->size();
    if (size <= 0 || buffer.position >= end)
        return 0;
    const std::uint64_t count = std::min<std::uint64_t>(static_cast<std::uint64_t>(size), end - buffer.position);
    std::memcpy(into, buffer.bytes->data() + buffer.position, count);
    buffer.position += count;
    return static_cast<tmsize_t>(count);
}

// Exceptions must not unwind through the library's C frames: a vector that cannot grow is noted
// and reported as a failed write.
tmsize_t writeBytes(thandle_t handle, void* from, tmsize_t size)
{
    Buffer& buffer = bufferOf(handle);
    if (size < 0)
        return -1;
    const std::uint64_t end = buffer.position + static_cast<std::uint64_t>(size);
    try {
        // The vector grows but does not shrink, so rewriting earlier bytes keeps what follows
        // them. If the position lies past the end, the gap is filled with zeros: writing 20 bytes
        // at position 100 of a 50-byte vector makes it 120 long, with bytes 50 to 99 zero.
        if (end > buffer.bytes->size())
            buffer.bytes->resize(end);
    } catch (const std::exception&) {
        buffer.outOfMemory = true;
        return -1;
    }
    std::memcpy(buffer.bytes->data() + buffer.position, from, static_cast<std::size_t>(size));
    buffer.position = end;
    return size;
}

toff_t seekTo(thandle_t handle, toff_t offset, int whence)
{
    Buffer& buffer = bufferOf(handle);
    const std::optional<std::uint64_t> target = tiffSeekTarget(buffer.position, buffer.bytes->size(), offset, whence);
    if (!target)
        return static_cast<toff_t>(-1);
    buffer.position = *target;
    return *target;
}

int closeNothing(thandle_t)
{
    return 0;
}
toff_t sizeOf(thandle_t handle)
{
    return bufferOf(handle).bytes->size();
}
int mapNothing(thandle_t, void**, toff_t*)
{
    // Zero says that mapping is not available, so libtiff reads through readBytes; a mapped
    // pointer would dangle as soon as the vector grew.
    return 0;
}
void unmapNothing(thandle_t, void*, toff_t) {}

int keepError(TIFF*, void* user, const char* module, const char* format, va_list args)
{
    char text[512];
    std::vsnprintf(text, sizeof text, format, args);
    std::string& kept = static_cast<Buffer*>(user)->lastError;
    kept = text;
    // The module is put in front only when the text does not mention it already; it may be null or
    // empty.
    if (module && *module && kept.find(module) == std::string::npos)
        kept = std::string(module) + ": " + kept;
    return 1;
}

int dropWarning(TIFF*, void*, const char*, const char*, va_list)
{
    return 1;
}

struct OptionsDeleter {
    void operator()(TIFFOpenOptions* options) const { TIFFOpenOptionsFree(options); }
};

} // namespace

TiffOutputFile::TiffOutputFile(std::vector<std::uint8_t>& into, const char* mode) : buffer_(std::make_unique<Buffer>())
{
    // The few messages libtiff gives without a handle would otherwise go to the terminal.
    static std::once_flag silenced;
    std::call_once(silenced, [] {
        TIFFSetErrorHandler(nullptr);
        TIFFSetWarningHandler(nullptr);
    });
    into.clear();
    buffer_->bytes = &into;
    std::unique_ptr<TIFFOpenOptions, OptionsDeleter> options(TIFFOpenOptionsAlloc());
    if (!options)
        throw OutOfMemoryError("Out of memory: no room to start a TIFF file");
    TIFFOpenOptionsSetErrorHandlerExtR(options.get(), keepError, buffer_.get());
    TIFFOpenOptionsSetWarningHandlerExtR(options.get(), dropWarning, buffer_.get());
    // The options may be freed after this call, but the Buffer record has to stay, as libtiff
    // calls back with its address until the file is closed.
    tiff_ = TIFFClientOpenExt("", mode, buffer_.get(), readBytes, writeBytes, seekTo, closeNothing, sizeOf, mapNothing,
                              unmapNothing, options.get());
    if (!tiff_)
        fail();
}

TiffOutputFile::~TiffOutputFile()
{
    // Reached with an open file only when finish was not called, for instance after an exception.
    // Closing may still write, so the vector must be alive here, and a failure goes unreported.
    if (tiff_)
        TIFFClose(tiff_);
}

void TiffOutputFile::finish()
{
    // TIFFClose returns nothing, so the flush comes first to learn whether writing worked. The
    // memory flag is looked at after closing, because closing can write too.
    const bool flushed = TIFFFlush(tiff_) != 0;
    TIFFClose(tiff_);
    // Keeps the destructor from closing the file a second time, also when fail throws below.
    tiff_ = nullptr;
    if (!flushed || buffer_->outOfMemory)
        fail();
}

void TiffOutputFile::fail() const
{
    if (buffer_->outOfMemory)
        throw OutOfMemoryError("Out of memory: the TIFF file being written does not fit in memory");
    throw Exception(kStreamWriteError);
}

const std::string& TiffOutputFile::lastError() const
{
    return buffer_->lastError;
}

} // namespace zorvik
