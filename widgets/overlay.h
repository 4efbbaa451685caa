#pragma once
// Something a pane draws over or beside its picture's view, in screen space, from picture
// coordinates: the depth ruler in its margin, the gauge along the view's edge, the correlation
// line across all panes. Each may be a widget of its own, placed as it needs; what they share is
// how they learn where the picture is (the pane's PictureMapping, from PaneOverlays::mapping) and
// when to look again (mappingChanged).
//
// The next overlay (a tie line between strips, a curve traced over a track) keeps its ends or its
// points in picture coordinates, derives from Overlay, and is added to the PaneOverlays of each
// pane it draws over, by whoever owns it (the pane for its own overlays, the window for those
// that cross panes), and removed from them before it goes. On mappingChanged it asks the pane
// for the mapping, turns its points into the panel's coordinates through it and repaints; it
// never computes a picture position from the zoom or the offset itself, and paints none of the
// picture's pixels it does not mean to cover.

namespace zorvik {

class Overlay {
public:
    // What moved, so that an overlay does only the work each change calls for.
    enum class Change {
        PictureMoved,   // the offset: the picture moved within the panel
        PictureResized, // the zoom, the stretched rows or the picture itself: its drawn size
        PaneResized,    // the panel took another size
        ViewEdgesMoved, // a margin inside the panel (the depth ruler's) narrowed or widened the view
    };

    virtual ~Overlay() = default;

    // Told synchronously, as the change happens; may be told again, nested, by what it changes.
    virtual void mappingChanged(Change change) = 0;
};

} // namespace zorvik
