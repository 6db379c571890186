#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

namespace tolvane::forms {

// Controls hold a picture as the product names it: a file path or a picture key. A window system that
// draws pictures asks here for the file to load; the layer that owns the keys installs the lookup at
// start-up. Without one a picture is a file path as it stands.
using PictureResolver = std::function<std::filesystem::path(std::string_view picture)>;

// Installs the process-wide resolver (empty: none) and returns the one installed before.
PictureResolver SetPictureResolver(PictureResolver resolver);
// The file of a picture; empty for an empty picture.
std::filesystem::path PictureFilePath(std::string_view picture);

} // namespace tolvane::forms
