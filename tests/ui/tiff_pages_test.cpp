/*
 * Drives a pane's page commands by their captions, on TIFF files built in memory and written to a
 * temporary directory. Each case opens such a file, runs commands and reads back the caption or
 * the width of the picture shown. In the three-page file page n is 9 + n pixels wide, so a width
 * of 11 means page 2. User input is scripted: an answer has to be queued in prompts before the
 * command that asks for it, and the questions and messages are collected there for checking.
 */
#include "tests/common/temp_dir.h"
#include "tests/common/test_tiff.h"
#include "tests/ui/pane_form_fixture.h"

#include <gtest/gtest.h>

namespace zorvik {
namespace {

class TiffPagesTest : public testing::PaneFormTest {
protected:
    std::string caption(int pane) { return form.pane(pane).frame()->caption().toStdString(); }
    int shownWidth(int pane) { return form.pane(pane).image()->picture().width(); }
};

// Pages 10, 11 and 12 pixels wide, so that the width tells which page is shown.
std::vector<std::uint8_t> threePages()
{
    std::vector<testing::TiffPageFields> pages(3);
    for (int i = 0; i < 3; ++i)
        pages[static_cast<std::size_t>(i)].width = 10 + i;
    return testing::makeTiff(pages);
}

TEST_F(TiffPagesTest, TheCaptionCountsThePagesAndTheCommandsGoFromPageToPage)
{
    const std::string path = directory.file("run.tif");
    testing::writeBytes(path, threePages());
    open(2, path);
    EXPECT_EQ(caption(2), "Файл-2 : " + path + " (стр. 1 из 3)");
    EXPECT_EQ(shownWidth(2), 10);

    runPaneCommand("следующая", 2);
    EXPECT_EQ(caption(2), "Файл-2 : " + path + " (стр. 2 из 3)");
    EXPECT_EQ(shownWidth(2), 11);
    runPaneCommand("следующая", 2);
    runPaneCommand("следующая", 2); // past the last page: stays
    EXPECT_EQ(shownWidth(2), 12);

    // The blanks are deliberate: the typed number has to be accepted with spaces around it.
    prompts.textAnswers.push_back(QStringLiteral(" 1 "));
    runPaneCommand("выбрать…", 2);
    ASSERT_EQ(prompts.textQuestions.size(), 1u);
    EXPECT_EQ(prompts.textQuestions[0].question, "Страница (1–3):");
    EXPECT_EQ(prompts.textQuestions[0].initial, "3");
    EXPECT_EQ(shownWidth(2), 10);
    runPaneCommand("предыдущая", 2); // before the first page: stays
    EXPECT_EQ(shownWidth(2), 10);

    // One past the last page, one before the first, and no number: each is answered with a message
    // and leaves page 1 shown.
    for (const char* wrong : {"4", "0", "два"}) {
        prompts.textAnswers.push_back(QString::fromUtf8(wrong));
        runPaneCommand("выбрать…", 2);
        EXPECT_EQ(shownWidth(2), 10) << wrong;
        ASSERT_FALSE(prompts.shown.empty());
        EXPECT_EQ(prompts.shown.back().text, std::string("Нет страницы «") + wrong + "».");
    }
}

TEST_F(TiffPagesTest, AOnePageFileHasNoPageMarkAndTheCommandsDoNothing)
{
    const std::string path = directory.file("one.tiff");
    testing::writeBytes(path, testing::makeTiff(testing::TiffPageFields{}));
    open(1, path);
    EXPECT_EQ(caption(1), "Файл-1 : " + path);
    runPaneCommand("следующая", 1);
    runPaneCommand("выбрать…", 1);
    EXPECT_TRUE(prompts.textQuestions.empty());
    EXPECT_EQ(caption(1), "Файл-1 : " + path);
}

TEST_F(TiffPagesTest, LeavingAChangedPageAsksFirstAndCancelStays)
{
    const std::string path = directory.file("run.tif");
    testing::writeBytes(path, threePages());
    open(1, path);
    // A half turn changes the picture but keeps its width, so 10 still means page 1.
    runPaneCommand("180", 1);
    prompts.answers.push_back(testing::ScriptedPrompts::Answer::Cancel);
    runPaneCommand("следующая", 1);
    EXPECT_EQ(prompts.questions.size(), 1u);
    EXPECT_EQ(shownWidth(1), 10);
    prompts.answers.push_back(testing::ScriptedPrompts::Answer::No);
    // After the cancel the page is still changed, so this second attempt needs an answer too; No
    // lets it go on to page 2.
    runPaneCommand("следующая", 1);
    EXPECT_EQ(shownWidth(1), 11);
}

} // namespace
} // namespace zorvik
