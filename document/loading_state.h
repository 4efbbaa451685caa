#pragma once
// How far a document's picture has come in: what a view shows and which commands may act on it
// follow from this one state rather than from the format's own flags.

namespace zorvik {

enum class LoadingState {
    Empty,        // no picture
    RowsArriving, // rows still to be read or decoded, on a worker or waiting for one
    Complete,     // the whole picture is at hand
    Incomplete,   // the file stops before the picture's end, or shows less than it holds
    Failed,       // the rows could not be read or decoded, for good
};

} // namespace zorvik
