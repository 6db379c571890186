#pragma once

#include <filesystem>
#include <string_view>

// The product's own pictures, referred to by key from Image controls and form icons. The build draws
// them as 32 x 32 bitmaps into the "images" folder beside the text libraries.
namespace tolvane::pictures {

inline constexpr std::string_view Critical = "Critical";
inline constexpr std::string_view Question = "Question";
inline constexpr std::string_view Exclamation = "Exclamation";
inline constexpr std::string_view Information = "Information";
inline constexpr std::string_view Keypad = "Keypad";
inline constexpr std::string_view Keyboard = "Keyboard";

inline constexpr std::string_view AllKeys[] = {Critical,    Question, Exclamation,
                                               Information, Keypad,   Keyboard};

// The bitmap file of a picture key below `folder`, the folder of the text libraries.
inline std::filesystem::path PictureFile(const std::filesystem::path& folder, std::string_view key) {
    return folder / "images" / (std::string(key) + ".bmp");
}

} // namespace tolvane::pictures
