#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "automation/Error.h"

// The server's messages, shown in its own message box (frmMessageBox).
namespace tolvane::modMessageBox {

// Touch sizing for every box of the process, set by an agent that runs in touch or large-format mode
// and never reset.
inline bool gbTouch = false;

// Shows `text` with the options word (button set + icon + default button) and returns the code of the
// button pressed. The title defaults to the executable's name.
int16_t ShowMessage(const std::string& text, int16_t options = 0, std::optional<std::string> title = {});
// Shows the error's description with the Information icon and an OK button; the title defaults to
// text 110089.
int16_t ShowError(const Error& error, std::optional<std::string> title = {});

// Runs an operator's action; a run-time error it raises is shown with ShowError and goes no further,
// so the dialog stays usable.
void ShowErrorsOf(const std::function<void()>& action);
// Installs the process's handler for errors that reach an event boundary: each is shown as ShowError
// shows a run-time error.
void ShowUncaughtErrors();

// Called with the title and text of every box as it is shown (a simulated host prints them); an empty
// function removes the observer. Returns the observer installed before.
using MessageObserver = std::function<void(const std::string& title, const std::string& text)>;
MessageObserver SetMessageObserver(MessageObserver observer);
// Tells the observer about a box being shown.
void NotifyMessageShown(const std::string& title, const std::string& text);

} // namespace tolvane::modMessageBox
