// One Ctrl-drag step in the main window: a mouse move over pane 1's picture with panes 2 and 3
// following, and the repaint it causes, with three 1-megapixel and with three 100-megapixel
// pictures. The cost of a step should not grow with the pictures.
//
// Runs on Qt's offscreen platform; prints the time per step and "ratio <name> <value>".

#include "bench/ui_bench_window.h"
#include "ui/main_window/main_window.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

using zorvik::bench::SilentPrompts;
using zorvik::bench::stripPicture;

// Microseconds per drag step with three pictures of this size.
double microsecondsPerStep(int width, int height)
{
    QTemporaryDir directory;
    SilentPrompts prompts;
    zorvik::MainWindow form(prompts, directory.path().toStdString() + "/");
    form.timer().stop();
    form.show();
    for (int pane = 1; pane <= 3; ++pane) {
        form.pane(pane).image()->setPicture(stripPicture(width, height));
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
    std::printf("ratio ctrl_drag_step_100mp_vs_1mp %.3f\n", large / small);
    return 0;
}
