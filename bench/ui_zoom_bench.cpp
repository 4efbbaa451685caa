// Zoomed out: a Ctrl-drag step in the main window at 1/8 and with the whole picture fitted,
// against the same step at natural size, with three 100-megapixel pictures and their reduced
// copies already made; making the copies of a 100-megapixel picture against decoding it from a
// quality-90 JPEG; and the memory the copies add, as a fraction of the picture's.
//
// Runs on Qt's offscreen platform; prints the figures and "ratio <name> <value>".

#include "bench/bench_timing.h"
#include "bench/sample_shading.h"
#include "bench/ui_bench_window.h"
#include "formats/jpeg/jpeg_decoder.h"
#include "render/reduced_copies.h"
#include "tests/common/test_jpeg.h"
#include "ui/main_window/main_window.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

using zorvik::bench::SilentPrompts;
using zorvik::bench::stripPicture;

constexpr int kWidth = 2000;
constexpr int kHeight = 50000;

void dragFigures()
{
    QTemporaryDir directory;
    SilentPrompts prompts;
    zorvik::MainWindow form(prompts, directory.path().toStdString() + "/");
    form.timer().stop();
    form.show();
    for (int pane = 1; pane <= 3; ++pane)
        form.pane(pane).image()->setPicture(stripPicture(kWidth, kHeight));
    QApplication::processEvents();

    const double natural = zorvik::bench::microsecondsPerCtrlDragStepZoomed(form, [](zorvik::Pane& pane) {
        pane.zoom().setFactor(1.0, pane.scroll().viewCentre());
        pane.setOffset({-kWidth / 3, -kHeight / 3});
    });
    const double eighth = zorvik::bench::microsecondsPerCtrlDragStepZoomed(form, [](zorvik::Pane& pane) {
        pane.zoom().setFactor(1.0 / 8, pane.scroll().viewCentre());
        pane.setOffset({-kWidth / 24, -kHeight / 24});
    });
    const double whole =
        zorvik::bench::microsecondsPerCtrlDragStepZoomed(form, [](zorvik::Pane& pane) { pane.zoom().fitWhole(); });
    std::printf("ctrl-drag step, three 2000 x 50000 pictures, 1:1:         %.1f us\n", natural);
    std::printf("ctrl-drag step, three 2000 x 50000 pictures, 1/8:         %.1f us\n", eighth);
    std::printf("ctrl-drag step, three 2000 x 50000 pictures, whole (%.5f): %.1f us\n", form.pane(1).zoom().factor(),
                whole);
    zorvik::bench::printRatio("zoom_drag_step_eighth_vs_natural_100mp", eighth / natural);
    zorvik::bench::printRatio("zoom_drag_step_fit_whole_vs_natural_100mp", whole / natural);
}

void copyFigures()
{
    const std::vector<std::uint8_t> jpeg =
        zorvik::testing::encodeJpeg(kWidth, kHeight, zorvik::bench::sampleShading(), {.quality = 90});
    const zorvik::Raster picture = zorvik::decodeJpeg(jpeg.data(), jpeg.size());
    std::size_t copiesBytes = 0;
    const std::vector<double> best =
        zorvik::bench::bestSeconds(3,
                                   {[&] { zorvik::decodeJpeg(jpeg.data(), jpeg.size()); },
                                    [&] {
                                        zorvik::ReducedCopies copies;
                                        copies.level(picture, 64); // every level the budget allows
                                        copiesBytes = copies.byteSize();
                                    }},
                                   zorvik::bench::threadSeconds);
    std::printf("decode of a 2000 x 50000 quality-90 JPEG: %.3f s\n", best[0]);
    std::printf("its reduced copies, every level:          %.3f s\n", best[1]);
    std::printf("memory: picture %zu bytes, copies %zu bytes\n", picture.byteSize(), copiesBytes);
    zorvik::bench::printRatio("reduced_copies_vs_jpeg_decode_100mp", best[1] / best[0]);
    std::printf("ratio reduced_copies_memory_fraction %.5f\n",
                static_cast<double>(copiesBytes) / static_cast<double>(picture.byteSize()));
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    dragFigures();
    copyFigures();
    return 0;
}
