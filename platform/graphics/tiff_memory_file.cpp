/*
 * Lets libtiff read from a span or write into a vector through a set of callbacks. Each callback
 * receives the handle's State, which holds the bytes, the current position and what went wrong. A
 * constructor fills in State and then calls open(), which registers the callbacks and the message
 * handlers. Failures inside libtiff surface as return codes, and the fail methods turn them into
 * exceptions using what State recorded.
 */
#include "platform/graphics/tiff_memory_file.h"

#include "platform/graphics/picture_errors.h"
#include "platform/graphics/raster.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <limits>
#include <mutex>
#include <new>

namespace zorvik {

// libtiff keeps a raw pointer to this, so it must stay at one address until TIFFClose has
// returned. The bytes are borrowed, not owned: `written` is set for writing and null for reading.
struct TiffMemoryFile::State {
    const std::uint8_t* readData = nullptr;
    std::uint64_t readSize = 0;
    std::vector<std::uint8_t>* written = nullptr;
    std::uint64_t position = 0;
    std::string lastError;
    bool outOfMemory = false;

    std::uint64_t size() const { return written ? written->size() : readSize; }
    // Asked afresh on each use, because growing the vector can move its storage.
    const std::uint8_t* data() const { return written ? written->data() : readData; }
};

namespace {

using State = TiffMemoryFile::State;

State& stateOf(thandle_t handle) { return *static_cast<State*>(handle); }

tmsize_t readBytes(thandle_t handle, void* buffer, tmsize_t size)
{
    State& state = stateOf(handle);
    if (size <= 0 || state.position >= state.size())
        return 0;
    // A request past the end is cut short: at position 90 of 100 bytes, asking for 20 gives 10. At
    // the end the result is 0.
    const std::uint64_t count = std::min<std::uint64_t>(static_cast<std::uint64_t>(size), state.size() - state.position);
    std::memcpy(buffer, state.data() + state.position, count);
    state.position += count;
    return static_cast<tmsize_t>(count);
}

// Exceptions must not unwind through the library's C frames: a vector that cannot grow is noted
// and reported as a failed write.
tmsize_t writeBytes(thandle_t handle, void* buffer, tmsize_t size)
{
    State& state = stateOf(handle);
    // A handle opened for reading has no vector, so a write to it is refused.
    if (!state.written || size < 0)
        return -1;
    const std::uint64_t end = state.position + static_cast<std::uint64_t>(size);
    try {
        // Grows only when the write passes the end, so going back to patch an earlier offset keeps
        // what follows. After a seek beyond the end, resize fills the gap with zeros.
        if (end > state.written->size())
            state.written->resize(end);
    } catch (const std::exception&) {
        state.outOfMemory = true;
        return -1;
    }
    std::memcpy(state.written->data() + state.position, buffer, static_cast<std::size_t>(size));
    state.position = end;
    return size;
}

// SEEK_SET leaves the base at 0. From position 100, a step back of 8 arrives as 2^64 - 8 and the
// sum wraps to 92.
toff_t seekTo(thandle_t handle, toff_t offset, int whence)
{
    State& state = stateOf(handle);
    std::uint64_t base = 0;
    if (whence == SEEK_CUR)
        base = state.position;
    else if (whence == SEEK_END)
        base = state.size();
    // Offsets are unsigned here: a step back arrives as a wrapped-around number.
    const std::uint64_t target = base + offset;
    // A step back past the start wraps to a huge number, 4 - 8 giving 2^64 - 4, and is refused
    // here with the position unchanged.
    if (target > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
        return static_cast<toff_t>(-1);
    state.position = target;
    return target;
}

// The bytes belong to the caller, so closing has nothing to release.
int closeNothing(thandle_t) { return 0; }
toff_t sizeOf(thandle_t handle) { return stateOf(handle).size(); }
// Returning 0 says that mapping is unavailable, so libtiff goes through readBytes instead.
int mapNothing(thandle_t, void**, toff_t*) { return 0; }
void unmapNothing(thandle_t, void*, toff_t) {}

// Keeps only the latest message, cut to 511 characters. The module name is put in front unless the
// text already contains it.
int keepError(TIFF*, void* user, const char* module, const char* format, va_list args)
{
    char text[512];
    std::vsnprintf(text, sizeof text, format, args);
    std::string& kept = static_cast<State*>(user)->lastError;
    kept = text;
    if (module && *module && kept.find(module) == std::string::npos)
        kept = std::string(module) + ": " + kept;
    // Nonzero marks the message as handled, which stops libtiff from passing it on to the
    // process-wide handler.
    return 1;
}

int ignoreWarning(TIFF*, void*, const char*, const char*, va_list) { return 1; }

// Messages that come before a handle exists go to the process-wide handlers, whose default
// prints to stderr.
void silenceProcessWideHandlers()
{
    static std::once_flag once;
    std::call_once(once, [] {
        TIFFSetErrorHandler(nullptr);
        TIFFSetWarningHandler(nullptr);
    });
}

// Returns null when libtiff rejects the file; the reason is then in state.lastError if libtiff
// gave one.
TIFF* open(State& state, const char* mode)
{
    silenceProcessWideHandlers();
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    if (!options)
        throw EOutOfMemory("Out of memory: no room to open a TIFF file");
    TIFFOpenOptionsSetErrorHandlerExtR(options, keepError, &state);
    TIFFOpenOptionsSetWarningHandlerExtR(options, ignoreWarning, &state);
    // A damaged tag can claim any size; nothing a picture needs is larger than a raster may be.
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, static_cast<tmsize_t>(std::min<std::size_t>(Raster::maxBytes(), INT64_MAX)));
    TIFF* tiff = TIFFClientOpenExt("TIFF", mode, &state, readBytes, writeBytes, seekTo, closeNothing, sizeOf, mapNothing,
                                   unmapNothing, options);
    // The options are needed only during the open call, so they are freed whether or not it
    // succeeded.
    TIFFOpenOptionsFree(options);
    return tiff;
}

} // namespace

void throwDamagedTiff(const std::string& reason)
{
    throw EInvalidGraphic("Файл TIFF повреждён: " + (reason.empty() ? std::string("неверная структура файла") : reason));
}

TiffMemoryFile::TiffMemoryFile(std::span<const std::uint8_t> bytes) : state_(std::make_unique<State>())
{
    state_->readData = bytes.data();
    state_->readSize = bytes.size();
    // "c": strips as stored, so that a copied page keeps its strips.
    tiff_ = open(*state_, "rc");
    // Throwing here skips the destructor, but tiff_ is null and state_ frees itself.
    if (!tiff_)
        failReading();
}

TiffMemoryFile::TiffMemoryFile(std::vector<std::uint8_t>& into, const char* mode) : state_(std::make_unique<State>())
{
    into.clear();
    state_->written = &into;
    tiff_ = open(*state_, mode);
    if (!tiff_)
        failWriting();
}

TiffMemoryFile::~TiffMemoryFile()
{
    // Closing can still call back into State, which is alive because members are destroyed after
    // this body.
    if (tiff_)
        TIFFClose(tiff_);
}

void TiffMemoryFile::finishWriting()
{
    // TIFFClose returns nothing, so flushing first is what gives a result to check.
    const bool flushed = TIFFFlush(tiff_) != 0;
    TIFFClose(tiff_);
    // Cleared before any throw, so the destructor does not close the handle twice.
    tiff_ = nullptr;
    if (!flushed || state_->outOfMemory)
        failWriting();
}

void TiffMemoryFile::failReading() const { throwDamagedTiff(state_->lastError); }

const std::string& TiffMemoryFile::lastError() const { return state_->lastError; }

void TiffMemoryFile::forgetError() { state_->lastError.clear(); }

void TiffMemoryFile::failWriting() const
{
    // Checked first because libtiff itself sees only a failed write, whatever the cause.
    if (state_->outOfMemory)
        throw EOutOfMemory("Out of memory: the TIFF file being written does not fit in memory");
    throw Exception(kStreamWriteError);
}

} // namespace zorvik
