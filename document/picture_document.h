#pragma once
// A picture as the program holds it: the file it came from, the page shown, the picture itself,
// whether it changed since it was last opened or saved, how far its loading has come, the worker
// that brings in the rows of a large file, and the reduced copies drawn from while zoomed out.
// Views observe it and change it only through it.
//
// Threads: every call is made on the window's thread. The workers (rows, copies) touch nothing of
// the document; they only call the posting function, which hands their news to the window's
// thread, where the document takes it. Each worker guards what it shares with its own lock.

#include "document/document_observer.h"
#include "document/loading_state.h"
#include "document/picture.h"
#include "document/picture_copies.h"
#include "core/row_sink.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zorvik {

class BackgroundDecode;

class PictureDocument {
public:
    // Runs a task on the window's thread, later; callable from any thread.
    using Post = std::function<void(std::function<void()>)>;

    // Tasks handed to `post` refer to the document: the poster must drop those still waiting when
    // the document goes.
    explicit PictureDocument(Post post);
    // Stops the workers and waits for them; no observer is told.
    ~PictureDocument();
    PictureDocument(const PictureDocument&) = delete;
    PictureDocument& operator=(const PictureDocument&) = delete;

    void addObserver(DocumentObserver& observer);
    void removeObserver(DocumentObserver& observer);

    const std::string& fileName() const { return fileName_; }
    // Names the file without loading it.
    void setFileName(std::string fileName);
    const Picture& picture() const { return picture_; }
    // The page shown (from 0) and how many the file has.
    int page() const { return picture_.origin().page; }
    int pageCount() const { return picture_.origin().pageCount; }
    LoadingState state() const;
    bool changedSinceSaved() const { return changedSinceSaved_; }
    // The file the picture was last read from or written to stops before the picture's end (or
    // shows less than it holds), as far as is known: learnt when the picture comes in, when its
    // file has been read or decoded, and when it is saved.
    bool fileIncomplete() const { return fileIncomplete_; }

    // An edit of the whole picture: rows still to come are waited for first (see finishLoading),
    // rows that failed to come are thrown again. A change that ends without throwing marks a
    // picture that is not empty as changed since saved.
    void edit(const std::function<void(Picture&)>& change);
    // Puts another picture in place of this one (or clears it): any loading stops at once. The
    // result matches its file: nothing is changed since saved.
    void replace(const std::function<void(Picture&)>& change);
    // Writes the picture to `path` once all of its file's bytes are in; then it matches the file.
    void save(const std::string& path);

    // The loading of the rows on a worker, when worth a thread: a large file read in the
    // background, or a JPEG picture too large to decode while drawing.
    bool isLoading() const { return decode_ != nullptr; }
    double progress() const;
    void startLoadingIfWorthIt();
    // Waits up to `limit` for the loading to end and then keeps its outcome; true when there is
    // no loading left (none was running, or it has just ended).
    bool waitForLoading(std::chrono::milliseconds limit);
    // Starts the loading again if it was stopped and waits for it to end.
    void finishLoading();
    // Whether bytes of the file are still to be read (they are all needed for a save).
    bool bytesStillComing() const;
    // Stops the loading at once and frees its memory; the picture stays as it was, its rows still
    // to come, and the next startLoadingIfWorthIt starts again.
    void stopLoading();
    // The rows the view shows, to be loaded first where the source can.
    void wantRows(int first, int count);
    using RowSpan = RowSink::RowSpan;
    // While loading: hands the raster being filled and the ready stretches of rows [first, last)
    // to `draw`, with the worker kept from writing meanwhile.
    void withReadyRows(int first, int last,
                       const std::function<void(const Raster&, const std::vector<RowSpan>&)>& draw) const;
    // The whole picture to draw, decoded now if need be; nullptr when there is nothing to draw
    // (empty, rows missing, or failed: a failure is told to the observers once, later).
    const Raster* rasterToDraw();

    PictureCopies& copies() { return copies_; }
    const PictureCopies& copies() const { return copies_; }

private:
    void apply(const std::function<void(Picture&)>& change);
    void loadingNews(std::uint64_t generation);
    void keepLoadingOutcome();
    void endLoading(const std::exception_ptr& failure);
    void learnCompleteness();
    void copiesNews();
    void forgetCopies();
    void tellFailureLater(std::string message);
    void tell(const std::function<void(DocumentObserver&)>& news);

    Post post_;
    std::vector<DocumentObserver*> observers_;
    std::string fileName_;
    Picture picture_;
    bool changedSinceSaved_ = false;
    bool fileIncomplete_ = false;
    // Declared after the picture they read from, so that they stop before it goes.
    PictureCopies copies_;
    std::unique_ptr<BackgroundDecode> decode_;
    // Tells news of a loading stopped since from news of the one running.
    std::uint64_t generation_ = 0;
};

} // namespace zorvik
