#pragma once
// The main window, shown, with three strip pictures opened from real files at their start, and
// the real input events that move them: wheel, keys (as a keyboard layout delivers them), the
// pointer entering a pane, clicks.

#include "tests/common/picture_files.h"
#include "tests/ui/pane_form_fixture.h"

#include <QAction>
#include <QApplication>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWheelEvent>

namespace zorvik::testing {

// Key codes (evdev + 8) of the navigation keys and of K.
constexpr quint32 kCodeHome = 110, kCodeUp = 111, kCodePageUp = 112, kCodeLeft = 113, kCodeRight = 114, kCodeEnd = 115,
                  kCodeDown = 116, kCodePageDown = 117, kCodeK = 45;

class NavigationFormTest : public PaneFormTest {
protected:
    static constexpr int kStripWidth = 1000;
    static constexpr int kStripHeight = 3000;

    void SetUp() override
    {
        form.timer().stop();
        form.show();
        QApplication::processEvents();
        for (int pane = 1; pane <= 3; ++pane) {
            const std::string path = directory.file("strip" + std::to_string(pane) + ".bmp");
            writeTestBmp(path, kStripWidth, kStripHeight);
            open(pane, path);
        }
        // The strips are large enough to load in the background; the tests here move them whole.
        ASSERT_TRUE(waitUntilLoaded());
        QApplication::processEvents();
    }

    QPoint offset(int pane) { return form.pane(pane).offset(); }
    void setFollows(int pane, bool on) { form.paneSync().setFollows(pane, on); }
    void setFollowMarks(const bool (&flags)[3])
    {
        for (int pane = 1; pane <= 3; ++pane)
            setFollows(pane, flags[pane - 1]);
    }

    // A wheel turn over `target` (a pane's picture or panel) at its point `at`.
    static void wheel(QWidget* target, QPoint angle, Qt::KeyboardModifiers modifiers = {}, QPoint pixels = {},
                      QPoint at = {5, 5})
    {
        QWheelEvent event(QPointF(at), target->mapToGlobal(QPointF(at)), pixels, angle, Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &event);
    }
    void wheelOverPicture(int pane, QPoint angle, Qt::KeyboardModifiers modifiers = {})
    {
        wheel(form.pane(pane).image(), angle, modifiers);
    }

    // A key as the toolkit delivers it: the override first, then the press and the release.
    // `key` is what the layout makes of the key; scanCode 0 for a synthesised event.
    void press(int key, quint32 scanCode, Qt::KeyboardModifiers modifiers = {})
    {
        QWidget* target = form.pane(1).panel();
        for (QEvent::Type type : {QEvent::ShortcutOverride, QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, key, modifiers, scanCode, 0, 0);
            QApplication::sendEvent(target, &event);
        }
    }

    void pointerEnters(int pane)
    {
        QWidget* panel = form.pane(pane).panel();
        QEnterEvent event(QPointF(3, 3), QPointF(3, 3), panel->mapToGlobal(QPointF(3, 3)));
        QApplication::sendEvent(panel, &event);
    }
    void pointerLeaves(int pane)
    {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(form.pane(pane).panel(), &event);
    }
    static void click(QWidget* target, QPoint at, Qt::KeyboardModifiers modifiers = {})
    {
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, QPointF(at), target->mapToGlobal(QPointF(at)), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, modifiers);
            QApplication::sendEvent(target, &event);
        }
    }
    // A pointer move without buttons over `target`.
    static void hover(QWidget* target, QPoint at)
    {
        QMouseEvent event(QEvent::MouseMove, QPointF(at), target->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
};

} // namespace zorvik::testing
