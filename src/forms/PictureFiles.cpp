/*
 * Keeps one process-wide picture resolver in a function-local static and, when it is set, uses it
 * to map a picture to a file path.
 */
#include "forms/PictureFiles.h"

#include <string>
#include <utility>

namespace tolvane::forms {

namespace {
PictureResolver& Installed() {
    static PictureResolver resolver;
    return resolver;
}
} // namespace

PictureResolver SetPictureResolver(PictureResolver resolver) {
    return std::exchange(Installed(), std::move(resolver));
}

std::filesystem::path PictureFilePath(std::string_view picture) {
    if (picture.empty())
        return {};
    const PictureResolver& resolver = Installed();
    // Without a resolver, the picture's bytes become the path unchanged.
    return resolver ? resolver(picture)
                    : std::filesystem::path(std::u8string(picture.begin(), picture.end()));
}

} // namespace tolvane::forms
