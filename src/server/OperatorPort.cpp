#include "server/OperatorPort.h"

#include <cstdlib>
#include <vector>

#include "forms/win32/Win32WindowSystem.h"
#include "sim/runner/RunStopped.h"
#include "sim/runner/ScriptParser.h"
#include "ui/MessageBox.h"

namespace tolvane::server {

namespace channel = com::operatorchannel;

std::unique_ptr<OperatorPort> OperatorPort::Open(forms::win32::Win32WindowSystem& windows) {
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
    default:
        result = FALSE;
        break;
    }
    return true;
}

sim::OperatorState OperatorPort::State() const {
    return sim::ObserveOperator(mWindows, mWindows.ActiveForm(), mRunning);
}

// "<line number>\t<line>": read as the script reader reads it; the line keeps its number in messages.
void OperatorPort::Perform(const std::string& request) {
    const size_t tab = request.find('\t');
    std::vector<sim::ScriptAction> actions;
    try {
        const std::string_view line =
            std::string_view(request).substr(tab == std::string::npos ? request.size() : tab + 1);
        actions = sim::ParseScript(line);
    } catch (const sim::ScriptError& e) {
        return Fail(std::string("the server cannot read the line: ") + e.what());
    }
    if (actions.size() != 1 || actions[0].kind == sim::ActionKind::Start ||
        actions[0].kind == sim::ActionKind::Host)
        return Fail("the server plays operator lines only, one at a time: " + request);
    sim::ScriptAction action = std::move(actions[0]);
    action.line = std::atoi(request.c_str());
    mWindows.Enqueue(action.source, [this, action](forms::OperatorDriver& driver) {
        try {
            sim::CheckLineMayRun(State(), action);
            ++mRunning;
            struct Done {
                int& running;
                ~Done() { --running; }
            } done{mRunning};
            sim::RunOperatorLine(driver, action);
        } catch (const sim::RunStopped& stop) {
            Fail(stop.message);
        }
    });
}

void OperatorPort::Report(const std::string& request) {
    mWindows.Enqueue("report", [this, request](forms::OperatorDriver&) {
        channel::Send(mHost, mWindow.Handle(), channel::Kind::State,
                      request + '\x1f' + sim::EncodeOperatorState(State()));
    });
}

void OperatorPort::Fail(const std::string& why) {
    mWindows.ClearScript();
    channel::Send(mHost, mWindow.Handle(), channel::Kind::Failed, why);
}

} // namespace tolvane::server
