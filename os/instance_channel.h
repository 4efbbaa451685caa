#pragma once
// The channel through which a later start hands its file names to the copy that runs: a Unix
// socket beside the single-instance lock. A message is each name followed by a zero byte, and
// one more zero byte at the end; the running copy answers with one byte once it has the message.
//
// The running copy listens on a thread of its own, so that it takes a message at once even while
// its window is busy; the later start needs no window at all, and waits a bounded time.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "os/unique_fd.h"

namespace zorvik {

std::string handoffMessage(const std::vector<std::string>& names);
// The names of a complete message; nothing when `message` is not (yet) one.
std::optional<std::vector<std::string>> namesOfHandoffMessage(const std::string& message);

enum class HandoffResult {
    Taken,      // the running copy answered that it has the names
    Queued,     // the whole message lies in the running copy's socket, unanswered so far: the
                // copy is slow (a loaded machine), and takes the names when it gets to them
    NoListener, // nothing listens there, or the message could not be sent whole in time
};

// Sends `names` to the copy listening at `channelPath`, waiting at most `limit` in all.
HandoffResult handToRunningCopy(const std::string& channelPath, const std::vector<std::string>& names,
                                std::chrono::milliseconds limit);

class HandoffListener {
public:
    // `take` is called on the listener's thread with the names of each message; it must only
    // pass them on (post them to the window's thread).
    explicit HandoffListener(std::function<void(std::vector<std::string>)> take);
    // Stops listening, waits for the thread and removes the socket.
    ~HandoffListener();
    HandoffListener(const HandoffListener&) = delete;
    HandoffListener& operator=(const HandoffListener&) = delete;

    // Listens at `channelPath` (a socket left there by a copy that ended is removed: only the
    // holder of the single-instance lock listens). False when that cannot be done.
    bool listen(const std::string& channelPath);

private:
    void run();
    // Reads what `connection` has sent into `message` and takes the names once it is whole; true
    // when the connection is done with.
    bool hear(int connection, std::string& message);

    std::function<void(std::vector<std::string>)> take_;
    std::string path_;
    UniqueFd socket_;
    UniqueFd wakeRead_;
    UniqueFd wakeWrite_;
    std::thread thread_;
};

} // namespace zorvik
