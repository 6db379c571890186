/*
 * Checks that the feature pictures on disk have the sizes their uses need: 16 x 16 for every list
 * icon key and 32 x 32 for each gallery button. Sizes come straight from each BMP file's headers,
 * so a missing or non-BMP file reads as 0 x 0 and fails.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <set>
#include <string>

#include "FeaturesTestServices.h"
#include "features/FeatureIcons.h"
#include "features/SelectionSources.h"

namespace tolvane::test {
namespace {

struct BitmapSize {
    int32_t width = 0;
    int32_t height = 0;
};

// Width and height from a BMP file's headers; 0 x 0 when the file is missing or no BMP.
BitmapSize ReadBitmapSize(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char header[26] = {};
    // Needs 26 bytes to reach the height at byte 22. A shorter file, or one without the "BM"
    // signature, gives 0 x 0.
    if (!in.read(reinterpret_cast<char*>(header), sizeof header) || header[0] != 'B' || header[1] != 'M')
        return {};
    const auto at = [&](int offset) {
        // Little-endian, as BMP stores it: bytes 10 00 00 00 give 16.
        return static_cast<int32_t>(header[offset] | header[offset + 1] << 8 | header[offset + 2] << 16 |
                                    header[offset + 3] << 24);
    };
    return {at(18), at(22)};
}

TEST(FeatureIcons, EveryListKeyHasASixteenPixelPicture) {
    const std::vector<std::string> keys = featureicons::ListIconKeys();
    // 29 + 23 + 1 fits G0 to G28, S0 to S22 and FNULL, the ends that the checks below pin.
    EXPECT_EQ(keys.size(), 29u + 23u + 1u);
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), keys.size());
    for (const char* expected : {"G0", "G28", "S0", "S22", "FNULL"})
        EXPECT_NE(std::find(keys.begin(), keys.end(), expected), keys.end()) << expected;
    for (const char* absent : {"S23", "S28", "G29", "SNULL"})
        EXPECT_EQ(std::find(keys.begin(), keys.end(), absent), keys.end()) << absent;
    for (const std::string& key : keys) {
        const BitmapSize size = ReadBitmapSize(featureicons::IconFile(ResourceDir(), key));
        EXPECT_EQ(size.width, 16) << key;
        EXPECT_EQ(size.height, 16) << key;
    }
}

TEST(FeatureIcons, EveryGalleryButtonHasAThirtyTwoPixelPicture) {
    ASSERT_EQ(selectionsources::GalleryButtons().size(), 11u);
    for (const selectionsources::GalleryButton& b : selectionsources::GalleryButtons()) {
        const BitmapSize size = ReadBitmapSize(featureicons::IconFile(ResourceDir(), b.key));
        EXPECT_EQ(size.width, 32) << b.key;
        EXPECT_EQ(size.height, 32) << b.key;
    }
}

} // namespace
} // namespace tolvane::test
