// The run of the main window: the run log at creation, the restore of the remembered pictures
// on the first timer tick, the status clock, and "Quit" on every close request.

#include "ui/main_window/main_window.h"

#include "base/exception.h"
#include "os/executable_path.h"
#include "os/file_path.h"
#include "widgets/command_guard.h"
#include "widgets/image_control.h"
#include "widgets/prompts.h"
#include "ui/dialogs/maker_info.h"
#include "ui/main_window/clock_text.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QSessionManager>
#include <QLabel>
#include <QTimer>

namespace zorvik {
namespace {

constexpr int kFirstTickInterval = 100;
constexpr int kClockInterval = 1000;

std::string nowText()
{
    return dateTimeText(QDateTime::currentDateTime()).toStdString();
}

// Starts the timer again when the tick ends, however it ends.
class TimerRestart {
public:
    explicit TimerRestart(QTimer& timer) : timer_(timer) {}
    ~TimerRestart() { timer_.start(); }
    TimerRestart(const TimerRestart&) = delete;
    TimerRestart& operator=(const TimerRestart&) = delete;

private:
    QTimer& timer_;
};

} // namespace

void MainWindow::beginRun()
{
    firstTick_ = true;
    const std::pair<const char*, std::string> runLog[] = {
        {"About", "Viewer for JPG-files"},
        {"EXE", executableFileName()},
        {"OS", "Linux"},
        {"Version", maker::kVersion},
        {"Status", maker::kStatus},
        {"Author", maker::kAuthorLine},
        {"(c)", maker::kCopyright},
        {"e-mail", maker::kEmail},
        {"http1", maker::kHost1},
        {"http2", maker::kHost2},
        {"EXE_real", executablePath()},
    };
    for (const auto& [key, value] : runLog)
        settings_.write("ABOUT", key, value);
    settings_.write("ABOUT", "Exec", nowText());
    dragging_ = false;
    dragOrigin_ = QPoint();
    versionItem_->setText(QStringLiteral("version ") + QString::fromUtf8(maker::kVersion));
    timer_->setInterval(kFirstTickInterval);
    timer_->start();
}

void MainWindow::tick()
{
    timer_->stop();
    TimerRestart restart(*timer_);
    clock_->setText(QString::fromStdString(nowText()));
    if (!firstTick_)
        return;
    firstTick_ = false;
    timer_->setInterval(kClockInterval);
    // Files named from outside while the restore was still to come open once it is over,
    // however it ends, so they take the place of the remembered ones.
    QTimer::singleShot(0, this, [this] { openPendingFiles(); });
    restorePanes();
}

void MainWindow::restorePanes()
{
    for (const auto& pane : panes_)
        pane->takeRememberedFileName();
    for (const auto& pane : panes_)
        pane->showEmpty();
    // A picture that fails to load leaves the others to load; the failures, each naming its
    // file, are told together once the restore is done.
    QStringList failures;
    {
        HourglassCursor hourglass;
        for (const auto& pane : panes_) {
            if (!isExistingFile(pane->fileName()))
                continue;
            try {
                pane->loadFile();
            } catch (const std::exception& failure) {
                failures << QString::fromUtf8(failure.what());
            }
        }
    }
    for (const auto& pane : panes_)
        pane->showFollowMarkInPopup();
    if (restoreViewItem_->isChecked())
        restoreView();
    if (!failures.isEmpty())
        throw Exception(failures.join(QStringLiteral("\n\n")).toStdString());
}

void MainWindow::recordClose()
{
    settings_.write("ABOUT", "Quit", nowText());
    if (restoreViewItem_->isChecked())
        rememberView();
}

void MainWindow::watchDesktopSessionEnd()
{
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) { endOfDesktopSession(); });
}

void MainWindow::endOfDesktopSession()
{
    // The end of the desktop session is a close request too. Nobody is there to read a
    // message or answer a question at that moment, so a failed write goes unreported.
    desktopSessionEnding_ = true;
    try {
        recordClose();
    } catch (const std::exception&) {
    }
}

bool MainWindow::settleAllChanges()
{
    for (const auto& pane : panes_) {
        bool settled = false;
        // A save that fails is shown, and keeps the window open like a cancel.
        runGuarded(this, prompts_, [&] { settled = pane->settleChanges(); });
        if (!settled)
            return false;
    }
    return true;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Unsaved changes are asked about first; a cancel keeps the window open and records nothing.
    if (!desktopSessionEnding_ && !settleAllChanges()) {
        event->ignore();
        return;
    }
    // From here a close request is never refused; a failed write is shown and the window closes.
    runGuarded(this, prompts_, [this] { recordClose(); });
    // Pictures still loading are of no use to a closed window: their threads and memory go now.
    for (const auto& pane : panes_)
        pane->image()->stopDecoding();
    event->accept();
}

} // namespace zorvik
