#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "forms/win32/Win32WindowSystem.h"
#include "operatorline/OperatorChannel.h"
#include "operatorline/OperatorLine.h"
#include "server/OperatorPort.h"
#include "ui/MessageBox.h"

namespace tolvane::server {
namespace {

namespace channel = operatorline::channel;

// The host's end of the channel, in this process: records what the port sends it.
class PortTest : public ::testing::Test {
protected:
    void SetUp() override { SetEnvironmentVariableW(channel::HostWindowVariable, nullptr); }
    void TearDown() override { SetEnvironmentVariableW(channel::HostWindowVariable, nullptr); }

    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
        if (message == channel::PortOpenedMessage) {
            port = reinterpret_cast<HWND>(wParam);
            return true;
        }
        if (message != WM_COPYDATA)
            return false;
        const auto got = channel::Receive(port, wParam, lParam);
        result = got ? TRUE : FALSE;
        if (got)
            received.push_back(*got);
        return true;
    }

    // Runs the server's loop until the port has sent `count` messages in all.
    void PumpUntilReceived(size_t count) {
        for (int turn = 0; turn < 1000 && received.size() < count; ++turn) {
            windows.DoEvents();
            if (received.size() < count && windows.PendingActions() > 0)
                windows.WaitMessage();
        }
        ASSERT_EQ(received.size(), count);
    }

    bool Send(channel::Kind kind, const std::string& text) {
        return channel::Send(port, host.Handle(), kind, text);
    }

    forms::win32::Win32WindowSystem windows;
    const forms::WindowSystemScope scope{windows};
    channel::ChannelWindow host{
        [this](UINT m, WPARAM w, LPARAM l, LRESULT& r) { return OnMessage(m, w, l, r); }};
    HWND port = nullptr;
    std::vector<channel::Received> received;
};

TEST_F(PortTest, ThereIsNoPortUnlessTheEnvironmentNamesAHostWindow) {
    EXPECT_EQ(OperatorPort::Open(windows), nullptr);
    SetEnvironmentVariableW(channel::HostWindowVariable, L"12x");
    EXPECT_EQ(OperatorPort::Open(windows), nullptr);
    SetEnvironmentVariableW(channel::HostWindowVariable, L"4");
    EXPECT_EQ(OperatorPort::Open(windows), nullptr) << "no such window";
}

// The port announces itself, reports its state from an idle loop, passes message boxes on as they are
// shown, refuses what is not an operator line, reports an operator line that fails with its number, and
// takes requests from the host's window alone.
TEST_F(PortTest, ServesTheHostWindowThatTheEnvironmentNames) {
    channel::SetHostWindowInEnvironment(host.Handle());
    const auto opened = OperatorPort::Open(windows);
    ASSERT_NE(opened, nullptr);
    windows.DoEvents();
    ASSERT_NE(port, nullptr);

    ASSERT_TRUE(Send(channel::Kind::Report, "41"));
    PumpUntilReceived(1);
    EXPECT_EQ(received[0].kind, channel::Kind::State);
    EXPECT_EQ(received[0].text, "41\x1f" + operatorline::EncodeOperatorState(operatorline::OperatorState{}));

    modMessageBox::NotifyMessageShown("Tolvane", "Out of range");
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[1].kind, channel::Kind::MessageShown);
    EXPECT_EQ(received[1].text, "Tolvane\x1fOut of range");

    // The port reads no script: a script line as written is not an operator line it can play.
    ASSERT_TRUE(Send(channel::Kind::Perform, "7\thost terminate"));
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[2].kind, channel::Kind::Failed);
    EXPECT_EQ(received[2].text, "the server cannot read the operator line it was sent");

    operatorline::ScriptAction click;
    click.line = 9;
    click.kind = operatorline::ActionKind::Click;
    click.control = "cmdOK";
    click.source = "click cmdOK";
    ASSERT_TRUE(Send(channel::Kind::Perform, operatorline::EncodeOperatorAction(click)));
    PumpUntilReceived(4);
    EXPECT_EQ(received[3].kind, channel::Kind::Failed);
    EXPECT_EQ(received[3].text.rfind("line 9 (click cmdOK): ", 0), 0u) << received[3].text;

    const channel::ChannelWindow stranger{[](UINT, WPARAM, LPARAM, LRESULT&) { return false; }};
    EXPECT_FALSE(channel::Send(port, stranger.Handle(), channel::Kind::Report, "1"));
    EXPECT_EQ(windows.PendingActions(), 0u);
}

} // namespace
} // namespace tolvane::server
