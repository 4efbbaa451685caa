// Loading long JPEG strips in the main window while it stays responsive: how soon the first
// screenful is drawn, and the last one when the view goes straight to the strip's end; how long
// the window's thread is busy in one go while three strips load; how long until all three are
// decoded; how soon a progressive strip shows a coarse picture. Each is set against bare
// libjpeg-turbo decoding the same file. Also the peak memory of a progressive decode.
//
// Runs on Qt's offscreen platform; prints the figures and "ratio <name> <value>".

#include "bench/bench_timing.h"
#include "bench/event_loop_stalls.h"
#include "bench/process_memory.h"
#include "bench/ui_bench_window.h"
#include "formats/jpeg/jpeg_stream_decoder.h"
#include "widgets/image_control.h"
#include "tests/common/test_jpeg.h"
#include "ui/main_window/main_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <jpeglib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace zorvik;

// A well log's texture: smooth along the strip, busy across it; quality 90, as zorvik saves.
std::vector<std::uint8_t> encodeStrip(int width, int height, bool progressive)
{
    auto sample = [](int byte, int y) {
        return static_cast<std::uint8_t>((byte * 7 + y / 3 + ((byte * y) >> 9)) & 0xFF);
    };
    return testing::encodeJpeg(width, height,
                               [&](int x, int y) {
                                   return testing::Rgb{sample(3 * x, y), sample(3 * x + 1, y), sample(3 * x + 2, y)};
                               },
                               {.progressive = progressive, .quality = 90});
}

// The whole file decoded by libjpeg-turbo alone, into one buffer.
void bareDecode(const std::vector<std::uint8_t>& bytes)
{
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_EXT_BGR;
    jpeg_start_decompress(&info);
    const std::size_t stride = static_cast<std::size_t>(info.output_width) * 3;
    std::vector<std::uint8_t> pixels(stride * info.output_height);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = pixels.data() + stride * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
}

double bareSeconds(const std::vector<std::uint8_t>& bytes)
{
    return bench::bestSeconds(2, {[&] { bareDecode(bytes); }})[0];
}

std::string writeFile(const QTemporaryDir& directory, const std::string& name, const std::vector<std::uint8_t>& bytes)
{
    const std::string path = directory.filePath(QString::fromStdString(name)).toStdString();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

struct LoadFigures {
    double longestBusySeconds = 0;
    double allDecodedSeconds = 0;
};

// Three files opened one after another, then the window left to run: the longest stretch in
// which a 1-ms timer could not fire, and the time until no pane decodes any more.
LoadFigures loadThree(const std::string& path)
{
    bench::BenchWindow window;
    bench::EventLoopStalls stalls;
    for (int pane = 1; pane <= 3; ++pane) {
        window.form.pane(pane).files().openFile(path);
        QApplication::processEvents(); // each open is a command of its own
    }
    while (window.loading())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    LoadFigures figures;
    figures.allDecodedSeconds = stalls.seconds();
    figures.longestBusySeconds = stalls.longestSeconds();
    return figures;
}

// Keeps a raster-sized buffer like the background decode does and notes when the whole
// picture was first there.
class TimingSink : public RowSink {
public:
    TimingSink(int width, int height)
        : stride_(static_cast<std::size_t>(width) * 3), pixels_(stride_ * height), height_(height)
    {
        clock_.start();
    }
    bool stopRequested() const override { return false; }
    void storeRows(int first, int count, const std::uint8_t* rows, std::size_t stride) override
    {
        std::memcpy(pixels_.data() + stride_ * static_cast<std::size_t>(first), rows,
                    stride * static_cast<std::size_t>(count));
        if (first + count == height_ && coarseSeconds_ < 0)
            coarseSeconds_ = static_cast<double>(clock_.nsecsElapsed()) * 1e-9;
    }
    void advanced(double) override {}
    double coarseSeconds_ = -1;

private:
    std::size_t stride_;
    std::vector<std::uint8_t> pixels_;
    int height_;
    QElapsedTimer clock_;
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QTemporaryDir files;
    constexpr int width = 3000;
    constexpr int height = 20000 * 3;

    // Progressive first, while the process holds little else: its peak memory against one raster.
    {
        const std::vector<std::uint8_t> progressive = encodeStrip(width, height, true);
        bench::resetPeakResidentMemory();
        const long before = bench::statusKiB("VmRSS");
        double coarse = 0;
        {
            TimingSink sink(width, height);
            decodeJpegInBands(progressive.data(), progressive.size(), sink);
            coarse = sink.coarseSeconds_;
        }
        const double peak = static_cast<double>(bench::statusKiB("VmHWM") - before) * 1024.0;
        const double raster = 3.0 * width * height;
        const double full = bareSeconds(progressive);
        std::printf(
            "progressive %d x %d: coarse picture after %.3f s, bare full decode %.3f s; peak memory %.2f rasters\n",
            width, height, coarse, full, peak / raster);
        bench::printRatio("progressive_first_coarse_vs_full_decode", coarse / full);
        bench::printRatio("progressive_peak_memory_in_rasters", peak / raster);
    }

    const std::vector<std::uint8_t> strip = encodeStrip(width, height, false);
    const std::vector<std::uint8_t> small = encodeStrip(1000, 1000, false);
    const std::string stripPath = writeFile(files, "strip.jpg", strip);
    const std::string smallPath = writeFile(files, "small.jpg", small);
    const double bare = bareSeconds(strip);

    const double first = bench::screenfulSeconds(stripPath, false);
    std::printf("first screenful of a %d x %d strip: %.3f s; bare full decode %.3f s\n", width, height, first, bare);
    bench::printRatio("first_screenful_vs_full_decode", first / bare);

    const double last = bench::screenfulSeconds(stripPath, true);
    std::printf("last screenful of the same strip, moved to its end at once: %.3f s\n", last);
    bench::printRatio("last_screenful_vs_full_decode", last / bare);

    const LoadFigures large = loadThree(stripPath);
    const LoadFigures little = loadThree(smallPath);
    std::printf("longest busy stretch of the window: %.1f ms with three strips, %.1f ms with three 1000 x 1000\n",
                large.longestBusySeconds * 1e3, little.longestBusySeconds * 1e3);
    bench::printRatio("window_busy_three_strips_vs_three_small", large.longestBusySeconds / little.longestBusySeconds);
    std::printf("all three strips decoded after %.3f s; bare decodes one after another %.3f s\n",
                large.allDecodedSeconds, 3 * bare);
    bench::printRatio("three_strips_decoded_vs_bare_in_turn", large.allDecodedSeconds / (3 * bare));
    return 0;
}
