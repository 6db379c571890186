/*
 * Coordinates with an outside screenshot script through marker files in a shared folder.
 * AwaitPicture paints the current windows, announces NAME.ready, then keeps pumping messages until
 * NAME.taken appears or about a minute passes. Finish writes the final outcome into "finished".
 */
#include "sim/screens/Handshake.h"

#include <windows.h>

#include <fstream>
#include <stdexcept>

namespace tolvane::screens {

namespace {
constexpr DWORD PollMs = 100;
constexpr int MaxPolls = 600;
} // namespace

void AwaitPicture(forms::WindowSystem& windows, const std::filesystem::path& folder,
                  const std::string& name) {
    // Pumps pending messages first, so the form is drawn before the script is told it may take the
    // picture.
    windows.DoEvents();
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // wait begins.
    std::ofstream(folder / (name + ".ready")) << name << '\n';
    const std::filesystem::path taken = folder / (name + ".taken");
    // The file appears from outside the message loop, so the wait looks for it between messages.
    for (int polls = 0; !std::filesystem::exists(taken); ++polls) {
        if (polls == MaxPolls)
            throw std::runtime_error("no picture was taken of " + name);
        // With no handles, this returns after at most 100 ms, or earlier when input arrives. 600
        // polls of 100 ms make up the one-minute limit.
        MsgWaitForMultipleObjectsEx(0, nullptr, PollMs, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        windows.DoEvents();
    }
    // Removing the answer means a later picture with the same name waits for a fresh reply.
    std::filesystem::remove(taken);
}

void Finish(const std::filesystem::path& folder, const std::string& outcome) {
    std::ofstream(folder / "finished") << outcome << '\n';
}

} // namespace tolvane::screens
