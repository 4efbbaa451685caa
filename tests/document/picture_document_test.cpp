// A picture document through real loads of real files: its loading state as a worker brings the
// rows in, what its views are told and on which thread, its one changed-since-saved flag through
// edits and saves, and files that end early or cannot be decoded.

#include "document/picture_document.h"

#include "formats/jpeg/jpeg_decoder.h"
#include "formats/read_at_once.h"
#include "formats/jpeg/jpeg_picture.h"

#include "tests/common/picture_files.h"
#include "tests/common/temp_dir.h"
#include "tests/common/test_jpeg.h"
#include "tests/common/test_tiff.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <deque>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace zorvik {
namespace {

using namespace std::chrono_literals;

// The window's thread as the view layer gives it to a document: tasks posted from any thread run
// here, in order, when the test takes them.
class PostedTasks {
public:
    PictureDocument::Post poster()
    {
        return [this](std::function<void()> task) {
            const std::lock_guard<std::mutex> guard(lock_);
            tasks_.push_back({std::move(task), std::this_thread::get_id()});
        };
    }
    // Runs posted tasks until `done` holds; false when it does not within a minute.
    bool runUntil(const std::function<bool()>& done)
    {
        const auto deadline = std::chrono::steady_clock::now() + 60s;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            if (!runOne())
                std::this_thread::sleep_for(2ms);
        }
        return true;
    }
    void runAll()
    {
        while (runOne()) {
        }
    }
    // Whether any task was posted from another thread than the test's own.
    bool postedFromAWorker() const { return postedFromAWorker_; }

private:
    bool runOne()
    {
        Task task;
        {
            const std::lock_guard<std::mutex> guard(lock_);
            if (tasks_.empty())
                return false;
            task = std::move(tasks_.front());
            tasks_.pop_front();
        }
        postedFromAWorker_ = postedFromAWorker_ || task.from != std::this_thread::get_id();
        task.run();
        return true;
    }

    struct Task {
        std::function<void()> run;
        std::thread::id from;
    };
    std::mutex lock_;
    std::deque<Task> tasks_;
    bool postedFromAWorker_ = false;
};

// A view of the document: what it was told, on which thread.
struct SeenNews : DocumentObserver {
    void pictureChanged() override { note("changed"); }
    void loadingStarted() override { note("started"); }
    void rowsArrived(double fraction) override
    {
        note("rows");
        progress.push_back(fraction);
    }
    void loadingEnded() override { note("ended"); }
    void pictureFailed(const std::string& message) override
    {
        note("failed");
        failures.push_back(message);
    }
    void completenessKnown() override { note("completeness"); }

    void note(const std::string& news)
    {
        told.push_back(news);
        toldOnAnotherThread = toldOnAnotherThread || std::this_thread::get_id() != windowThread;
    }
    int count(const std::string& news) const { return static_cast<int>(std::count(told.begin(), told.end(), news)); }

    std::thread::id windowThread = std::this_thread::get_id();
    std::vector<std::string> told;
    std::vector<double> progress;
    std::vector<std::string> failures;
    bool toldOnAnotherThread = false;
};

testing::Rgb noisyColour(int x, int y)
{
    // Detail everywhere, so that the compressed file is large.
    const unsigned h = static_cast<unsigned>(x) * 2654435761u ^ static_cast<unsigned>(y) * 40503u;
    return {static_cast<std::uint8_t>(h >> 8), static_cast<std::uint8_t>(x + y), static_cast<std::uint8_t>(h >> 20)};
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

std::vector<std::uint8_t> largeTiff()
{
    testing::TiffPageFields fields;
    fields.width = 1500;
    fields.height = 1200;
    fields.rowsPerStrip = 16;
    return testing::makeTiff(fields);
}

class PictureDocumentTest : public ::testing::Test {
protected:
    PictureDocumentTest() { document.addObserver(seen); }
    ~PictureDocumentTest() override { document.removeObserver(seen); }

    // Opens the file as a pane does: its header now, its rows on the worker.
    void open(const std::string& path)
    {
        Picture picture;
        picture.openFile(path);
        document.replace([&picture](Picture& held) { held = std::move(picture); });
    }
    bool loaded()
    {
        return tasks.runUntil([this] { return !document.isLoading(); });
    }
    // The picture as read whole, without a worker.
    static Raster readWhole(const std::string& path)
    {
        Picture picture;
        picture.loadFromFile(path);
        if (JpegImage* jpeg = jpegImageOf(picture))
            return jpeg->bitmap();
        return *picture.raster();
    }

    testing::TempDir directory;
    PostedTasks tasks; // outlives the document, whose workers post to it until they stop
    PictureDocument document{tasks.poster()};
    SeenNews seen;
};

struct LoadCase {
    std::string name;
    std::string file;
    std::function<std::vector<std::uint8_t>()> bytes;
};

TEST_F(PictureDocumentTest, ALargeFileComesInOnAWorkerThroughRowsArrivingToComplete)
{
    const std::vector<LoadCase> cases = {
        // Larger than is read on opening: the worker reads the file as it decodes.
        {"JPEG read as it decodes", "read.jpg", [] { return testing::encodeJpeg(1800, 1600, noisyColour); }},
        // Read on opening, too large to decode while drawing.
        {"JPEG decoded from memory", "memory.jpg",
         [] { return testing::encodeJpeg(1200, 1000, testing::colourGradient(1200, 1000)); }},
        {"TIFF read in bands", "bands.tif", largeTiff},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = directory.write(c.file, c.bytes());
        if (c.file == "read.jpg") {
            ASSERT_GT(std::filesystem::file_size(path), ReadAtOnce::fileBytes);
        }
        if (c.file == "memory.jpg") {
            ASSERT_LE(std::filesystem::file_size(path), ReadAtOnce::fileBytes);
        }
        seen.told.clear();
        seen.progress.clear();

        open(path);
        EXPECT_EQ(document.state(), LoadingState::RowsArriving);
        EXPECT_TRUE(document.isLoading());
        EXPECT_EQ(document.rasterToDraw(), nullptr) << "no whole picture while its rows arrive";
        ASSERT_TRUE(loaded());

        tasks.runAll();
        EXPECT_EQ(document.state(), LoadingState::Complete) << (seen.failures.empty() ? "" : seen.failures[0]);
        EXPECT_FALSE(document.fileIncomplete());
        EXPECT_FALSE(document.changedSinceSaved());
        EXPECT_FALSE(document.bytesStillComing());
        const Raster* shown = document.rasterToDraw();
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(sameRaster(*shown, readWhole(path))) << "the worker's rows are the file's own";
        EXPECT_EQ(seen.count("started"), 1);
        EXPECT_EQ(seen.count("ended"), 1);
        EXPECT_EQ(seen.count("failed"), 0);
        EXPECT_LT(std::find(seen.told.begin(), seen.told.end(), "started"),
                  std::find(seen.told.begin(), seen.told.end(), "ended"));
        EXPECT_TRUE(std::is_sorted(seen.progress.begin(), seen.progress.end()));
        for (double fraction : seen.progress)
            EXPECT_TRUE(fraction >= 0.0 && fraction <= 1.0) << fraction;
        tasks.runAll();
        EXPECT_EQ(seen.count("failed"), 0);
    }
    EXPECT_TRUE(tasks.postedFromAWorker()) << "the news came from the workers";
    EXPECT_FALSE(seen.toldOnAnotherThread) << "views are told on the window's thread only";
}

TEST_F(PictureDocumentTest, AFileCutShortEndsIncompleteAndSaysSo)
{
    const std::vector<LoadCase> cases = {
        {"JPEG read as it decodes", "cut.jpg",
         [] {
             std::vector<std::uint8_t> bytes = testing::encodeJpeg(1800, 1600, noisyColour);
             bytes.resize(bytes.size() * 3 / 5);
             return bytes;
         }},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = directory.write(c.file, c.bytes());
        seen.told.clear();
        open(path);
        ASSERT_TRUE(loaded());
        EXPECT_EQ(document.state(), LoadingState::Incomplete);
        EXPECT_TRUE(document.fileIncomplete());
        EXPECT_GE(seen.count("completeness"), 1);
        EXPECT_FALSE(document.changedSinceSaved());
        ASSERT_NE(document.rasterToDraw(), nullptr) << "the rows that arrived are shown";

        // Saved unedited, the picture is written as the bytes it was read from: still incomplete.
        const std::string copy = directory.file("copy-" + c.file);
        document.save(copy);
        EXPECT_EQ(testing::readBytes(copy), c.bytes());
        EXPECT_TRUE(document.fileIncomplete());
    }
}

TEST_F(PictureDocumentTest, DamageFoundOnTheWorkerFailsThePictureAndIsToldOnce)
{
    const std::string path = directory.write(
        "damaged.jpg", testing::jpegWithDamagedSecondScan(1000, 1000, testing::colourGradient(1000, 1000)));
    open(path);
    ASSERT_TRUE(document.isLoading());
    ASSERT_TRUE(loaded());
    tasks.runAll();
    EXPECT_EQ(document.state(), LoadingState::Failed);
    EXPECT_EQ(document.rasterToDraw(), nullptr);
    tasks.runAll();
    ASSERT_EQ(seen.failures.size(), 1u) << "told once, not on every drawing";
    EXPECT_TRUE(seen.failures[0].starts_with("JPEG error #")) << seen.failures[0];
    // A failed picture is not loaded again.
    document.startLoadingIfWorthIt();
    EXPECT_FALSE(document.isLoading());
}

TEST_F(PictureDocumentTest, EditsMarkTheDocumentChangedUntilItIsSavedOrReplaced)
{
    const std::string path = directory.file("small.bmp");
    testing::writeTestBmp(path, 40, 30);
    EXPECT_EQ(document.state(), LoadingState::Empty);

    // An edit of nothing leaves nothing to lose.
    document.edit([](Picture&) {});
    EXPECT_FALSE(document.changedSinceSaved());

    open(path);
    EXPECT_EQ(document.state(), LoadingState::Complete);
    EXPECT_FALSE(document.changedSinceSaved());

    seen.told.clear();
    document.edit([](Picture& picture) { picture.rasterToChange()->setPixelColor(3, 4, {1, 2, 3}); });
    EXPECT_TRUE(document.changedSinceSaved());
    EXPECT_EQ(seen.count("changed"), 1);

    // A change that fails halfway is still shown, and changes nothing of the flag's meaning.
    const std::string saved = directory.file("saved.bmp");
    document.save(saved);
    EXPECT_FALSE(document.changedSinceSaved());
    seen.told.clear();
    EXPECT_THROW(document.edit([](Picture&) { throw std::runtime_error("halfway"); }), std::runtime_error);
    EXPECT_FALSE(document.changedSinceSaved());
    EXPECT_EQ(seen.count("changed"), 1) << "views catch up with a change that threw";

    Picture reread;
    reread.loadFromFile(saved);
    ASSERT_NE(reread.raster(), nullptr);
    EXPECT_TRUE(sameRaster(*reread.raster(), *document.picture().raster())) << "the save wrote the edit";

    document.edit([](Picture& picture) { picture.rasterToChange()->setPixelColor(0, 0, {9, 9, 9}); });
    ASSERT_TRUE(document.changedSinceSaved());
    open(path);
    EXPECT_FALSE(document.changedSinceSaved()) << "a picture read anew matches its file";
    document.replace([](Picture& picture) { picture.clear(); });
    EXPECT_EQ(document.state(), LoadingState::Empty);
    EXPECT_FALSE(document.changedSinceSaved());
}

TEST_F(PictureDocumentTest, AnEditDuringTheLoadingWorksOnTheWholePicture)
{
    const std::string path = directory.write("strip.jpg", testing::encodeJpeg(1800, 1600, noisyColour));
    open(path);
    ASSERT_TRUE(document.isLoading());
    int heightSeen = 0;
    bool wholeSeen = false;
    document.edit([&](Picture& picture) {
        const JpegImage* jpeg = jpegImageOf(picture);
        wholeSeen = jpeg && jpeg->decoded() && !jpeg->bytesPending();
        heightSeen = picture.height();
    });
    EXPECT_TRUE(wholeSeen);
    EXPECT_EQ(heightSeen, 1600);
    EXPECT_FALSE(document.isLoading());
    EXPECT_EQ(document.state(), LoadingState::Complete);
    EXPECT_TRUE(document.changedSinceSaved());
}

TEST_F(PictureDocumentTest, ALoadingStoppedOrOvertakenTellsNothingStaleAndStartsAgain)
{
    const std::vector<std::uint8_t> bytes = testing::encodeJpeg(1200, 1000, testing::colourGradient(1200, 1000));
    const std::string first = directory.write("first.jpg", bytes);
    const std::string second = directory.write("second.tif", largeTiff());

    open(first);
    ASSERT_TRUE(document.isLoading());
    document.stopLoading();
    EXPECT_FALSE(document.isLoading());
    EXPECT_EQ(document.state(), LoadingState::RowsArriving) << "its rows are still to come";
    document.startLoadingIfWorthIt();
    ASSERT_TRUE(document.isLoading());

    // Another picture in place of one whose worker is busy with its bytes: the worker stops, its
    // news, still posted, is dropped, and the bytes it read stay its own until then.
    open(second);
    ASSERT_TRUE(loaded());
    tasks.runAll();
    EXPECT_EQ(document.state(), LoadingState::Complete);
    EXPECT_TRUE(sameRaster(*document.rasterToDraw(), readWhole(second)));
    EXPECT_TRUE(seen.failures.empty());
}

} // namespace
} // namespace zorvik
