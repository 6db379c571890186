/*
 * Builds the list of picture keys that the feature lists load and locates each key's bitmap below
 * a folder, which is by default the running program's own folder.
 */
#include "features/FeatureIcons.h"

#include "features/FeatureTypes.h"
#include "platform/Services.h"
#include "platform/System.h"

namespace tolvane::featureicons {

std::vector<std::string> ListIconKeys() {
    std::vector<std::string> keys;
    for (const modFeatureTypes::FeatureType& t : modFeatureTypes::Catalogue()) {
        if (!modFeatureTypes::IsListedCode(t.code))
            continue;
        keys.push_back(modFeatureTypes::ListIconKey(t.code));
        // Listed codes 0 to 28 each give a G key and codes up to 22 also an S key, so with the
        // final FNULL the list holds 53 keys.
        if (t.code <= LastSelectedPicture)
            keys.push_back(modFeatureTypes::ListIconKey(t.code, true));
    }
    keys.emplace_back(modFeatureTypes::UnlistedIcon);
    return keys;
}

std::filesystem::path IconFile(const std::filesystem::path& folder, std::string_view key) {
    return folder / "images" / "features" / (std::string(key) + ".bmp");
}

std::filesystem::path IconFolder() {
    return platform::Service<platform::System>().ExecutableFolder();
}

} // namespace tolvane::featureicons
