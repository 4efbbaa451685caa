// One Ctrl-drag step in the main window: a mouse move over pane 1's picture with panes 2 and 3
// following, and the repaint it causes, with three 1-megapixel and with three 100-megapixel
// pictures, and with the large ones drawn stretched as an unevenly calibrated strip is after
// align by depth. The cost of a step should not grow with the pictures, nor much with stretching.
//
// Runs on Qt's offscreen platform; prints the time per step and "ratio <name> <value>".

#include "bench/ui_bench_window.h"
#include "ui/main_window/main_window.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

using zorvik::bench::SilentPrompts;
using zorvik::bench::stripPicture;

// Rows stretched by turns 10% higher and 10% lower, a stretch every `rows` rows.
std::optional<zorvik::StretchedRows> unevenStretches(int height, int rows)
{
    std::vector<zorvik::StretchedRows::Knot> knots{{0, 0}};
    for (int y = rows, n = 0; y - rows < height; y += rows, ++n) {
        const double top = knots.back().naturalY;
        const double bottom = std::min(y, height);
        knots.push_back({bottom, top + (bottom - knots.back().pictureY) * (n % 2 ? 0.9 : 1.1)});
    }
    return zorvik::StretchedRows::through(std::move(knots));
}

// Microseconds per drag step with three pictures of this size, their rows stretched unevenly
// every `stretchRows` rows (0: not stretched).
double microsecondsPerStep(int width, int height, int stretchRows = 0)
{
    QTemporaryDir directory;
    SilentPrompts prompts;
    zorvik::MainWindow form(prompts, directory.path().toStdString() + "/");
    form.timer().stop();
    form.show();
    for (int pane = 1; pane <= 3; ++pane) {
        form.pane(pane).image()->setPicture(stripPicture(width, height));
        if (stretchRows > 0)
            form.pane(pane).image()->setStretchedRows(unevenStretches(height, stretchRows));
        form.pane(pane).image()->setOffset({-width / 3, -height / 3});
    }
    QApplication::processEvents();

    return zorvik::bench::microsecondsPerCtrlDragStep(form, QPoint(width / 2, height / 2));
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const double small = microsecondsPerStep(1000, 1000);
    const double large = microsecondsPerStep(2000, 50000);
    std::printf("ctrl-drag step, three 1000 x 1000 pictures:  %.1f us\n", small);
    std::printf("ctrl-drag step, three 2000 x 50000 pictures: %.1f us\n", large);
    const double stretched = microsecondsPerStep(2000, 50000, 200);
    std::printf("ctrl-drag step, three 2000 x 50000 pictures, stretched every 200 rows: %.1f us\n", stretched);
    std::printf("ratio ctrl_drag_step_100mp_vs_1mp %.3f\n", large / small);
    std::printf("ratio ctrl_drag_step_stretched_vs_even %.3f\n", stretched / large);
    return 0;
}
