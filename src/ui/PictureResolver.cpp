#include "ui/PictureResolver.h"

#include <string>

#include "forms/PictureFiles.h"
#include "platform/Services.h"
#include "platform/System.h"
#include "ui/Pictures.h"

namespace tolvane::pictures {

std::filesystem::path ResolvePicture(const std::filesystem::path& folder, std::string_view picture) {
    // Text is UTF-8 inside; a narrow path would take the ANSI code page on Windows.
    const std::filesystem::path path(std::u8string(picture.begin(), picture.end()));
    if (picture.empty() || path.has_parent_path() || path.has_extension())
        return path;
    return PictureFile(folder, picture);
}

void UsePictureFiles() {
    forms::SetPictureResolver([](std::string_view picture) {
        return ResolvePicture(platform::Service<platform::System>().ExecutableFolder(), picture);
    });
}

} // namespace tolvane::pictures
