// Large pictures load on threads of their own: the window answers meanwhile, shows only rows that
// are ready, and every command that needs the whole picture gets the whole picture.

#include "formats/jpeg/jpeg_editing.h"
#include "imaging/raster_turns.h"
#include "formats/bmp/bmp_reader.h"
#include "core/incoming_file.h"
#include "formats/jpeg/jpeg_decoder.h"
#include "formats/jpeg/jpeg_image.h"
#include "widgets/image_control.h"
#include "settings/settings_store.h"
#include "tests/common/picture_files.h"
#include "tests/common/test_jpeg.h"
#include "tests/ui/navigation_fixture.h"
#include "ui/dialogs/label_dialog.h"
#include "ui/main_window/run_lifecycle.h"
#include "formats/jpeg/jpeg_picture.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

namespace zorvik {
namespace {

constexpr int kStripWidth = 2000;
constexpr int kStripHeight = 20000;

// Colours that never match the window's plain background, different on every row.
testing::Rgb stripColour(int x, int y)
{
    return {static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 3),
            static_cast<std::uint8_t>(40 + (x + y) % 80)};
}

std::vector<std::uint8_t> fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool sameRaster(const Raster& a, const Raster& b)
{
    if (a.width() != b.width() || a.height() != b.height() || a.pixelFormat() != b.pixelFormat())
        return false;
    for (int y = 0; y < a.height(); ++y)
        if (std::memcmp(a.scanLine(y), b.scanLine(y), a.stride()) != 0)
            return false;
    return true;
}

class BackgroundLoadingTest : public testing::PaneFormTest {
protected:
    BackgroundLoadingTest()
    {
        form.attachDialogs(nullptr, &dialog);
        form.timer().stop(); // the tick's restore would load the files again while we wait
        form.resize(900, 700);
        form.show();
        QApplication::processEvents();
    }

    // One strip, written once per test run and copied, since encoding it takes a while.
    std::string strip(const std::string& name, bool progressive = false)
    {
        static const std::vector<std::uint8_t> baseline = testing::encodeJpeg(kStripWidth, kStripHeight, stripColour);
        static const std::vector<std::uint8_t> stepwise =
            testing::encodeJpeg(kStripWidth, kStripHeight, stripColour, {.progressive = true});
        const std::string path = directory.file(name);
        testing::writeBytes(path, progressive ? stepwise : baseline);
        return path;
    }

    ImageControl& image(int pane) { return *form.pane(pane).image(); }

    // The picture a pane holds, decoded, against the whole file decoded the ordinary way.
    void expectWholePicture(int pane, const std::string& path)
    {
        const JpegImage* held = jpegImageOf(image(pane).picture());
        ASSERT_NE(held, nullptr);
        EXPECT_FALSE(held->modified());
        JpegImage shown = *held; // a copy: it has the pane's raster already, or decodes its own
        ASSERT_TRUE(held->decoded()) << "pane " << pane;
        const std::vector<std::uint8_t> bytes = fileBytes(path);
        EXPECT_TRUE(sameRaster(shown.bitmap(), decodeJpeg(bytes.data(), bytes.size()))) << "pane " << pane;
    }

    void press(int key, quint32 scanCode)
    {
        for (QEvent::Type type : {QEvent::ShortcutOverride, QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, key, Qt::NoModifier, scanCode, 0, 0);
            QApplication::sendEvent(form.pane(1).panel(), &event);
        }
    }
    void mouse(int pane, QEvent::Type type, QPoint at)
    {
        ImageControl* target = &image(pane);
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
        QMouseEvent event(type, QPointF(at), target->mapToGlobal(QPointF(at)),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }

    LabelDialog dialog{prompts, &form};
};

TEST_F(BackgroundLoadingTest, RestoreOfThreeStripsLeavesTheWindowAnsweringAndShowsOnlyReadyRows)
{
    std::string paths[3];
    for (int pane = 1; pane <= 3; ++pane) {
        paths[pane - 1] = strip("strip" + std::to_string(pane) + ".jpg");
        writeIniValue(directory.file("zorvik.ini"), "FILE_" + std::to_string(pane), "FileName", paths[pane - 1]);
    }
    form.lifecycle().tick(); // the first tick restores the remembered files
    ASSERT_TRUE(image(3).isDecoding());
    EXPECT_EQ(image(3).cursor().shape(), Qt::BusyCursor);
    EXPECT_NE(form.pane(3).panel()->findChild<QProgressBar*>(), nullptr);

    // A key, a menu command and a drag, each handled at once while the strips load.
    const QPoint before = image(1).offset();
    press(Qt::Key_PageDown, testing::kCodePageDown);
    EXPECT_LT(image(1).offset().y(), before.y());
    form.run({ZORVIK_PANE_COMMAND(moveToEndVertically), 2}); // pane 2 to its end, where nothing has been decoded yet
    EXPECT_LT(image(2).offset().y(), -(kStripHeight - 1000));
    mouse(3, QEvent::MouseButtonPress, {10, 10});
    mouse(3, QEvent::MouseMove, {10, 2});
    mouse(3, QEvent::MouseButtonRelease, {10, 2});
    EXPECT_LT(image(3).offset().y(), 1);

    // Every row shown is either the picture's own or plain background: never anything else.
    const QImage shown = image(2).grab(image(2).visibleRegion().boundingRect()).toImage();
    const QRgb background = image(2).palette().color(QPalette::Window).rgb();
    ASSERT_TRUE(waitUntilLoaded());
    const int top = image(2).visibleRegion().boundingRect().top();
    JpegImage held = *jpegImageOf(image(2).picture());
    ASSERT_TRUE(held.decoded());
    const Raster& whole = held.bitmap();
    for (int y = 0; y < shown.height(); y += 7) {
        const PaletteEntry first = whole.pixelColor(0, top + y);
        const QRgb onScreen = shown.pixel(0, y);
        const bool isPicture = qRgb(first.red, first.green, first.blue) == onScreen;
        EXPECT_TRUE(isPicture || onScreen == background) << "row " << top + y;
    }

    for (int pane = 1; pane <= 3; ++pane) {
        EXPECT_EQ(image(pane).cursor().shape(), Qt::ArrowCursor);
        expectWholePicture(pane, paths[pane - 1]);
    }
    EXPECT_EQ(form.pane(1).panel()->findChild<QProgressBar*>(), nullptr);
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(BackgroundLoadingTest, OpeningAnotherFileOrClosingTheWindowStopsTheDecodingAtOnce)
{
    open(1, strip("first.jpg"));
    open(2, strip("second.jpg"));
    ASSERT_TRUE(image(1).isDecoding());
    const std::string small = directory.file("small.jpg");
    testing::writeTestJpeg(small, 64, 48);
    open(1, small);
    EXPECT_FALSE(image(1).isDecoding());
    ASSERT_TRUE(waitUntilLoaded());
    EXPECT_EQ(image(1).picture().width(), 64);
    EXPECT_EQ(image(1).size(), QSize(64, 48));

    open(3, strip("third.jpg"));
    ASSERT_TRUE(image(3).isDecoding());
    form.close();
    EXPECT_FALSE(image(3).isDecoding());
    EXPECT_TRUE(prompts.shown.empty()) << errors()[0];
}

// Memory the process holds right now (not its peak).
std::size_t residentBytes()
{
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    std::size_t resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// The strip's raster is 120 MB; once half of it is decoded, giving the pane another file must hand
// that memory back to the system there and then, not when some later paint runs.
TEST_F(BackgroundLoadingTest, AnAbandonedDecodeFreesItsMemoryAtOnce)
{
    const std::string path = strip("abandoned.jpg");
    const std::string small = directory.file("small.jpg");
    testing::writeTestJpeg(small, 64, 48);
    const std::size_t before = residentBytes();
    open(1, path);
    ASSERT_TRUE(image(1).isDecoding());
    QDeadlineTimer deadline(120000);
    while (image(1).isDecoding() && residentBytes() < before + 60 * 1024 * 1024 && !deadline.hasExpired())
        letTheWindowRun();
    ASSERT_GE(residentBytes(), before + 60 * 1024 * 1024) << "the decode never got half way";
    open(1, small);
    EXPECT_FALSE(image(1).isDecoding());
#ifndef __SANITIZE_ADDRESS__ // the address sanitizer holds freed memory back on purpose
    EXPECT_LT(residentBytes(), before + 30 * 1024 * 1024);
#endif
}

TEST_F(BackgroundLoadingTest, TurnLabelAndSaveAskedForWhileLoadingWorkOnTheWholePicture)
{
    const std::string turned = strip("turned.jpg");
    open(1, turned);
    ASSERT_TRUE(image(1).isDecoding());
    form.run({ZORVIK_PANE_COMMAND(turnBy90), 1});
    EXPECT_FALSE(image(1).isDecoding());
    ASSERT_EQ(image(1).picture().width(), kStripHeight);
    JpegImage expected;
    expected.loadFromFile(turned);
    ASSERT_TRUE(rotateJpegImage(270, &expected));
    JpegImage turnedHeld = *jpegImageOf(image(1).picture());
    EXPECT_TRUE(sameRaster(turnedHeld.bitmap(), expected.bitmap()));

    const std::string labelled = strip("labelled.jpg");
    open(2, labelled);
    ASSERT_TRUE(image(2).isDecoding());
    prompts.dialogScript = [](QDialog& shown) {
        shown.findChild<QLineEdit*>(QStringLiteral("Edit_Label"))->setText(QStringLiteral("A"));
        return true;
    };
    ASSERT_TRUE(form.stampTextLabel(&image(2), 20, 60));
    JpegImage stampedHeld = *jpegImageOf(image(2).picture());
    const Raster& stamped = stampedHeld.bitmap();
    const std::vector<std::uint8_t> bytes = fileBytes(labelled);
    const Raster original = decodeJpeg(bytes.data(), bytes.size());
    // Only the label's corner differs: the rest is the whole picture, bottom rows included.
    EXPECT_EQ(std::memcmp(stamped.scanLine(kStripHeight - 1), original.scanLine(kStripHeight - 1), original.stride()),
              0);
    EXPECT_NE(std::memcmp(stamped.scanLine(55), original.scanLine(55), original.stride()), 0);

    const std::string saved = strip("saved.jpg");
    open(3, saved);
    ASSERT_TRUE(image(3).isDecoding());
    const std::string copy = directory.file("copy.jpg");
    prompts.fileAnswers.push_back(QString::fromStdString(copy));
    runPaneCommand("сохранить", 3);
    EXPECT_EQ(fileBytes(copy), fileBytes(saved));
    ASSERT_TRUE(waitUntilLoaded());
    expectWholePicture(3, saved);
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(BackgroundLoadingTest, DamageFoundInTheBackgroundIsReportedOnceNamingTheFile)
{
    const std::vector<std::uint8_t> bytes = testing::jpegWithDamagedSecondScan(1000, 1000, stripColour);
    const std::string damaged = directory.file("damaged.jpg");
    testing::writeBytes(damaged, bytes);

    open(1, damaged);
    ASSERT_TRUE(image(1).isDecoding());
    ASSERT_TRUE(waitUntilLoaded());
    QApplication::processEvents();
    image(1).grab(); // later paints say nothing more
    QApplication::processEvents();
    ASSERT_EQ(errors().size(), 1u) << errors()[0] << "\n" << errors()[1];
    EXPECT_TRUE(errors()[0].starts_with("error: JPEG error #")) << errors()[0];
    EXPECT_TRUE(errors()[0].ends_with("\n" + damaged)) << errors()[0];
    EXPECT_TRUE(jpegImageOf(image(1).picture())->decodeFailed());
    EXPECT_EQ(image(1).size(), QSize(1000, 1000));
}

// A strip moved to its end at once: the rows in view come before the decoding from the top gets
// there, and they are the picture's own rows.
TEST_F(BackgroundLoadingTest, RowsInViewFarDownAreDecodedBeforeTheRowsAboveThem)
{
    // Going ahead pays only while the decoding from the top is less than a fifth of the way down.
    // A window kept waiting by a busy machine may tell the worker the rows in view later than
    // that; then they rightly come from the top. A fresh copy is opened until they come first.
    const QRgb background = image(1).palette().color(QPalette::Window).rgb();
    std::string path;
    QRect visible;
    QImage shown;
    bool rowsInViewCameFirst = false;
    for (int attempt = 1; attempt <= 3 && !rowsInViewCameFirst; ++attempt) {
        path = strip("far" + std::to_string(attempt) + ".jpg");
        open(1, path);
        ASSERT_TRUE(image(1).isDecoding());
        form.run({ZORVIK_PANE_COMMAND(moveToEndVertically), 1}); // pane 1 to its end
        visible = image(1).visibleRegion().boundingRect();
        ASSERT_GT(visible.top(), kStripHeight - 1000);
        const QRect lowestRow(visible.left(), visible.bottom(), visible.width(), 1);
        QDeadlineTimer deadline(120000); // only against a hang
        while (image(1).grab(lowestRow).toImage().pixel(0, 0) == background && !deadline.hasExpired())
            letTheWindowRun();
        const QProgressBar* bar = form.pane(1).panel()->findChild<QProgressBar*>();
        rowsInViewCameFirst = image(1).isDecoding() && bar && bar->value() < bar->maximum() / 2;
        shown = image(1).grab(visible).toImage();
        ASSERT_TRUE(waitUntilLoaded());
    }
    ASSERT_TRUE(rowsInViewCameFirst) << "the rows in view came no sooner than the decoding from the top";

    JpegImage held = *jpegImageOf(image(1).picture());
    const Raster& whole = held.bitmap();
    const auto pictureAt = [&](int y) {
        const PaletteEntry colour = whole.pixelColor(visible.left() + 3, visible.top() + y);
        return qRgb(colour.red, colour.green, colour.blue);
    };
    for (int y = shown.height() - 1; y >= 0; y -= 5)
        EXPECT_TRUE(shown.pixel(3, y) == pictureAt(y) || shown.pixel(3, y) == background)
            << "row " << visible.top() + y;
    EXPECT_EQ(shown.pixel(3, shown.height() - 1), pictureAt(shown.height() - 1));
    expectWholePicture(1, path);
}

// The file is read by the pane's worker; when it can no longer be read to its end, that is said
// once, naming the file, and the pane never shows or writes a picture of what did arrive.
TEST_F(BackgroundLoadingTest, FileThatCannotBeReadToItsEndIsReportedOnceAndNeverSaved)
{
    // The worker reads a step ahead of the decoding, so it may have read the whole file before the
    // file shrinks; then the picture is whole and nothing is said, which is right too. A fresh copy
    // is opened until the shrink comes first.
    std::string path;
    for (int attempt = 1; attempt <= 5 && errors().empty(); ++attempt) {
        path = strip("shrinking" + std::to_string(attempt) + ".jpg");
        ASSERT_GT(std::filesystem::file_size(path), IncomingFile::defaultReadStep);
        open(1, path);
        ASSERT_TRUE(image(1).isDecoding());
        std::filesystem::resize_file(path, IncomingFile::defaultReadStep / 2);
        ASSERT_TRUE(waitUntilLoaded());
        QApplication::processEvents();
        if (errors().empty()) {
            ASSERT_FALSE(jpegImageOf(image(1).picture())->decodeFailed()) << "a failure that was not said";
        }
    }
    image(1).grab(); // later paints say nothing more
    QApplication::processEvents();
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_EQ(errors()[0], "error: Stream read error\n" + path);
    EXPECT_TRUE(jpegImageOf(image(1).picture())->decodeFailed());
    EXPECT_EQ(form.pane(1).frame()->caption(), form.pane(1).captionWithFile());

    const std::string copy = directory.file("copy.jpg");
    prompts.fileAnswers.push_back(QString::fromStdString(copy));
    runPaneCommand("сохранить", 1);
    EXPECT_FALSE(std::filesystem::exists(copy));
    ASSERT_EQ(errors().size(), 2u);
    EXPECT_EQ(errors()[1], "error: Stream read error\n" + copy);
}

// A command that waits for its own pane's picture leaves the other panes drawing theirs.
TEST_F(BackgroundLoadingTest, OtherPanesKeepDrawingWhileACommandWaits)
{
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            paints += event->type() == QEvent::Paint;
            return false;
        }
    } counter;
    open(2, strip("drawing.jpg"));
    ASSERT_TRUE(image(2).isDecoding());
    // The picture waited for is opened last and is progressive, which takes several times as
    // long to decode: the command finds it far from whole however fast the machine.
    open(1, strip("waited.jpg", true));
    ASSERT_TRUE(image(1).isDecoding());
    image(2).installEventFilter(&counter);
    form.run({ZORVIK_PANE_COMMAND(turnBy90), 1}); // turns pane 1, once its picture is whole
    image(2).removeEventFilter(&counter);
    EXPECT_FALSE(image(1).isDecoding());
    EXPECT_GT(counter.paints, 0);
    ASSERT_TRUE(waitUntilLoaded());
    EXPECT_TRUE(prompts.shown.empty());
}

// A large BMP file opens at once with its size; its rows come from the pane's worker, and a turn
// asked for meanwhile turns the whole picture.
TEST_F(BackgroundLoadingTest, LargeBitmapLoadsInTheBackgroundAndATurnGetsItWhole)
{
    const std::string path = directory.file("strip.bmp");
    testing::writeTestBmp(path, 600, 3000);
    const Raster expected = readBmpFile(path);
    for (const bool turn : {false, true}) {
        open(1, path);
        ASSERT_TRUE(image(1).isDecoding());
        EXPECT_EQ(image(1).size(), QSize(600, 3000));
        if (turn)
            form.run({ZORVIK_PANE_COMMAND(turnBy90), 1});
        ASSERT_TRUE(waitUntilLoaded());
        const Raster* held = image(1).picture().raster();
        ASSERT_NE(held, nullptr);
        EXPECT_EQ(image(1).picture().pendingRows(), nullptr);
        if (turn)
            EXPECT_TRUE(sameRaster(*held, *rotatedCopy(270, expected)));
        else
            EXPECT_TRUE(sameRaster(*held, expected));
    }
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(BackgroundLoadingTest, ProgressiveStripEndsExactlyAsAFullDecode)
{
    const std::string path = strip("progressive.jpg", true);
    open(1, path);
    ASSERT_TRUE(image(1).isDecoding());
    ASSERT_TRUE(waitUntilLoaded());
    expectWholePicture(1, path);
}

} // namespace
} // namespace zorvik
