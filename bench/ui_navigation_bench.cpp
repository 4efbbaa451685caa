// Navigation in the main window with three 1-megapixel and with three 100-megapixel pictures:
// one wheel notch with Ctrl held, the three panes moving in step, and one move of the
// correlation line. Neither should cost more with larger pictures: a notch repaints what the
// panes show, a line move only the strips the line leaves and enters.
//
// Runs on Qt's offscreen platform; prints the time per step and "ratio <name> <value>".

#include "bench/bench_timing.h"
#include "bench/ui_bench_window.h"
#include "ui/main_window/command_table.h"
#include "ui/main_window/main_window.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <QWheelEvent>

#include <cstdio>
#include <memory>

namespace {

using zorvik::bench::SilentPrompts;
using zorvik::bench::stripPicture;

// A main window, panes side by side, three pictures of the given size in the middle of their strips.
struct Window {
    Window(int width, int height)
    {
        form.timer().stop();
        form.show();
        form.run(ZORVIK_WINDOW_COMMAND(arrangePanesSideBySide));
        for (int pane = 1; pane <= 3; ++pane) {
            form.pane(pane).image()->setPicture(stripPicture(width, height));
            form.pane(pane).setOffset({-width / 3, -height / 3});
        }
        QApplication::processEvents();
    }

    void wheelNotches(int count)
    {
        zorvik::ImageControl* image = form.pane(1).image();
        for (int notch = 0; notch < count; ++notch) {
            const QPoint angle(0, notch % 2 ? 120 : -120); // back and forth, far from the bounds
            QWheelEvent event(QPointF(20, 20), image->mapToGlobal(QPointF(20, 20)), QPoint(), angle, Qt::NoButton,
                              Qt::ControlModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(image, &event);
            QApplication::processEvents();
        }
    }

    void lineMoves(int count)
    {
        zorvik::ImageControl* image = form.pane(1).image();
        for (int move = 0; move < count; ++move) {
            const QPointF at(image->width() / 3 + 30, image->height() / 3 + 60 + (move % 2 ? 7 : 0));
            QMouseEvent event(QEvent::MouseMove, at, image->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                              Qt::NoModifier);
            QApplication::sendEvent(image, &event);
            QApplication::processEvents();
        }
    }

    QTemporaryDir directory;
    SilentPrompts prompts;
    zorvik::MainWindow form{prompts, directory.path().toStdString() + "/"};
};

} // namespace

int main(int argc, char** argv)
{
    using namespace zorvik::bench;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    Window small(1000, 1000);
    Window large(2000, 50000);
    constexpr int kSteps = 100;
    constexpr int kRounds = 7;

    const std::vector<double> notch =
        bestSeconds(kRounds, {[&] { small.wheelNotches(kSteps); }, [&] { large.wheelNotches(kSteps); }}, threadSeconds);
    std::printf("ctrl+wheel notch, three 1000 x 1000 pictures:  %.1f us\n", notch[0] / kSteps * 1e6);
    std::printf("ctrl+wheel notch, three 2000 x 50000 pictures: %.1f us\n", notch[1] / kSteps * 1e6);
    printRatio("ctrl_wheel_notch_100mp_vs_1mp", notch[1] / notch[0]);

    small.form.run(ZORVIK_WINDOW_COMMAND(toggleCorrelationLine));
    large.form.run(ZORVIK_WINDOW_COMMAND(toggleCorrelationLine));
    const std::vector<double> line =
        bestSeconds(kRounds, {[&] { small.lineMoves(kSteps); }, [&] { large.lineMoves(kSteps); }}, threadSeconds);
    std::printf("correlation line move, three 1000 x 1000 pictures:  %.1f us\n", line[0] / kSteps * 1e6);
    std::printf("correlation line move, three 2000 x 50000 pictures: %.1f us\n", line[1] / kSteps * 1e6);
    printRatio("correlation_line_move_100mp_vs_1mp", line[1] / line[0]);
    return 0;
}
