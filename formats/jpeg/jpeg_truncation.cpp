/*
 * Follows a JPEG's markers from segment to segment by their length fields, without decoding any
 * pixels, to tell where the header ends and whether the file was cut short. walkSegments reports
 * how the walk ended and how many bytes can be kept; lengthOfCompleteSegments and
 * endsBeforeEndOfImage each return one half of that answer. lengthOfHeader walks on its own, since
 * it stops at the first scan and gives 0 for whatever it cannot follow.
 */
#include "formats/jpeg/jpeg_truncation.h"

#include <cstring>

namespace zorvik {

namespace {

constexpr std::uint8_t startOfImage = 0xD8;
constexpr std::uint8_t endOfImage = 0xD9;
constexpr std::uint8_t startOfScan = 0xDA;

// These markers have no length field, so a walk goes on right behind them; taking the next two
// bytes for a length would jump over real segments.
bool standsAlone(std::uint8_t marker)
{
    return marker == startOfImage || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);
}

// Position of the marker that ends the scan data starting at position; stuffed zero bytes and
// restart markers belong to the scan.
std::size_t endOfScanData(const std::uint8_t* data, std::size_t size, std::size_t position)
{
    while (position < size) {
        const void* found = std::memchr(data + position, 0xFF, size - position);
        if (found == nullptr)
            return size;
        position = static_cast<std::size_t>(static_cast<const std::uint8_t*>(found) - data);
        if (position + 1 >= size)
            return size;
        const std::uint8_t next = data[position + 1];
        if (next != 0x00 && next != 0xFF && !(next >= 0xD0 && next <= 0xD7))
            return position;
        // After FF FF only one byte is skipped, since the second FF may itself open a marker: in
        // FF FF D9 the next round finds FF D9 and returns its position.
        position += next == 0xFF ? 1 : 2;
    }
    return size;
}

// How far the segments of the data can be followed, and how the walk ended.
struct SegmentWalk {
    enum class End { EndOfImage, NotUnderstood, RanOut } end;
    std::size_t completeLength;
};

SegmentWalk walkSegments(const std::uint8_t* data, std::size_t size)
{
    using End = SegmentWalk::End;
    std::size_t position = 2; // past the start of image
    while (position + 1 < size) {
        if (data[position] != 0xFF)
            return {End::NotUnderstood, size}; // leave it to libjpeg
        // A run of FF bytes may precede the marker code; keeping the first one's position makes a
        // cut here drop the whole run.
        const std::size_t markerStart = position;
        while (position < size && data[position] == 0xFF)
            ++position;
        if (position >= size)
            return {End::RanOut, markerStart};
        const std::uint8_t marker = data[position++];
        if (marker == endOfImage)
            return {End::EndOfImage, size};
        if (standsAlone(marker))
            continue;
        if (position + 2 > size)
            return {End::RanOut, markerStart};
        const std::size_t length = (static_cast<std::size_t>(data[position]) << 8) | data[position + 1];
        if (length < 2)
            return {End::NotUnderstood, size};
        // The length counts its own two bytes, so 00 10 moves position on by 16. The subtraction
        // cannot wrap: the check above keeps position + 2 within size.
        if (length > size - position)
            return {End::RanOut, markerStart};
        position += length;
        if (marker == startOfScan)
            position = endOfScanData(data, size, position);
    }
    // Scan data that stops early ends here, as does data of fewer than four bytes; nothing is cut
    // back.
    return {End::RanOut, size};
}

} // namespace

std::size_t lengthOfHeader(const std::uint8_t* data, std::size_t size)
{
    if (size < 2 || data[0] != 0xFF || data[1] != startOfImage)
        return 0;
    std::size_t position = 2;
    while (position + 1 < size) {
        if (data[position] != 0xFF)
            return 0;
        while (position < size && data[position] == 0xFF)
            ++position;
        if (position >= size)
            return 0;
        const std::uint8_t marker = data[position++];
        if (marker == endOfImage)
            return 0;
        if (standsAlone(marker))
            continue;
        if (position + 2 > size)
            return 0;
        const std::size_t length = (static_cast<std::size_t>(data[position]) << 8) | data[position + 1];
        if (length < 2 || length > size - position)
            return 0;
        position += length;
        if (marker == startOfScan)
            return position;
    }
    return 0;
}

std::size_t lengthOfCompleteSegments(const std::uint8_t* data, std::size_t size)
{
    return walkSegments(data, size).completeLength;
}

bool endsBeforeEndOfImage(const std::uint8_t* data, std::size_t size)
{
    return walkSegments(data, size).end == SegmentWalk::End::RanOut;
}

} // namespace zorvik
