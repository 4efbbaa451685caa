// The channel through which a later start hands its file names to the running copy: a start
// that stalls or leaves early, a copy that does not answer, and no copy at all.

#include "os/instance_channel.h"
#include "tests/common/temp_dir.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstring>
#include <mutex>
#include <sys/socket.h>
#include <sys/un.h>

namespace zorvik {
namespace {

using namespace std::chrono_literals;
using Names = std::vector<std::string>;

// A start written by hand: connects, sends what it is given and keeps the connection open.
UniqueFd connectedTo(const std::string& path)
{
    UniqueFd channel(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, path.c_str());
    EXPECT_EQ(::connect(channel.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    return channel;
}

class InstanceChannelTest : public ::testing::Test {
protected:
    // Waits for `count` messages taken by the listener, a few seconds at most.
    std::vector<Names> taken(std::size_t count)
    {
        std::unique_lock<std::mutex> guard(lock_);
        arrived_.wait_for(guard, 5s, [&] { return taken_.size() >= count; });
        return taken_;
    }

    testing::TempDir directory_;
    const std::string path_ = (directory_.path() / "zorvik.socket").string();
    std::mutex lock_;
    std::condition_variable arrived_;
    std::vector<Names> taken_;
    HandoffListener listener_{[this](Names names) {
        std::lock_guard<std::mutex> guard(lock_);
        taken_.push_back(std::move(names));
        arrived_.notify_all();
    }};
};

TEST_F(InstanceChannelTest, MessagesCarryAnyNamesAndOnlyWholeOnesCount)
{
    const Names names = {"/a/b c.jpg", "/д/к.tif", "x"};
    EXPECT_EQ(namesOfHandoffMessage(handoffMessage(names)), names);
    EXPECT_EQ(namesOfHandoffMessage(handoffMessage({})), Names{});
    const std::string message = handoffMessage(names);
    for (std::size_t cut = 0; cut < message.size(); ++cut)
        EXPECT_EQ(namesOfHandoffMessage(message.substr(0, cut)), std::nullopt) << cut;
}

TEST_F(InstanceChannelTest, AStartThatStallsOrLeavesEarlyKeepsNoOtherFromHandingOver)
{
    ASSERT_TRUE(listener_.listen(path_));
    // One start sends half a message and stalls; one sends a whole one and leaves at once.
    UniqueFd stalled = connectedTo(path_);
    ASSERT_EQ(::send(stalled.get(), "/half", 5, 0), 5);
    {
        UniqueFd leaving = connectedTo(path_);
        const std::string message = handoffMessage({"/left early.bmp"});
        ASSERT_EQ(::send(leaving.get(), message.data(), message.size(), 0), static_cast<ssize_t>(message.size()));
    }
    EXPECT_EQ(handToRunningCopy(path_, {"/given.png"}, 1500ms), HandoffResult::Taken);
    const std::vector<Names> got = taken(2);
    EXPECT_EQ(got.size(), 2u);
    EXPECT_NE(std::find(got.begin(), got.end(), Names{"/left early.bmp"}), got.end());
    EXPECT_NE(std::find(got.begin(), got.end(), Names{"/given.png"}), got.end());
}

TEST_F(InstanceChannelTest, ACopyThatDoesNotAnswerInTimeHasTheNamesWaitingAndNoCopyIsToldApart)
{
    EXPECT_EQ(handToRunningCopy(path_, {"/nobody.jpg"}, 1500ms), HandoffResult::NoListener);

    // A socket that is listened on but never read, as with a copy that gets no time to run.
    UniqueFd silent(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, path_.c_str());
    ASSERT_EQ(::bind(silent.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(silent.get(), 4), 0);
    EXPECT_EQ(handToRunningCopy(path_, {"/waiting.jpg"}, 200ms), HandoffResult::Queued);
    UniqueFd waiting(::accept(silent.get(), nullptr, nullptr));
    char received[64] = {};
    const ssize_t got = ::recv(waiting.get(), received, sizeof received, 0);
    EXPECT_EQ(namesOfHandoffMessage(std::string(received, static_cast<std::size_t>(std::max<ssize_t>(got, 0)))),
              Names{"/waiting.jpg"});
}

} // namespace
} // namespace zorvik
