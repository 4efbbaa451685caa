// One Ctrl-drag step in the main window: a mouse move over pane 1's picture with panes 2 and 3
// following, and the repaint it causes, with three 1-megapixel and with three 100-megapixel
// pictures. The cost of a step should not grow with the pictures.
//
// Runs on Qt's offscreen platform; prints the time per step and "ratio <name> <value>".

#include "bench/ui_bench_window.h"
#include "ui/main_window/form1.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

using zorvik::bench::SilentPrompts;
using zorvik::bench::stripPicture;

using Clock = std::chrono::steady_clock;

void send(QWidget* target, QEvent::Type type, QPoint at, Qt::KeyboardModifiers modifiers)
{
    QMouseEvent event(type, QPointF(at), target->mapToGlobal(QPointF(at)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, modifiers);
    QApplication::sendEvent(target, &event);
}

// Microseconds per drag step, the best of several rounds.
double microsecondsPerStep(int width, int height)
{
    QTemporaryDir directory;
    SilentPrompts prompts;
    zorvik::TForm1 form(prompts, directory.path().toStdString() + "/");
    form.timer().stop();
    form.show();
    for (int pane = 1; pane <= 3; ++pane) {
        form.pane(pane).image()->setPicture(stripPicture(width, height));
        form.pane(pane).image()->setOffset({-width / 3, -height / 3});
    }
    QApplication::processEvents();

    constexpr int kSteps = 200;
    double best = 1e300;
    for (int round = 0; round < 5; ++round) {
        zorvik::ImageControl* image = form.pane(1).image();
        QPoint pointer(width / 2, height / 2);
        send(image, QEvent::MouseButtonPress, pointer, Qt::ControlModifier);
        const auto start = Clock::now();
        for (int step = 0; step < kSteps; ++step) {
            // Back and forth, so the pictures stay in view; the event comes in the picture's
            // present coordinates, as the pointer stays put relative to the window.
            const QPoint move = step % 2 ? QPoint(-3, -5) : QPoint(3, 5);
            send(image, QEvent::MouseMove, pointer + move, Qt::ControlModifier);
            QApplication::processEvents();
        }
        const double elapsed = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
        send(image, QEvent::MouseButtonRelease, pointer, Qt::ControlModifier);
        best = std::min(best, elapsed / kSteps);
    }
    return best;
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
