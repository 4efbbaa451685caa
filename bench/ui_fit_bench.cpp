// The first "целиком" on a colour strip of a scanned log's size (2769 x 228106, 1.9 GB): the
// longest stretch in which the window's event loop did not turn, from the command until the
// reduced copies it needs are made, against the 50 ms within which a window must answer; and
// how long the copies took, made meanwhile on the pane's worker.
//
// Runs on Qt's offscreen platform; prints the figures and "ratio <name> <value>".

#include "bench/bench_timing.h"
#include "bench/event_loop_stalls.h"
#include "bench/ui_bench_window.h"
#include "widgets/image_control.h"
#include "ui/main_window/main_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>

namespace {

constexpr int kWidth = 2769;
constexpr int kHeight = 228106;
constexpr double kAnswerSeconds = 0.050;

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    zorvik::bench::BenchWindow window;
    zorvik::Pane& pane = window.form.pane(1);
    pane.image()->setPicture(zorvik::bench::stripPicture(kWidth, kHeight));
    pane.image()->repaint();
    QApplication::processEvents();

    zorvik::bench::EventLoopStalls stalls;
    // First the loop left to itself for as long, on a loaded machine the scheduler's own stalls.
    QElapsedTimer idle;
    idle.start();
    while (idle.elapsed() < 3000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const double idleLongest = stalls.longestSeconds();
    stalls.restart();
    QTimer::singleShot(0, [&] { window.form.zoomToFitWhole(pane); });
    // Until the fitted picture is drawn and the copies it needs are there.
    while (pane.image()->isMakingCopies() || pane.image()->reducedCopiesBytes() == 0)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QApplication::processEvents();
    const double copiesSeconds = stalls.seconds();
    stalls.stop();
    const double longest = stalls.longestSeconds();

    std::printf(
        "first fit whole of a %d x %d colour strip (zoom %.5f): longest the window did not answer %.1f ms; "
        "copies (%.0f MB) ready after %.2f s\n",
        kWidth, kHeight, pane.zoom().factor(), longest * 1e3,
        static_cast<double>(pane.image()->reducedCopiesBytes()) / 1e6, copiesSeconds);
    std::printf("with nothing to do, the longest the loop did not turn: %.1f ms\n", idleLongest * 1e3);
    zorvik::bench::printRatio("first_fit_whole_longest_unanswered_vs_50ms", longest / kAnswerSeconds);
    return 0;
}
