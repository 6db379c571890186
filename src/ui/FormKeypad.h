#pragma once

#include <cstdint>
#include <string>

#include "automation/Variant.h"
#include "forms/Controls.h"

namespace tolvane {

// The on-screen numeric keypad of touch mode: modal, always in touch sizes, editing the number as
// text key by key. Create one per entry and call one Get... member.
class FormKeypad : public forms::Form {
public:
    FormKeypad();

    // Each shows the keypad with the prompt and the default (any value with a text form; Missing for
    // none) and converts the final text; any failure, such as a lone "-" or an overflow, gives 0.
    double GetDouble(const std::string& sPrompt, const Variant& vDefault = Variant::Missing());
    double GetUnsignedDouble(const std::string& sPrompt, const Variant& vDefault = Variant::Missing());
    int32_t GetLong(const std::string& sPrompt, const Variant& vDefault = Variant::Missing());
    int32_t GetUnsignedLong(const std::string& sPrompt, const Variant& vDefault = Variant::Missing());

    // Shows a star per character instead of the number.
    bool Secure() const noexcept { return mSecure; }
    void SetSecure(bool value) noexcept { mSecure = value; }

    // The editing steps behind the keys.
    void AppendDigit(char digit);
    void AppendSeparator();
    void ToggleSign();
    void DeleteLast();
    void Clear();
    void Enter();
    void Cancel();
    const std::string& Value() const noexcept { return mValue; }

    forms::CommandButton& cmdZero;
    forms::CommandButton& cmdOne;
    forms::CommandButton& cmdTwo;
    forms::CommandButton& cmdThree;
    forms::CommandButton& cmdFour;
    forms::CommandButton& cmdFive;
    forms::CommandButton& cmdSix;
    forms::CommandButton& cmdSeven;
    forms::CommandButton& cmdEight;
    forms::CommandButton& cmdNine;
    forms::CommandButton& cmdPeriod;
    forms::CommandButton& cmdSign;
    forms::CommandButton& cmdDel;
    forms::CommandButton& cmdClear;
    forms::CommandButton& cmdEnter;
    forms::CommandButton& cmdCancel;
    forms::Label& lblPrompt;
    forms::PictureBox& picNumber;
    forms::Label& lblNumber;

private:
    // Shows the keypad for one entry and leaves the final text in mValue.
    void Run(const std::string& sPrompt, const Variant& vDefault, bool wholeNumber, bool isUnsigned);
    void LayOut();
    void ApplyModes();
    void ShowValue();
    forms::CommandButton& Digit(int digit) const;

    std::string mValue;
    std::string mDefault;
    bool mSecure = false;
    bool mWholeNumber = false;
    bool mUnsigned = false;
};

} // namespace tolvane
