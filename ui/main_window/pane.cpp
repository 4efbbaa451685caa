#include "ui/main_window/pane.h"

#include "document/picture_memory.h"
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

// What every pane shows until the first restore: a plain white 20 x 20 JPEG picture.
Picture placeholderPicture()
{
    Raster white(20, 20, PixelFormat::Bits24);
    for (int y = 0; y < white.height(); ++y)
        std::fill_n(white.scanLine(y), 3 * white.width(), std::uint8_t{255});
    JpegImage jpeg;
    jpeg.assign(white);
    Picture picture;
    picture.assign(std::move(jpeg));
    return picture;
}

} // namespace

Pane::Pane(int number, QWidget* window, Prompts& prompts, const SettingsFile& settings, PicturesMemory& memory)
    : number_(number), window_(window), prompts_(prompts), settings_(settings), memory_(memory), depth_(settings)
{
    captionText_ = uiText(kInitialCaptions[number - 1]);
    frame_ = new GroupFrame(captionText_);
    frame_->setObjectName(QStringLiteral("GroupBox_F%1").arg(number));
    panel_ = new BevelPanel(Bevel::None, Bevel::Lowered);
    panel_->setObjectName(QStringLiteral("Panel_F%1").arg(number));
    frame_->setContent(panel_);
    image_ = new ImageControl(panel_);
    image_->setObjectName(QStringLiteral("Image_%1").arg(number));
    image_->setPicture(placeholderPicture());
    image_->setOffset({1, 1});
    // Whether a large file stops short is known once the background has read all of it, and
    // whether scans were left unread, or rows never came, once the picture is decoded.
    image_->onCompletenessKnown = [this] {
        fileIncomplete_ = image_->picture().incomplete();
        showMarks();
    };
    gauge_ = new PaneGauge(panel_, image_);
    gauge_->setObjectName(QStringLiteral("Gauge_%1").arg(number));
    depthRuler_ = new DepthRuler(*this);
    depth_.onChange = [this] { depthRuler_->refresh(); };
}

Pane::~Pane()
{
    // It watches the panel and the picture and reads the pane: gone before either.
    depth_.onChange = nullptr;
    delete depthRuler_;
}

void Pane::attachMenus(QMenu* popup, QAction* followItem, QAction* followPopupItem)
{
    popup_ = popup;
    followItem_ = followItem;
    followPopupItem_ = followPopupItem;
}

void Pane::setFileName(std::string fileName)
{
    fileName_ = std::move(fileName);
    // The picture area reads out the file it shows.
    image_->setFileName(QString::fromStdString(fileName_));
}

QString Pane::captionWithFile() const
{
    return uiText("Файл-%1 : ").arg(number_) + QString::fromStdString(fileName_);
}

QString Pane::captionWithoutFile() const
{
    return uiText("Файл-%1").arg(number_);
}

void Pane::changePicture(const std::function<void(Picture&)>& change)
{
    image_->changePicture(change);
    holdMemoryOfPicture();
    // An edit of nothing (an empty pane) leaves nothing to lose.
    if (!changedSinceSaved_ && !image_->picture().empty()) {
        changedSinceSaved_ = true;
        showMarks();
    }
}

void Pane::replacePicture(const std::function<void(Picture&)>& change)
{
    image_->replacePicture(change);
    holdMemoryOfPicture();
    changedSinceSaved_ = false;
    fileIncomplete_ = image_->picture().incomplete();
}

void Pane::holdMemoryOfPicture()
{
    memory_.hold(number_, pictureBytesWithCopies(shapeOf(image_->picture())));
}

void Pane::showCaption(const QString& text)
{
    captionText_ = text;
    showMarks();
}

void Pane::showMarks()
{
    QString caption = captionText_ + zoomMark();
    if (pageCount() > 1)
        caption += uiText(" (стр. %1 из %2)").arg(page() + 1).arg(pageCount());
    if (fileIncomplete_)
        caption += uiText(" (файл неполный)");
    if (changedSinceSaved_)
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
    const int change = width - panel_->contentsMargins().left();
    if (change == 0)
        return;
    panel_->setContentsMargins(width, 0, 0, 0);
    moveBy(change, 0);
}

} // namespace zorvik
