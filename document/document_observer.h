#pragma once
// What a view of a picture document is told, always on the window's thread: the worker's news
// reaches it through the posting function the document was given.

#include <string>

namespace zorvik {

class DocumentObserver {
public:
    virtual ~DocumentObserver() = default;

    // The picture was changed or replaced, also by a change that failed halfway.
    virtual void pictureChanged() {}
    virtual void fileNameChanged() {}
    // Rows began to come in on a worker; more are ready (`progress` from 0 to 1); no more are
    // coming: all are in, the work failed, or it was stopped.
    virtual void loadingStarted() {}
    virtual void rowsArrived(double /*progress*/) {}
    virtual void loadingEnded() {}
    // The picture cannot be drawn (a damaged file): told once, with the reader's message.
    virtual void pictureFailed(const std::string& /*message*/) {}
    // It became known whether the picture is whole (see PictureDocument::fileIncomplete).
    virtual void completenessKnown() {}
    // The worker has made reduced copies to draw from, or stopped making them.
    virtual void copiesArrived() {}
};

} // namespace zorvik
