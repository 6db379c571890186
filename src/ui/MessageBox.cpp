/*
 * Puts the server's messages and errors into frmMessageBox, each call building a fresh box that
 * returns the pressed button's code. Errors take one path with the Information icon, whether
 * raised in an action or caught at an event boundary. An optional observer, kept in one
 * function-local static, is told of every box shown.
 */
#include "ui/MessageBox.h"

#include <utility>

#include "forms/Form.h"
#include "forms/UncaughtError.h"
#include "support/StringRes.h"
#include "support/TextNumbers.h"
#include "ui/ExecutableName.h"
#include "ui/frmMessageBox.h"

namespace tolvane::modMessageBox {

namespace {

// Icon field 64 (Information) with button set 0, which is a lone OK.
constexpr int16_t ErrorOptions = 64;

MessageObserver& Observer() {
    static MessageObserver observer;
    return observer;
}

int16_t ShowErrorText(const std::string& description, std::optional<std::string> title) {
    return ShowMessage(description, ErrorOptions,
                       title ? std::move(title) : modStringRes::ResString(texts::ErrorTitle));
}

} // namespace

int16_t ShowMessage(const std::string& text, int16_t options, std::optional<std::string> title) {
    auto box = forms::NewForm<frmMessageBox>();
    return box->Initialize(text, options, title ? *title : ExecutableName(), gbTouch);
}

int16_t ShowError(const Error& error, std::optional<std::string> title) {
    return ShowErrorText(error.Description(), std::move(title));
}

void ShowUncaughtErrors() {
    forms::SetUncaughtErrorHandler([](const std::string& description) { ShowErrorText(description, {}); });
}

void ShowErrorsOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Error& e) {
        ShowError(e);
    }
}

MessageObserver SetMessageObserver(MessageObserver observer) {
    return std::exchange(Observer(), std::move(observer));
}

void NotifyMessageShown(const std::string& title, const std::string& text) {
    // The observer is copied first, so the call still runs even if the observer replaces itself
    // during it.
    if (const MessageObserver observer = Observer())
        observer(title, text);
}

} // namespace tolvane::modMessageBox
