/*
 * Hands a list of names from a newly started process to one already running, over a Unix stream
 * socket at an agreed path. The sender connects, sends one message and waits for a one-byte
 * answer, with a single deadline over these steps. The listener accepts and reads on its own
 * thread, answers, and passes the names to its callback. listen starts that thread, and the
 * destructor stops it through a pipe.
 */
#include "os/instance_channel.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace zorvik {
namespace {

using Clock = std::chrono::steady_clock;

// Ends each name and, once more, the message, so a name must not contain this byte itself.
constexpr char kSeparator = '\0';
constexpr char kTaken = '1';
// A message that grows beyond this is dropped without an answer.
constexpr std::size_t kLargestMessage = std::size_t{1} << 20;
// A start that connects and then stalls must not keep the next one waiting for long.
constexpr std::chrono::milliseconds kMessageWait{2000};
constexpr std::chrono::milliseconds kRetryPause{10};
// Starts heard at the same time; more wait in the listening queue.
constexpr std::size_t kMostHearings = 16;

std::optional<sockaddr_un> addressOf(const std::string& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path must fit together with its terminating zero, so one that fills sun_path exactly is
    // refused.
    if (path.empty() || path.size() >= sizeof address.sun_path)
        return std::nullopt;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return address;
}

// Waits until `fd` is ready for `events` or the deadline passes; true when it is ready.
bool waitFor(int fd, short events, Clock::time_point deadline)
{
    for (;;) {
        // Worked out afresh each round, so that interruptions do not stretch the wait. Less than a
        // whole millisecond counts as none left.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return false;
        pollfd watched{fd, events, 0};
        const int ready = ::poll(&watched, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR)
            continue;
        // An error or hang-up on the descriptor also counts as ready; the caller's next call on it
        // finds out which it was.
        return ready > 0;
    }
}

bool connectBefore(int fd, const sockaddr_un& address, Clock::time_point deadline)
{
    for (;;) {
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
            return true;
        if (errno == EINTR)
            continue;
        if (errno == EINPROGRESS) {
            // Writable only means the attempt is over; SO_ERROR tells whether it succeeded.
            int error = 0;
            socklen_t length = sizeof error;
            return waitFor(fd, POLLOUT, deadline) && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 &&
                   error == 0;
        }
        // EAGAIN: the listener's queue is full for the moment.
        if (errno != EAGAIN || Clock::now() + kRetryPause >= deadline)
            return false;
        std::this_thread::sleep_for(kRetryPause);
    }
}

bool sendBefore(int fd, const std::string& message, Clock::time_point deadline)
{
    std::size_t sent = 0;
    while (sent < message.size()) {
        // MSG_NOSIGNAL makes a vanished listener an ordinary error instead of a SIGPIPE that would
        // end the process.
        const ssize_t written = ::send(fd, message.data() + sent, message.size() - sent, MSG_NOSIGNAL);
        if (written > 0) {
            sent += static_cast<std::size_t>(written);
            continue;
        }
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0 && errno == EAGAIN && waitFor(fd, POLLOUT, deadline))
            continue;
        return false;
    }
    return true;
}

} // namespace

std::string handoffMessage(const std::vector<std::string>& names)
{
    // The names "a" and "b" become a, NUL, b, NUL, NUL. An empty list is a single NUL.
    std::string message;
    for (const std::string& name : names)
        message += name + kSeparator;
    return message + kSeparator;
}

std::optional<std::vector<std::string>> namesOfHandoffMessage(const std::string& message)
{
    // Whole means ending in two separators, or being one separator alone. Half a message gives
    // nullopt, which tells hear to keep reading.
    const bool complete = !message.empty() && message.back() == kSeparator &&
                          (message.size() == 1 || message[message.size() - 2] == kSeparator);
    if (!complete)
        return std::nullopt;
    std::vector<std::string> names;
    std::size_t start = 0;
    // The closing separator leaves an empty stretch, which is skipped; empty names disappear the
    // same way.
    for (std::size_t end; (end = message.find(kSeparator, start)) != std::string::npos; start = end + 1)
        if (end > start)
            names.push_back(message.substr(start, end - start));
    return names;
}

HandoffResult handToRunningCopy(const std::string& channelPath, const std::vector<std::string>& names,
                                std::chrono::milliseconds limit)
{
    const Clock::time_point deadline = Clock::now() + limit;
    const std::optional<sockaddr_un> address = addressOf(channelPath);
    if (!address)
        return HandoffResult::NoListener;
    UniqueFd channel(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!channel.valid() || !connectBefore(channel.get(), *address, deadline) ||
        !sendBefore(channel.get(), handoffMessage(names), deadline))
        return HandoffResult::NoListener;
    // The names lie in the running copy's socket now, whether it answers in time or not.
    if (!waitFor(channel.get(), POLLIN, deadline))
        return HandoffResult::Queued;
    char answer = 0;
    // A connection closed without an answer also wakes the wait; recv then yields no byte, and the
    // result is NoListener.
    return ::recv(channel.get(), &answer, 1, 0) == 1 && answer == kTaken ? HandoffResult::Taken
                                                                         : HandoffResult::NoListener;
}

HandoffListener::HandoffListener(std::function<void(std::vector<std::string>)> take) : take_(std::move(take)) {}

HandoffListener::~HandoffListener()
{
    // Without a thread, listen never succeeded, and there is no socket file of ours to remove.
    if (!thread_.joinable())
        return;
    const char wake = 0;
    while (::write(wakeWrite_.get(), &wake, 1) < 0 && errno == EINTR) {
    }
    // The thread uses this object's members, so it must end before they are destroyed. A callback
    // in progress is waited for, and so must not itself wait for the destroying thread.
    thread_.join();
    ::unlink(path_.c_str());
}

bool HandoffListener::listen(const std::string& channelPath)
{
    const std::optional<sockaddr_un> address = addressOf(channelPath);
    if (!address || thread_.joinable())
        return false;
    UniqueFd listening(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!listening.valid())
        return false;
    ::unlink(channelPath.c_str());
    // bind fails when the path exists, even as a leftover of a dead process, hence the unlink
    // before it. That would also take the name from a live listener, so the caller must know there
    // is none.
    if (::bind(listening.get(), reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0)
        return false;
    // The directory is ours alone already; the socket says so as well.
    ::chmod(channelPath.c_str(), 0600);
    int wake[2];
    // bind has created the socket file, so a failure from here on has to remove it.
    if (::listen(listening.get(), SOMAXCONN) != 0 || ::pipe2(wake, O_CLOEXEC) != 0) {
        ::unlink(channelPath.c_str());
        return false;
    }
    wakeRead_.reset(wake[0]);
    wakeWrite_.reset(wake[1]);
    socket_ = std::move(listening);
    path_ = channelPath;
    // Started last: run reads the members set above without a lock.
    thread_ = std::thread([this] { run(); });
    return true;
}

void HandoffListener::run()
{
    // Every start being heard at once: one that connects and stalls keeps no other waiting.
    struct Hearing {
        UniqueFd connection;
        std::string message;
        Clock::time_point deadline;
    };
    std::vector<Hearing> hearings;
    std::vector<pollfd> watched;
    for (;;) {
        // The first two places are fixed, and hearing i sits at i + 2; the loops below rely on
        // that.
        watched = {{socket_.get(), POLLIN, 0}, {wakeRead_.get(), POLLIN, 0}};
        auto soonest = Clock::time_point::max();
        for (const Hearing& hearing : hearings) {
            watched.push_back({hearing.connection.get(), POLLIN, 0});
            soonest = std::min(soonest, hearing.deadline);
        }
        // With nobody being heard, wait without limit. The added millisecond makes up for the
        // rounding down: 0.4 ms left waits 1 ms instead of spinning on 0.
        const int timeout =
            hearings.empty()
                ? -1
                : static_cast<int>(std::max<long long>(
                      0, std::chrono::duration_cast<std::chrono::milliseconds>(soonest - Clock::now()).count() + 1));
        // After EINTR the entries still hold their initial zero revents, so only passed deadlines
        // are acted on below.
        if (::poll(watched.data(), watched.size(), timeout) < 0 && errno != EINTR)
            return;
        if (watched[1].revents != 0)
            return;
        // Runs backwards so that an erase does not shift the hearings still to be visited, and
        // before accepting, while hearings and watched still match. A hearing whose time is up is
        // read once more, so a message that has already arrived is still taken.
        for (std::size_t i = hearings.size(); i-- > 0;)
            if (watched[i + 2].revents != 0 || Clock::now() >= hearings[i].deadline)
                if (hear(hearings[i].connection.get(), hearings[i].message) || Clock::now() >= hearings[i].deadline)
                    hearings.erase(hearings.begin() + static_cast<std::ptrdiff_t>(i));
        if (watched[0].revents != 0)
            while (hearings.size() < kMostHearings) {
                UniqueFd connection(::accept4(socket_.get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
                if (!connection.valid())
                    break;
                hearings.push_back({std::move(connection), {}, Clock::now() + kMessageWait});
            }
    }
}

// Reads what has arrived and appends it to the hearing's message. True means the connection is
// finished with, whether its names were taken or not; false asks to be called again.
bool HandoffListener::hear(int connection, std::string& message)
{
    for (;;) {
        char buffer[4096];
        const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && errno == EAGAIN)
            return false; // more to come
        // An end of the stream before the message is whole leaves nothing to take.
        if (got <= 0)
            return true;
        message.append(buffer, static_cast<std::size_t>(got));
        if (message.size() > kLargestMessage)
            return true;
        if (std::optional<std::vector<std::string>> names = namesOfHandoffMessage(message)) {
            // The start that sent it may be gone already; its names are taken all the same.
            const char answer = kTaken;
            (void)::send(connection, &answer, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
            // Runs on the listener's thread, after the answer, so the sender does not wait for it.
            // Other starts are not heard meanwhile, and an exception leaving it would end the
            // program.
            take_(std::move(*names));
            return true;
        }
    }
}

} // namespace zorvik
