#pragma once
// The reduced copies of a document's picture that drawing zoomed out takes its pixels from: none
// until first needed, those of a large picture made on a worker a level at a time, all of them
// gone with any change of the picture.

#include "render/reduced_copies.h"

#include <cstddef>
#include <functional>
#include <memory>

namespace zorvik {

class BackgroundCopies;

class PictureCopies {
public:
    // `news` is called on the worker's thread when copies made there are ready; it must only post
    // a message, whose handling calls takeNews().
    explicit PictureCopies(std::function<void()> news);
    ~PictureCopies();
    PictureCopies(const PictureCopies&) = delete;
    PictureCopies& operator=(const PictureCopies&) = delete;

    // Whether the copy of `raster` for `level` can be drawn from at once (then from made()): made,
    // or quick enough to make in the paint. Otherwise the worker is set to make it; `raster` must
    // stay unchanged until forget().
    bool atHand(const Raster& raster, int level);
    ReducedCopies& made() { return copies_; }
    // Hands the copies made so far to `use`, those of the worker included, with the worker kept
    // from adding one meanwhile.
    void withMadeSoFar(const std::function<void(const ReducedCopies&)>& use) const;
    // The picture is about to change or has changed: the worker stops and the copies go.
    void forget();
    // Keeps what the worker has finished; true when there is more to draw than before.
    bool takeNews();
    bool making() const { return making_ != nullptr; }
    // Pixel memory the copies take, those being made included.
    std::size_t byteSize() const;

private:
    ReducedCopies copies_;
    std::unique_ptr<BackgroundCopies> making_;
    // A copy could not be made: the drawing makes do with those there are.
    bool failed_ = false;
    std::function<void()> news_;
};

} // namespace zorvik
