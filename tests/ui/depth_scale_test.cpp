// Depth scales through the real main window: picks set by pointing at rows, listed and changed,
// remembered for the file across a restart and in a side file beside it, carried through turns
// and mirrors, and used to line strips up by depth.

#include "widgets/pane_stack.h"
#include "tests/common/case_names.h"
#include "tests/common/file_size_limit.h"
#include "tests/ui/navigation_fixture.h"
#include "widgets/ui_language.h"
#include "ui/main_window/depth_commands.h"
#include "ui/main_window/correlation_line.h"
#include "ui/main_window/depth_ruler.h"
#include "ui/main_window/depth_view.h"
#include "ui/main_window/run_lifecycle.h"

#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

namespace zorvik {
namespace {

using testing::writeTestBmp;

// The row of `pane` shown at a point of its panel, found from the picture pixel under it.
double rowAtPanelPoint(const Pane& pane, QPointF inPanel)
{
    return pane.image()->pictureAt(inPanel - QPointF(pane.offset())).y() - 0.5;
}

class DepthScaleTest : public testing::NavigationFormTest {
protected:
    // A right click on the picture at height `controlY` of its image control, then the pop-up's
    // "Глубина этой строки…".
    void depthOfRowAt(int pane, int controlY, std::optional<QString> depth, std::optional<QString> rowsPerMetre = {})
    {
        prompts.textAnswers.push_back(depth);
        if (depth)
            prompts.textAnswers.push_back(rowsPerMetre);
        rightClick(form.pane(pane).image(), QPoint(5, controlY));
        form.findChild<QAction*>(QStringLiteral("DepthHere%1").arg(pane))->trigger();
        prompts.textAnswers.clear();
    }
    void rightClick(QWidget* target, QPoint at)
    {
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
        QApplication::sendEvent(target, &event);
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->hide();
    }
    std::optional<DepthScale> scale(int pane) { return form.pane(pane).depth().scale(); }
    std::vector<std::string> textQuestions() const
    {
        std::vector<std::string> texts;
        for (const auto& asked : prompts.textQuestions)
            texts.push_back(asked.question);
        return texts;
    }
    std::string stripPath(int pane) const { return directory.file("strip" + std::to_string(pane) + ".bmp"); }
};

TEST_F(DepthScaleTest, TwoRowsPointedAtMakeAScaleThatTheNextStartBringsBack)
{
    // Zoomed out to a half, the click at height 50 falls on row 100.
    form.pane(2).zoom().setFactor(0.5, {0, 0});
    form.pane(2).setOffset({1, 1});
    depthOfRowAt(2, 50, "1200", std::nullopt);
    EXPECT_FALSE(scale(2));
    EXPECT_EQ(messages(), std::vector<std::string>{
                              "Теперь укажите вторую строку: щелчок правой кнопкой по ней, «Глубина этой строки…»."});
    depthOfRowAt(2, 1050, "1220,5");
    EXPECT_EQ(textQuestions(),
              (std::vector<std::string>{"Глубина строки 100, м:", "Строк на метр (Отмена — указать вторую строку):",
                                        "Глубина строки 2100, м:"}));
    ASSERT_TRUE(scale(2));
    EXPECT_DOUBLE_EQ(scale(2)->depthAt(100), 1200);
    EXPECT_DOUBLE_EQ(scale(2)->depthAt(2100), 1220.5);
    EXPECT_FALSE(scale(1));

    // Asked again, the row's depth is offered as it stands.
    depthOfRowAt(2, 550, std::nullopt);
    EXPECT_EQ(prompts.textQuestions.back().question, "Глубина строки 1100, м:");
    EXPECT_EQ(prompts.textQuestions.back().initial, "1210.25");

    MainWindow next(prompts, directory.withSlash());
    next.timer().stop();
    next.lifecycle().tick();
    ASSERT_EQ(next.pane(2).fileName(), stripPath(2));
    EXPECT_EQ(next.pane(2).depth().scale(), scale(2));
    EXPECT_FALSE(next.pane(1).depth().scale());
    EXPECT_FALSE(next.pane(3).depth().scale());
}

TEST_F(DepthScaleTest, TheMiddleRowTakesADepthAndRowsPerMetre)
{
    form.pane(1).setOffset({1, -1234});
    const QPoint centre = form.pane(1).scroll().viewCentre();
    const int middleRow = form.pane(1).image()->picturePoint(centre - form.pane(1).offset()).y();
    prompts.textAnswers = {QString("abc"), QString("1000,5"), QString("0"), QString("1000,5"), QString(" 100 ")};
    for (int attempt = 0; attempt < 3; ++attempt)
        runPaneCommand("Глубина строки в середине…", 1);
    EXPECT_EQ(messages(), (std::vector<std::string>{"Это не число: abc", "Число строк на метр не может быть нулём."}));
    EXPECT_EQ(prompts.textQuestions.front().question, "Глубина строки " + std::to_string(middleRow) + ", м:");
    ASSERT_TRUE(scale(1));
    EXPECT_DOUBLE_EQ(scale(1)->depthAt(middleRow), 1000.5);
    EXPECT_DOUBLE_EQ(scale(1)->metresPerRow(), 0.01);

    // Beside the picture there is no row to take; "Убрать шкалу" takes the scale away for good.
    rightClick(form.pane(1).panel(), {2, 2});
    form.findChild<QAction*>("DepthHere1")->trigger();
    EXPECT_EQ(messages().back(), "Щёлкните правой кнопкой по строке картинки.");
    runPaneCommand("Убрать шкалу", 1);
    EXPECT_FALSE(scale(1));
    MainWindow next(prompts, directory.withSlash());
    next.timer().stop();
    next.lifecycle().tick();
    EXPECT_FALSE(next.pane(1).depth().scale());
}

TEST_F(DepthScaleTest, AHostileFileNameKeepsItsScaleAndTheOtherSettings)
{
    const std::string hostile = directory.file("a=b;[FILE_1] %41 é\nFileName=x.bmp");
    writeTestBmp(hostile, 20, 400);
    open(1, hostile);
    depthOfRowAt(1, 0, "50", "40");
    ASSERT_TRUE(scale(1));

    MainWindow next(prompts, directory.withSlash());
    next.timer().stop();
    next.lifecycle().tick();
    // Panes 2 and 3 come back as they were; the name of pane 1, which a settings line cannot
    // hold, is not the scale's concern.
    EXPECT_EQ(next.pane(2).fileName(), stripPath(2));
    EXPECT_EQ(next.pane(3).fileName(), stripPath(3));
    prompts.fileAnswers.push_back(QString::fromStdString(hostile));
    next.run({ZORVIK_PANE_COMMAND(openFile), 2});
    ASSERT_EQ(next.pane(2).fileName(), hostile);
    EXPECT_EQ(next.pane(2).depth().scale(), scale(1));
}

TEST_F(DepthScaleTest, EachRowPointedAtAddsAPickAndOneOutOfOrderIsRefused)
{
    const auto picks = [this] { return scale(1)->picks(); };
    depthOfRowAt(1, 100, "1000", "10");
    ASSERT_TRUE(scale(1));
    EXPECT_EQ(picks(), (std::vector<DepthPick>{{100, 1000}}));

    // A second pick at the lone pick's depth makes no scale; one at another depth drops the
    // rows per metre and asks none.
    depthOfRowAt(1, 300, "1000");
    EXPECT_EQ(messages(), std::vector<std::string>{"Глубины двух строк должны различаться."});
    prompts.textQuestions.clear();
    depthOfRowAt(1, 300, "1030");
    depthOfRowAt(1, 200, "1010");
    EXPECT_EQ(textQuestions(), (std::vector<std::string>{"Глубина строки 300, м:", "Глубина строки 200, м:"}));
    EXPECT_EQ(picks(), (std::vector<DepthPick>{{100, 1000}, {200, 1010}, {300, 1030}}));

    depthOfRowAt(1, 250, "1009,5");
    EXPECT_EQ(messages().back(), "Глубина 1009.5 м для строки 250 нарушает порядок: у строки 200 глубина 1010 м.");
    depthOfRowAt(1, 50, "1000");
    EXPECT_EQ(messages().back(), "Глубина 1000 м для строки 50 нарушает порядок: у строки 100 глубина 1000 м.");
    EXPECT_EQ(picks().size(), 3u);

    // A row that has a pick takes the new depth in its place, offered the one it had.
    depthOfRowAt(1, 200, "1012");
    EXPECT_EQ(prompts.textQuestions.back().initial, "1010");
    EXPECT_EQ(picks(), (std::vector<DepthPick>{{100, 1000}, {200, 1012}, {300, 1030}}));
    EXPECT_EQ(messages().size(), 3u);

    MainWindow next(prompts, directory.withSlash());
    next.timer().stop();
    next.lifecycle().tick();
    EXPECT_EQ(next.pane(1).depth().scale(), scale(1));
}

TEST_F(DepthScaleTest, ThePickListChangesDeletesAndBringsPicksToTheMiddle)
{
    runPaneCommand("Точки привязки…", 2);
    EXPECT_EQ(messages(), std::vector<std::string>{"У картинки в панели 2 нет шкалы глубин."});
    EXPECT_TRUE(prompts.listRequests.empty());

    form.pane(2).depth().setScale(DepthScale::throughPicks({{100, 1000}, {200, 1012}, {2100, 1200}}), stripPath(2),
                                  kStripHeight);
    enum { kChange, kDelete, kToMiddle };
    prompts.listAnswers = {ListChoice{kChange, 1}, ListChoice{kChange, 1}, ListChoice{kDelete, 0},
                           ListChoice{kToMiddle, 1}};
    prompts.textAnswers = {QString("1011"), QString("1300")};
    runPaneCommand("Точки привязки…", 2);

    ASSERT_EQ(prompts.listRequests.size(), 4u);
    const ListRequest& first = prompts.listRequests[0];
    EXPECT_EQ(first.title.toStdString(), "Точки привязки — панель 2");
    EXPECT_EQ(first.headings, (QStringList{"Строка", "Глубина, м", "Отклонение, м"}));
    EXPECT_EQ(first.actions, (QStringList{"Изменить глубину…", "Удалить", "В середину"}));
    // The line through the first and the last pick runs at 0.1 m per row: 1010 m at row 200.
    EXPECT_EQ(first.rows,
              (std::vector<QStringList>{{"100", "1000", "0"}, {"200", "1012", "+2"}, {"2100", "1200", "0"}}));
    EXPECT_EQ(prompts.listRequests[1].rows[1], (QStringList{"200", "1011", "+1"}));
    EXPECT_EQ(prompts.listRequests[1].selectedRow, 1);
    EXPECT_EQ(prompts.textQuestions[0].question, "Глубина строки 200, м:");
    EXPECT_EQ(prompts.textQuestions[0].initial, "1012");
    EXPECT_EQ(messages(), (std::vector<std::string>{
                              "У картинки в панели 2 нет шкалы глубин.",
                              "Глубина 1300 м для строки 200 нарушает порядок: у строки 2100 глубина 1200 м."}));
    EXPECT_EQ(prompts.listRequests[3].rows, (std::vector<QStringList>{{"200", "1011", "0"}, {"2100", "1200", "0"}}));
    EXPECT_EQ(scale(2)->picks(), (std::vector<DepthPick>{{200, 1011}, {2100, 1200}}));
    const Pane& pane = form.pane(2);
    EXPECT_NEAR(rowAtPanelPoint(pane, QPointF(pane.scroll().viewCentre())), 2100, 1);

    // The last pick deleted takes the scale with it, and the list goes.
    form.pane(2).depth().setScale(DepthScale::fromRowsPerMetre(5, 1000, 10), stripPath(2), kStripHeight);
    prompts.listAnswers = {ListChoice{kDelete, 0}};
    runPaneCommand("Точки привязки…", 2);
    EXPECT_FALSE(scale(2));
    EXPECT_EQ(prompts.listRequests.size(), 5u);
}

// Side files of depth picks beside pictures 40 x 300.
class DepthSideFileTest : public testing::PaneFormTest {
protected:
    static constexpr int kHeight = 300;
    void SetUp() override { form.timer().stop(); }
    std::string picture(const std::string& name)
    {
        const std::string path = directory.file(name);
        writeTestBmp(path, 40, kHeight);
        return path;
    }
    // The scale pane 1 of a window with settings of its own takes for `path`.
    std::optional<DepthScale> scaleElsewhere(const std::string& path)
    {
        testing::TempDir otherProgram;
        MainWindow other(prompts, otherProgram.withSlash());
        other.timer().stop();
        prompts.fileAnswers.push_back(QString::fromStdString(path));
        other.run({ZORVIK_PANE_COMMAND(openFile), 1});
        EXPECT_FALSE(other.pane(1).image()->picture().empty());
        return other.pane(1).depth().scale();
    }
};

TEST_F(DepthSideFileTest, PicksOfAMirroredPictureAreWrittenAsTheFileLiesAndReadElsewhere)
{
    const std::string path = picture("log.bmp");
    open(1, path);
    form.run({ZORVIK_PANE_COMMAND(mirrorTopBottom), 1});
    const DepthScale shown = *DepthScale::throughPicks({{10, 1030}, {150, 1012}, {290, 1000}});
    form.pane(1).depth().setScale(shown, path, kHeight);
    runPaneCommand("Сохранить привязку рядом с файлом", 1);
    EXPECT_EQ(messages(), std::vector<std::string>{"Привязка сохранена в файл «" + path + ".depth»."});
    const std::string text = testing::readFile(path + ".depth");
    EXPECT_EQ(text.substr(0, text.find('\n')),
              "# Привязка глубин к картинке «log.bmp»: строка (от 0 сверху) и глубина, м.");
    EXPECT_EQ(text.substr(text.find('\n') + 1), "9 1000\n149 1012\n289 1030\n");
    EXPECT_EQ(scaleElsewhere(path), shown.withRowsReversed(kHeight));

    // A lone pick with its slope goes out as two picks on its line.
    form.pane(1).depth().setScale(DepthScale::fromRowsPerMetre(10, 1000, -10), path, kHeight);
    runPaneCommand("Сохранить привязку рядом с файлом", 1);
    const std::optional<DepthScale> read = scaleElsewhere(path);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->picks().size(), 2u);
    for (int row : {0, 100, 299})
        EXPECT_NEAR(read->depthAt(row), form.pane(1).depth().scale()->depthAt(kHeight - 1 - row), 1e-9) << row;

    // Turned a quarter, the picture's rows are the file's columns: nothing is written.
    form.run({ZORVIK_PANE_COMMAND(turnBy90), 1});
    form.pane(1).depth().setScale(DepthScale::fromRowsPerMetre(0, 5, 10), path, 40);
    const std::string before = testing::readFile(path + ".depth");
    runPaneCommand("Сохранить привязку рядом с файлом", 1);
    EXPECT_EQ(messages().back(), "Строки картинки сейчас — столбцы файла: сохраните картинку, затем привязку.");
    EXPECT_EQ(testing::readFile(path + ".depth"), before);
}

TEST_F(DepthSideFileTest, TheSideFileIsReadOnlyWhenTheSettingsHoldNoScale)
{
    const std::string path = picture("log.bmp");
    testing::writeFile(path + ".depth", "# by hand\n0 500\n299 530\n");
    const DepthScale fromSideFile = *DepthScale::throughRows(0, 500, 299, 530);
    open(1, path);
    EXPECT_EQ(form.pane(1).depth().scale(), fromSideFile);

    const DepthScale remembered = *DepthScale::fromRowsPerMetre(0, 1000, 100);
    form.pane(1).depth().setScale(remembered, path, kHeight);
    open(1, path);
    EXPECT_EQ(form.pane(1).depth().scale(), remembered);

    runPaneCommand("Убрать шкалу", 1);
    open(1, path);
    EXPECT_EQ(form.pane(1).depth().scale(), fromSideFile);

    // Without a side file there is nothing to say.
    open(2, picture("plain.bmp"));
    EXPECT_FALSE(form.pane(2).depth().scale());
    EXPECT_TRUE(messages().empty());
}

struct DamagedSideFileCase {
    std::string what;
    std::string text;
    std::string told; // after "Файл привязки «<path>» повреждён"
};
void PrintTo(const DamagedSideFileCase& c, std::ostream* os)
{
    *os << c.what;
}

class DamagedDepthSideFileTest : public DepthSideFileTest, public ::testing::WithParamInterface<DamagedSideFileCase> {};

TEST_P(DamagedDepthSideFileTest, IsToldAndLeftAsidePictureOpening)
{
    const std::string path = picture("log.bmp");
    testing::writeFile(path + ".depth", GetParam().text);
    open(1, path);
    EXPECT_EQ(form.pane(1).fileName(), path);
    EXPECT_FALSE(form.pane(1).image()->picture().empty());
    EXPECT_FALSE(form.pane(1).depth().scale());
    EXPECT_EQ(messages(), std::vector<std::string>{"Файл привязки «" + path + ".depth» повреждён" + GetParam().told +
                                                   "; привязка не прочитана."});
    EXPECT_EQ(testing::readFile(path + ".depth"), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(DepthScale, DamagedDepthSideFileTest,
                         ::testing::Values(DamagedSideFileCase{"not two numbers", "# picks\n0 1000\n100\n",
                                                               ", строка 3: нужны два числа: строка и глубина"},
                                           DamagedSideFileCase{"a row twice", "0 1000\n100 1010\n0 1000\n",
                                                               ", строка 3: эта строка картинки уже была"},
                                           DamagedSideFileCase{"order broken", "0 1000\n200 1020\n100 1030\n",
                                                               ", строка 3: глубина нарушает порядок"},
                                           DamagedSideFileCase{"a single pick", "0 1000\n",
                                                               ": в нём меньше двух точек"}),
                         testing::NameByWhat());

TEST_F(DepthSideFileTest, AFailedWriteSaysSoAndLosesNothing)
{
    // The folder went away while the picture was open.
    const std::filesystem::path gone = directory.path() / "gone";
    std::filesystem::create_directory(gone);
    const std::string lost = (gone / "log.bmp").string();
    writeTestBmp(lost, 40, kHeight);
    open(1, lost);
    form.pane(1).depth().setScale(DepthScale::fromRowsPerMetre(0, 1000, 100), lost, kHeight);
    std::filesystem::remove_all(gone);
    runPaneCommand("Сохранить привязку рядом с файлом", 1);
    EXPECT_EQ(messages(), std::vector<std::string>{"Не удалось записать файл «" + lost +
                                                   ".depth»: папки нет или в неё нельзя писать. Ничего не изменено."});

    // A disk that fills up part way, as the file size limit stands in for one.
    const std::string path = picture("log.bmp");
    testing::writeFile(path + ".depth", "0 1\n5 2\n");
    open(1, path);
    form.pane(1).depth().setScale(DepthScale::fromRowsPerMetre(0, 1000, 100), path, kHeight);
    const std::vector<std::string> namesBefore = directory.names();
    {
        const testing::FileSizeLimit fullDisk(16);
        ASSERT_TRUE(fullDisk.inForce());
        runPaneCommand("Сохранить привязку рядом с файлом", 1);
    }
    EXPECT_EQ(messages().back(), "Не удалось записать файл «" + path +
                                     ".depth»: ошибка записи (нет места на диске?). Ничего не изменено.");
    EXPECT_EQ(testing::readFile(path + ".depth"), "0 1\n5 2\n");
    EXPECT_EQ(directory.names(), namesBefore);
}

// Edits of a picture 40 x 300 with 100 rows per metre from 1000 m at row 0: the pane's scale
// follows them at once; the file's scale changes only when the picture is saved.
struct EditCase {
    std::string what;
    std::vector<CommandCall> edits;
    std::optional<double> depthAtTop; // nothing: the edit took the scale away
    double metresPerRow;
};
void PrintTo(const EditCase& c, std::ostream* os)
{
    *os << c.what;
}

class DepthScaleEditTest : public testing::PaneFormTest, public ::testing::WithParamInterface<EditCase> {
protected:
    std::optional<DepthScale> scaleAfterRestart(const std::string& path)
    {
        MainWindow next(prompts, directory.withSlash());
        prompts.fileAnswers.push_back(QString::fromStdString(path));
        next.run({ZORVIK_PANE_COMMAND(openFile), 1});
        return next.pane(1).depth().scale();
    }
};

TEST_P(DepthScaleEditTest, ThePaneFollowsTheEditAndTheFileFollowsTheSave)
{
    const std::string path = directory.file("log.bmp");
    writeTestBmp(path, 40, 300);
    open(1, path);
    const DepthScale original = *DepthScale::fromRowsPerMetre(0, 1000, 100);
    Pane& pane = form.pane(1);
    pane.depth().setScale(original, path, 300);
    for (const CommandCall& edit : GetParam().edits)
        form.run(edit);

    const std::optional<DepthScale> shown = pane.depth().scale();
    ASSERT_EQ(shown.has_value(), GetParam().depthAtTop.has_value());
    if (shown) {
        EXPECT_NEAR(shown->depthAt(0), *GetParam().depthAtTop, 1e-9);
        EXPECT_NEAR(shown->metresPerRow(), GetParam().metresPerRow, 1e-12);
    }
    EXPECT_EQ(scaleAfterRestart(path), original);

    prompts.fileAnswers.push_back(QString::fromStdString(path));
    runPaneCommand("сохранить", 1);
    ASSERT_FALSE(pane.changedSinceSaved());
    EXPECT_EQ(scaleAfterRestart(path), shown);
}

TEST_F(DepthScaleEditTest, AScaleSetOnAnEditedPictureIsKeptForTheFileAsItLiesOnDisk)
{
    const std::string path = directory.file("log.bmp");
    writeTestBmp(path, 40, 300);
    open(1, path);
    form.run({ZORVIK_PANE_COMMAND(mirrorTopBottom), 1}); // upside down, not saved
    const DepthScale upsideDown = *DepthScale::fromRowsPerMetre(0, 1002.99, -100);
    form.pane(1).depth().setScale(upsideDown, path, 300);
    const std::optional<DepthScale> onDisk = scaleAfterRestart(path);
    ASSERT_TRUE(onDisk);
    EXPECT_NEAR(onDisk->depthAt(0), 1000, 1e-9);
    EXPECT_NEAR(onDisk->metresPerRow(), 0.01, 1e-12);

    // Turned a quarter, the rows are the file's columns: the scale waits for the save.
    form.run({ZORVIK_PANE_COMMAND(turnBy90), 1});
    const DepthScale acrossTheFile = *DepthScale::fromRowsPerMetre(0, 5, 10);
    form.pane(1).depth().setScale(acrossTheFile, path, 40);
    EXPECT_EQ(scaleAfterRestart(path), onDisk);
    prompts.fileAnswers.push_back(QString::fromStdString(path));
    runPaneCommand("сохранить", 1);
    EXPECT_EQ(scaleAfterRestart(path), acrossTheFile);
}

const CommandCall kMirrorAcross = {ZORVIK_PANE_COMMAND(mirrorLeftRight), 1},
                  kMirrorUpDown = {ZORVIK_PANE_COMMAND(mirrorTopBottom), 1},
                  kTurnRight = {ZORVIK_PANE_COMMAND(turnBy90), 1}, kTurnHalf = {ZORVIK_PANE_COMMAND(turnBy180), 1},
                  kTurnLeft = {ZORVIK_PANE_COMMAND(turnBy270), 1};

INSTANTIATE_TEST_SUITE_P(
    DepthScale, DepthScaleEditTest,
    ::testing::Values(
        EditCase{"horizontal mirror keeps it", {kMirrorAcross}, 1000, 0.01},
        EditCase{"vertical mirror reverses it", {kMirrorUpDown}, 1002.99, -0.01},
        EditCase{"half turn reverses it", {kTurnHalf}, 1002.99, -0.01},
        EditCase{"quarter turn takes it away", {kTurnRight}, std::nullopt, 0},
        EditCase{"three quarter turns and a mirror leave it away",
                 {kTurnRight, kMirrorUpDown, kTurnRight, kTurnRight},
                 std::nullopt,
                 0},
        EditCase{"two quarter turns bring the file's back reversed", {kTurnRight, kTurnRight}, 1002.99, -0.01},
        EditCase{
            "right, vertical mirror, left is a horizontal mirror", {kTurnRight, kMirrorUpDown, kTurnLeft}, 1000, 0.01},
        EditCase{"both mirrors and a half turn cancel out", {kMirrorUpDown, kMirrorAcross, kTurnHalf}, 1000, 0.01}),
    testing::NameByWhat());

// Three strips of 3000 rows drawn at 100, 37 and 60 rows per metre.
class DepthAlignTest : public DepthScaleTest {
protected:
    void SetUp() override
    {
        DepthScaleTest::SetUp();
        form.run(ZORVIK_WINDOW_COMMAND(arrangePanesSideBySide)); // side by side: depth runs down every pane
        QApplication::processEvents();
        const double rowsPerMetre[] = {100, 37, 60};
        const double depthAtTop[] = {1000, 990, 1005};
        for (int pane = 1; pane <= 3; ++pane)
            form.pane(pane).depth().setScale(
                DepthScale::fromRowsPerMetre(0, depthAtTop[pane - 1], rowsPerMetre[pane - 1]), stripPath(pane),
                kStripHeight);
    }
    // The depth each pane shows at a screen height, in the pane's own picture.
    double depthAtScreenY(int pane, int globalY)
    {
        const Pane& p = form.pane(pane);
        const QPointF inPanel = p.panel()->mapFromGlobal(QPointF(0, globalY));
        return p.depth().scale()->depthAt(rowAtPanelPoint(p, inPanel));
    }
    // Screen heights across the middle part of the views.
    std::vector<int> screenHeights()
    {
        const QWidget* panel = form.pane(1).panel();
        const int top = panel->mapToGlobal(QPoint(0, 0)).y();
        return {top + panel->height() / 4, top + panel->height() / 2, top + 3 * panel->height() / 4};
    }
    void expectAligned(const char* when)
    {
        SCOPED_TRACE(when);
        const double metresPerScreenPixel = 0.01 / form.pane(1).zoom().factor();
        for (int y : screenHeights())
            for (int pane : {2, 3})
                EXPECT_NEAR(depthAtScreenY(pane, y), depthAtScreenY(1, y), metresPerScreenPixel)
                    << "pane " << pane << " at " << y;
    }
};

TEST_F(DepthAlignTest, AlignedStripsShowEqualDepthsAtEqualHeightsAndKeepThemUnderCtrlWheel)
{
    form.pane(1).setOffset({1, -1000});
    form.run(ZORVIK_WINDOW_COMMAND_OF(depthCommands, alignByDepth));
    // A strip drawn at fewer rows per metre is shown larger.
    EXPECT_DOUBLE_EQ(form.pane(1).zoom().factor(), 1);
    EXPECT_NEAR(form.pane(2).zoom().factor(), 100 / 37.0, 1e-12);
    EXPECT_NEAR(form.pane(3).zoom().factor(), 100 / 60.0, 1e-12);
    expectAligned("after aligning");

    wheelOverPicture(1, {0, -120}, Qt::ControlModifier);
    wheelOverPicture(1, {0, -120}, Qt::ControlModifier);
    EXPECT_LT(form.pane(1).offset().y(), -1000);
    expectAligned("after two Ctrl+wheel notches down");
    wheelOverPicture(1, {0, 360}, Qt::ControlModifier);
    expectAligned("after three notches up");
    EXPECT_TRUE(messages().empty());
}

TEST_F(DepthAlignTest, APaneZoomedInAlignsTheOthersToItsMetresPerScreenPixel)
{
    // Pane 3 is active; pane 1 has its mark cleared and stays as it is.
    click(form.pane(3).image(), {5, 5});
    form.pane(3).zoom().setFactor(2, form.pane(3).scroll().viewCentre());
    setFollows(1, false);
    const QPoint before = form.pane(1).offset();
    form.run(ZORVIK_WINDOW_COMMAND_OF(depthCommands, alignByDepth));
    EXPECT_NEAR(form.pane(2).zoom().factor(), 2 * 60 / 37.0, 1e-12);
    EXPECT_DOUBLE_EQ(form.pane(1).zoom().factor(), 1);
    EXPECT_EQ(form.pane(1).offset(), before);
    const double metresPerScreenPixel = 1.0 / 60 / 2;
    for (int y : screenHeights())
        EXPECT_NEAR(depthAtScreenY(2, y), depthAtScreenY(3, y), metresPerScreenPixel) << y;
}

TEST_F(DepthAlignTest, StackedPanesShowTheDepthAtTheSameHeightInsideEachPane)
{
    form.run(ZORVIK_WINDOW_COMMAND(arrangePanesStacked));
    QApplication::processEvents();
    form.pane(1).setOffset({1, -700});
    form.run(ZORVIK_WINDOW_COMMAND_OF(depthCommands, alignByDepth));
    const double metresPerScreenPixel = 0.01;
    const int middle = form.pane(1).scroll().viewCentre().y();
    for (int y : {middle - 20, middle, middle + 20}) {
        const double leader = form.pane(1).depth().scale()->depthAt(rowAtPanelPoint(form.pane(1), QPointF(0, y)));
        for (int pane : {2, 3}) {
            const Pane& p = form.pane(pane);
            EXPECT_NEAR(p.depth().scale()->depthAt(rowAtPanelPoint(p, QPointF(0, y))), leader, metresPerScreenPixel)
                << "pane " << pane << " at " << y;
        }
    }
}

TEST_F(DepthAlignTest, WithoutAScaleOnTheActivePaneNothingMoves)
{
    form.pane(1).depth().setScale(std::nullopt, stripPath(1), kStripHeight);
    const QPoint before = form.pane(2).offset();
    form.run(ZORVIK_WINDOW_COMMAND_OF(depthCommands, alignByDepth));
    EXPECT_EQ(messages(), std::vector<std::string>{"У картинки в панели 1 нет шкалы глубин."});
    EXPECT_EQ(form.pane(2).offset(), before);
    EXPECT_DOUBLE_EQ(form.pane(2).zoom().factor(), 1);
}

TEST_F(DepthAlignTest, GoToDepthBringsItToTheMiddleOfTheScaledPanesInStep)
{
    setFollows(3, false);
    const QPoint pane3Before = form.pane(3).offset();
    const double shownBefore =
        scale(1)->depthAt(rowAtPanelPoint(form.pane(1), QPointF(form.pane(1).scroll().viewCentre())));
    prompts.textAnswers = {QString("1012,5")};
    form.run(ZORVIK_WINDOW_COMMAND_OF(depthCommands, goToDepth));
    ASSERT_EQ(prompts.textQuestions.size(), 1u);
    EXPECT_EQ(prompts.textQuestions[0].question, "Глубина, м:");
    // Offered: the depth in the middle of the active pane as it stood, to the millimetre.
    EXPECT_NEAR(std::stod(prompts.textQuestions[0].initial), shownBefore, 0.0005);
    for (int pane : {1, 2}) {
        const Pane& p = form.pane(pane);
        const double depth = p.depth().scale()->depthAt(rowAtPanelPoint(p, QPointF(p.scroll().viewCentre())));
        EXPECT_NEAR(depth, 1012.5, std::abs(p.depth().scale()->metresPerRow())) << pane;
    }
    EXPECT_EQ(form.pane(3).offset(), pane3Before);

    // With no scale anywhere in step, the command says so and asks nothing.
    for (int pane : {1, 2})
        form.pane(pane).depth().setScale(std::nullopt, stripPath(pane), kStripHeight);
    form.run(ZORVIK_WINDOW_COMMAND_OF(depthCommands, goToDepth));
    EXPECT_EQ(messages(), std::vector<std::string>{"Ни у одной картинки нет шкалы глубин."});
    EXPECT_EQ(prompts.textQuestions.size(), 1u);
}

// A depth beyond a strip brings the strip's nearer end into view, its first row at the top or its
// last at the bottom, and the status strip says which strips and which ends; strips the depth
// falls in show it in the middle as ever. Strips 1, 2 and 3 cover 1000-1030, 990-1071.08 and
// 1005-1055 m.
TEST_F(DepthAlignTest, GoingToADepthBeyondAStripShowsItsNearerEndAndSaysSo)
{
    enum Shown { Middle, Start, End };
    struct Case {
        const char* depth;
        Shown shown[3];
        const char* notice; // nothing when every strip takes the depth
    };
    const Case cases[] = {
        {"1040", {End, Middle, Middle}, "Глубина 1040 м вне полосы 1: показан её конец."},
        {"1002", {Middle, Middle, Start}, "Глубина 1002 м вне полосы 3: показано её начало."},
        {"995", {Start, Middle, Start}, "Глубина 995 м вне полос 1, 3: показаны их начала."},
        {"99999", {End, End, End}, "Глубина 99999 м вне полос 1, 2, 3: показаны их концы."},
        {"-5", {Start, Start, Start}, "Глубина -5 м вне полос 1, 2, 3: показаны их начала."},
        {"1012", {Middle, Middle, Middle}, nullptr},
    };
    QLabel* notice = form.findChild<QLabel*>("Label_Notice");
    QLabel* hint = form.findChild<QLabel*>("Label1");
    ASSERT_NE(notice, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depth);
        prompts.textAnswers = {QString(c.depth)};
        form.run(ZORVIK_WINDOW_COMMAND_OF(depthCommands, goToDepth));
        for (int number = 1; number <= 3; ++number) {
            const Pane& p = form.pane(number);
            const int viewTop = p.panel()->contentMargin();
            const int viewBottom = viewTop + p.scroll().visibleLength(Qt::Vertical);
            switch (c.shown[number - 1]) {
                case Middle:
                    EXPECT_NEAR(p.depth().scale()->depthAt(rowAtPanelPoint(p, QPointF(p.scroll().viewCentre()))),
                                std::stod(c.depth), p.depth().scale()->metresPerRow())
                        << "pane " << number;
                    break;
                case Start:
                    EXPECT_EQ(p.offset().y(), viewTop) << "pane " << number;
                    break;
                case End:
                    EXPECT_EQ(p.offset().y() + p.image()->pictureExtent().height(), viewBottom) << "pane " << number;
                    break;
            }
        }
        EXPECT_EQ(notice->isVisibleTo(&form), c.notice != nullptr);
        EXPECT_EQ(hint->isVisibleTo(&form), c.notice == nullptr);
        if (c.notice) {
            EXPECT_EQ(notice->text().toStdString(), c.notice);
        }
    }
    EXPECT_TRUE(messages().empty());

    // Strips past the depth on either side are told apart, in English too.
    form.pane(3).depth().setScale(DepthScale::fromRowsPerMetre(0, 1040, 60), stripPath(3), kStripHeight);
    prompts.textAnswers = {QString("1035")};
    form.run(ZORVIK_WINDOW_COMMAND_OF(depthCommands, goToDepth));
    EXPECT_EQ(notice->text().toStdString(),
              "Глубина 1035 м вне полосы 3: показано её начало; вне полосы 1: показан её конец.");
    setUiLanguage(UiLanguage::English);
    prompts.textAnswers = {QString("1035")};
    form.run(ZORVIK_WINDOW_COMMAND_OF(depthCommands, goToDepth));
    setUiLanguage(UiLanguage::Russian);
    EXPECT_EQ(notice->text().toStdString(),
              "Depth 1035 m outside strip 3: its start is shown; outside strip 1: its end is shown.");
}

// Aligning to a depth that a follower does not reach shows that follower's nearer end and says so;
// the zoom that aligning makes leaves a strip wider than its view filling it across.
TEST_F(DepthAlignTest, AligningToADepthBeyondAStripShowsItsNearerEndAndFillsTheView)
{
    // Pane 2, shown at 4 times, leads from 1065 m in its middle: beyond strips 1 and 3. Pane 1,
    // at 3 times and at its right edge, is zoomed out to 1.48 keeping its left edge, which would
    // leave its right edge far left of the view's.
    click(form.pane(2).image(), {5, 5});
    Pane& leader = form.pane(2);
    leader.zoom().setFactor(4, leader.scroll().viewCentre());
    putRowAt(leader, leader.depth().scale()->rowAt(1065), leader.scroll().viewCentre().y());
    Pane& follower = form.pane(1);
    const int viewEnd = follower.panel()->contentArea().x() + follower.scroll().visibleLength(Qt::Horizontal);
    follower.zoom().setFactor(3, follower.scroll().viewCentre());
    follower.setOffset({viewEnd - 3 * kStripWidth, -500});
    form.run(ZORVIK_WINDOW_COMMAND_OF(depthCommands, alignByDepth));

    // Strip 1 at 37/100 of strip 2's zoom: 1480 pixels wide, its right edge at the view's.
    EXPECT_NEAR(follower.zoom().factor(), 4 * 37 / 100.0, 1e-12);
    EXPECT_EQ(follower.offset().x() + follower.image()->pictureExtent().width(), viewEnd);
    for (int number : {1, 3}) {
        const Pane& p = form.pane(number);
        EXPECT_EQ(p.offset().y() + p.image()->pictureExtent().height(),
                  p.panel()->contentArea().y() + p.scroll().visibleLength(Qt::Vertical))
            << "pane " << number;
    }
    const std::string notice = form.findChild<QLabel*>("Label_Notice")->text().toStdString();
    EXPECT_EQ(notice.rfind("Глубина 1065", 0), 0u) << notice;
    EXPECT_NE(notice.find("м вне полос 1, 3: показаны их концы."), std::string::npos) << notice;
}

TEST_F(DepthAlignTest, TheCorrelationLineGivesDepthsBesideTheRows)
{
    form.pane(3).depth().setScale(std::nullopt, stripPath(3), kStripHeight);
    form.findChild<QAction*>("N116")->trigger();
    hover(form.pane(1).image(), {20, 150});
    EXPECT_EQ(form.findChild<QLabel*>("Label_Correlation")->text().toStdString(),
              "Строка — 1: 150 (1001.5 м), 2: 150 (994.054 м), 3: 150; точка в 1: 20, 150");
    // Stacked, the line crosses columns, which have no depth. Pane 3, without a scale, has no
    // ruler beside its strip, which therefore stands that much further left.
    form.run(ZORVIK_WINDOW_COMMAND(arrangePanesStacked));
    hover(form.pane(1).image(), {20, 150});
    const int besideNoRuler = 20 + form.depthRuler(1).width();
    EXPECT_EQ(form.findChild<QLabel*>("Label_Correlation")->text().toStdString(),
              "Столбец — 1: 20, 2: 20, 3: " + std::to_string(besideNoRuler) + "; точка в 1: 20, 150");
}

} // namespace
} // namespace zorvik
