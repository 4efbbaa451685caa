#include "ui/main_window/run_lifecycle.h"

#include "base/exception.h"
#include "os/executable_path.h"
#include "os/file_path.h"
#include "widgets/command_guard.h"
#include "widgets/image_control.h"
#include "widgets/prompts.h"
#include "ui/dialogs/maker_info.h"
#include "ui/main_window/clock_text.h"
#include "ui/main_window/outside_files.h"
#include "ui/main_window/pane.h"
#include "ui/main_window/pane_drag.h"
#include "ui/main_window/settings_file.h"
#include "ui/main_window/view_restore.h"
#include "widgets/object_name.h"

#include <QAction>
#include <QGuiApplication>
#include <QSessionManager>
#include <QLabel>
#include <QMainWindow>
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

RunLifecycle::RunLifecycle(QMainWindow& window, Prompts& prompts, SettingsFile& settings, std::array<Pane*, 3> panes,
                           ViewRestore& view, OutsideFiles& outsideFiles, PaneDrag& drag, QLabel& clock,
                           QAction& versionItem)
    : window_(window),
      prompts_(prompts),
      settings_(settings),
      panes_(panes),
      view_(view),
      outsideFiles_(outsideFiles),
      drag_(drag),
      clock_(clock),
      versionItem_(versionItem)
{
    timer_ = named(new QTimer(&window_), "Timer1");
    timer_->setInterval(100);
    QObject::connect(timer_, &QTimer::timeout, &window_,
                     [this] { runGuarded(&window_, prompts_, [this] { tick(); }); });
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, &window_,
                     [this](QSessionManager&) { endOfDesktopSession(); });
}

bool RunLifecycle::restoreToCome() const
{
    return firstTick_ && timer_->isActive();
}

void RunLifecycle::beginRun()
{
    firstTick_ = true;
    const std::pair<const char*, std::string> runLog[] = {
        {"About", "Viewer for JPG-files"}, {"EXE", executableFileName()},  {"OS", "Linux"},
        {"Version", maker::kVersion},      {"Status", maker::kStatus},     {"Author", maker::kAuthorLine},
        {"(c)", maker::kCopyright},        {"e-mail", maker::kEmail},      {"http1", maker::kHost1},
        {"http2", maker::kHost2},          {"EXE_real", executablePath()},
    };
    for (const auto& [key, value] : runLog)
        settings_.write("ABOUT", key, value);
    settings_.write("ABOUT", "Exec", nowText());
    drag_.reset();
    versionItem_.setText(QStringLiteral("version ") + QString::fromUtf8(maker::kVersion));
    timer_->setInterval(kFirstTickInterval);
    timer_->start();
}

void RunLifecycle::tick()
{
    timer_->stop();
    TimerRestart restart(*timer_);
    clock_.setText(QString::fromStdString(nowText()));
    if (!firstTick_)
        return;
    firstTick_ = false;
    timer_->setInterval(kClockInterval);
    // Files named from outside while the restore was still to come open once it is over,
    // however it ends, so they take the place of the remembered ones.
    QTimer::singleShot(0, &window_, [this] { outsideFiles_.openWaiting(); });
    restorePanes();
}

void RunLifecycle::restorePanes()
{
    for (Pane* pane : panes_)
        pane->files().takeRememberedFileName();
    for (Pane* pane : panes_)
        pane->files().showEmpty();
    // A picture that fails to load leaves the others to load; the failures, each naming its
    // file, are told together once the restore is done.
    QStringList failures;
    {
        HourglassCursor hourglass;
        for (Pane* pane : panes_) {
            if (!isExistingFile(pane->fileName()))
                continue;
            try {
                pane->files().loadFile();
            } catch (const std::exception& failure) {
                failures << QString::fromUtf8(failure.what());
            }
        }
    }
    if (view_.chosen())
        view_.restore();
    if (!failures.isEmpty())
        throw Exception(failures.join(QStringLiteral("\n\n")).toStdString());
}

void RunLifecycle::recordClose()
{
    settings_.write("ABOUT", "Quit", nowText());
    if (view_.chosen())
        view_.remember();
}

void RunLifecycle::endOfDesktopSession()
{
    // The end of the desktop session is a close request too. Nobody is there to read a
    // message or answer a question at that moment, so a failed write goes unreported.
    desktopSessionEnding_ = true;
    try {
        recordClose();
    } catch (const std::exception&) {
    }
}

bool RunLifecycle::settleAllChanges()
{
    for (Pane* pane : panes_) {
        bool settled = false;
        // A save that fails is shown, and keeps the window open like a cancel.
        runGuarded(&window_, prompts_, [&] { settled = pane->files().settleChanges(); });
        if (!settled)
            return false;
    }
    return true;
}

bool RunLifecycle::allowClose()
{
    // Unsaved changes are asked about first; a cancel keeps the window open and records nothing.
    if (!desktopSessionEnding_ && !settleAllChanges())
        return false;
    // From here a close request is never refused; a failed write is shown and the window closes.
    runGuarded(&window_, prompts_, [this] { recordClose(); });
    // Pictures still loading are of no use to a closed window: their threads and memory go now.
    for (Pane* pane : panes_)
        pane->image()->stopDecoding();
    return true;
}

} // namespace zorvik
