/*
 * Manages one heap block that comes from calloc or malloc and goes back through free. A size of
 * zero is held as a null pointer, and a moved-from buffer returns to that state, so each block has
 * one owner.
 */
#include "platform/graphics/pixel_buffer.h"

#include "platform/graphics/exception.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

namespace zorvik {

namespace {

std::uint8_t* allocate(std::size_t size, bool zeroed)
{
    if (size == 0)
        return nullptr;
    // A copy asks for unzeroed memory because its constructor overwrites every byte at once.
    void* memory = zeroed ? std::calloc(size, 1) : std::malloc(size);
    if (memory == nullptr)
        throw EOutOfMemory("Out of memory: cannot allocate " + std::to_string(size) + " bytes for a picture");
    return static_cast<std::uint8_t*>(memory);
}

} // namespace

PixelBuffer::PixelBuffer(std::size_t size) : data_(allocate(size, true)), size_(size) {}

PixelBuffer::PixelBuffer(const PixelBuffer& other) : data_(allocate(other.size_, false)), size_(other.size_)
{
    // An empty buffer has a null pointer, which memcpy must not be given even for zero bytes.
    if (size_ != 0)
        std::memcpy(data_, other.data_, size_);
}

PixelBuffer::PixelBuffer(PixelBuffer&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0))
{
}

PixelBuffer& PixelBuffer::operator=(const PixelBuffer& other)
{
    if (this != &other) {
        // The copy is made before the old block is freed, so a failed allocation leaves this
        // buffer as it was.
        PixelBuffer copy(other);
        *this = std::move(copy);
    }
    return *this;
}

PixelBuffer& PixelBuffer::operator=(PixelBuffer&& other) noexcept
{
    if (this != &other) {
        std::free(data_);
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

PixelBuffer::~PixelBuffer()
{
    std::free(data_);
}

} // namespace zorvik
