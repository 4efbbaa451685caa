/*
 * Allocates zeroed memory by one of two routes chosen by size alone, and frees it by the same
 * test. The size therefore has to travel with the pointer through each move, since a mismatch
 * would hand mapped memory to free or heap memory to munmap. A zero size is held as a null
 * pointer.
 */
#include "core/pixel_buffer.h"

#include "core/picture_errors.h"

#include <sys/mman.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

namespace zorvik {

namespace {

constexpr std::size_t mappedFrom = std::size_t{4} << 20;

bool isMapped(std::size_t size)
{
    return size >= mappedFrom;
}

[[noreturn]] void throwNoMemory(std::size_t size)
{
    throw OutOfMemoryError("Out of memory: cannot allocate " + std::to_string(size) + " bytes for a picture");
}

std::uint8_t* allocateZeroed(std::size_t size)
{
    if (size == 0)
        return nullptr;
    if (!isMapped(size)) {
        void* memory = std::calloc(size, 1);
        if (memory == nullptr)
            throwNoMemory(size);
        return static_cast<std::uint8_t*>(memory);
    }
    void* memory = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        throwNoMemory(size);
    ::madvise(memory, size, MADV_HUGEPAGE); // a hint only: without huge pages all still works
    return static_cast<std::uint8_t*>(memory);
}

} // namespace

PixelBuffer::PixelBuffer(std::size_t size) : data_(allocateZeroed(size)), size_(size) {}

PixelBuffer::PixelBuffer(const PixelBuffer& other) : data_(allocateZeroed(other.size_)), size_(other.size_)
{
    // With size 0 both pointers are null, which memcpy must not be given.
    if (size_ != 0)
        std::memcpy(data_, other.data_, size_);
}

PixelBuffer::PixelBuffer(PixelBuffer&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0))
{}

PixelBuffer& PixelBuffer::operator=(const PixelBuffer& other)
{
    if (this != &other) {
        // The copy is made first, so a failed allocation throws while this buffer still holds its
        // old bytes.
        PixelBuffer copy(other);
        *this = std::move(copy);
    }
    return *this;
}

PixelBuffer& PixelBuffer::operator=(PixelBuffer&& other) noexcept
{
    // Without this test a self-move would free the bytes and then keep the pointer to them.
    if (this != &other) {
        release();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

PixelBuffer::~PixelBuffer()
{
    release();
}

// Leaves data_ and size_ as they were, so the caller must overwrite them or be ending the object's
// life.
void PixelBuffer::release() noexcept
{
    if (data_ == nullptr)
        return;
    if (isMapped(size_))
        ::munmap(data_, size_);
    else
        std::free(data_);
}

} // namespace zorvik
