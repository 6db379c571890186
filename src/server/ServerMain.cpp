// Tolvane.exe: the out-of-process automation server of the nine agent classes.
#include <windows.h>

#include <exception>
#include <objbase.h>
#include <string>
#include <vector>

#include "dialogs/RegisterRelationDialogs.h"
#include "forms/WindowSystem.h"
#include "platform/CommandLine.h"
#include "platform/win32/InstallWin32Services.h"
#include "server/AgentClassObjects.h"
#include "server/ComActivation.h"
#include "server/OperatorPort.h"
#include "server/Registration.h"
#include "server/ServerLifetime.h"
#include "server/ServerWindowSystem.h"
#include "ui/PictureResolver.h"

namespace {

using namespace tolvane;

// How long a server started for a client waits for it before it ends by itself.
constexpr uint32_t kGracePeriodMs = 10'000;

enum class Mode { Serve, Register, Unregister, Invalid };

Mode ModeOf(const std::vector<std::string>& args) {
    Mode mode = Mode::Serve;
    for (const std::string& arg : args) {
        if (arg.size() < 2 || (arg[0] != '/' && arg[0] != '-'))
            return Mode::Invalid;
        const std::string_view name = std::string_view(arg).substr(1);
        if (NamesEqual(name, "RegServer"))
            mode = Mode::Register;
        else if (NamesEqual(name, "UnregServer"))
            mode = Mode::Unregister;
        else if (!NamesEqual(name, "Embedding") && !NamesEqual(name, "Automation"))
            return Mode::Invalid;
    }
    return mode;
}

// The single-threaded apartment of the server's one thread.
class Apartment {
public:
    Apartment() : mOk(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    ~Apartment() {
        if (mOk)
            CoUninitialize();
    }
    Apartment(const Apartment&) = delete;
    Apartment& operator=(const Apartment&) = delete;
    bool Ok() const noexcept { return mOk; }

private:
    bool mOk;
};

int Serve() {
    platform::win32::InstallWin32Services();
    pictures::UsePictureFiles();
    const auto windows = server::CreateServerWindowSystem();
    const forms::WindowSystemScope scope(*windows);
    const auto operatorPort = server::OperatorPort::Open(*windows);
    com::InstallComActivation();
    RegisterRelationDialogs();
    server::StartGracePeriod(kGracePeriodMs);
    const server::AgentClassObjects classObjects;
    if (FAILED(CoResumeClassObjects()))
        return 1;
    while (!server::QuitRequested()) {
        windows->DoEvents();
        if (!server::QuitRequested())
            windows->WaitMessage();
    }
    return 0;
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    const Mode mode = ModeOf(platform::CommandLineArguments(__argc, __argv));
    if (mode == Mode::Invalid)
        return 1;
    const Apartment apartment;
    if (!apartment.Ok())
        return 1;
    try {
        switch (mode) {
        case Mode::Register:
            return server::RegisterServer() ? 0 : 1;
        case Mode::Unregister:
            return server::UnregisterServer() ? 0 : 1;
        default:
            return Serve();
        }
    } catch (const std::exception&) {
        return 1;
    }
}
