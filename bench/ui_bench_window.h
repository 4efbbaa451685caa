#pragma once
// What the main-window benchmarks share: prompts that answer nothing (a benchmark asks no one),
// a 24-bit strip picture with a pattern in every pixel, and the timing of a Ctrl-drag step.

#include "document/picture.h"
#include "widgets/image_control.h"
#include "widgets/prompts.h"
#include "ui/main_window/main_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QMouseEvent>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

namespace zorvik::bench {

class SilentPrompts : public Prompts {
public:
    void showMessage(QWidget*, const QString&) override {}
    void showError(QWidget*, const QString& text) override { std::fprintf(stderr, "error: %s\n", qPrintable(text)); }
    void showErrorDialog(QWidget*, const QString&) override {}
    bool confirm(QWidget*, const QString&) override { return false; }
    Answer askYesNoCancel(QWidget*, const QString&) override { return Answer::Cancel; }
    std::optional<QString> askText(QWidget*, const QString&, const QString&) override { return {}; }
    std::optional<QString> chooseFileToOpen(QWidget*, const FileDialogRequest&) override { return {}; }
    std::optional<QString> chooseFileToSave(QWidget*, const FileDialogRequest&) override { return {}; }
    std::optional<QFont> chooseFont(QWidget*, const QFont&) override { return {}; }
    std::optional<QColor> chooseColor(QWidget*, const QColor&) override { return {}; }
    std::optional<ListChoice> chooseFromList(QWidget*, const ListRequest&) override { return {}; }
    bool runDialog(QDialog&) override { return false; }
};

inline Picture stripPicture(int width, int height)
{
    Raster raster(width, height, PixelFormat::Bits24);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = raster.scanLine(y);
        for (int x = 0; x < 3 * width; ++x)
            row[x] = static_cast<std::uint8_t>(x * 7 + y * 3);
    }
    Picture picture;
    picture.assign(std::move(raster));
    return picture;
}

inline void sendMouse(QWidget* target, QEvent::Type type, QPoint at, Qt::KeyboardModifiers modifiers)
{
    QMouseEvent event(type, QPointF(at), target->mapToGlobal(QPointF(at)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, modifiers);
    QApplication::sendEvent(target, &event);
}

// Microseconds per Ctrl-drag step of pane 1's picture, grabbed at `pointer`, with the marked
// panes following and the repaints it causes; the best of several rounds.
inline double microsecondsPerCtrlDragStep(MainWindow& form, QPoint pointer)
{
    constexpr int kSteps = 200;
    double best = 1e300;
    for (int round = 0; round < 5; ++round) {
        ImageControl* image = form.pane(1).image();
        sendMouse(image, QEvent::MouseButtonPress, pointer, Qt::ControlModifier);
        const auto start = std::chrono::steady_clock::now();
        for (int step = 0; step < kSteps; ++step) {
            // Back and forth, so the pictures stay in view; the event comes in the picture's
            // present coordinates, as the pointer stays put relative to the window.
            const QPoint move = step % 2 ? QPoint(-3, -5) : QPoint(3, 5);
            sendMouse(image, QEvent::MouseMove, pointer + move, Qt::ControlModifier);
            QApplication::processEvents();
        }
        const double elapsed =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        sendMouse(image, QEvent::MouseButtonRelease, pointer, Qt::ControlModifier);
        best = std::min(best, elapsed / kSteps);
    }
    return best;
}

// Runs the event loop until no pane makes reduced copies any more.
inline void waitForReducedCopies(MainWindow& form)
{
    QApplication::processEvents();
    for (int pane = 1; pane <= 3; ++pane)
        while (form.pane(pane).image()->isMakingCopies())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QApplication::processEvents();
}

// The same, after `zoom` has set every pane's zoom and place; the first paint at that zoom,
// which starts making the reduced copies, and the making are not part of a step.
inline double microsecondsPerCtrlDragStepZoomed(MainWindow& form, const std::function<void(Pane&)>& zoom)
{
    for (int pane = 1; pane <= 3; ++pane)
        zoom(form.pane(pane));
    for (int pane = 1; pane <= 3; ++pane)
        form.pane(pane).image()->repaint();
    waitForReducedCopies(form);
    const ImageControl* image = form.pane(1).image();
    return microsecondsPerCtrlDragStep(form, QPoint(image->width() / 2, image->height() / 2));
}

// A main window of 1200 x 900 on the offscreen platform, its clock stopped, with settings of its own.
struct BenchWindow {
    SilentPrompts prompts;
    QTemporaryDir settings;
    MainWindow form{prompts, settings.path().toStdString() + "/"};
    BenchWindow()
    {
        form.timer().stop();
        form.resize(1200, 900);
        form.show();
        QApplication::processEvents();
    }
    bool loading() const
    {
        for (int pane = 1; pane <= 3; ++pane)
            if (const_cast<MainWindow&>(form).pane(pane).image()->isDecoding())
                return true;
        return false;
    }
};

// From the open command until the lowest visible row of the picture is drawn. With `atEnd` the
// view goes straight to the strip's end, whose rows are then decoded ahead of those above them.
inline double screenfulSeconds(const std::string& path, bool atEnd)
{
    BenchWindow window;
    ImageControl* image = window.form.pane(1).image();
    QElapsedTimer clock;
    clock.start();
    window.form.pane(1).files().openFile(path);
    if (atEnd)
        window.form.pane(1).scroll().moveToEnd(Qt::Vertical);
    const QRect visible = image->visibleRegion().boundingRect();
    const QRgb background = image->palette().color(QPalette::Window).rgb();
    const QRect lastRow(visible.left(), visible.bottom(), 1, 1);
    for (;;) {
        QApplication::processEvents();
        if (image->grab(lastRow).toImage().pixel(0, 0) != background)
            return static_cast<double>(clock.nsecsElapsed()) * 1e-9;
    }
}

} // namespace zorvik::bench
