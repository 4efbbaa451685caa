#pragma once
// One of the three picture slots of the main window, numbered 1 to 3: its frame, clipping
// panel and image control, the file it shows, its caption and the marks of its following in
// step. Its parts do the pane's jobs: its file commands (pane_files.h), where its picture stands
// (pane_scroll.h), its zoom (pane_zoom.h) and its depth scale (pane_depth.h).

#include "widgets/bevel_panel.h"
#include "widgets/group_frame.h"
#include "widgets/image_control.h"
#include "widgets/pane_gauge.h"
#include "widgets/pane_overlays.h"
#include "ui/main_window/pane_depth.h"
#include "ui/main_window/pane_files.h"
#include "ui/main_window/pane_scroll.h"
#include "ui/main_window/pane_zoom.h"

#include <QPoint>
#include <QString>
#include <functional>
#include <memory>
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
    // Load and clear, unlike edits, leave a picture that matches its file.
    void replacePicture(const std::function<void(Picture&)>& change);

    // The file commands: open, close, save, pages, and the restore of the remembered file.
    PaneFiles& files() { return *files_; }
    // The page the pane shows (from 0) and how many the file has.
    int page() const;
    int pageCount() const;

    // The caption's text without the marks for an incomplete file and unsaved changes; the
    // marks, the zoom and the page shown after it.
    void showCaption(const QString& text);
    void showMarks();

    // The offset is the image control's position inside the panel. Moves and their bounds are
    // the pane's scroll; zooming about a point and fitting are its zoom.
    QPoint offset() const;
    void setOffset(QPoint offset);
    PaneScroll& scroll() { return *scroll_; }
    const PaneScroll& scroll() const { return *scroll_; }
    PaneZoom& zoom() { return *zoom_; }
    const PaneZoom& zoom() const { return *zoom_; }

    // The view is the part of the panel where the picture shows: inside the bevel, and right of
    // the margin kept for the depth ruler while there is one (its width; 0 without). A change of
    // the margin moves the picture with the view's left edge, so that what was in view stays.
    QRect view() const;
    void keepDepthRulerMargin(int width);

    // The picture's depth scale and the rows picked for it (depth_commands.cpp).
    PaneDepth& depth() { return depth_; }
    const PaneDepth& depth() const { return depth_; }

private:
    // Whether a large file stops short is known once the background has read all of it, and
    // whether scans were left unread, or rows never came, once the picture is decoded.
    void completenessKnown() override;
    // The pane's share of the memory for pictures follows what its picture takes.
    void holdMemoryOfPicture();

    const int number_;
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
    std::unique_ptr<PaneScroll> scroll_;
    std::unique_ptr<PaneZoom> zoom_;
    std::unique_ptr<PaneFiles> files_;
};

} // namespace zorvik
