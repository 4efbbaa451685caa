#pragma once
// The memory pictures take, and the share of it each pane holds. All the panes draw from one
// amount of memory for pictures, so that three large pictures together, with the reduced copies
// they are drawn from when zoomed out, cannot take the whole machine.

#include "core/picture_shape.h"
#include "core/raster.h"

#include <cstdint>
#include <map>
#include <vector>

namespace zorvik {

class Picture;

// Bytes of the picture's raster at its own depth.
std::uint64_t pictureBytes(const PictureShape& shape);
// The raster with every reduced copy it may have (see reduced_copies.h): a third more for most
// pictures, two thirds more for a 1-bit one, whose copies are 8-bit.
std::uint64_t pictureBytesWithCopies(const PictureShape& shape);
// The shape of what a picture holds (a JPEG picture as it decodes); nothing for an empty one.
PictureShape shapeOf(const Picture& picture);

// Half of the physical memory: what pictures may take together unless the user says otherwise.
std::uint64_t defaultPicturesMemory();

class PicturesMemory {
public:
    explicit PicturesMemory(std::uint64_t limit) : limit_(limit) {}

    std::uint64_t limit() const { return limit_; }
    // What a holder may take: the limit less what the others hold. Its own share does not count,
    // since the picture it holds is the one a new picture replaces.
    std::uint64_t freeFor(int holder) const;
    // The holder now holds `bytes` (0 gives its share back).
    void hold(int holder, std::uint64_t bytes);
    std::uint64_t heldBy(int holder) const;

private:
    std::uint64_t limit_;
    std::map<int, std::uint64_t> shares_;
};

} // namespace zorvik
