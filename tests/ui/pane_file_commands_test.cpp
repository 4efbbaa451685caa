// Open, close and save of each pane, with real files and the real settings file.

#include "formats/jpeg/jpeg_scan_budget.h"
#include "document/picture.h"
#include "formats/picture_formats.h"
#include "widgets/ui_language.h"
#include "settings/settings_store.h"
#include "formats/jpeg/jpeg_picture.h"
#include "tests/common/picture_files.h"
#include "tests/common/temp_dir.h"
#include "tests/common/test_jpeg.h"
#include "tests/ui/pane_form_fixture.h"

#include <QApplication>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace zorvik {
namespace {

using testing::readFile;

// Drives the open, close and save commands with scripted dialog answers and compares the places
// where a pane's file shows up: the pane's own file name, its caption, the picture and the
// settings entry. After a success the three names agree. After a failed open or save they part on
// purpose: the pane's file name is the one just tried, while caption and setting still name the
// last file that worked.
class PaneFileCommandsTest : public testing::PaneFormTest {
protected:
    std::string setting(int pane) const
    {
        return readIniValue(form.settingsPath(), "FILE_" + std::to_string(pane), "FileName", "<none>");
    }
    std::string caption(int pane) { return form.pane(pane).frame()->caption().toStdString(); }
    void save(int pane, const std::string& path)
    {
        // The answer has to be queued before the command runs, because the command asks for the
        // file name while it is running.
        prompts.fileAnswers.push_back(QString::fromStdString(path));
        runPaneCommand("сохранить", pane);
    }
    void close(int pane) { runPaneCommand("закрыть", pane); }
};

TEST_F(PaneFileCommandsTest, OpenShowsThePictureAtOneOneAndRemembersIt)
{
    // The capital extension is deliberate: the format must be recognised without regard to case.
    const std::string jpeg = directory.file("strip.JPG");
    const std::string bmp = directory.file("log.bmp");
    testing::writeTestJpeg(jpeg, 300, 1200);
    testing::writeTestBmp(bmp, 40, 30);
    for (int pane = 1; pane <= 3; ++pane) {
        SCOPED_TRACE(pane);
        // Moved away first, so that (1, 1) after the open proves a reset and not an untouched
        // default.
        form.pane(pane).image()->setOffset({-50, 20});
        const std::string& file = pane == 2 ? bmp : jpeg;
        open(pane, file);
        EXPECT_EQ(form.pane(pane).fileName(), file);
        EXPECT_EQ(form.pane(pane).image()->offset(), QPoint(1, 1));
        EXPECT_EQ(form.pane(pane).image()->size(), pane == 2 ? QSize(40, 30) : QSize(300, 1200));
        EXPECT_EQ(caption(pane), "Файл-" + std::to_string(pane) + " : " + file);
        EXPECT_EQ(setting(pane), file);
    }
    // The two kinds are held differently: a JPEG picture keeps its JPEG image, a bitmap has a
    // raster.
    EXPECT_NE(jpegImageOf(form.pane(1).image()->picture()), nullptr);
    EXPECT_NE(form.pane(2).image()->picture().raster(), nullptr);
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(PaneFileCommandsTest, EachOpenPresetsTheDialogWithItsOwnPane)
{
    const std::string first = directory.file("first.jpg");
    testing::writeTestJpeg(first, 8, 8);
    open(1, first);
    // Cancels the dialog of pane 2, which is wanted for its request alone. The later one for pane
    // 1 finds no answer queued and counts as cancelled too.
    prompts.fileAnswers.push_back(std::nullopt);
    form.run({ZORVIK_PANE_COMMAND(openFile), 2});
    form.run({ZORVIK_PANE_COMMAND(openFile), 1});
    // Request 0 belongs to the open of first.jpg above, so 1 is pane 2, still without a file, and
    // 2 is pane 1.
    ASSERT_EQ(prompts.fileRequests.size(), 3u);
    EXPECT_EQ(prompts.fileRequests[1].fileName, "");
    EXPECT_EQ(prompts.fileRequests[1].directory, "");
    EXPECT_EQ(prompts.fileRequests[2].fileName.toStdString(), first);
    EXPECT_EQ(prompts.fileRequests[2].directory.toStdString(), directory.withSlash());
    EXPECT_EQ(prompts.fileRequests[2].defaultSuffix, "jpg");
    EXPECT_EQ(prompts.fileRequests[2].filters,
              (QStringList{"JPEG Image File (*.jpg)", "JPEG Image File (*.jpeg)", "BMP-файлы (*.bmp)",
                           "TIFF-файлы (*.tif *.tiff)", "PNG-файлы (*.png)"}));
}

// The dialog offers every extension the format table opens, and nothing it cannot open.
TEST_F(PaneFileCommandsTest, TheDialogFiltersNameExactlyTheTableExtensions)
{
    prompts.fileAnswers.push_back(std::nullopt);
    form.run({ZORVIK_PANE_COMMAND(openFile), 1});
    ASSERT_EQ(prompts.fileRequests.size(), 1u);
    std::set<std::string> offered;
    // Captures what follows "*." up to a space or a bracket, so "TIFF-файлы (*.tif *.tiff)" yields
    // both tif and tiff.
    const QRegularExpression pattern(QStringLiteral("\\*\\.([^ )]+)"));
    for (const QString& filter : prompts.fileRequests[0].filters)
        for (const QRegularExpressionMatch& match : pattern.globalMatch(filter))
            offered.insert(match.captured(1).toLower().toStdString());
    std::set<std::string> known;
    for (const PictureFormat& format : pictureFormats())
        known.insert(format.extensions.begin(), format.extensions.end());
    // Comparing whole sets covers both directions: an extension missing from the dialog fails as
    // much as one the table does not have.
    EXPECT_EQ(offered, known);
}

TEST_F(PaneFileCommandsTest, CancelledOpenOrSaveChangesNothing)
{
    form.pane(1).image()->setOffset({-7, 9});
    // The whole settings file is compared, so a cancelled command may not touch other entries
    // either.
    const std::string before = readFile(form.settingsPath());
    // No answer is queued, which the scripted prompts treat as a cancelled dialog.
    form.run({ZORVIK_PANE_COMMAND(openFile), 1});
    form.run({ZORVIK_PANE_COMMAND(saveFile), 1});
    EXPECT_EQ(form.pane(1).image()->offset(), QPoint(-7, 9));
    // The caption of a pane that has not opened anything yet; it is written without the hyphen
    // that appears after an open or a close.
    EXPECT_EQ(caption(1), "Файл1 : ");
    EXPECT_EQ(readFile(form.settingsPath()), before);
    // No override cursor may be left behind when a command ends early.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(PaneFileCommandsTest, FailedOpenKeepsTheOldPictureAtOneOneWithTheNewNameOnly)
{
    // The width of 64 marks this picture, so the checks after each failure can tell that it is
    // still the one shown.
    const std::string good = directory.file("good.jpg");
    testing::writeTestJpeg(good, 64, 48);
    open(2, good);
    form.pane(2).image()->setOffset({-30, -30});

    const std::string damaged = directory.file("damaged.bmp");
    testing::writeFile(damaged, "BM this is not a bitmap at all");
    struct Case {
        std::string path;
        std::string error;
    };
    // The failure's own message first, then the file it is about unless the message names it.
    const Case cases[] = {
        {directory.file("picture.gif"), "Unknown picture file extension (.gif)\n" + directory.file("picture.gif")},
        {directory.file("missing.jpg"), "Cannot open file " + directory.file("missing.jpg")},
        {damaged, "Bitmap image is not valid\n" + damaged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        prompts.shown.clear();
        // All three cases run in the same pane one after the other, so the good picture, its
        // caption and its setting have to survive several failures in a row.
        open(2, c.path);
        EXPECT_EQ(errors(), std::vector<std::string>{"error: " + c.error});
        EXPECT_EQ(form.pane(2).fileName(), c.path);
        EXPECT_EQ(form.pane(2).image()->offset(), QPoint(1, 1));
        EXPECT_EQ(form.pane(2).image()->picture().width(), 64);
        EXPECT_EQ(caption(2), "Файл-2 : " + good);
        EXPECT_EQ(setting(2), good);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

TEST_F(PaneFileCommandsTest, CloseEmptiesThePaneAndForgetsTheName)
{
    const std::string file = directory.file("a.jpg");
    testing::writeTestJpeg(file, 30, 20);
    open(3, file);
    // Both the offset and the picture differ from the closed state here, so each check below needs
    // the close to have done its part.
    form.pane(3).image()->setOffset({5, 5});
    close(3);
    EXPECT_TRUE(form.pane(3).image()->picture().empty());
    EXPECT_EQ(form.pane(3).image()->offset(), QPoint(1, 1));
    EXPECT_EQ(form.pane(3).image()->size(), QSize(0, 0));
    EXPECT_EQ(caption(3), "Файл-3");
    EXPECT_EQ(form.pane(3).fileName(), "");
    EXPECT_EQ(setting(3), "");
    close(3); // an empty pane closes the same way
    EXPECT_EQ(setting(3), "");
}

TEST_F(PaneFileCommandsTest, SaveUsesThePreviousExtension)
{
    const std::string jpeg = directory.file("well.jpg");
    const std::string bmp = directory.file("log.bmp");
    testing::writeTestJpeg(jpeg, 33, 17);
    testing::writeTestBmp(bmp, 12, 9);
    // The target directory must be there beforehand, since saving into a missing one fails, as a
    // later test shows.
    std::filesystem::create_directory(directory.path() / "out");
    struct Case {
        int pane;
        std::string opened; // "" for a pane closed before the save
        std::string chosen;
        std::string written;
    };
    // The extension comes from the file the pane held, whatever was typed: copy.bmp becomes
    // copy.jpg for a JPEG, log.jpg becomes log.bmp for a bitmap. A closed pane has no extension to
    // give, so x.jpg becomes plain x.
    const Case cases[] = {
        {1, jpeg, directory.file("out/copy.bmp"), directory.file("out/copy.jpg")},
        {2, bmp, directory.file("out/log.jpg"), directory.file("out/log.bmp")},
        {3, "", directory.file("out/x.jpg"), directory.file("out/x")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        if (c.opened.empty())
            close(c.pane);
        else
            open(c.pane, c.opened);
        save(c.pane, c.chosen);
        EXPECT_EQ(form.pane(c.pane).fileName(), c.written);
        EXPECT_EQ(caption(c.pane), "Файл-" + std::to_string(c.pane) + " : " + c.written);
        // The closed pane takes part in this as well: it remembers the name out/x although no such
        // file is written.
        EXPECT_EQ(setting(c.pane), c.written);
        // Nothing may appear under the typed name, which would mean the extension was exchanged
        // too late.
        EXPECT_FALSE(std::filesystem::exists(c.chosen));
        if (!c.opened.empty())
            EXPECT_EQ(readFile(c.written), readFile(c.opened)); // unchanged pictures are written as loaded
        else
            EXPECT_FALSE(std::filesystem::exists(c.written)); // an empty pane writes nothing
    }
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(PaneFileCommandsTest, SaveAsksBeforeReplacingAFileTheDialogDidNotAskAbout)
{
    const std::string source = directory.file("source.jpg");
    const std::string existing = directory.file("target.jpg");
    testing::writeTestJpeg(source, 20, 20);
    // Recognisable content, so that reading it back shows whether the file was replaced.
    testing::writeFile(existing, "precious");
    open(1, source);

    prompts.confirmAnswer = false;
    // The dialog returns target.bmp, which does not exist, but the JPEG extension turns it into
    // target.jpg, which does. The command therefore has to ask by itself, and its question must
    // name the real target.
    save(1, directory.file("target.bmp"));
    ASSERT_EQ(prompts.questions.size(), 1u);
    EXPECT_NE(prompts.questions[0].find(existing), std::string::npos);
    EXPECT_EQ(readFile(existing), "precious");
    // A refused replacement leaves the pane's file name alone, unlike a save that fails while
    // writing.
    EXPECT_EQ(form.pane(1).fileName(), source);

    prompts.confirmAnswer = true;
    // The same save once more, now confirmed: the bytes of the source replace the old content and
    // the pane takes the new name.
    save(1, directory.file("target.bmp"));
    EXPECT_EQ(readFile(existing), readFile(source));
    EXPECT_EQ(form.pane(1).fileName(), existing);
}

TEST_F(PaneFileCommandsTest, FailedSaveKeepsTheOldFileCaptionAndSetting)
{
    const std::string source = directory.file("source.jpg");
    testing::writeTestJpeg(source, 20, 20);
    open(1, source);
    // Its parent directories do not exist, so creating the file fails.
    const std::string unwritable = directory.file("no/such/dir/out.jpg");
    save(1, unwritable);
    EXPECT_EQ(errors(), std::vector<std::string>{"error: Cannot create file " + unwritable});
    // As after a failed open, the pane's file name is the one tried, while caption and setting
    // stay with the source.
    EXPECT_EQ(form.pane(1).fileName(), unwritable);
    EXPECT_EQ(caption(1), "Файл-1 : " + source);
    EXPECT_EQ(setting(1), source);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A JPEG file cut short shows what arrived and says so in its caption, for as long as the pane
// shows that file or saves the same bytes again.
TEST_F(PaneFileCommandsTest, AnIncompleteJpegFileIsNamedSoInTheCaption)
{
    const std::string whole = directory.file("whole.jpg");
    const std::string cut = directory.file("cut.jpg");
    testing::writeTestJpeg(whole, 64, 64);
    const std::string bytes = readFile(whole);
    // Two thirds of the bytes keep the header, so the full size of 64 by 64 is known although part
    // of the image data is missing.
    testing::writeFile(cut, bytes.substr(0, bytes.size() * 2 / 3));

    open(1, cut);
    EXPECT_EQ(caption(1), "Файл-1 : " + cut + " (файл неполный)");
    EXPECT_TRUE(form.pane(1).fileIncomplete());
    EXPECT_EQ(form.pane(1).image()->size(), QSize(64, 64));
    form.pane(1).image()->grab(); // painted without a word
    EXPECT_TRUE(prompts.shown.empty());

    const std::string copy = directory.file("copy.jpg");
    save(1, copy); // the same bytes: still incomplete
    EXPECT_EQ(caption(1), "Файл-1 : " + copy + " (файл неполный)");
    // The turn changes the picture, which adds the asterisk; the mark for the incomplete file
    // stays in front of it until a save encodes the picture anew.
    form.run({ZORVIK_PANE_COMMAND(turnBy90), 1});
    EXPECT_EQ(caption(1), "Файл-1 : " + copy + " (файл неполный) *");
    const std::string turned = directory.file("turned.jpg");
    save(1, turned); // encoded anew from what arrived: a whole file
    EXPECT_EQ(caption(1), "Файл-1 : " + turned);

    open(2, whole);
    EXPECT_EQ(caption(2), "Файл-2 : " + whole);
    // An incomplete file replaces a whole one in the same pane and is then closed, so that neither
    // the caption nor the flag may outlive it.
    open(2, cut);
    close(2);
    EXPECT_EQ(caption(2), "Файл-2");
    EXPECT_FALSE(form.pane(2).fileIncomplete());
    EXPECT_TRUE(prompts.shown.empty());
}

// A PNG file whose end is missing shows its rows and says so, read at once or in the background;
// one cut before any row decodes is refused with its reason, in the interface's language.
TEST_F(PaneFileCommandsTest, APngFileCutShortIsNamedIncompleteOrRefusedInTheInterfacesLanguage)
{
    // Writes a whole PNG and then shortens it in one of two ways: a nonzero keep leaves that many
    // bytes from the start and ignores cutOff, while keep 0 drops cutOff bytes from the end.
    const auto cutPng = [this](const std::string& name, int width, int height, std::size_t cutOff, std::size_t keep) {
        const std::string path = directory.file(name);
        Picture picture;
        picture.assign(testing::testRaster(width, height), pngFormat());
        picture.saveToFile(path);
        const std::string bytes = readFile(path);
        testing::writeFile(path, keep ? bytes.substr(0, keep) : bytes.substr(0, bytes.size() - cutOff));
        return path;
    };
    // The closing IEND chunk of a PNG is 12 bytes long, so exactly that chunk goes here and all
    // image data stays.
    const std::string small = cutPng("small.png", 40, 30, 12, 0);
    // Five bytes less cut into the closing chunk without removing it, so its beginning is still
    // there to be read.
    const std::string large = cutPng("large.png", 900, 700, 5, 0); // decoded in the background
    // Twenty bytes end inside the IHDR chunk, which takes up bytes 8 to 32, so there is not even a
    // complete header.
    const std::string header = cutPng("header.png", 40, 30, 0, 20);

    open(1, small);
    EXPECT_EQ(caption(1), "Файл-1 : " + small + " (файл неполный)");
    open(2, large);
    // The caption of the large file is checked after the background decoding has ended, because
    // the missing end is met there.
    ASSERT_TRUE(waitUntilLoaded());
    EXPECT_EQ(caption(2), "Файл-2 : " + large + " (файл неполный)");
    EXPECT_EQ(form.pane(2).image()->size(), QSize(900, 700));
    EXPECT_TRUE(prompts.shown.empty());
    open(3, header);
    EXPECT_EQ(errors(), std::vector<std::string>{"error: Файл PNG повреждён: файл обрывается раньше конца\n" + header});

    // Drops the Russian message, so that the list below holds just the English one.
    prompts.shown.clear();
    setUiLanguage(UiLanguage::English);
    open(3, header);
    open(1, small);
    // The language is shared by the whole process and later tests expect Russian texts. The
    // caption checked below stays English, since it was made when the file was opened.
    setUiLanguage(UiLanguage::Russian);
    EXPECT_EQ(errors(), std::vector<std::string>{"error: The PNG file is damaged: the file ends too soon\n" + header});
    EXPECT_EQ(caption(1), "File-1 : " + small + " (incomplete file)");
}

// A picture whose scans ask for more work than is allowed (see JpegScanBudget) shows what its first
// scans give; once it is decoded, in the background, its caption says it is incomplete.
TEST_F(PaneFileCommandsTest, APictureWhoseScansWereLeftOutIsNamedIncompleteOnceDecoded)
{
    constexpr int side = 4000;
    // One scan covers 500 by 500 blocks, that is 250000, for a side of 4000. Dividing
    // maxScanBlocks by this gives the scans that fit, and twice as many are written, so the limit
    // is passed whatever its value, as long as at least one scan fits.
    const std::vector<std::uint8_t> bytes = testing::jpegOfManyScans(
        testing::JpegKind::Grey, side, side, 2 * static_cast<int>(maxScanBlocks / ((side / 8) * (side / 8))));
    const std::string path = directory.file("many-scans.jpg");
    testing::writeFile(path, std::string(bytes.begin(), bytes.end()));
    open(1, path);
    // Before the decoding has finished nobody knows that scans were left out, so the caption
    // cannot be checked earlier.
    ASSERT_TRUE(waitUntilLoaded());
    EXPECT_EQ(caption(1), "Файл-1 : " + path + " (файл неполный)");
    EXPECT_TRUE(form.pane(1).fileIncomplete());
    EXPECT_EQ(form.pane(1).image()->size(), QSize(side, side));
    EXPECT_TRUE(prompts.shown.empty());
}

// Damage behind the header is met when the picture is first painted; the message names the file.
TEST_F(PaneFileCommandsTest, ADecodingErrorWhilePaintingNamesTheFile)
{
    // The damage sits in the second scan, so the header can be read and the open itself reports
    // nothing.
    const std::vector<std::uint8_t> bytes = testing::jpegWithDamagedSecondScan(48, 48, [](int x, int y) {
        return testing::Rgb{static_cast<std::uint8_t>(x * 5), static_cast<std::uint8_t>(y * 5), 90};
    });
    const std::string damaged = directory.file("damaged.jpg");
    testing::writeBytes(damaged, bytes);

    open(1, damaged);
    EXPECT_TRUE(prompts.shown.empty());
    // Painting into an image forces the decoding; the events processed afterwards let a message
    // that was put off until after the paint appear.
    form.pane(1).image()->grab();
    QApplication::processEvents();
    ASSERT_EQ(errors().size(), 1u);
    // The number of the JPEG error is left open; what counts is the kind of message at the start
    // and the file name on the last line.
    EXPECT_TRUE(errors()[0].starts_with("error: JPEG error #")) << errors()[0];
    EXPECT_TRUE(errors()[0].ends_with("\n" + damaged)) << errors()[0];
}

TEST_F(PaneFileCommandsTest, OpeningTheSameFileAgainReadsItFromDisk)
{
    const std::string file = directory.file("again.bmp");
    testing::writeTestBmp(file, 10, 10);
    open(1, file);
    // The same name now holds a picture of another size, so 25 by 5 can only come from a second
    // read; a kept picture would still be 10 by 10.
    testing::writeTestBmp(file, 25, 5);
    open(1, file);
    EXPECT_EQ(form.pane(1).image()->size(), QSize(25, 5));
}

} // namespace
} // namespace zorvik
