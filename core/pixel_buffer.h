#pragma once
// Owning byte buffer for raster pixels and for the compressed bytes of a picture file. It starts out
// zero without being written: small buffers come from calloc, large ones straight from mmap, which
// hands out zero pages. Large buffers also ask for transparent huge pages, which cuts the cost of
// first touching a picture of hundreds of megabytes many times over.

#include <cstddef>
#include <cstdint>

namespace zorvik {

class PixelBuffer {
public:
    PixelBuffer() = default;
    // Zero-filled; throws OutOfMemoryError when the allocation fails.
    explicit PixelBuffer(std::size_t size);
    PixelBuffer(const PixelBuffer& other);
    PixelBuffer(PixelBuffer&& other) noexcept;
    PixelBuffer& operator=(const PixelBuffer& other);
    PixelBuffer& operator=(PixelBuffer&& other) noexcept;
    ~PixelBuffer();

    std::uint8_t* data() { return data_; }
    const std::uint8_t* data() const { return data_; }
    std::size_t size() const { return size_; }

private:
    void release() noexcept;

    std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
};

} // namespace zorvik
