#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "forms/Controls.h"

namespace tolvane {

// The on-screen text keyboard of touch mode: a text box above five rows of keys laid out like a US
// typewriter keyboard, modal and always in touch sizes. Each key's tag says what it does: "SHIFT",
// "SPACE", "CANCEL", "DELETE", "ENTER", or its character text (base character, then shifted one).
class FormKeyboard : public forms::Form {
public:
    FormKeyboard();

    // Shows the keyboard with the prompt and the text; the edited text on ENTER, `initial` on CANCEL.
    std::string InputString(const std::string& prompt, const std::string& initial);

    // Kept for the caller; the layout is the same for every language.
    void SetLanguage(int32_t value) noexcept { mLanguage = value; }
    int32_t Language() const noexcept { return mLanguage; }
    bool Shift() const noexcept { return mShift; }

    // What a character key types: the lower-case base character, or with shift the upper-case form of
    // a one-character tag and the second character of a two-character tag.
    static std::string KeyText(std::string_view tag, bool shift);
    // A character key's caption: the shifted character over the base one, "&" doubled.
    static std::string KeyCaption(std::string_view tag);

    forms::Label& lblPrompt;
    forms::TextBox& txtInput;
    forms::ControlArray<forms::CommandButton> cmdKey;

private:
    void LayOut();
    void LoadKeys();
    void OnKey(int16_t index);

    std::string mPrompt;
    std::string mInitial;
    std::string mResult;
    bool mCancelled = false;
    bool mShift = false;
    int32_t mLanguage = 0;
};

} // namespace tolvane
