#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The pictures of the feature lists and the measure gallery, drawn by the build into the folder
// "images/features" beside the text libraries.
namespace tolvane::featureicons {

// Codes 0 to this one also have a picture marked as selected ("S0" ... "S22").
inline constexpr int LastSelectedPicture = 22;

// Keys of the list pictures: "G0" ... "G28", "S0" ... "S22" and "FNULL".
std::vector<std::string> ListIconKeys();
// The bitmap file of a picture key below `folder`.
std::filesystem::path IconFile(const std::filesystem::path& folder, std::string_view key);
// The folder the running program takes its pictures from: its own folder.
std::filesystem::path IconFolder();

} // namespace tolvane::featureicons
