/*
 * Reads each product picture's file from the resource folder and checks its BMP header for a 32 by
 * 32, 24-bit image with no trailing data. It then checks that no two keys share the same pixel
 * data.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "platform/FileAccess.h"
#include "ui/Pictures.h"

using namespace tolvane;

namespace {

// Reads four bytes at `at` as a little-endian value. Each char is cast to unsigned char first, so
// bytes above 0x7F do not sign-extend into the higher bits. The caller must keep at + 4 within the
// string; the size check of 54 covers the reads at offsets 2, 18 and 22.
uint32_t Read32(const std::string& bytes, size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i)
        value |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return value;
}

TEST(PicturesTest, EveryKeyHasA32By32TrueColourBitmapOfItsOwn) {
    std::set<std::string> distinct;
    for (std::string_view key : pictures::AllKeys) {
        SCOPED_TRACE(std::string(key));
        const platform::FileText file =
            platform::ReadFileText(pictures::PictureFile(TOLVANE_UI_RESOURCE_DIR, key));
        ASSERT_EQ(file.status, platform::FileText::Status::Ok) << "missing picture file";
        const std::string& bytes = file.text;
        ASSERT_GE(bytes.size(), 54u);
        EXPECT_EQ(bytes.substr(0, 2), "BM");
        EXPECT_EQ(Read32(bytes, 2), bytes.size());
        EXPECT_EQ(Read32(bytes, 18), 32u);
        EXPECT_EQ(Read32(bytes, 22), 32u);
        EXPECT_EQ(static_cast<unsigned char>(bytes[28]), 24);
        // The expected size is 54 header bytes plus 32 x 32 pixels x 3 bytes, which is 3126. Each
        // row is 96 bytes, already a multiple of four, so no row padding is expected.
        EXPECT_EQ(bytes.size(), 54u + 32u * 32u * 3u);
        distinct.insert(bytes.substr(54));
    }
    // Equal counts mean every key's pixels, header excluded, differ from all the others.
    EXPECT_EQ(distinct.size(), std::size(pictures::AllKeys));
}

} // namespace
