/*
 * Translates between key names, key codes and characters for the scripted operator. KeyCodeByName
 * serves named presses, KeyCodeOfChar gives the key that a typed character goes through and
 * whether Shift is held, and AsciiOfKey tells which pressed keys also send a KeyPress character.
 */
#include "forms/headless/KeyNames.h"

#include <string>

#include "automation/Error.h"
#include "forms/Types.h"
#include "platform/Text.h"

namespace tolvane::forms::headless {

int16_t KeyCodeByName(std::string_view name) {
    static constexpr struct {
        std::string_view Name;
        int16_t Code;
    } names[] = {
        {"Enter", key::Return},  {"Return", key::Return},     {"Escape", key::Escape},  {"Esc", key::Escape},
        {"Tab", key::Tab},       {"Space", key::Space},       {"Up", key::Up},          {"Down", key::Down},
        {"Left", key::Left},     {"Right", key::Right},       {"Home", key::Home},      {"End", key::End},
        {"PageUp", key::PageUp}, {"PageDown", key::PageDown}, {"Backspace", key::Back}, {"Back", key::Back},
        {"Delete", key::Delete}, {"Del", key::Delete},        {"F1", key::F1},
    };
    // A linear case-insensitive scan; aliases share one code, and an unknown name raises an error
    // rather than returning 0.
    for (const auto& entry : names)
        if (EqualsIgnoringCase(entry.Name, name))
            return entry.Code;
    Raise(err::InvalidCall, "Operator", "Unknown key name \"" + std::string(name) + "\"");
}

int16_t AsciiOfKey(int16_t keyCode) noexcept {
    switch (keyCode) {
    case key::Return:
    case key::Escape:
    case key::Back:
    case key::Space:
        // Only these four keys have a KeyPress character; arrows, paging and function keys return
        // 0, which sends them to navigation instead.
        return keyCode;
    default:
        return 0;
    }
}

int16_t KeyCodeOfChar(uint32_t c, bool& shifted) noexcept {
    // 'a' and 'A' both give the upper-case code, the first without Shift and the second with it.
    shifted = c >= 'A' && c <= 'Z';
    if (c >= 'a' && c <= 'z')
        return static_cast<int16_t>(c - 'a' + 'A');
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ')
        return static_cast<int16_t>(c);
    switch (c) {
    case '.':
        return 190;
    case ',':
        return 188;
    case '-':
        return 189;
    case '+':
        // '+' is reported as needing Shift; characters not listed return code 0 and shifted false.
        shifted = true;
        return 187;
    default:
        return 0;
    }
}

} // namespace tolvane::forms::headless
