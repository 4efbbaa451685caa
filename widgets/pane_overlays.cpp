/*
 * Watches one pane's picture and panel as an event filter and sorts their geometry events into
 * kinds of change. Each kind is passed on to the registered overlays without any geometry. Current
 * values come from mapping() and view(), which read the widgets afresh at each call.
 */
#include "widgets/pane_overlays.h"

#include "widgets/bevel_panel.h"
#include "widgets/image_control.h"

#include <QEvent>
#include <algorithm>

namespace zorvik {

PaneOverlays::PaneOverlays(BevelPanel* panel, ImageControl* image) : panel_(panel), image_(image)
{
    panel->installEventFilter(this);
    image->installEventFilter(this);
}

PictureMapping PaneOverlays::mapping() const
{
    return PictureMapping::of(*image_);
}

QRect PaneOverlays::view() const
{
    return panel_->contentArea();
}

void PaneOverlays::add(Overlay* overlay)
{
    overlays_.push_back(overlay);
}

// Takes out each entry of this pointer; one that was never added changes nothing.
void PaneOverlays::remove(Overlay* overlay)
{
    overlays_.erase(std::remove(overlays_.begin(), overlays_.end(), overlay), overlays_.end());
}

void PaneOverlays::tell(Overlay::Change change)
{
    // By index: an overlay's answer may move the picture again, and the nested notice walks the
    // same list.
    for (std::size_t i = 0; i < overlays_.size(); ++i)
        overlays_[i]->mappingChanged(change);
}

bool PaneOverlays::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == image_) {
        if (type == QEvent::Move)
            tell(Overlay::Change::PictureMoved);
        else if (type == QEvent::Resize)
            tell(Overlay::Change::PictureResized);
    } else if (watched == panel_) {
        if (type == QEvent::Resize)
            tell(Overlay::Change::PaneResized);
        else if (type == QEvent::ContentsRectChange)
            tell(Overlay::Change::ViewEdgesMoved);
    }
    // False lets the event go on to the widget itself, whose own handler runs after the overlays
    // were told.
    return false;
}

} // namespace zorvik
