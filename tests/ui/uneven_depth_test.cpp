// Three strips of one well scanned with uneven stretches, calibrated by 2, 3 and 6 picks, lined
// up by depth in the real window: the marks drawn at the same depths stand level across the panes
// over the whole view, and still do after a Ctrl+wheel and a go to depth.

#include "widgets/pane_stack.h"
#include "tests/ui/pane_form_fixture.h"
#include "ui/main_window/depth_commands.h"

#include <QImage>
#include <QLabel>
#include <QRegularExpression>
#include <QPixmap>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace zorvik {
namespace {

constexpr int kStripWidth = 160;
constexpr double kTopDepth = 1000;
constexpr double kBottomDepth = 1100;
constexpr double kMarkEvery = 2; // metres between the marks drawn across a strip

// A strip as scanned: rows per metre change at the picks, each stretch keeping its own. The
// picks fall on whole rows, so the calibration is exact and any error is the drawing's.
struct UnevenStrip {
    std::vector<double> pickDepths;
    std::vector<double> rowsPerMetre; // one for each stretch between picks

    // The row of a depth: the metres of each stretch from the top depth down, at its rate. The
    // first stretch reaches up to the top, the last one down beyond the last pick.
    double rowOf(double depth) const
    {
        double row = 0;
        for (std::size_t i = 0; i < rowsPerMetre.size(); ++i) {
            const double from = i == 0 ? kTopDepth : pickDepths[i];
            const double to = i + 1 == rowsPerMetre.size() ? depth : std::min(depth, pickDepths[i + 1]);
            row += std::max(0.0, to - from) * rowsPerMetre[i];
        }
        return row;
    }
    int height() const { return static_cast<int>(rowOf(kBottomDepth)) + 1; }
    std::vector<DepthPick> picks() const
    {
        std::vector<DepthPick> picks;
        for (double depth : pickDepths)
            picks.push_back({rowOf(depth), depth});
        return picks;
    }
    // White, with a black row at every mark's depth.
    void write(const std::string& path) const
    {
        Raster raster(kStripWidth, height(), PixelFormat::Bits8);
        for (int y = 0; y < raster.height(); ++y)
            std::fill_n(raster.scanLine(y), kStripWidth, std::uint8_t{255});
        for (double depth = kTopDepth; depth <= kBottomDepth; depth += kMarkEvery)
            std::fill_n(raster.scanLine(static_cast<int>(std::lround(rowOf(depth)))), kStripWidth, std::uint8_t{0});
        Picture picture;
        picture.assign(std::move(raster));
        picture.saveToFile(path);
    }
};

const UnevenStrip kStrips[] = {
    {{1010, 1090}, {40}},
    {{1005, 1050, 1095}, {30, 45}},
    {{1002, 1020, 1035, 1055, 1075, 1098}, {50, 35, 60, 40, 55}},
};

class UnevenDepthTest : public testing::PaneFormTest {
protected:
    void SetUp() override
    {
        form.timer().stop();
        form.show();
        form.run(ZORVIK_WINDOW_COMMAND(arrangePanesSideBySide));
        QApplication::processEvents();
        for (int pane = 1; pane <= 3; ++pane) {
            const UnevenStrip& strip = kStrips[pane - 1];
            const std::string path = directory.file("well" + std::to_string(pane) + ".bmp");
            strip.write(path);
            open(pane, path);
            ASSERT_TRUE(waitUntilLoaded());
            form.pane(pane).depth().setScale(DepthScale::throughPicks(strip.picks()), path, strip.height());
        }
        QApplication::processEvents();
    }

    // The screen height (global) at which pane `pane` shows `depth`, as its mapping has it.
    double screenYOf(int pane, double depth)
    {
        const Pane& p = form.pane(pane);
        const double row = p.depth().scale()->rowAt(depth);
        return p.panel()->mapToGlobal(p.offset()).y() + p.image()->controlPointOf({0, row + 0.5}).y();
    }
    // The depths of pane 1 at the top, middle and bottom of its view.
    std::vector<double> depthsInView()
    {
        const Pane& leader = form.pane(1);
        const int top = leader.panel()->contentMargin() + 2;
        const int bottom = leader.panel()->height() - leader.panel()->contentMargin() - 3;
        std::vector<double> depths;
        for (int y : {top, (top + bottom) / 2, bottom}) {
            const double row = leader.image()->pictureAt({0, static_cast<double>(y - leader.offset().y())}).y() - 0.5;
            depths.push_back(leader.depth().scale()->depthAt(row));
        }
        return depths;
    }
    // Whether the pane's screen row `globalY` shows a mark, in the middle of the strip's part in
    // the view (beside the depth ruler).
    bool markShownAt(const QImage& window, int pane, int globalY)
    {
        const Pane& p = form.pane(pane);
        const QRect shown = p.view() & p.image()->geometry();
        const int x = form.mapFromGlobal(p.panel()->mapToGlobal(shown.center())).x();
        const int y = globalY - form.mapToGlobal(QPoint()).y();
        return y >= 0 && y < window.height() && qGray(window.pixel(x, y)) < 128;
    }

    void expectLevel(const char* when)
    {
        SCOPED_TRACE(when);
        for (double depth : depthsInView())
            for (int pane : {2, 3})
                EXPECT_NEAR(screenYOf(pane, depth), screenYOf(1, depth), 1.0)
                    << "pane " << pane << " at " << depth << " m";
        // Every mark in view is drawn where the mappings put it, level across the panes.
        const QImage window = form.grab().toImage();
        const std::vector<double> inView = depthsInView();
        int marksSeen = 0;
        for (double depth = kTopDepth; depth <= kBottomDepth; depth += kMarkEvery) {
            if (depth < inView.front() || depth > inView.back())
                continue;
            ++marksSeen;
            const int y = static_cast<int>(std::floor(screenYOf(1, depth)));
            for (int pane = 1; pane <= 3; ++pane)
                EXPECT_TRUE(markShownAt(window, pane, y) || markShownAt(window, pane, y - 1) ||
                            markShownAt(window, pane, y + 1))
                    << "pane " << pane << ", mark at " << depth << " m, screen row " << y;
        }
        EXPECT_GE(marksSeen, 3);
    }
    void wheelInStep(int notches)
    {
        QWidget* target = form.pane(1).image();
        const QPointF at(5, 5);
        QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &event);
    }
};

TEST_F(UnevenDepthTest, EveryDepthInViewStandsLevelAfterAligningWheelingAndGoingToADepth)
{
    // The leader shows 1050 m, where two of the strips change their stretch, in its middle.
    form.pane(1).setOffset({form.pane(1).offset().x(), -static_cast<int>(kStrips[0].rowOf(1050)) + 200});
    form.run(ZORVIK_WINDOW_COMMAND_OF(depthCommands, alignByDepth));
    EXPECT_DOUBLE_EQ(form.pane(1).zoom().factor(), 1); // evenly calibrated: drawn as today
    EXPECT_FALSE(form.pane(1).image()->stretchedRows());
    EXPECT_TRUE(form.pane(3).image()->stretchedRows());
    expectLevel("after aligning");

    wheelInStep(-3);
    expectLevel("after three Ctrl+wheel notches down");

    prompts.textAnswers = {QString("1036")};
    form.run(ZORVIK_WINDOW_COMMAND_OF(depthCommands, goToDepth));
    expectLevel("after going to 1036 m");
    EXPECT_TRUE(prompts.shown.empty());

    // The correlation line crosses the three strips at one depth.
    form.findChild<QAction*>("N116")->trigger();
    QWidget* picture = form.pane(2).image();
    const QPointF at(
        30, picture->mapFromGlobal(form.pane(2).panel()->mapToGlobal(form.pane(2).scroll().viewCentre())).y() + 57);
    QMouseEvent move(QEvent::MouseMove, at, picture->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(picture, &move);
    const QString status = form.findChild<QLabel*>("Label_Correlation")->text();
    std::vector<double> depths;
    for (const QRegularExpressionMatch& match : QRegularExpression(R"(\(([0-9.]+) м\))").globalMatch(status))
        depths.push_back(match.captured(1).toDouble());
    ASSERT_EQ(depths.size(), 3u) << status.toStdString();
    // Within a screen pixel and a picture row of each other.
    for (double depth : depths)
        EXPECT_NEAR(depth, depths.front(), 0.06) << status.toStdString();
}

TEST_F(UnevenDepthTest, AnUnevenLeaderIsDrawnEvenlyToo)
{
    form.pane(3).setOffset({form.pane(3).offset().x(), -static_cast<int>(kStrips[2].rowOf(1040)) + 200});
    QWidget* picture = form.pane(3).image();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), picture->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(picture, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), picture->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(picture, &release);
    form.run(ZORVIK_WINDOW_COMMAND_OF(depthCommands, alignByDepth));
    EXPECT_TRUE(form.pane(3).image()->stretchedRows());
    for (double depth : {1030.0, 1040.0, 1050.0})
        for (int pane : {1, 2})
            EXPECT_NEAR(screenYOf(pane, depth), screenYOf(3, depth), 1.0) << "pane " << pane << " at " << depth << " m";
    // Natural size draws every row at one zoom again, and so does a new pick, whose stretches
    // the old ones would put out of level.
    form.pane(3).zoom().toNaturalSize(form.pane(3).scroll().viewCentre());
    EXPECT_FALSE(form.pane(3).image()->stretchedRows());
    form.run(ZORVIK_WINDOW_COMMAND_OF(depthCommands, alignByDepth));
    ASSERT_TRUE(form.pane(3).image()->stretchedRows());
    prompts.textAnswers = {QString("1041")};
    runPaneCommand("Глубина строки в середине…", 3);
    EXPECT_EQ(form.pane(3).depth().scale()->picks().size(), 7u);
    EXPECT_FALSE(form.pane(3).image()->stretchedRows());
}

} // namespace
} // namespace zorvik
