#include "document/picture_copies.h"

#include "loading/background_copies.h"

#include <algorithm>

namespace zorvik {
namespace {

// Halving a picture of a few megabytes takes a few milliseconds: its copies are made in the paint
// and are there at once. Larger ones go to the worker.
constexpr std::size_t kCopiesMadeInThePaint = std::size_t{8} << 20;

} // namespace

PictureCopies::PictureCopies(std::function<void()> news) : news_(std::move(news)) {}

PictureCopies::~PictureCopies() = default;

void PictureCopies::forget()
{
    making_.reset();
    copies_.clear();
    failed_ = false;
}

bool PictureCopies::takeNews()
{
    if (!making_)
        return false;
    if (!making_->finished())
        return true; // a level more to draw from
    failed_ = making_->failed();
    copies_ = making_->takeCopies();
    making_.reset();
    return true;
}

std::size_t PictureCopies::byteSize() const
{
    if (!making_)
        return copies_.byteSize();
    std::size_t bytes = 0;
    making_->withCopies([&bytes](const ReducedCopies& made) { bytes = made.byteSize(); });
    return bytes;
}

bool PictureCopies::atHand(const Raster& raster, int level)
{
    if (making_)
        return false;
    if (failed_)
        return copies_.levelsMade() >= level;
    if (copies_.levelsMade() >= std::min(level, ReducedCopies::deepestLevel(raster)) ||
        raster.byteSize() <= kCopiesMadeInThePaint)
        return true;
    making_ = std::make_unique<BackgroundCopies>(raster, std::move(copies_), level, news_);
    copies_ = ReducedCopies();
    return false;
}

void PictureCopies::withMadeSoFar(const std::function<void(const ReducedCopies&)>& use) const
{
    if (making_)
        making_->withCopies(use);
    else
        use(copies_);
}

} // namespace zorvik
