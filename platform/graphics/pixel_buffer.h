#pragma once
// Owning byte buffer for raster pixels. It comes from calloc so that a large, freshly mapped buffer
// is zero without being written twice: a decoder that fills every row pays for the pixels once.

#include <cstddef>
#include <cstdint>

namespace zorvik {

class PixelBuffer {
public:
    PixelBuffer() = default;
    // Zero-filled; throws EOutOfMemory when the allocation fails.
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
    std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
};

} // namespace zorvik
