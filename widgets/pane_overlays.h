#pragma once
// The overlays of one pane, and the one place that watches the pane's picture and panel for them:
// a move, a zoom or a stretch of the picture, a new size of the panel or of its view. Each is
// told in the order it was added.

#include "widgets/overlay.h"
#include "widgets/picture_mapping.h"

#include <QObject>
#include <vector>

namespace zorvik {

class BevelPanel;
class ImageControl;

class PaneOverlays : public QObject {
public:
    PaneOverlays(BevelPanel* panel, ImageControl* image);

    // How the picture is drawn in the panel now.
    PictureMapping mapping() const;
    // The part of the panel where the picture shows.
    QRect view() const;

    // Not owned; an overlay is removed before it is destroyed, unless the pane goes first.
    void add(Overlay* overlay);
    void remove(Overlay* overlay);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void tell(Overlay::Change change);

    BevelPanel* panel_;
    ImageControl* image_;
    std::vector<Overlay*> overlays_;
};

} // namespace zorvik
