#pragma once

#include <cstdint>
#include <string_view>

namespace tolvane::forms::headless {

// Key code of a named key: Enter (Return), Escape (Esc), Tab, Space, Up, Down, Left, Right, Home, End,
// PageUp, PageDown, Backspace (Back), Delete (Del), F1; names are case-insensitive. Error 5 otherwise.
int16_t KeyCodeByName(std::string_view name);
// Character a key sends as KeyPress (Enter 13, Escape 27, Backspace 8, Space 32), or 0.
int16_t AsciiOfKey(int16_t keyCode) noexcept;
// Key code of the key that types `character` (letters and digits as themselves, a few punctuation keys
// by their virtual key codes, 0 otherwise), and whether Shift is held for it.
int16_t KeyCodeOfChar(uint32_t character, bool& shifted) noexcept;

} // namespace tolvane::forms::headless
