// Tolvane.exe: the out-of-process automation server of the nine agent classes.
#include <windows.h>

#include <exception>
#include <objbase.h>
#include <string>
#include <vector>

#include "com/Apartment.h"
#include "com/ComActivation.h"
#include "dialogs/RegisterRelationDialogs.h"
#include "forms/WindowSystem.h"
#include "platform/CommandLine.h"
#include "platform/StartupTrace.h"
#include "platform/win32/InstallWin32Services.h"
#include "report/dialog/FormInspectionRpt.h"
#include "server/AgentClassObjects.h"
#include "server/LingerSetting.h"
#include "server/OperatorPort.h"
#include "server/Registration.h"
#include "server/ServerLifetime.h"
#include "server/ServerWindowSystem.h"
#include "ui/MessageBox.h"
#include "ui/PictureResolver.h"

namespace {

using namespace tolvane;

// How long a server started for a client waits for it before it ends by itself.
constexpr uint32_t kGracePeriodMs = 10'000;
// Serve is also the result when there are no arguments at all.
enum class Mode { Serve, Register, Unregister, Invalid };

// Each argument needs a '/' or '-' and a name. Embedding and Automation leave the mode unchanged,
// and a later RegServer or UnregServer overrides an earlier one, so "/RegServer -UnregServer"
// unregisters. Any other name, or a bare "/", makes the whole command line invalid.
Mode ModeOf(const std::vector<std::string>& args) {
    Mode mode = Mode::Serve;
    for (const std::string& arg : args) {
        if (arg.size() < 2 || (arg[0] != '/' && arg[0] != '-'))
            return Mode::Invalid;
        const std::string_view name = std::string_view(arg).substr(1);
        if (EqualsIgnoringCase(name, "RegServer"))
            mode = Mode::Register;
        else if (EqualsIgnoringCase(name, "UnregServer"))
            mode = Mode::Unregister;
        else if (!EqualsIgnoringCase(name, "Embedding") && !EqualsIgnoringCase(name, "Automation"))
            return Mode::Invalid;
    }
    return mode;
}

int Serve() {
    platform::NoteStartup(platform::StartupPhase::ComInitialised);
    platform::win32::InstallWin32Services();
    pictures::UsePictureFiles();
    modMessageBox::ShowUncaughtErrors();
    const auto windows = server::CreateServerWindowSystem();
    const forms::WindowSystemScope scope(*windows);
    // Open needs the window system created above and returns null when no host is named; the port
    // lives until Serve returns.
    const auto operatorPort = server::OperatorPort::Open(*windows);
    com::InstallComActivation();
    RegisterRelationDialogs();
    FormInspectionRpt::Register();
    server::AgentClassObjects classObjects;
    // The server waits 10 s for its first client, then lingers for the registry's setting once the
    // last object is released.
    server::StartServerLifetime({kGracePeriodMs, server::LingerMs()},
                                [&classObjects] { classObjects.Withdraw(); });
    // Activations are resumed last, so the idle clock and the withdraw callback are in place
    // before the first client can arrive.
    if (FAILED(CoResumeClassObjects()))
        return 1;
    platform::NoteStartup(platform::StartupPhase::ClassObjectsRegistered);
    // Returns once QuitRequested is true; End posts WM_NULL to this thread so the wait wakes and
    // checks again.
    windows->WaitUntil(server::QuitRequested);
    return 0;
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    const Mode mode = ModeOf(platform::CommandLineArguments(__argc, __argv));
    // An invalid command line ends with 1 before any apartment is entered.
    if (mode == Mode::Invalid)
        return 1;
    // Only serving is traced, because registration does not start the server's windows.
    if (mode == Mode::Serve)
        platform::BeginStartupTrace();
    try {
        // The apartment is entered for every mode, including registration, before any work is
        // done.
        const com::Apartment apartment;
        switch (mode) {
        case Mode::Register:
            return server::RegisterServer() ? 0 : 1;
        case Mode::Unregister:
            return server::UnregisterServer() ? 0 : 1;
        default:
            return Serve();
        }
    } catch (const std::exception&) {
        // Any standard exception that escapes a mode becomes exit code 1.
        return 1;
    }
}
