// Every pixel format the program reads, through every way a file reaches a pane, shows on the
// control the pixels a decode apart from the window gives: at natural size, zoomed in and zoomed
// out (there halved twice as documented, each 2x2 block a blend of its mean and its darkest value). A pane that shows a whole picture in
// one wrong colour, or its rows far down wrong, fails here with the file, the path and the first
// pixel that differs.

#include "core/incoming_file.h"
#include "formats/read_at_once.h"
#include "tests/common/case_names.h"
#include "tests/common/reference_decode.h"
#include "tests/common/test_tiff.h"
#include "tests/common/sample_pictures.h"
#include "tests/common/scripted_prompts.h"
#include "tests/common/temp_dir.h"
#include "ui/main_window/command.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/run_lifecycle.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <optional>
#include <sstream>
#include <thread>

namespace zorvik {
namespace {

using testing::ReferencePixels;
using testing::SamplePicture;

enum class LoadingPath {
    SmallFile,           // read whole when opened, drawn straight away
    SmallFileManyPixels, // read whole when opened, a JPEG decoded in the background from memory
    LargeFile,           // opened with its header, the rest read and decoded in the background
    RestoredAtStart,     // the pane's remembered file, opened by the first tick
};

const char* nameOf(LoadingPath path)
{
    switch (path) {
        case LoadingPath::SmallFile:
            return "small_file";
        case LoadingPath::SmallFileManyPixels:
            return "small_file_many_pixels";
        case LoadingPath::LargeFile:
            return "large_file";
        case LoadingPath::RestoredAtStart:
            return "restored_at_start";
    }
    return "?";
}

struct ConformanceCase {
    SamplePicture picture;
    LoadingPath path;
};

void PrintTo(const ConformanceCase& c, std::ostream* out)
{
    *out << c.picture.name << ", " << nameOf(c.path);
}

// The file's bytes for the path: a large file takes more than the size read at once, however
// well its format packs.
std::vector<std::uint8_t> fileFor(const SamplePicture& picture, LoadingPath path)
{
    switch (path) {
        case LoadingPath::SmallFile:
        case LoadingPath::RestoredAtStart:
            return picture.make(96, 64);
        case LoadingPath::SmallFileManyPixels:
            return picture.make(640, 480);
        case LoadingPath::LargeFile:
            break;
    }
    for (int height = 256;; height *= 2) {
        std::vector<std::uint8_t> bytes = picture.make(1024, height);
        if (!ReadAtOnce::fileIsSmall(bytes.size()))
            return bytes;
    }
}

// A part of the picture, in picture pixels.
struct Area {
    int left, top, width, height;
};

// Corners and middle, wherever background loading might leave rows out.
std::vector<Area> areasToCompare(int width, int height, double zoom)
{
    if (zoom < 1)
        return {{0, 0, width, height}};
    const int side = std::min({width, height, 160});
    return {{0, 0, side, side},
            {(width - side) / 2, (height - side) / 2, side, side},
            {width - side, height - side, side, side}};
}

// Channel `c` of pixel (x, y) of the picture halved `times` times the documented way: each
// halving makes a 2x2 block 3/8 of its mean plus 5/8 of its darkest value, channel by channel,
// rounded to the nearest, an odd last column or row standing in for the one missing.
int halvedChannelAt(const ReferencePixels& reference, int x, int y, int c, int times)
{
    if (times == 0)
        return reference.at(x, y)[c];
    // The size of the picture halved one time fewer.
    const int width = (reference.width + (1 << (times - 1)) - 1) >> (times - 1);
    const int height = (reference.height + (1 << (times - 1)) - 1) >> (times - 1);
    double sum = 0;
    int darkest = 255;
    for (const int sy : {2 * y, std::min(2 * y + 1, height - 1)})
        for (const int sx : {2 * x, std::min(2 * x + 1, width - 1)}) {
            const int value = halvedChannelAt(reference, sx, sy, c, times - 1);
            sum += value;
            darkest = std::min(darkest, value);
        }
    return static_cast<int>(std::lround(0.375 * (sum / 4) + 0.625 * darkest));
}

// The colour the control should show at screen pixel (sx, sy).
std::array<int, 3> expectedAt(const ReferencePixels& reference, int sx, int sy, double zoom)
{
    if (zoom >= 1) {
        const int scale = static_cast<int>(zoom);
        const std::uint8_t* pixel = reference.at(sx / scale, sy / scale);
        return {pixel[0], pixel[1], pixel[2]};
    }
    const int halvings = static_cast<int>(std::lround(std::log2(1 / zoom)));
    return {halvedChannelAt(reference, sx, sy, 0, halvings), halvedChannelAt(reference, sx, sy, 1, halvings),
            halvedChannelAt(reference, sx, sy, 2, halvings)};
}

// The first screen pixel of `area` that differs from the reference, described; none when all agree.
std::optional<std::string> firstDifference(ImageControl& control, const ReferencePixels& reference, const Area& area,
                                           double zoom)
{
    const QRect screen(static_cast<int>(area.left * zoom), static_cast<int>(area.top * zoom),
                       static_cast<int>(area.width * zoom), static_cast<int>(area.height * zoom));
    const QImage shown = control.grab(screen).toImage().convertToFormat(QImage::Format_RGB32);
    if (shown.size() != screen.size())
        return "the control shows " + std::to_string(shown.width()) + " x " + std::to_string(shown.height()) +
               " pixels where the picture needs " + std::to_string(screen.width()) + " x " +
               std::to_string(screen.height());
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x) {
            const QRgb seen = shown.pixel(x, y);
            const std::array<int, 3> wanted = expectedAt(reference, screen.left() + x, screen.top() + y, zoom);
            const std::array<int, 3> got{qRed(seen), qGreen(seen), qBlue(seen)};
            if (got == wanted)
                continue;
            std::ostringstream text;
            text << "screen pixel (" << screen.left() + x << ", " << screen.top() + y << ") shows rgb(" << got[0]
                 << ", " << got[1] << ", " << got[2] << "), the reference rgb(" << wanted[0] << ", " << wanted[1]
                 << ", " << wanted[2] << ")";
            return text.str();
        }
    return std::nullopt;
}

class PixelConformanceTest : public ::testing::TestWithParam<ConformanceCase> {
protected:
    // A window that has the file in pane 1, by the case's path, with all of it loaded.
    std::unique_ptr<MainWindow> windowShowing(const std::string& path, LoadingPath loading)
    {
        if (loading == LoadingPath::RestoredAtStart)
            testing::writeFile(directory.file("zorvik.ini"), "[FILE_1]\nFileName=" + path + "\n");
        auto form = std::make_unique<MainWindow>(prompts, directory.withSlash());
        form->show();
        form->lifecycle().tick();
        if (loading != LoadingPath::RestoredAtStart) {
            prompts.fileAnswers.push_back(QString::fromStdString(path));
            form->run({ZORVIK_PANE_COMMAND(openFile), 1});
        }
        QDeadlineTimer deadline(120000); // only guards against a hang on a busy machine
        while (form->pane(1).image()->isDecoding() && !deadline.hasExpired()) {
            QApplication::processEvents(QEventLoop::AllEvents, 20);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        QApplication::processEvents();
        return form;
    }

    testing::TempDir directory;
    testing::ScriptedPrompts prompts;
};

TEST_P(PixelConformanceTest, ControlShowsTheReferencePixelsAtEveryZoom)
{
    const auto& [picture, loading] = GetParam();
    const std::vector<std::uint8_t> bytes = fileFor(picture, loading);
    const std::string path = directory.write(std::string("picture.") + picture.extension, bytes);
    const ReferencePixels reference = testing::referenceDecode(bytes, picture.extension);

    const std::unique_ptr<MainWindow> form = windowShowing(path, loading);
    ASSERT_TRUE(prompts.shown.empty()) << prompts.shown.front().text;
    ImageControl& control = *form->pane(1).image();
    ASSERT_FALSE(control.isDecoding());
    ASSERT_EQ(control.picture().width(), reference.width);
    ASSERT_EQ(control.picture().height(), reference.height);

    for (const double zoom : {1.0, 2.0, 0.25}) {
        control.setZoom(zoom);
        for (const Area& area : areasToCompare(reference.width, reference.height, zoom))
            if (const auto difference = firstDifference(control, reference, area, zoom)) {
                ADD_FAILURE() << picture.name << " " << reference.width << " x " << reference.height << ", "
                              << nameOf(loading) << ", zoom " << zoom << ": " << *difference;
                break;
            }
    }
}

// A bilevel strip taller than any JPEG can be, as archives keep well logs: shown exactly at its
// start, middle and end, zoomed in, and whole at 1/4, with every offset and size in range.
using TallStripTest = PixelConformanceTest;

TEST_F(TallStripTest, ABilevelStripOf300000RowsIsShownExactlyEverywhere)
{
    testing::TiffPageFields fields;
    fields.width = 40;
    fields.height = 300000;
    fields.bits = 1;
    fields.photometric = PHOTOMETRIC_MINISWHITE;
    fields.compression = COMPRESSION_CCITTFAX4;
    fields.rowsPerStrip = 188;
    fields.sample = [](int x, int y, int) { return static_cast<std::uint32_t>(x == (y / 7) % 40 || y % 1000 == 0); };
    const std::vector<std::uint8_t> bytes = testing::makeTiff(fields);
    const std::string path = directory.write("strip.tif", bytes);
    const ReferencePixels reference = testing::referenceDecode(bytes, "tif");

    const std::unique_ptr<MainWindow> form = windowShowing(path, LoadingPath::SmallFile);
    ASSERT_TRUE(prompts.shown.empty()) << prompts.shown.front().text;
    ImageControl& control = *form->pane(1).image();
    ASSERT_EQ(control.picture().height(), 300000);
    for (const double zoom : {1.0, 2.0, 0.25}) {
        control.setZoom(zoom);
        EXPECT_EQ(control.height(), static_cast<int>(300000 * zoom));
        for (const Area& area : areasToCompare(reference.width, reference.height, zoom))
            if (const auto difference = firstDifference(control, reference, area, zoom)) {
                ADD_FAILURE() << "zoom " << zoom << ": " << *difference;
                break;
            }
    }
    control.setZoom(1.0);
    form->pane(1).scroll().moveToEnd(Qt::Vertical);
    // The last row stands in view: no offset wrapped or was cut short.
    const int lastRowOnPanel = form->pane(1).offset().y() + 300000 - 1;
    EXPECT_GE(lastRowOnPanel, 0);
    EXPECT_LT(lastRowOnPanel, form->pane(1).panel()->height());
}

std::vector<ConformanceCase> allCases()
{
    std::vector<ConformanceCase> cases;
    for (const SamplePicture& picture : testing::samplePictures())
        for (const LoadingPath path : {LoadingPath::SmallFile, LoadingPath::SmallFileManyPixels, LoadingPath::LargeFile,
                                       LoadingPath::RestoredAtStart})
            cases.push_back({picture, path});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(FormatsAndPaths, PixelConformanceTest, ::testing::ValuesIn(allCases()), [](const auto& info) {
    return testing::caseName(std::string(info.param.picture.name) + " " + nameOf(info.param.path));
});

} // namespace
} // namespace zorvik
