#pragma once
// One of the three picture slots of the main window, numbered 1 to 3: its frame, clipping
// panel and image control, the file it shows, the marks of its following in step, and the commands
// that act on the pane alone (open, close, save, restore, move).

#include "widgets/bevel_panel.h"
#include "widgets/group_frame.h"
#include "widgets/image_control.h"
#include "widgets/pane_gauge.h"
#include "widgets/pane_overlays.h"
#include "ui/main_window/pane_depth.h"

#include <QPoint>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QAction;
class QMenu;
class QWidget;

namespace zorvik {

class DepthRuler;
class PicturesMemory;
class Prompts;
class SettingsFile;

class Pane : private DocumentObserver {
public:
    // `window` is the parent of the pane's dialogs and messages; `memory` is shared by all panes,
    // each holding the share its picture takes.
    Pane(int number, QWidget* window, Prompts& prompts, const SettingsFile& settings, PicturesMemory& memory);
    ~Pane() override;
    Pane(const Pane&) = delete;
    Pane& operator=(const Pane&) = delete;

    int number() const { return number_; }
    GroupFrame* frame() const { return frame_; }            // GroupBox_Fn
    BevelPanel* panel() const { return panel_; }            // Panel_Fn, clips the picture
    ImageControl* image() const { return image_; }          // Image_n, its position in the panel is the offset
    QMenu* popup() const { return popup_; }                 // PopupMenun
    PaneGauge* gauge() const { return gauge_; }             // where the view stands in the picture
    DepthRuler& depthRuler() const { return *depthRuler_; } // depths in a margin left of the view
    // What the pane draws over and beside its picture (the gauge, the depth ruler, and the lines
    // that cross all panes), and the mapping they draw through.
    PaneOverlays& overlays() const { return *overlays_; }
    // The menu items that show whether the pane follows a Ctrl-move in step: "Синхронное
    // перемещение" in the main menu and "Синхронность" in the pop-up menu. They show it; the
    // pane sync (pane_sync.h) keeps it.
    QAction* followItem() const { return followItem_; }
    QAction* followPopupItem() const { return followPopupItem_; }
    void attachMenus(QMenu* popup, QAction* followItem, QAction* followPopupItem);

    // The picture the pane shows, with its file, loading and changes.
    PictureDocument& document() const { return image_->document(); }
    const std::string& fileName() const { return document().fileName(); } // FileNamen
    // Names the pane's file without loading it or remembering it.
    void setFileName(std::string fileName);
    std::string settingsSection() const { return "FILE_" + std::to_string(number_); }
    QString captionWithFile() const;
    QString captionWithoutFile() const;

    // Every change of the picture goes through the image control's one door. An edit made here
    // (a turn, a mirror, a label) marks the picture as changed since it was last opened or saved.
    void changePicture(const std::function<void(Picture&)>& change);
    bool changedSinceSaved() const { return document().changedSinceSaved(); }
    // The file the picture was last read from or written to stops before its end.
    bool fileIncomplete() const { return document().fileIncomplete(); }
    // Before changes would be lost: asks whether to save them. True when the work may go on
    // (nothing to lose, saved, or the user lets them go); false when the user cancelled or the
    // save did not happen. A failing save throws.
    bool settleChanges();

    // The file commands. openFile is open with the file already chosen (a recent file, a drop,
    // the command line); every way of opening a file ends there or, at the restore, in loadFile.
    // A picture is refused when it would not fit in the memory for pictures that the other
    // panes leave, and a large one is asked about first; "Нет" leaves the pane as it was.
    void open();
    void openFile(const std::string& fileName);
    void close();
    void save();
    // The restore at start, in three rounds over the panes: each takes its remembered file name
    // and writes it back trimmed, each shows itself empty, then each loads its file.
    void takeRememberedFileName();
    void showEmpty();
    void loadFile();
    // The page the pane shows (from 0) and how many the file has.
    int page() const;
    int pageCount() const;
    // Shows page `page` of the same file, after asking about unsaved changes; a page that is not
    // there is left alone.
    void showPage(int page);

    // Movement: the offset is the image control's position inside the panel.
    QPoint offset() const;
    void setOffset(QPoint offset);
    void moveBy(int dx, int dy);
    void moveToStart(Qt::Orientation axis);
    void moveToEnd(Qt::Orientation axis);
    void moveToMiddle(Qt::Orientation axis);
    // The picture's top-left corner to the view's.
    void moveToTopLeft();

    // The view is the part of the panel where the picture shows: inside the bevel, and right of
    // the margin kept for the depth ruler while there is one (its width; 0 without). A change of
    // the margin moves the picture with the view's left edge, so that what was in view stays.
    QRect view() const;
    void keepDepthRulerMargin(int width);

    // Bounds for the wheel and the keys (pane_bounds.cpp): the picture's first row (column) may
    // come down to the view's top (left) and its last row up to the view's bottom (right), no
    // further.
    int visibleLength(Qt::Orientation axis) const;
    // `step` cut so that the picture goes no further beyond a bound than it already stands.
    QPoint boundedStep(QPoint step) const;
    // The step that puts the picture's first row at the pane's top, or its last at the bottom.
    int stepToFirstRowAtTop() const;
    int stepToLastRowAtBottom() const;
    // Along each axis where the picture is at least as long as the view, moves it the least
    // that leaves no empty panel beside it; a shorter picture stays where it stands. Every zoom
    // ends with it, so that zooming never leaves blank space beside a strip that does not fit.
    void fillViewWithLargerPicture();

    // The picture's depth scale and the rows picked for it (depth_commands.cpp).
    PaneDepth& depth() { return depth_; }
    const PaneDepth& depth() const { return depth_; }

    // Zoom (pane_zoom.cpp): screen pixels per picture pixel, 1 at natural size. setZoom takes
    // any factor, held within the limits of zoom_steps.h, and keeps the picture point under
    // `anchorInPanel` where it stands. An anchor beside the picture would zoom it out of sight:
    // along that axis the picture's nearest edge stays instead, or its left (top) edge when the
    // picture is narrower (shorter) than the view and that edge lies in it.
    // A picture then larger than the view is moved to fill it (fillViewWithLargerPicture).
    double zoom() const;
    void setZoom(double zoom, QPoint anchorInPanel);
    // `steps` steps in (out when negative) about the anchor, at once, so that the anchor's
    // rounding to whole pixels happens once; natural size about the anchor.
    void zoomBySteps(int steps, QPoint anchorInPanel);
    void zoomToNaturalSize(QPoint anchorInPanel);
    // The picture's width fills the view, the row in the middle of the view staying there;
    // or the whole picture fits the view, from its top-left corner. Natural size and the fits
    // draw a strip stretched to its depth scale evenly again.
    void fitWidth();
    void fitWhole();
    // The middle of the view, in the panel's coordinates.
    QPoint viewCentre() const;
    // Draws every row at the zoom again, after align by depth stretched them, the picture point
    // under the anchor staying put.
    void drawRowsEvenly(QPoint anchorInPanel);

private:
    // Whether a large file stops short is known once the background has read all of it, and
    // whether scans were left unread, or rows never came, once the picture is decoded.
    void completenessKnown() override;
    void rememberFileName() const;
    // Page `page` of the file, read as far as its header (see picture_admission.h); nothing when
    // the user declined it. Throws, naming the file, when it cannot be read or cannot fit.
    std::optional<Picture> readPicture(const std::string& fileName, int page);
    // Puts a picture of the pane's file in place, with its depth scale and caption.
    void showLoadedPicture(Picture picture);
    // The pane's share of the memory for pictures follows what its picture takes.
    void holdMemoryOfPicture();
    // The caption's text without the marks for an incomplete file and unsaved changes.
    void showCaption(const QString& text);
    void showMarks();
    // The zoom as the caption shows it; nothing at natural size.
    QString zoomMark() const;
    // Load and clear, unlike edits, leave a picture that matches its file.
    void replacePicture(const std::function<void(Picture&)>& change);
    void setOffsetAlong(Qt::Orientation axis, int value);

    const int number_;
    QWidget* const window_;
    Prompts& prompts_;
    const SettingsFile& settings_;
    PicturesMemory& memory_;
    GroupFrame* frame_ = nullptr;
    BevelPanel* panel_ = nullptr;
    ImageControl* image_ = nullptr;
    std::unique_ptr<PaneOverlays> overlays_;
    PaneGauge* gauge_ = nullptr;
    DepthRuler* depthRuler_ = nullptr;
    QMenu* popup_ = nullptr;
    QAction* followItem_ = nullptr;
    QAction* followPopupItem_ = nullptr;
    QString captionText_;
    PaneDepth depth_;
};

} // namespace zorvik
