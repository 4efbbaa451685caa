/*
 * Lets libtiff read a file that lies in memory, through callbacks that share one Memory record.
 * The constructor registers that record as the client handle for reading and seeking and as the
 * user data for messages. An error libtiff reports is stored there as text, and fail later turns
 * it into the exception the caller sees. The record sits on the heap at a fixed address, because
 * libtiff keeps the raw pointer until TIFFClose.
 */
#include "formats/tiff/tiff_handle.h"

#include "core/picture_errors.h"
#include "formats/refusal_messages.h"
#include "formats/tiff/tiff_seek.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace zorvik {

struct TiffHandle::Memory {
    std::span<const std::uint8_t> file;
    std::uint64_t position = 0;
    std::string error;
};

namespace {

using Memory = TiffHandle::Memory;

Memory& memoryOf(thandle_t handle)
{
    return *static_cast<Memory*>(handle);
}

tmsize_t readMemory(thandle_t handle, void* buffer, tmsize_t size)
{
    Memory& memory = memoryOf(handle);
    // The position may lie beyond the end after a seek; this check also keeps the subtraction
    // below from wrapping around.
    if (size <= 0 || memory.position >= memory.file.size())
        return 0;
    // A request that crosses the end is cut short: at position 90 of a 100-byte file, asking for
    // 20 bytes gives 10.
    const std::uint64_t count =
        std::min<std::uint64_t>(static_cast<std::uint64_t>(size), memory.file.size() - memory.position);
    std::memcpy(buffer, memory.file.data() + memory.position, count);
    memory.position += count;
    return static_cast<tmsize_t>(count);
}

tmsize_t refuseWrite(thandle_t, void*, tmsize_t)
{
    return -1;
}

toff_t seekMemory(thandle_t handle, toff_t offset, int whence)
{
    Memory& memory = memoryOf(handle);
    // Reading past the end gives nothing.
    const std::optional<std::uint64_t> target = tiffSeekTarget(memory.position, memory.file.size(), offset, whence);
    // toff_t is unsigned, so failure is the all-ones value. The position stays where it was.
    if (!target)
        return static_cast<toff_t>(-1);
    memory.position = *target;
    return memory.position;
}

int closeMemory(thandle_t)
{
    return 0;
}

toff_t sizeOfMemory(thandle_t handle)
{
    return memoryOf(handle).file.size();
}

// libtiff reads strips straight from the bytes in memory instead of copying them.
int mapMemory(thandle_t handle, void** base, toff_t* size)
{
    Memory& memory = memoryOf(handle);
    *base = const_cast<std::uint8_t*>(memory.file.data());
    *size = memory.file.size();
    // A nonzero result tells libtiff that the mapping succeeded.
    return 1;
}

// The mapping only lent out the caller's bytes, so there is nothing to release.
void unmapMemory(thandle_t, void*, toff_t) {}

int keepError(TIFF*, void* userData, const char*, const char* format, va_list arguments)
{
    // Longer messages are cut to 511 characters and a terminating zero.
    char text[512];
    std::vsnprintf(text, sizeof text, format, arguments);
    static_cast<Memory*>(userData)->error = text;
    // Nonzero means the message is dealt with, so libtiff does not pass it on to the global
    // handler.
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

TiffHandle::TiffHandle(std::span<const std::uint8_t> file) : memory_(std::make_unique<Memory>())
{
    // The few messages libtiff gives without a handle would otherwise go to the terminal.
    static std::once_flag silenced;
    // These handlers are global to the process, so they are set once, however many handles are
    // opened.
    std::call_once(silenced, [] {
        TIFFSetErrorHandler(nullptr);
        TIFFSetWarningHandler(nullptr);
    });
    // Has to be set before the open call, which already reads the header through the callbacks.
    memory_->file = file;
    std::unique_ptr<TIFFOpenOptions, OptionsDeleter> options(TIFFOpenOptionsAlloc());
    TIFFOpenOptionsSetErrorHandlerExtR(options.get(), keepError, memory_.get());
    TIFFOpenOptionsSetWarningHandlerExtR(options.get(), dropWarning, memory_.get());
    TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), static_cast<tmsize_t>(maxSingleAllocation));
    tiff_ = TIFFClientOpenExt("", "r", memory_.get(), readMemory, refuseWrite, seekMemory, closeMemory, sizeOfMemory,
                              mapMemory, unmapMemory, options.get());
    // The destructor does not run when a constructor throws, but there is no TIFF to close here
    // and memory_ frees itself.
    if (!tiff_)
        fail("не файл TIFF");
}

TiffHandle::~TiffHandle()
{
    // The record is still alive during this call, since members are destroyed after the
    // destructor's body.
    if (tiff_)
        TIFFClose(tiff_);
}

std::span<const std::uint8_t> TiffHandle::file() const
{
    return memory_->file;
}

void TiffHandle::forgetError()
{
    memory_->error.clear();
}

void TiffHandle::fail(const std::string& reason) const
{
    throw InvalidPictureError(refusalMessage("TIFF", memory_->error.empty() ? reason : memory_->error));
}

} // namespace zorvik
