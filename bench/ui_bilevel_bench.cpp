// Three 2769 x 228106 1-bit strips (a scanned log's size) in the main window: the peak resident
// memory of showing them fitted whole, against the three strips' bytes; and one Ctrl-drag step
// fitted whole and at 3/4, where the part on screen is halved on the spot, against the same at
// natural size.
//
// Runs on Qt's offscreen platform; prints the figures and "ratio <name> <value>".

#include "bench/bilevel_strip.h"
#include "bench/process_memory.h"
#include "bench/bench_timing.h"
#include "bench/ui_bench_window.h"
#include "document/picture.h"
#include "ui/main_window/main_window.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>

namespace {

constexpr int kWidth = 2769;
constexpr int kHeight = 228106;

zorvik::Picture bilevelStripPicture()
{
    zorvik::Picture picture;
    picture.assign(zorvik::bench::bilevelStrip(kWidth, kHeight));
    return picture;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QTemporaryDir directory;
    zorvik::bench::SilentPrompts prompts;
    zorvik::MainWindow form(prompts, directory.path().toStdString() + "/");
    form.timer().stop();
    form.show();
    QApplication::processEvents();

    zorvik::bench::resetPeakResidentMemory();
    const long before = zorvik::bench::statusKiB("VmRSS");
    std::size_t stripBytes = 0;
    for (int pane = 1; pane <= 3; ++pane) {
        zorvik::Picture picture = bilevelStripPicture();
        stripBytes += picture.raster()->byteSize();
        form.pane(pane).image()->setPicture(std::move(picture));
        form.pane(pane).zoom().fitWhole();
        form.pane(pane).image()->repaint();
        zorvik::bench::waitForReducedCopies(form);
    }
    const double peak = static_cast<double>(zorvik::bench::statusKiB("VmHWM") - before) * 1024.0;
    std::printf("three 1-bit %d x %d strips fitted whole (zoom %.5f): peak %.1f MB over %.1f MB of strips\n", kWidth,
                kHeight, form.pane(1).zoom().factor(), peak / 1e6, static_cast<double>(stripBytes) / 1e6);
    std::printf("ratio bilevel_three_strips_window_peak_memory %.4f\n", peak / static_cast<double>(stripBytes));

    const double natural = zorvik::bench::microsecondsPerCtrlDragStepZoomed(form, [](zorvik::Pane& pane) {
        pane.zoom().setFactor(1.0, pane.scroll().viewCentre());
        pane.setOffset({0, -kHeight / 3});
    });
    const double threeQuarters = zorvik::bench::microsecondsPerCtrlDragStepZoomed(form, [](zorvik::Pane& pane) {
        pane.zoom().setFactor(0.75, pane.scroll().viewCentre());
        pane.setOffset({0, -kHeight / 4});
    });
    const double whole =
        zorvik::bench::microsecondsPerCtrlDragStepZoomed(form, [](zorvik::Pane& pane) { pane.zoom().fitWhole(); });
    std::printf("ctrl-drag step, three 1-bit strips, 1:1:   %.1f us\n", natural);
    std::printf("ctrl-drag step, three 1-bit strips, 3/4:   %.1f us\n", threeQuarters);
    std::printf("ctrl-drag step, three 1-bit strips, whole: %.1f us\n", whole);
    zorvik::bench::printRatio("bilevel_drag_step_three_quarters_vs_natural", threeQuarters / natural);
    zorvik::bench::printRatio("bilevel_drag_step_fit_whole_vs_natural", whole / natural);
    return 0;
}
