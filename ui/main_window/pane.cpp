/*
 * Builds one picture slot and ties its parts together: scroll, zoom, file commands and depth scale
 * all work on the same panel and image control. Picture changes pass through changePicture or
 * replacePicture, which also update the memory held under the pane's number. The caption is put
 * together anew in showMarks from a bare text and the present state, whoever asks for it: the
 * zoom, an edit or the document's notice.
 */
#include "ui/main_window/pane.h"

#include "document/picture_memory.h"
#include "document/placeholder_picture.h"
#include "widgets/bevel_panel.h"
#include "widgets/group_frame.h"
#include "widgets/image_control.h"
#include "widgets/ui_language.h"
#include "ui/main_window/depth_ruler.h"

#include <algorithm>

namespace zorvik {
namespace {

// Until the first restore the frames carry these captions, each written its own way.
const char* const kInitialCaptions[] = {"Файл1 : ", "Файл2:", "Файл3:"};

} // namespace

Pane::Pane(int number, QWidget* window, Prompts& prompts, const SettingsFile& settings, PicturesMemory& memory)
    : number_(number), memory_(memory), depth_(settings)
{
    // The number must be 1 to 3, as it indexes the three captions from 0.
    captionText_ = uiText(kInitialCaptions[number - 1]);
    frame_ = new GroupFrame(captionText_);
    frame_->setObjectName(QStringLiteral("GroupBox_F%1").arg(number));
    panel_ = new BevelPanel(Bevel::None, Bevel::Lowered);
    panel_->setObjectName(QStringLiteral("Panel_F%1").arg(number));
    frame_->setContent(panel_);
    image_ = new ImageControl(panel_);
    image_->setObjectName(QStringLiteral("Image_%1").arg(number));
    // What every pane shows until the first restore.
    image_->setPicture(whitePlaceholderPicture(20));
    image_->setOffset({1, 1});
    scroll_ = std::make_unique<PaneScroll>(*panel_, *image_);
    // Zoom works through the scroll, so the scroll has to exist first. Its callback redraws the
    // caption, which carries the zoom mark.
    zoom_ = std::make_unique<PaneZoom>(*panel_, *image_, *scroll_, [this] { showMarks(); });
    files_ = std::make_unique<PaneFiles>(*this, window, prompts, settings, memory);
    document().addObserver(*this);
    // The gauge is told first, the ruler after it: the ruler's margin may move the picture, and
    // the gauge follows that move in its turn.
    overlays_ = std::make_unique<PaneOverlays>(panel_, image_);
    gauge_ = new PaneGauge(panel_, *overlays_);
    gauge_->setObjectName(QStringLiteral("Gauge_%1").arg(number));
    overlays_->add(gauge_);
    depthRuler_ = new DepthRuler(*this);
    overlays_->add(depthRuler_);
    // Set only now, because the callback needs a finished ruler.
    depth_.onChange = [this] { depthRuler_->refresh(); };
}

Pane::~Pane()
{
    // The ruler reads the pane and the gauge the pane's overlays: both go before them, while
    // the panel and the picture they watch are still there.
    depth_.onChange = nullptr;
    overlays_.reset();
    delete depthRuler_;
    delete gauge_;
    // The document is reached through image_, so the image control must outlive this call.
    document().removeObserver(*this);
}

void Pane::attachMenus(QMenu* popup, QAction* followItem, QAction* followPopupItem)
{
    popup_ = popup;
    followItem_ = followItem;
    followPopupItem_ = followPopupItem;
}

void Pane::setFileName(std::string fileName)
{
    document().setFileName(std::move(fileName));
}

void Pane::completenessKnown()
{
    showMarks();
}

QString Pane::captionWithFile() const
{
    return uiText("Файл-%1 : ").arg(number_) + QString::fromStdString(fileName());
}

QString Pane::captionWithoutFile() const
{
    return uiText("Файл-%1").arg(number_);
}

void Pane::changePicture(const std::function<void(Picture&)>& change)
{
    // Read before the edit to notice a flip of the unsaved state. The first edit after a save adds
    // the star; a second one leaves the caption alone.
    const bool changedBefore = changedSinceSaved();
    image_->changePicture(change);
    holdMemoryOfPicture();
    if (changedSinceSaved() != changedBefore)
        showMarks();
}

// Updates the held memory but not the caption, which changes with showCaption, showMarks or the
// document's notice.
void Pane::replacePicture(const std::function<void(Picture&)>& change)
{
    image_->replacePicture(change);
    holdMemoryOfPicture();
}

void Pane::holdMemoryOfPicture()
{
    memory_.hold(number_, pictureBytesWithCopies(shapeOf(image_->picture())));
}

int Pane::page() const
{
    return document().page();
}

int Pane::pageCount() const
{
    return document().pageCount();
}

void Pane::showCaption(const QString& text)
{
    captionText_ = text;
    showMarks();
}

void Pane::showMarks()
{
    // Starts from the bare text each time, so marks never pile up. Page index 2 of 5 adds "(стр. 3
    // из 5)", and a file of one page adds no page mark.
    QString caption = captionText_ + zoom_->mark();
    if (pageCount() > 1)
        caption += uiText(" (стр. %1 из %2)").arg(page() + 1).arg(pageCount());
    if (fileIncomplete())
        caption += uiText(" (файл неполный)");
    if (changedSinceSaved())
        caption += QStringLiteral(" *");
    frame_->setCaption(caption);
}

QPoint Pane::offset() const
{
    return image_->offset();
}

void Pane::setOffset(QPoint offset)
{
    image_->setOffset(offset);
}

QRect Pane::view() const
{
    return panel_->contentArea();
}

void Pane::keepDepthRulerMargin(int width)
{
    // The left margin is itself the record of the present width. Going from 0 to 40 moves the
    // picture by 40, and going back to 0 moves it by -40.
    const int change = width - panel_->contentsMargins().left();
    if (change == 0)
        return;
    panel_->setContentsMargins(width, 0, 0, 0);
    scroll_->moveBy(change, 0);
}

} // namespace zorvik
