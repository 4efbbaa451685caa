#pragma once
// A libtiff handle on a TIFF file held in memory. libtiff's warnings are dropped and its errors
// kept, so that they reach the user as one message rather than as noise on the terminal.

#include <tiffio.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace zorvik {

class TiffHandle {
public:
    // Opens the file's first page. Throws InvalidPictureError (see fail) when libtiff
    // cannot read its header. `file` must outlive the handle.
    explicit TiffHandle(std::span<const std::uint8_t> file);
    ~TiffHandle();
    TiffHandle(const TiffHandle&) = delete;
    TiffHandle& operator=(const TiffHandle&) = delete;

    TIFF* get() const { return tiff_; }
    // The file's bytes, as given.
    std::span<const std::uint8_t> file() const;
    // Drops libtiff's last error: one met on purpose must not explain a later failure.
    void forgetError();
    // Throws InvalidPictureError with the refusal message (see refusal_messages.h) for libtiff's last
    // error, or for `reason` when libtiff gave none.
    [[noreturn]] void fail(const std::string& reason) const;

    // What libtiff may allocate at once for one strip, tile or tag: a hostile file declaring a
    // huge strip is refused, not allocated.
    static constexpr std::size_t maxSingleAllocation = std::size_t{1} << 30;

    // The file and the reading position, as libtiff's callbacks see them.
    struct Memory;

private:
    std::unique_ptr<Memory> memory_;
    TIFF* tiff_ = nullptr;
};

} // namespace zorvik
