// The correlation line: its direction in both arrangements, the status texts it gives, and that
// moving it repaints thin strips of the pictures rather than whole panes.

#include "widgets/correlation_overlay.h"
#include "widgets/pane_stack.h"
#include "tests/ui/navigation_fixture.h"
#include "ui/main_window/correlation_line.h"

#include <QLabel>
#include <QPaintEvent>
#include <gtest/gtest.h>

namespace zorvik {
namespace {

class CorrelationLineTest : public testing::NavigationFormTest {
protected:
    QRect strip() { return form.correlationLine().overlay().lineStrip(); }
    QPoint inStack(int pane, QPoint pictureAt) { return form.pane(pane).image()->mapTo(&form.paneStack(), pictureAt); }
    QLabel* label(const char* name) { return form.findChild<QLabel*>(name); }
    std::string status() { return label("Label_Correlation")->text().toStdString(); }
    void toggleLine() { form.findChild<QAction*>("N116")->trigger(); }
};

TEST_F(CorrelationLineTest, StackedPanesGetAVerticalLineAndItsColumns)
{
    toggleLine();
    EXPECT_TRUE(form.findChild<QAction*>("N116")->isChecked());
    hover(form.pane(2).image(), {200, 30});
    const QPoint at = inStack(2, {200, 30});
    EXPECT_EQ(strip(), QRect(at.x(), 0, 1, form.paneStack().height()));
    EXPECT_EQ(status(), "Столбец — 1: 200, 2: 200, 3: 200; точка в 2: 200, 30");

    // A picture moved under the line changes what the line crosses at once.
    wheel(form.pane(3).image(), {0, -120}, Qt::ShiftModifier);
    EXPECT_EQ(status(), "Столбец — 1: 200, 2: 200, 3: 388; точка в 2: 200, 30");

    // An empty pane says nothing; a pointer off the pictures gives no point.
    form.run({ZORVIK_PANE_COMMAND(closeFile), 2});
    hover(form.pane(1).panel(), {900, 100});
    EXPECT_EQ(status(), "Столбец — 1: нет, 3: нет");
}

TEST_F(CorrelationLineTest, SideBySidePanesGetAHorizontalLineAndItsRows)
{
    toggleLine();
    form.run(ZORVIK_WINDOW_COMMAND(arrangePanesSideBySide));
    hover(form.pane(1).image(), {20, 100});
    const QPoint at = inStack(1, {20, 100});
    EXPECT_EQ(strip(), QRect(0, at.y(), form.paneStack().width(), 1));
    EXPECT_EQ(status(), "Строка — 1: 100, 2: 100, 3: 100; точка в 1: 20, 100");

    // The line crosses each strip at the same screen height, whatever row that is in each.
    form.pane(2).setOffset({1, -400});
    form.pane(3).setOffset({1, 300});
    EXPECT_EQ(status(), "Строка — 1: 100, 2: 501, 3: нет; точка в 1: 20, 100");

    // Back to stacked, the line turns with the panes.
    form.run(ZORVIK_WINDOW_COMMAND(arrangePanesStacked));
    EXPECT_EQ(strip().width(), 1);
    EXPECT_EQ(strip().height(), form.paneStack().height());
}

TEST_F(CorrelationLineTest, StatusStripShowsTheHintAgainWhenTheLineGoes)
{
    const std::string hint = label("Label1")->text().toStdString();
    EXPECT_FALSE(label("Label_Correlation")->isVisible());
    press(Qt::Key_K, testing::kCodeK, Qt::ControlModifier);
    EXPECT_TRUE(form.correlationLine().shown());
    EXPECT_TRUE(label("Label_Correlation")->isVisible());
    EXPECT_FALSE(label("Label1")->isVisible());
    EXPECT_TRUE(form.correlationLine().overlay().isVisible());

    press(0x043B, testing::kCodeK, Qt::ControlModifier); // Ctrl+K on a Russian layout gives "л"
    EXPECT_FALSE(form.correlationLine().shown());
    EXPECT_FALSE(form.correlationLine().overlay().isVisible());
    EXPECT_FALSE(form.findChild<QAction*>("N116")->isChecked());
    EXPECT_FALSE(label("Label_Correlation")->isVisible());
    EXPECT_TRUE(label("Label1")->isVisible());
    EXPECT_EQ(label("Label1")->text().toStdString(), hint);
}

// Records the rectangles that the pictures repaint.
class PaintRecorder : public QObject {
public:
    std::vector<QRect> painted;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            for (const QRect& rect : static_cast<QPaintEvent*>(event)->region())
                painted.push_back(rect);
        return false;
    }
};

TEST_F(CorrelationLineTest, MovingTheLineRepaintsOnlyTheStripsItLeavesAndEnters)
{
    form.run(ZORVIK_WINDOW_COMMAND(arrangePanesSideBySide));
    toggleLine();
    hover(form.pane(1).image(), {20, 100});
    QApplication::processEvents();
    PaintRecorder recorder;
    for (int pane = 1; pane <= 3; ++pane)
        form.pane(pane).image()->installEventFilter(&recorder);
    hover(form.pane(1).image(), {20, 130});
    QApplication::processEvents();
    ASSERT_FALSE(recorder.painted.empty());
    for (const QRect& rect : recorder.painted)
        EXPECT_LE(rect.height(), CorrelationOverlay::kLineWidth) << rect.x() << "," << rect.y() << " " << rect.width();
}

} // namespace
} // namespace zorvik
