#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "operatorline/OperatorChannel.h"
#include "operatorline/OperatorLine.h"

namespace tolvane::forms::win32 {
class Win32WindowSystem;
}

namespace tolvane::server {

// Lets a host in another process play an operator script on the server's real windows. The host sends
// each operator line; the port queues it as an operator action, which runs when the server's loop is
// idle (inside a modal form's loop too), exactly as a script runs in one process. The port tells the
// host about every message box as it is shown, its operator state on request (which also says that the
// server was idle), and a line that failed. It exists only when the environment names the host's
// window, and takes requests from that window alone.
class OperatorPort {
public:
    // The port for the host named in the environment; nullptr when none is named.
    static std::unique_ptr<OperatorPort> Open(forms::win32::Win32WindowSystem& windows);
    ~OperatorPort();
    OperatorPort(const OperatorPort&) = delete;
    OperatorPort& operator=(const OperatorPort&) = delete;

private:
    OperatorPort(HWND host, forms::win32::Win32WindowSystem& windows);
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    void Perform(const std::string& request);
    void Report(const std::string& request);
    void Fail(const std::string& why);
    operatorline::OperatorState State() const;

    HWND mHost;
    forms::win32::Win32WindowSystem& mWindows;
    operatorline::channel::ChannelWindow mWindow;
    int mRunning = 0; // lines whose action has not returned
};

} // namespace tolvane::server
