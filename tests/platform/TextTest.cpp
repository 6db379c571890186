#include <gtest/gtest.h>

#include <string>

#include "platform/Text.h"

using namespace tolvane;

namespace {

// "Prüfbericht €": ü is two bytes, € three.
const std::string Mixed = "Pr\xC3\xBC"
                          "fbericht \xE2\x82\xAC";

} // namespace

TEST(Text, CharactersCountCodePointsNotBytes) {
    EXPECT_EQ(CharCount(""), 0);
    EXPECT_EQ(CharCount("abc"), 3);
    EXPECT_EQ(CharCount(Mixed), 13);
    EXPECT_EQ(ByteOffset(Mixed, 3), 4u) << "after P, r and the two bytes of u-umlaut";
    EXPECT_EQ(ByteOffset(Mixed, 99), Mixed.size()) << "clamped to the end";
    EXPECT_EQ(CharSlice(Mixed, 2, 3), "\xC3\xBC"
                                      "fb");
    EXPECT_EQ(CharSlice(Mixed, 12, 5), "\xE2\x82\xAC");
}

// A cut never leaves half a character, which a Windows text buffer would show as garbage.
TEST(Text, CutKeepsWholeCharacters) {
    const struct {
        std::string text;
        size_t max;
        std::string expected;
    } cases[] = {
        {"abc", 5, "abc"},
        {"abc", 2, "ab"},
        {"abc", 0, ""},
        {Mixed, 3, "Pr\xC3\xBC"},
        {Mixed, 12, Mixed.substr(0, Mixed.size() - 3)},
        {Mixed, 13, Mixed},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CutToCharacters(c.text, c.max), c.expected) << c.text << " to " << c.max;
}

TEST(Text, CharactersDecodeAndEncodeBothWays) {
    for (const uint32_t cp : {0x41u, 0xFCu, 0x20ACu, 0x1F600u}) {
        const std::string encoded = EncodeChar(cp);
        size_t pos = 0;
        EXPECT_EQ(NextChar(encoded, pos), cp);
        EXPECT_EQ(pos, encoded.size());
    }
    // Bytes that do not form a character decode one at a time, and decoding always ends.
    const std::string broken = "\xFF"
                               "a\xC3";
    size_t pos = 0;
    EXPECT_EQ(NextChar(broken, pos), 0xFFu);
    EXPECT_EQ(NextChar(broken, pos), uint32_t('a'));
    EXPECT_EQ(NextChar(broken, pos), 0xC3u) << "a sequence cut off by the end";
    EXPECT_EQ(pos, broken.size());
}

// Names compare as the automation runtime's text compare does for ASCII; other letters as they are.
TEST(Text, CaseFoldsAsciiLettersOnly) {
    EXPECT_EQ(FoldCase("Pl1_x\xC3\xBC"), "PL1_X\xC3\xBC");
    EXPECT_TRUE(EqualsIgnoringCase("Compute", "COMPUTE"));
    EXPECT_FALSE(EqualsIgnoringCase("Compute", "Computer"));
    EXPECT_FALSE(EqualsIgnoringCase("\xC3\xBC", "\xC3\x9C")) << "u-umlaut and U-umlaut differ";
    EXPECT_TRUE(EndsWithIgnoringCase("ToLVANE.Exe", ".exe"));
    EXPECT_FALSE(EndsWithIgnoringCase("exe", ".exe"));
}

TEST(Text, TrimsSpacesOrBlanks) {
    EXPECT_EQ(TrimSpaces("  PL1 \t "), "PL1 \t") << "tabs stay";
    EXPECT_EQ(TrimSpaces("   "), "");
    EXPECT_EQ(TrimBlanks("\t Key = 1 \v\f"), "Key = 1");
    EXPECT_EQ(TrimBlanks(""), "");
    EXPECT_EQ(TrimCharacters("\r\t click cmdOK \r", " \t\r"), "click cmdOK");
    EXPECT_EQ(TrimCharacters("\v x \v", " "), "\v x \v") << "only the characters named";
    EXPECT_EQ(TrimCharacters(" \r ", " \r"), "");
}
