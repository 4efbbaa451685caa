/*
 * Keeps a depth scale matched to the picture as shown, while the settings hold it as the file's
 * rows lie on disk. The orientation, reset on load and save, records the turns and mirrors between
 * the two and decides whether a scale can be carried across. Loads, turns, mirrors and a newly set
 * scale end by calling onChange, after all state is in place.
 */
#include "ui/main_window/pane_depth.h"

#include "ui/main_window/depth_scales.h"

namespace zorvik {

void PaneDepth::pictureChanged()
{
    // Rows picked on the picture before the change point elsewhere now.
    waitingPick_.reset();
    pointedRow_.reset();
}

std::optional<DepthScale> PaneDepth::scaleOnDisk(int height) const
{
    if (!scale_ || !orientation_.rowsAreFileRows())
        return std::nullopt;
    // scale_ follows the shown rows, so a reversed picture needs it reversed back with the shown
    // picture's height.
    return orientation_.rowsReversed() ? scale_->withRowsReversed(height) : scale_;
}

std::optional<DepthScale> PaneDepth::fileScale(const std::string& fileName,
                                               std::optional<SideFileTrouble>* trouble) const
{
    if (fileName.empty())
        return std::nullopt;
    // A remembered scale wins, and the side file is then not even read.
    if (std::optional<DepthScale> remembered = DepthScales(settings_).scaleOf(fileName))
        return remembered;
    const std::string path = depthSideFilePath(fileName);
    const std::optional<DepthSideFileReading> reading = readDepthSideFile(path);
    if (!reading)
        return std::nullopt;
    // Trouble means the side file gave a reading without a scale. A missing side file is no
    // trouble, and callers passing null are not told.
    if (!reading->scale && trouble)
        *trouble = SideFileTrouble{path, *reading};
    return reading->scale;
}

std::optional<DepthScale> PaneDepth::fileScaleAsShown(const std::string& fileName, int height) const
{
    if (!orientation_.rowsAreFileRows())
        return std::nullopt;
    const std::optional<DepthScale> onDisk = fileScale(fileName, nullptr);
    if (onDisk && orientation_.rowsReversed())
        return onDisk->withRowsReversed(height);
    return onDisk;
}

std::optional<PaneDepth::SideFileTrouble> PaneDepth::fileLoaded(const std::string& fileName)
{
    pictureChanged();
    orientation_ = {};
    std::optional<SideFileTrouble> trouble;
    scale_ = fileScale(fileName, &trouble);
    told();
    return trouble;
}

void PaneDepth::saved(const std::string& fileName)
{
    // The shown rows are now the file's rows, so scale_ is stored as it stands, even when empty.
    // The scale itself is unchanged, so onChange is not called.
    orientation_ = {};
    DepthScales(settings_).remember(fileName, scale_);
}

void PaneDepth::turned(int clockwiseDegrees, const std::string& fileName, int height)
{
    pictureChanged();
    // Must come before fileScaleAsShown, which reads the orientation. Turning 90 degrees takes the
    // else branch and leaves no scale; another 90 makes the rows file rows again, reversed, and
    // the file's scale comes back reversed.
    orientation_.turn(clockwiseDegrees);
    if (clockwiseDegrees % 180 == 0) {
        if (scale_)
            scale_ = scale_->withRowsReversed(height);
    } else {
        // A quarter turn makes the columns rows; turned back to the file's rows, the picture
        // takes the file's scale again.
        scale_ = fileScaleAsShown(fileName, height);
    }
    told();
}

void PaneDepth::mirrored(bool rowsReversed, int height)
{
    pictureChanged();
    if (!rowsReversed) {
        orientation_.mirrorColumns();
    } else {
        orientation_.mirrorRows();
        if (scale_)
            scale_ = scale_->withRowsReversed(height);
    }
    told();
}

void PaneDepth::setScale(const std::optional<DepthScale>& scale, const std::string& fileName, int height)
{
    scale_ = scale;
    // The picture has not changed, so pointedRow_ stays valid; only the lone pick is dropped.
    waitingPick_.reset();
    if (orientation_.rowsAreFileRows())
        DepthScales(settings_).remember(fileName, scaleOnDisk(height));
    told();
}

void PaneDepth::told() const
{
    if (onChange)
        onChange();
}

} // namespace zorvik
