/*
 * Connects the server to a host window named in the environment through a channel window. Incoming
 * WM_COPYDATA requests become actions queued on the window system, so operator lines and state
 * reports run later on the loop that runs the dialogs. Message boxes are forwarded to the host as
 * they are shown, and failed lines are reported back after the script is cleared. mRunning counts
 * lines whose RunOperatorLine has not returned and feeds into the observed operator state.
 */
#include "server/OperatorPort.h"

#include "forms/win32/Win32WindowSystem.h"
#include "operatorline/RunStopped.h"
#include "platform/ScopeExit.h"
#include "ui/MessageBox.h"

namespace tolvane::server {

namespace channel = operatorline::channel;

std::unique_ptr<OperatorPort> OperatorPort::Open(forms::win32::Win32WindowSystem& windows) {
    // A null handle means no host is named, so no port exists and nothing is observed or sent.
    const HWND host = channel::HostWindowFromEnvironment();
    if (!host)
        return nullptr;
    return std::unique_ptr<OperatorPort>(new OperatorPort(host, windows));
}

OperatorPort::OperatorPort(HWND host, forms::win32::Win32WindowSystem& windows)
    : mHost(host), mWindows(windows),
      mWindow([this](UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
          return OnMessage(message, wParam, lParam, result);
      }) {
    // The observer captures this; the destructor resets it to empty, so no message box reaches a
    // destroyed port.
    modMessageBox::SetMessageObserver([this](const std::string& title, const std::string& text) {
        channel::Send(mHost, mWindow.Handle(), channel::Kind::MessageShown, title + '\x1f' + text);
    });
    // Not waited for: the host may be waiting for this server to start. Still delivered as a sent
    // message, so that the host learns of the port while it waits inside a call to this server.
    SendNotifyMessageW(mHost, channel::PortOpenedMessage, reinterpret_cast<WPARAM>(mWindow.Handle()), 0);
}

OperatorPort::~OperatorPort() {
    modMessageBox::SetMessageObserver({});
    mWindows.ClearScript();
}

// Messages other than WM_COPYDATA are left unhandled by returning false. Receive is given mHost,
// and a null result makes the reply FALSE to the sender.
bool OperatorPort::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (message != WM_COPYDATA)
        return false;
    const auto received = channel::Receive(mHost, wParam, lParam);
    result = received ? TRUE : FALSE;
    if (!received)
        return true;
    switch (received->kind) {
    case channel::Kind::Perform:
        Perform(received->text);
        break;
    case channel::Kind::Report:
        Report(received->text);
        break;
    // A readable message of a kind the server does not serve is still consumed, but answered
    // FALSE.
    default:
        result = FALSE;
        break;
    }
    return true;
}

operatorline::OperatorState OperatorPort::State() const {
    return operatorline::ObserveOperator(mWindows, mWindows.ActiveForm(), mRunning);
}

void OperatorPort::Perform(const std::string& request) {
    const auto decoded = operatorline::DecodeOperatorAction(request);
    if (!decoded)
        return Fail("the server cannot read the operator line it was sent");
    // The action holds a copy of the decoded line and the port's this pointer, and runs only when
    // the window system takes it from its queue.
    mWindows.Enqueue(decoded->source, [this, action = *decoded](forms::OperatorDriver& driver) {
        try {
            // The check runs before the counter is raised, so the state it sees does not include
            // this line.
            operatorline::CheckLineMayRun(State(), action);
            ++mRunning;
            // ScopeExit lowers the counter even when RunOperatorLine throws RunStopped, so
            // mRunning returns to its value before the line.
            const ScopeExit done([this] { --mRunning; });
            operatorline::RunOperatorLine(driver, action);
        } catch (const operatorline::RunStopped& stop) {
            Fail(stop.message);
        }
    });
}

void OperatorPort::Report(const std::string& request) {
    mWindows.Enqueue("report", [this, request](forms::OperatorDriver&) {
        // The reply starts with the request text and a 0x1f separator, so the host can pair each
        // state with the request that asked for it.
        channel::Send(mHost, mWindow.Handle(), channel::Kind::State,
                      request + '\x1f' + operatorline::EncodeOperatorState(State()));
    });
}

void OperatorPort::Fail(const std::string& why) {
    // The script is cleared before the host hears of the failure.
    mWindows.ClearScript();
    channel::Send(mHost, mWindow.Handle(), channel::Kind::Failed, why);
}

} // namespace tolvane::server
