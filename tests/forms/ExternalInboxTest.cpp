#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "automation/Error.h"
#include "forms/headless/HeadlessWindowSystem.h"

using namespace tolvane;
using namespace tolvane::forms::headless;

TEST(ExternalInbox, AWaitBlocksUntilAnotherThreadPosts) {
    HeadlessWindowSystem ws;
    bool ran = false;
    {
        ExternalSource source(ws.Inbox());
        std::thread host([&source, &ran] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            source.Post([&ran] { ran = true; });
        });
        while (!ran) {
            ws.WaitMessage();
            ws.DoEvents();
        }
        host.join();
    }
    EXPECT_TRUE(ran);
    // With the source closed nothing can arrive any more.
    EXPECT_THROW(ws.WaitMessage(), Error);
}

TEST(ExternalInbox, ClosingTheLastSourceEndsAWait) {
    HeadlessWindowSystem ws;
    auto source = std::make_unique<ExternalSource>(ws.Inbox());
    std::thread closer([&source] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        source.reset();
    });
    ws.WaitMessage(); // returns when the source closes, with nothing to do
    closer.join();
    EXPECT_FALSE(ws.Inbox().HasSources());
}
