#pragma once

#include <filesystem>
#include <string_view>

namespace tolvane::pictures {

// The file of a picture as the product's forms name it: a key (a bare name without folder or
// extension, such as "Critical" or a relation's symbol) is the bitmap PictureFile(folder, key); a
// path stays as it is.
std::filesystem::path ResolvePicture(const std::filesystem::path& folder, std::string_view picture);

// Makes the forms runtime resolve picture keys below the running program's folder, where the build
// places the pictures beside the text libraries. Programs that show real windows call it at start-up.
void UsePictureFiles();

} // namespace tolvane::pictures
