#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#ifdef _WIN32
#include "platform/win32/Owned.h"

#include <windows.h>
#else
#include <pthread.h>
#include <time.h>
#endif

#include "automation/Error.h"
#include "forms/headless/HeadlessWindowSystem.h"

using namespace tolvane;
using namespace tolvane::forms::headless;

namespace {

// The CPU time used by the thread that created the object, readable from any thread.
class ThreadCpuTime {
public:
#ifdef _WIN32
    ThreadCpuTime() {
        DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), mThread.receive(), 0,
                        FALSE, DUPLICATE_SAME_ACCESS);
    }
    std::chrono::nanoseconds Used() const {
        FILETIME created, exited, kernel, user;
        GetThreadTimes(mThread.get(), &created, &exited, &kernel, &user);
        const auto ticks = [](const FILETIME& t) {
            return (static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
        };
        return std::chrono::nanoseconds((ticks(kernel) + ticks(user)) * 100);
    }

private:
    platform::win32::OwnedHandle mThread;
#else
    ThreadCpuTime() {
        pthread_getcpuclockid(pthread_self(), &mClock);
    }
    std::chrono::nanoseconds Used() const {
        timespec used{};
        clock_gettime(mClock, &used);
        return std::chrono::seconds(used.tv_sec) + std::chrono::nanoseconds(used.tv_nsec);
    }

private:
    clockid_t mClock{};
#endif
};

// True once the thread has used no CPU time for a tenth of a second: it is blocked, not spinning or
// polling. False when that is not seen within five seconds.
bool SeenBlocked(const ThreadCpuTime& thread) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < giveUp) {
        const auto before = thread.Used();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (thread.Used() == before)
            return true;
    }
    return false;
}

} // namespace

TEST(ExternalInbox, AWaitBlocksUntilAnotherThreadPosts) {
    HeadlessWindowSystem ws;
    const ThreadCpuTime waiter;
    std::atomic<bool> blocked{false};
    bool ran = false;
    {
        ExternalSource source(ws.Inbox());
        std::thread host([&] {
            blocked = SeenBlocked(waiter);
            source.Post([&ran] { ran = true; });
        });
        ws.WaitUntil([&ran] { return ran; });
        host.join();
    }
    EXPECT_TRUE(blocked) << "the wait used the processor while nothing arrived";
    // With the source closed nothing can arrive any more.
    EXPECT_THROW(ws.WaitMessage(), Error);
}

TEST(ExternalInbox, ClosingTheLastSourceEndsAWait) {
    HeadlessWindowSystem ws;
    const ThreadCpuTime waiter;
    std::atomic<bool> blocked{false};
    auto source = std::make_unique<ExternalSource>(ws.Inbox());
    std::thread closer([&] {
        blocked = SeenBlocked(waiter);
        source.reset();
    });
    ws.WaitMessage(); // returns when the source closes, with nothing to do
    closer.join();
    EXPECT_TRUE(blocked) << "the wait used the processor while nothing arrived";
    EXPECT_FALSE(ws.Inbox().HasSources());
}
