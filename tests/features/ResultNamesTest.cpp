/*
 * Checks how default feature names and their sequence numbers are made: a name is the suffix of
 * the code's kind followed by the plain number. The counter for each kind is kept in a part
 * program's INI-style information file. The next number is the stored value plus one, and numbers
 * are saved under the kind key. Codes of one kind therefore share a counter, and codes without a
 * key keep none.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "features/ResultNames.h"
#include "support/Utilities.h"

namespace tolvane::test {
namespace {

using namespace modRptResults;

TEST(DefaultFeatureName, SuffixFollowedByThePlainNumber) {
    struct Case {
        int32_t code;
        int32_t sequence;
        const char* name;
    };
    // Codes with no suffix, such as 0, 29 and 31, give the number alone, and numbers are never
    // padded.
    const Case cases[] = {
        {5005, 3, "_TRUN3"}, {1, 12, "_PNT12"}, {5006, 1, "_CRUN1"}, {31, 4, "4"},
        {0, 7, "7"},         {23, 2, "_CPLF2"}, {29, 10, "10"},      {5008, 123456, "_CONC123456"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DefaultFeatureName(c.code, c.sequence), c.name) << c.code;
}

TEST(FeatureKindKey, CodesWithoutAKindKey) {
    for (int32_t code : {0, 23, 24, 25, 26, 27, 28, 31, -1, 5009})
        EXPECT_EQ(FeatureKindKey(code), "") << code;
    // Codes 4 and 6 are both circles, so they share a key and, further down, a counter.
    EXPECT_EQ(FeatureKindKey(4), FeatureKindKey(6));
    EXPECT_EQ(FeatureKindKey(32), "TargetScan");
}

// A part program information file in a fresh folder.
class SequenceNumberTest : public ::testing::Test {
protected:
    SequenceNumberTest() {
        std::random_device random;
        mFolder = std::filesystem::temp_directory_path() / ("tolvane-features-" + std::to_string(random()));
        std::filesystem::create_directories(mFolder);
        mFile = (mFolder / "part.ini").string();
    }
    ~SequenceNumberTest() override {
        std::error_code ec;
        // The error_code overload stops a failed clean-up from throwing in the destructor.
        std::filesystem::remove_all(mFolder, ec);
    }
    void Store(const std::string& key, const std::string& value) {
        ASSERT_TRUE(modUtilities::WriteIniValue(mFile, SequenceSection, key, value));
    }

    std::filesystem::path mFolder;
    std::string mFile;
};

TEST_F(SequenceNumberTest, NextNumberIsTheStoredOnePlusOneSharedByTheKind) {
    EXPECT_EQ(NextSequenceNumber(mFile, 5), 1) << "nothing stored";
    // With 4 stored under MeasureCircle, codes 4, 5 and 6 all get 4 + 1 = 5.
    Store("MeasureCircle", "4");
    for (int32_t code : {4, 5, 6})
        EXPECT_EQ(NextSequenceNumber(mFile, code), 5) << code;
    EXPECT_EQ(NextSequenceNumber(mFile, 7), 1) << "another kind";
    EXPECT_EQ(NextSequenceNumber("", 5), 1) << "no information file";
}

TEST_F(SequenceNumberTest, SavedNumbersAreReadBackUnderTheKindKey) {
    EXPECT_TRUE(SaveSequenceNumber(mFile, 5005, 3));
    EXPECT_EQ(modUtilities::ReadIniValue(mFile, "LastSeqUsed", "RelationTotalRunout"), "3");
    EXPECT_EQ(NextSequenceNumber(mFile, 5005), 4);
    EXPECT_EQ(DefaultFeatureName(5005, NextSequenceNumber(mFile, 5005)), "_TRUN4");
}

TEST_F(SequenceNumberTest, KindsWithoutAKeyKeepNoNumber) {
    for (int32_t code : {0, 23, 28, 31}) {
        EXPECT_FALSE(SaveSequenceNumber(mFile, code, 5)) << code;
        EXPECT_EQ(NextSequenceNumber(mFile, code), 1) << code;
    }
    // A refused save must leave no file behind, not even an empty one.
    EXPECT_FALSE(std::filesystem::exists(mFile)) << "nothing was written";
}

TEST_F(SequenceNumberTest, UnusableStoredValuesStartAgainAtOne) {
    // Each value overwrites the last one. "2147483647" is the largest int32, so its successor does
    // not fit.
    for (const char* stored : {"abc", "-3", "2147483647", "4x", "", "1.5"}) {
        Store("MeasurePoint", stored);
        EXPECT_EQ(NextSequenceNumber(mFile, 1), 1) << '"' << stored << '"';
    }
    // Surrounding spaces are accepted: 41 is read back and gives 42.
    Store("MeasurePoint", " 41 ");
    EXPECT_EQ(NextSequenceNumber(mFile, 1), 42);
}

} // namespace
} // namespace tolvane::test
