#pragma once
// A pane's depth scale as it goes with the picture shown. The settings file remembers the scale
// of each file as the file lies on disk; the pane's scale follows unsaved turns and mirrors of
// the picture (a vertical mirror or a half turn reverses it, a quarter turn takes it away, a
// horizontal mirror keeps it) and is remembered for the file when the picture is saved. A scale
// set on an edited picture is remembered for the file at once when the picture's rows are still
// the file's rows, and otherwise with the next save. A file the settings hold no scale for takes
// the one in its side file ("<file>.depth") when there is one.

#include "core/depth/depth_scale.h"
#include "core/depth/depth_side_file.h"
#include "core/picture_orientation.h"

#include <functional>
#include <optional>
#include <string>

namespace zorvik {

class SettingsFile;

class PaneDepth {
public:
    explicit PaneDepth(const SettingsFile& settings) : settings_(settings) {}

    const std::optional<DepthScale>& scale() const { return scale_; }
    // The scale with the rows as they lie in the file on disk; nothing without a scale, or while
    // the picture's rows are the file's columns.
    std::optional<DepthScale> scaleOnDisk(int height) const;

    // The picture of `fileName` was loaded, or the pane emptied (an empty name). A side file that
    // was there to read but could not be is told in the answer.
    struct SideFileTrouble {
        std::string path;
        DepthSideFileReading reading;
    };
    std::optional<SideFileTrouble> fileLoaded(const std::string& fileName);
    // The picture was saved as `fileName`: the file now lies as the picture does.
    void saved(const std::string& fileName);
    // Edits of the picture of `fileName`, whose height is taken after the edit.
    void turned(int clockwiseDegrees, const std::string& fileName, int height);
    void mirrored(bool rowsReversed, int height);

    // The user's scale for the picture shown (nothing takes it away).
    void setScale(const std::optional<DepthScale>& scale, const std::string& fileName, int height);

    // Told, at once, after the scale may have changed or the picture it goes with was loaded,
    // emptied, turned or mirrored: what is drawn beside the picture follows before anything else
    // reads the pane's place.
    std::function<void()> onChange;

    // A lone pick given without rows per metre, waiting for a second one to make a scale.
    const std::optional<DepthPick>& waitingPick() const { return waitingPick_; }
    void setWaitingPick(const std::optional<DepthPick>& pick) { waitingPick_ = pick; }

    // The picture row under the right click that opened the pane's pop-up menu; nothing when the
    // click was beside the picture.
    const std::optional<int>& pointedRow() const { return pointedRow_; }
    void setPointedRow(std::optional<int> row) { pointedRow_ = row; }

private:
    // The file's scale as it lies on disk: the remembered one, else its side file's.
    std::optional<DepthScale> fileScale(const std::string& fileName, std::optional<SideFileTrouble>* trouble) const;
    // The file's scale as it goes with the picture shown.
    std::optional<DepthScale> fileScaleAsShown(const std::string& fileName, int height) const;
    void pictureChanged();
    void told() const;

    const SettingsFile& settings_;
    std::optional<DepthScale> scale_;
    PictureOrientation orientation_;
    std::optional<DepthPick> waitingPick_;
    std::optional<int> pointedRow_;
};

} // namespace zorvik
