#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "forms/Peer.h"
#include "forms/Types.h"

namespace tolvane::forms {

class Control;
class Form;

// The pointer the program shows over all its windows.
enum class Pointer { Normal, Hourglass };

struct TextExtent {
    int32_t Width = 0;  // twips
    int32_t Height = 0; // twips
};

// A rectangle of the screen in twips.
struct ScreenArea {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Width = 0;
    int32_t Height = 0;
};

// The backend of the forms runtime: real windows on Windows, a deterministic headless system elsewhere.
// Forms and controls call it; it calls back through their On... entry points.
class WindowSystem {
public:
    virtual ~WindowSystem() = default;

    // Creates the window of a form (before its controls) and of each control, in creation order.
    // Destroying the peer destroys the window.
    virtual std::unique_ptr<Peer> CreatePeer(Form& form) = 0;
    virtual std::unique_ptr<Peer> CreatePeer(Control& control) = 0;

    // Displays a loaded form and activates it; returns at once.
    virtual void ShowModeless(Form& form) = 0;
    // Displays a loaded form modal to the others and runs a nested message loop that returns when the
    // form is hidden or unloaded (or destroyed).
    virtual void ShowModal(Form& form) = 0;
    virtual void HideForm(Form& form) = 0;
    // Number of modal loops running.
    virtual int ModalDepth() const = 0;
    virtual void BringToFront(Form& form) = 0;
    virtual void SetTopmost(Form& form, bool topmost) = 0;

    // Processes every message pending now and returns.
    virtual void DoEvents() = 0;
    // Blocks until the next message arrives, without processing it and without spinning.
    virtual void WaitMessage() = 0;
    // The message wait of every loop (modal forms, a wait for the host, runners, servers): until `done`
    // holds, processes what is pending, then blocks until the next message arrives. Never spins.
    void WaitUntil(const std::function<bool()>& done);
    // Runs `task` from the message loop after the current event.
    virtual void Post(std::function<void()> task) = 0;
    // A repeating timer; ids are never 0.
    virtual uint32_t StartTimer(int32_t intervalMs, std::function<void()> tick) = 0;
    virtual void StopTimer(uint32_t id) = 0;

    // Size of `text` on one line in `font`.
    virtual TextExtent MeasureText(const Font& font, std::string_view text) = 0;
    // Height of `text` wrapped at words into `width` twips.
    virtual int32_t WrappedTextHeight(const Font& font, std::string_view text, int32_t width) = 0;
    // Face name of the system's interface font.
    virtual std::string DefaultFontName() = 0;
    // Width and height that a form's frame and title bar add to its client area.
    virtual TextExtent NonClientSize(const Form& form) = 0;
    // The work area (the screen without the task bar) of the monitor that shows the form, or would show
    // it at its position.
    virtual ScreenArea WorkArea(const Form& form) = 0;
    // The platform's handle of the form's window, for what the form opens over itself (help); 0 when
    // the form has no window.
    virtual std::uintptr_t WindowHandle(Form& form) = 0;
    // The pointer over every window of the program: the hourglass while the program is busy; Normal
    // gives each window its own pointer again.
    virtual void SetScreenPointer(Pointer pointer) = 0;
    virtual Pointer ScreenPointer() const = 0;
};

// The process-wide window system, installed by the executable (tests install the headless one).
// Error 5 when none is installed.
WindowSystem& CurrentWindowSystem();
bool HasWindowSystem() noexcept;
// Installs `system` (nullptr: none) and returns the one installed before.
WindowSystem* InstallWindowSystem(WindowSystem* system) noexcept;

// Installs a window system for the lifetime of the scope and restores the previous one.
class WindowSystemScope {
public:
    explicit WindowSystemScope(WindowSystem& system) : mPrevious(InstallWindowSystem(&system)) {}
    ~WindowSystemScope() { InstallWindowSystem(mPrevious); }
    WindowSystemScope(const WindowSystemScope&) = delete;
    WindowSystemScope& operator=(const WindowSystemScope&) = delete;

private:
    WindowSystem* mPrevious;
};

} // namespace tolvane::forms
