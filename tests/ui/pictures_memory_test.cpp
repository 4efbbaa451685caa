// The memory for pictures is one amount that the three panes share, reduced copies included. A
// picture that would not fit in what the other panes leave is refused, and one of 2 GB or more
// is asked about, both from the file's header alone, whichever way the file comes in.

#include "widgets/image_control.h"
#include "widgets/ui_language.h"
#include "settings/settings_location.h"
#include "tests/common/scripted_prompts.h"
#include "tests/common/temp_dir.h"
#include "tests/ui/file_drops.h"
#include "ui/main_window/command_table.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/picture_admission.h"
#include "ui/main_window/recent_files.h"
#include "ui/main_window/settings_file.h"
#include "ui/main_window/run_lifecycle.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <tiffio.h>
#include <zlib.h>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace zorvik {
namespace {

using testing::ScriptedPrompts;
using testing::TempDir;

void writeTags(TIFF* tiff, int width, int height, int bits, int photometric, int compression, int rowsPerStrip,
               int samples = 1)
{
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, bits);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, samples);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, photometric);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, compression);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, rowsPerStrip);
}

// A bilevel Group 4 page whose rows are all white: each row is one "vertical 0" code, a single
// bit, so 400000 rows take 50 KB however wide they are. `height` is a multiple of 8.
void writeWhiteGroup4(const std::string& path, int width, int height)
{
    TIFF* tiff = TIFFOpen(path.c_str(), "w");
    if (!tiff)
        throw std::runtime_error("TIFFOpen failed");
    writeTags(tiff, width, height, 1, PHOTOMETRIC_MINISWHITE, COMPRESSION_CCITTFAX4, height);
    std::vector<std::uint8_t> code(static_cast<std::size_t>(height / 8), 0xFF);
    // The end of the facsimile block: two end-of-line codes.
    code.insert(code.end(), {0x00, 0x10, 0x01});
    TIFFWriteRawStrip(tiff, 0, code.data(), static_cast<tmsize_t>(code.size()));
    TIFFClose(tiff);
}

// An 8-bit grey (or RGB) Deflate page of one shade, every strip the same compressed bytes: 60000 x
// 60000 grey pixels take 3.6 MB. The last strip may be shorter; its data is a whole strip's.
void writeDeflate(const std::string& path, int width, int height, int samples, int rowsPerStrip = 100)
{
    TIFF* tiff = TIFFOpen(path.c_str(), "w");
    if (!tiff)
        throw std::runtime_error("TIFFOpen failed");
    writeTags(tiff, width, height, 8, samples == 1 ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_RGB,
              COMPRESSION_ADOBE_DEFLATE, rowsPerStrip, samples);
    const std::vector<std::uint8_t> strip(
        static_cast<std::size_t>(width) * static_cast<std::size_t>(samples) * static_cast<std::size_t>(rowsPerStrip),
        180);
    uLongf packedSize = compressBound(static_cast<uLong>(strip.size()));
    std::vector<std::uint8_t> packed(packedSize);
    compress(packed.data(), &packedSize, strip.data(), static_cast<uLong>(strip.size()));
    for (int index = 0; index < (height + rowsPerStrip - 1) / rowsPerStrip; ++index)
        TIFFWriteRawStrip(tiff, static_cast<std::uint32_t>(index), packed.data(), static_cast<tmsize_t>(packedSize));
    TIFFClose(tiff);
}

void writeGreyDeflate(const std::string& path, int width, int height)
{
    writeDeflate(path, width, height, 1);
}

class PicturesMemoryTest : public ::testing::Test {
protected:
    // A window whose settings file gives pictures `megabytes` in all, after its restore at start.
    void start(int megabytes, bool restore = true)
    {
        settings().write("MEMORY", "PicturesMB", std::to_string(megabytes));
        form = std::make_unique<MainWindow>(prompts, directory.withSlash());
        if (restore)
            form->lifecycle().tick();
    }
    SettingsFile settings() const { return SettingsFile(settingsPathFor(directory.withSlash())); }
    void runPaneCommand(std::string_view caption, int pane)
    {
        for (const PaneMenuRow& row : paneFileMenuRows())
            if (row.kind == ItemKind::Command && row.caption == caption) {
                form->run({row.command, pane});
                return;
            }
        ADD_FAILURE() << "no pane command " << caption;
    }
    void open(int pane, const std::string& path)
    {
        prompts.fileAnswers.push_back(QString::fromStdString(path));
        runPaneCommand("открыть здесь", pane);
    }
    std::string caption(int pane) const { return form->pane(pane).frame()->caption().toStdString(); }
    QSize pictureSize(int pane) const
    {
        const Picture& picture = form->pane(pane).image()->picture();
        return {picture.width(), picture.height()};
    }
    std::vector<std::string> errors() const
    {
        std::vector<std::string> texts;
        for (const auto& shown : prompts.shown)
            texts.push_back(shown.kind + ": " + shown.text);
        return texts;
    }

    TempDir directory;
    ScriptedPrompts prompts;
    std::unique_ptr<MainWindow> form;
};

struct HugeFile {
    const char* name;
    void (*write)(const std::string& path);
    const char* question; // with 16 GB for pictures
    const char* refusal;  // with 3 GB for pictures
};

void PrintTo(const HugeFile& file, std::ostream* out)
{
    *out << file.name;
}

class HugeFromTinyFile : public PicturesMemoryTest, public ::testing::WithParamInterface<HugeFile> {
protected:
    // Pane 1 shows a small picture; then the huge one is opened over it.
    std::string openSmallThenHuge()
    {
        const std::string small = directory.file("small.tif");
        writeGreyDeflate(small, 300, 200);
        open(1, small);
        EXPECT_EQ(errors(), std::vector<std::string>{});
        const std::string huge = directory.file(std::string(GetParam().name) + ".tif");
        GetParam().write(huge);
        open(1, huge);
        return small;
    }
    void expectPaneAsItWas(const std::string& small)
    {
        EXPECT_EQ(form->pane(1).fileName(), small);
        EXPECT_EQ(caption(1), "Файл-1 : " + small);
        EXPECT_EQ(pictureSize(1), QSize(300, 200));
        EXPECT_FALSE(form->pane(1).image()->isDecoding());
        EXPECT_EQ(settings().read("FILE_1", "FileName", ""), small);
    }
};

TEST_P(HugeFromTinyFile, IsAskedAboutAndNoLeavesThePaneAsItWas)
{
    start(16000);
    prompts.confirmAnswer = false;
    const std::string small = openSmallThenHuge();
    EXPECT_EQ(prompts.questions, std::vector<std::string>{GetParam().question});
    EXPECT_EQ(errors(), std::vector<std::string>{});
    expectPaneAsItWas(small);
}

TEST_P(HugeFromTinyFile, IsRefusedWhenItWouldPassTheMemoryForPictures)
{
    start(3000);
    const std::string small = openSmallThenHuge();
    EXPECT_EQ(prompts.questions, std::vector<std::string>{});
    EXPECT_EQ(errors(), std::vector<std::string>{std::string("error: ") + GetParam().refusal + "\n" +
                                                 directory.file(std::string(GetParam().name) + ".tif")});
    expectPaneAsItWas(small);
}

INSTANTIATE_TEST_SUITE_P(
    ThreeFiles, HugeFromTinyFile,
    ::testing::Values(
        // 5 GB at one bit a pixel, its grey copies from 1/4 down 3.3 GB more.
        HugeFile{"group4_100000_by_400000", [](const std::string& path) { writeWhiteGroup4(path, 100000, 400000); },
                 "Картинка займёт 8,3 ГБ памяти. Открыть?",
                 "Картинке нужно 8,4 ГБ памяти, а для картинок свободно 3,0 ГБ."},
        // 3.6 GB of grey, its copies a third more.
        HugeFile{"deflate_grey_60000_square", [](const std::string& path) { writeGreyDeflate(path, 60000, 60000); },
                 "Картинка займёт 4,8 ГБ памяти. Открыть?",
                 "Картинке нужно 4,8 ГБ памяти, а для картинок свободно 3,0 ГБ."},
        // 2 GB at one bit a pixel, with its copies 3.3 GB.
        HugeFile{"group4_40000_by_400000", [](const std::string& path) { writeWhiteGroup4(path, 40000, 400000); },
                 "Картинка займёт 3,3 ГБ памяти. Открыть?",
                 "Картинке нужно 3,4 ГБ памяти, а для картинок свободно 3,0 ГБ."}),
    [](const ::testing::TestParamInfo<HugeFile>& info) { return std::string(info.param.name); });

// 50 GB at one bit a pixel is more than any raster may be: refused in the same words, with the
// memory it would need, rather than in the reader's own.
TEST_F(PicturesMemoryTest, APictureLargerThanAnyRasterIsRefusedInTheSameWords)
{
    start(16000);
    const std::string huge = directory.file("group4_1000000_by_400000.tif");
    writeWhiteGroup4(huge, 1000000, 400000);
    open(1, huge);
    EXPECT_EQ(prompts.questions, std::vector<std::string>{});
    EXPECT_EQ(errors(), std::vector<std::string>{
                            "error: Картинке нужно 83,4 ГБ памяти, а для картинок свободно 16,0 ГБ.\n" + huge});
    EXPECT_EQ(pictureSize(1), QSize(0, 0));
}

TEST_F(PicturesMemoryTest, YesOpensTheLargePictureInThePane)
{
    start(16000);
    const std::string huge = directory.file("group4_40000_by_400000.tif");
    writeWhiteGroup4(huge, 40000, 400000);
    open(1, huge);
    EXPECT_EQ(prompts.questions, std::vector<std::string>{"Картинка займёт 3,3 ГБ памяти. Открыть?"});
    EXPECT_EQ(pictureSize(1), QSize(40000, 400000));
    EXPECT_EQ(caption(1), "Файл-1 : " + huge);
    EXPECT_EQ(settings().read("FILE_1", "FileName", ""), huge);
    // Its rows are of no interest here: closing stops their decoding.
    runPaneCommand("закрыть", 1);
    EXPECT_EQ(errors(), std::vector<std::string>{});
}

// A long colour scan of 1.9 GB is below the size that asks.
TEST_F(PicturesMemoryTest, AColourScanOfNearlyTwoGigabytesOpensWithoutAQuestion)
{
    start(16000);
    const std::string scan = directory.file("colour_2769_by_228106.tif");
    writeDeflate(scan, 2769, 228106, 3);
    open(1, scan);
    EXPECT_EQ(prompts.questions, std::vector<std::string>{});
    EXPECT_EQ(pictureSize(1), QSize(2769, 228106));
    runPaneCommand("закрыть", 1);
    EXPECT_EQ(errors(), std::vector<std::string>{});
}

// The question comes whichever way the file comes in; "Нет" always leaves the pane as it was.
TEST_F(PicturesMemoryTest, EveryWayInAsksFirst)
{
    const std::string huge = directory.file("group4_100000_by_400000.tif");
    writeWhiteGroup4(huge, 100000, 400000);
    const std::string question = "Картинка займёт 8,3 ГБ памяти. Открыть?";
    prompts.confirmAnswer = false;

    // The restore at start: the pane stays empty, and nothing is reported.
    settings().write("FILE_1", "FileName", huge);
    start(16000);
    EXPECT_EQ(prompts.questions, std::vector<std::string>{question});
    EXPECT_EQ(pictureSize(1), QSize(0, 0));
    EXPECT_EQ(errors(), std::vector<std::string>{});

    const std::string small = directory.file("small.tif");
    writeGreyDeflate(small, 300, 200);
    open(2, small);
    const std::vector<std::pair<std::string, std::function<void()>>> ways = {
        {"drop", [&] { testing::dropFiles(form->pane(2).image(), {QString::fromStdString(huge)}); }},
        {"command line", [&] { form->openFilesFromOutside(2, {QString::fromStdString(huge)}); }},
        {"recent files",
         [&] {
             RecentFiles(settings()).add(huge);
             QMenu* menu = form->findChild<QMenu*>("RecentFiles2");
             emit menu->aboutToShow();
             for (QAction* item : menu->actions())
                 if (item->data().toString().toStdString() == huge)
                     item->trigger();
         }},
        {"dialog", [&] { open(2, huge); }},
    };
    for (const auto& [way, bring] : ways) {
        prompts.questions.clear();
        bring();
        EXPECT_EQ(prompts.questions, std::vector<std::string>{question}) << way;
        EXPECT_EQ(form->pane(2).fileName(), small) << way;
        EXPECT_EQ(pictureSize(2), QSize(300, 200)) << way;
    }
    EXPECT_EQ(errors(), std::vector<std::string>{});
}

// 40 MB for pictures: three grey pictures of 9 MB, each 12 MB with its copies, fit together; one
// of 13.5 MB (18 MB with copies) does not fit beside two of them, a picture put in place of
// another may use what that one gives back, and a closed pane gives back its share.
TEST_F(PicturesMemoryTest, ThreePanesShareTheMemoryForPictures)
{
    start(40);
    const std::string nine = directory.file("nine.tif");
    const std::string nineAgain = directory.file("nine-again.tif");
    const std::string larger = directory.file("larger.tif");
    writeGreyDeflate(nine, 3000, 3000);
    writeGreyDeflate(nineAgain, 3000, 3000);
    writeGreyDeflate(larger, 3000, 4500);
    for (int pane = 1; pane <= 3; ++pane)
        open(pane, nine);
    EXPECT_EQ(errors(), std::vector<std::string>{});

    open(2, larger);
    EXPECT_EQ(errors(), std::vector<std::string>{
                            "error: Картинке нужно 18 МБ памяти, а для картинок свободно 16 МБ.\n" + larger});
    EXPECT_EQ(form->pane(2).fileName(), nine);
    EXPECT_EQ(pictureSize(2), QSize(3000, 3000));

    prompts.shown.clear();
    open(1, nineAgain);
    EXPECT_EQ(errors(), std::vector<std::string>{});
    EXPECT_EQ(form->pane(1).fileName(), nineAgain);

    runPaneCommand("закрыть", 3);
    open(2, larger);
    EXPECT_EQ(errors(), std::vector<std::string>{});
    EXPECT_EQ(pictureSize(2), QSize(3000, 4500));
    EXPECT_EQ(prompts.questions, std::vector<std::string>{});
}

// The English interface asks and refuses in English, with a point before the tenths.
TEST(PictureAdmissionTexts, InEnglish)
{
    setUiLanguage(UiLanguage::English);
    ScriptedPrompts prompts;
    prompts.confirmAnswer = false;
    const PictureShape huge{100000, 400000, PixelFormat::Bits1, {}};
    EXPECT_THROW(admitPicture(huge, 16'000'000'000, prompts, nullptr), PictureDeclined);
    EXPECT_EQ(prompts.questions, std::vector<std::string>{"The picture will take 8.3 GB of memory. Open it?"});
    try {
        admitPicture(huge, 750'500'000, prompts, nullptr);
        ADD_FAILURE() << "admitted";
    } catch (const PictureRefused& refused) {
        EXPECT_EQ(std::string(refused.what()), "The picture needs 8.4 GB of memory, and 750 MB is free for pictures.");
    }
    setUiLanguage(UiLanguage::Russian);
}

} // namespace
} // namespace zorvik
