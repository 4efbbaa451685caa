#include "document/picture_document.h"

#include "document/background_rows.h"
#include "loading/background_decode.h"
#include "core/incoming_file.h"

#include <algorithm>
#include <optional>

namespace zorvik {
namespace {

constexpr std::chrono::milliseconds kWaitSlice{40};

std::string messageOf(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return {};
    }
}

} // namespace

PictureDocument::PictureDocument(Post post)
    : post_(std::move(post)), copies_([this] { post_([this] { copiesNews(); }); })
{}

PictureDocument::~PictureDocument()
{
    decode_.reset();
    copies_.forget();
}

void PictureDocument::addObserver(DocumentObserver& observer)
{
    observers_.push_back(&observer);
}

void PictureDocument::removeObserver(DocumentObserver& observer)
{
    observers_.erase(std::remove(observers_.begin(), observers_.end(), &observer), observers_.end());
}

void PictureDocument::tell(const std::function<void(DocumentObserver&)>& news)
{
    // An observer may come or go while being told.
    const std::vector<DocumentObserver*> observers = observers_;
    for (DocumentObserver* observer : observers)
        if (std::find(observers_.begin(), observers_.end(), observer) != observers_.end())
            news(*observer);
}

void PictureDocument::setFileName(std::string fileName)
{
    if (fileName == fileName_)
        return;
    fileName_ = std::move(fileName);
    tell([](DocumentObserver& observer) { observer.fileNameChanged(); });
}

LoadingState PictureDocument::state() const
{
    if (picture_.empty())
        return LoadingState::Empty;
    if (decode_)
        return LoadingState::RowsArriving;
    const EncodedPicture* encoded = picture_.encoded();
    if (picture_.rowsFailure() || (encoded && encoded->decodeFailed()))
        return LoadingState::Failed;
    // Rows left for a worker that was stopped are still to come.
    if (rowsForTheBackground(picture_))
        return LoadingState::RowsArriving;
    return picture_.incomplete() ? LoadingState::Incomplete : LoadingState::Complete;
}

void PictureDocument::edit(const std::function<void(Picture&)>& change)
{
    finishLoading();
    // A change works on the whole picture: rows that could not be read leave nothing to change.
    if (const std::exception_ptr failure = picture_.rowsFailure())
        std::rethrow_exception(failure);
    apply(change);
    // An edit of nothing (an empty pane) leaves nothing to lose.
    if (!picture_.empty())
        changedSinceSaved_ = true;
}

void PictureDocument::replace(const std::function<void(Picture&)>& change)
{
    // The old picture's rows are of no use: its loading stops rather than being waited for.
    stopLoading();
    apply(change);
    changedSinceSaved_ = false;
    fileIncomplete_ = picture_.incomplete();
}

void PictureDocument::save(const std::string& path)
{
    // An unedited picture is written as the bytes it was read from: all of them.
    if (bytesStillComing())
        finishLoading();
    picture_.saveToFile(path);
    // Written as the bytes it was read from, an unedited picture is as incomplete as they are.
    fileIncomplete_ = picture_.incomplete();
    changedSinceSaved_ = false;
}

void PictureDocument::apply(const std::function<void(Picture&)>& change)
{
    // The worker making copies reads the picture: it stops before anything changes.
    forgetCopies();
    // What is shown never lags behind what is held, even after a change that failed halfway.
    auto changed = [this] {
        forgetCopies();
        startLoadingIfWorthIt();
        tell([](DocumentObserver& observer) { observer.pictureChanged(); });
    };
    try {
        change(picture_);
    } catch (...) {
        changed();
        throw;
    }
    changed();
}

double PictureDocument::progress() const
{
    return decode_ ? decode_->progress() : 0.0;
}

void PictureDocument::startLoadingIfWorthIt()
{
    if (decode_)
        return;
    std::optional<RowSource> rows = rowsForTheBackground(picture_);
    if (!rows)
        return;
    const std::uint64_t generation = ++generation_;
    // The worker only posts; the news is taken on the window's thread.
    decode_ = std::make_unique<BackgroundDecode>(
        std::move(*rows), [this, generation] { post_([this, generation] { loadingNews(generation); }); });
    // The rows coming in replace the raster that any copies were made from.
    forgetCopies();
    tell([](DocumentObserver& observer) { observer.loadingStarted(); });
}

bool PictureDocument::waitForLoading(std::chrono::milliseconds limit)
{
    if (!decode_)
        return true;
    if (!decode_->waitFor(limit))
        return false;
    keepLoadingOutcome();
    return true;
}

void PictureDocument::finishLoading()
{
    startLoadingIfWorthIt();
    while (!waitForLoading(kWaitSlice)) {
    }
}

bool PictureDocument::bytesStillComing() const
{
    const EncodedPicture* encoded = picture_.encoded();
    return (encoded && encoded->bytesPending()) || picture_.pendingRows();
}

void PictureDocument::stopLoading()
{
    if (!decode_)
        return;
    decode_.reset();
    ++generation_;
    tell([](DocumentObserver& observer) { observer.loadingEnded(); });
}

void PictureDocument::wantRows(int first, int count)
{
    if (decode_)
        decode_->want(first, count);
}

void PictureDocument::withReadyRows(int first, int last,
                                    const std::function<void(const Raster&, const std::vector<RowSpan>&)>& draw) const
{
    if (decode_)
        decode_->withReadyRows(first, last, draw);
}

void PictureDocument::loadingNews(std::uint64_t generation)
{
    if (!decode_ || generation != generation_)
        return;
    decode_->newsTaken();
    if (decode_->finished()) {
        keepLoadingOutcome();
        return;
    }
    const double fraction = decode_->progress();
    tell([fraction](DocumentObserver& observer) { observer.rowsArrived(fraction); });
}

void PictureDocument::keepLoadingOutcome()
{
    const std::exception_ptr failure = decode_->failure();
    if (picture_.pendingRows()) {
        if (failure)
            picture_.keepRowsFailure(failure);
        else
            picture_.keepRows(decode_->takeRaster(), decode_->leftIncomplete());
        endLoading(failure);
        if (picture_.incomplete())
            learnCompleteness();
        return;
    }
    EncodedPicture* encoded = picture_.encoded();
    const bool fileRead = decode_->fileRead();
    if (fileRead)
        encoded->keepBytes(encoded->incomingFile()->takeBytes(), decode_->fileIncomplete());
    if (failure)
        encoded->keepDecodeFailure(failure);
    else
        encoded->keepDecoded(decode_->takeRaster(), decode_->leftIncomplete());
    endLoading(failure);
    if (fileRead || encoded->incomplete())
        learnCompleteness();
}

void PictureDocument::endLoading(const std::exception_ptr& failure)
{
    stopLoading();
    // Told as a failed drawing is: once, later, with the reader's own message.
    if (failure)
        tellFailureLater(messageOf(failure));
}

void PictureDocument::learnCompleteness()
{
    fileIncomplete_ = picture_.incomplete();
    tell([](DocumentObserver& observer) { observer.completenessKnown(); });
}

const Raster* PictureDocument::rasterToDraw()
{
    // Rows that never arrived show plain background; those on their way are the worker's.
    if (decode_ || bytesStillComing())
        return nullptr;
    if (const Raster* raster = picture_.raster())
        return raster->empty() ? nullptr : raster;
    EncodedPicture* encoded = picture_.encoded();
    if (!encoded || encoded->empty())
        return nullptr;
    try {
        const bool knownIncomplete = encoded->incomplete();
        const Raster* raster = encoded->decodedRaster();
        // Learnt while drawing: told after the drawing.
        if (!knownIncomplete && encoded->incomplete())
            post_([this] { learnCompleteness(); });
        return raster;
    } catch (const std::exception& failure) {
        // Later drawings find the picture marked as failed and draw nothing.
        tellFailureLater(failure.what());
        return nullptr;
    }
}

void PictureDocument::tellFailureLater(std::string message)
{
    post_([this, message = std::move(message)] {
        tell([&message](DocumentObserver& observer) { observer.pictureFailed(message); });
    });
}

void PictureDocument::copiesNews()
{
    if (copies_.takeNews())
        tell([](DocumentObserver& observer) { observer.copiesArrived(); });
}

void PictureDocument::forgetCopies()
{
    copies_.forget();
}

} // namespace zorvik
