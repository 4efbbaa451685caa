// Group 4 well-log strips of 2769 x 228106 pixels, as archives hold them: their whole decode into
// the program's raster against a bare libtiff loop over the strips; the time until the first
// screenful is drawn in the window against that whole decode; the same first screenful against
// that of a 2769 x 2000 crop of the strip, which is what a user feels, for the strip stored in
// strips of 188 rows and for it stored as one strip (whose rows are read from the top, so that
// its last screenful costs the decode of all of it, which is printed too); and the peak memory of
// the process with three such strips open side by side and fitted whole, against the three
// one-bit rasters.
//
// Runs on Qt's offscreen platform; prints the figures and "ratio <name> <value>". With a folder
// as its argument it leaves the three strips there.

#include "bench/bench_timing.h"
#include "bench/process_memory.h"
#include "bench/ui_bench_window.h"
#include "bench/well_log_tiff.h"
#include "core/read_whole_file.h"
#include "formats/tiff/tiff_reader.h"
#include "widgets/image_control.h"
#include "ui/main_window/main_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace zorvik;

constexpr int kWidth = 2769;
constexpr int kHeight = 228106;

void bareDecode(const std::string& path)
{
    TIFF* tiff = TIFFOpen(path.c_str(), "r");
    const tmsize_t stripSize = TIFFStripSize(tiff);
    const std::uint32_t strips = TIFFNumberOfStrips(tiff);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(stripSize) * strips);
    for (std::uint32_t strip = 0; strip < strips; ++strip)
        TIFFReadEncodedStrip(tiff, strip, pixels.data() + static_cast<std::size_t>(stripSize) * strip, stripSize);
    TIFFClose(tiff);
}

// Three strips side by side, each fitted whole once loaded, and drawn.
void showThreeFitted(const std::vector<std::string>& paths)
{
    bench::BenchWindow window;
    window.form.arrangePanesSideBySide();
    for (int pane = 1; pane <= 3; ++pane) {
        window.form.pane(pane).files().openFile(paths[static_cast<std::size_t>(pane - 1)]);
        QApplication::processEvents();
    }
    while (window.loading())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    for (int pane = 1; pane <= 3; ++pane)
        window.form.zoomToFitWhole(window.form.pane(pane));
    window.form.grab();
    bench::waitForReducedCopies(window.form);
}

// The best of several screenfuls, from the top or at the end: a few thousandths of a second on
// the wall clock, which the scheduler stretches now and then by as much as the difference between
// a long strip and a short one, so the best of seven was not enough to tell them apart.
double bestScreenful(const std::string& path, bool atEnd)
{
    double best = 1e300;
    for (int round = 0; round < 25; ++round)
        best = std::min(best, bench::screenfulSeconds(path, atEnd));
    return best;
}

// The first screenful of the whole strip against that of its top 2000 rows, both stored in
// strips of `rowsPerStrip` rows (the whole height: one strip).
void longAgainstShort(const std::string& folder, const std::string& suffix, int rowsPerStrip)
{
    constexpr int kCropHeight = 2000;
    const std::string longPath = folder + "/long" + suffix + ".tif";
    const std::string shortPath = folder + "/short" + suffix + ".tif";
    bench::writeWellLogTiff(longPath, kWidth, kHeight, 1, rowsPerStrip);
    bench::writeWellLogTiff(shortPath, kWidth, kCropHeight, 1, std::min(rowsPerStrip, kCropHeight));
    const double longScreen = bestScreenful(longPath, false);
    const double shortScreen = bestScreenful(shortPath, false);
    const double endScreen = bestScreenful(longPath, true);
    const char* kind = suffix.empty() ? "strips of 188 rows" : "one strip";
    std::printf("%s: first screenful %.4f s, of the %d-row crop %.4f s; last screenful %.4f s\n", kind, longScreen,
                kCropHeight, shortScreen, endScreen);
    bench::printRatio("tiff_g4_first_screen_long_vs_short" + suffix, longScreen / shortScreen);
    std::printf("ratio tiff_g4_last_screen_vs_first%s %.2f\n", suffix.c_str(), endScreen / longScreen);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QTemporaryDir temporary;
    const std::string folder = argc > 1 ? argv[1] : temporary.path().toStdString();
    std::vector<std::string> paths;
    for (int i = 1; i <= 3; ++i) {
        paths.push_back(folder + "/run" + std::to_string(i) + ".tif");
        bench::writeWellLogTiff(paths.back(), kWidth, kHeight, i);
    }
    const double rasterBytes = static_cast<double>(Raster::strideFor(kWidth, PixelFormat::Bits1)) * kHeight;

    // Memory first, while the process holds little else.
    bench::resetPeakResidentMemory();
    showThreeFitted(paths);
    const double peakBytes = bench::statusKiB("VmHWM") * 1024.0;
    std::printf("three fitted strips: peak %.0f MB, three one-bit rasters %.0f MB\n", peakBytes / 1e6,
                3 * rasterBytes / 1e6);
    std::printf("ratio tiff_three_fitted_memory %.2f\n", peakBytes / (3 * rasterBytes));

    const PixelBuffer file = readWholeFile(paths[0]);
    const std::span<const std::uint8_t> bytes(file.data(), file.size());
    const std::vector<double> decode = bench::bestSeconds(3, {
                                                                 [&] { bareDecode(paths[0]); },
                                                                 [&] { (void)readTiffAsStored(bytes, 0); },
                                                             });
    std::printf("whole decode: bare libtiff %.3f s, zorvik %.3f s\n", decode[0], decode[1]);
    std::printf("ratio tiff_g4_decode_whole %.3f\n", decode[1] / decode[0]);

    double firstScreen = 1e300;
    for (int round = 0; round < 3; ++round)
        firstScreen = std::min(firstScreen, bench::screenfulSeconds(paths[0], false));
    std::printf("first screenful %.4f s\n", firstScreen);
    std::printf("ratio tiff_g4_first_screen %.4f\n", firstScreen / decode[1]);

    longAgainstShort(folder, "", 188);
    longAgainstShort(folder, "_single_strip", kHeight);
    return 0;
}
