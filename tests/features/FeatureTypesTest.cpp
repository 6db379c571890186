/*
 * Checks the feature type catalogue against a table of known rows: each code's kind key,
 * default-name suffix, list icon and report name. It also checks the localised name table that
 * lists and reports index into, the list rules for codes outside 0 to 28, and the family
 * predicates. The fixture loads the 32-entry name table in English for each test, so name checks
 * compare with that language's resource texts. One test switches language and loads again.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "FeaturesTestServices.h"
#include "automation/SafeArray.h"
#include "features/FeatureTypes.h"
#include "features/ResultNames.h"
#include "support/StringRes.h"

namespace tolvane::test {
namespace {

using namespace modFeatureTypes;
using modStringRes::ResString;

// Every test starts from a freshly loaded name table, and the ASSERT stops any test whose table
// did not load all 32 entries.
class FeatureTypesTest : public TextServiceTest {
protected:
    void SetUp() override {
        TextServiceTest::SetUp();
        ASSERT_EQ(LoadFeatureTypeNames(names), 32);
    }
    SafeArray names;
};

// One row of the catalogue as a reader of the table sees it; 0 for "no name text".
struct Row {
    int32_t code;
    const char* kindKey;
    // A text number here means ReportTypeName must return that text; 0 means it must return the
    // empty string.
    int32_t nameText;
    const char* suffix;
    const char* listIcon;
};

// Spot checks of every group, the variants out of text order, the codes without suffix or kind key,
// the codes lists cannot show and the relation results.
const Row Rows[] = {
    {0, "", 110043, "", "G0"},
    {1, "MeasurePoint", 110044, "_PNT", "G1"},
    {2, "MeasurePlane", 110045, "_PLAN", "G2"},
    {3, "MeasureLine", 110046, "_LINE", "G3"},
    {4, "MeasureCircle", 110048, "_CIRC", "G4"},
    {5, "MeasureCircle", 110047, "_CIRC", "G5"},
    {6, "MeasureCircle", 110049, "_CIRC", "G6"},
    {8, "MeasureSphere", 110050, "_SPHR", "G8"},
    {11, "MeasureCylinder", 110053, "_CYL", "G11"},
    {13, "MeasureCone", 110057, "_CONE", "G13"},
    {17, "MeasureEllipse", 110059, "_ELIP", "G17"},
    {19, "MeasureDistance", 110062, "_DIST", "G19"},
    {21, "MeasureWidth", 110065, "_WDTH", "G21"},
    {22, "MeasureWidth", 110064, "_WDTH", "G22"},
    {23, "", 110099, "_CPLF", "G23"},
    {25, "", 110101, "_CPLF", "G25"},
    {26, "", 110102, "_CPLR", "G26"},
    {28, "", 110104, "_CPLR", "G28"},
    {29, "MeasureRectangle", 110088, "", "FNULL"},
    {30, "UnknownScan", 110096, "_UNK", "FNULL"},
    {32, "TargetScan", 0, "_TRGT", "FNULL"},
    {5001, "RelationAngle", 110066, "_ANGL", "FNULL"},
    {5002, "RelationParallelism", 110067, "_PARL", "FNULL"},
    {5003, "RelationPerpendicularity", 110068, "_PERP", "FNULL"},
    {5004, "RelationAngularity", 0, "_ANGR", "FNULL"},
    {5005, "RelationTotalRunout", 0, "_TRUN", "FNULL"},
    {5006, "RelationCircularRunout", 0, "_CRUN", "FNULL"},
    {5007, "RelationPosition", 0, "_POSN", "FNULL"},
    {5008, "RelationConcentricityCoaxiality", 0, "_CONC", "FNULL"},
};

TEST_F(FeatureTypesTest, EachCodeHasTheKeySuffixIconAndReportNameOfItsRow) {
    for (const Row& r : Rows) {
        SCOPED_TRACE("code " + std::to_string(r.code));
        EXPECT_EQ(modRptResults::FeatureKindKey(r.code), r.kindKey);
        EXPECT_EQ(FeatureSuffix(r.code), r.suffix);
        EXPECT_EQ(ListIconKey(r.code), r.listIcon);
        const std::string expected = r.nameText ? ResString(r.nameText) : std::string();
        EXPECT_EQ(ReportTypeName(names, r.code), expected);
        // Guards the table itself: without it, a row whose text number came back empty would pass
        // as a code without a name.
        EXPECT_EQ(expected.empty(), r.nameText == 0);
    }
}

TEST_F(FeatureTypesTest, TheNameTableHoldsTheTextsInTableIndexOrder) {
    ASSERT_EQ(names.LBound(), 1);
    ASSERT_EQ(names.UBound(), 32);
    // Index 1 is the fallback for codes that lists cannot show, and code c sits at c + 2, so code
    // 0 is at 2 and code 30 is at 32.
    EXPECT_EQ(names.Get(1).Str(), "Unknown Type");
    EXPECT_EQ(names.Get(2).Str(), "Undefined");
    // Inside a group the table, not the text numbers, decides: code 4 is the inner circle.
    EXPECT_EQ(names.Get(4 + 2).Str(), "Inner Circle");
    EXPECT_EQ(names.Get(5 + 2).Str(), "Circle");
    EXPECT_EQ(names.Get(21 + 2).Str(), "Outer Width");
    EXPECT_EQ(names.Get(22 + 2).Str(), "Inner Width");
    EXPECT_EQ(names.Get(31).Str(), "Rectangle");
    EXPECT_EQ(names.Get(32).Str(), "Unknown Scan");
    std::set<std::string> distinct;
    for (int32_t i = 1; i <= 32; ++i)
        distinct.insert(names.Get(i).Str());
    EXPECT_EQ(distinct.size(), 32u) << "every entry of the table is filled with its own text";
}

TEST_F(FeatureTypesTest, ListsShowOnlyCodesZeroToTwentyEightWithTheirOwnNameAndIcon) {
    struct Case {
        int32_t code;
        const char* name;
        const char* icon;
        const char* selectedIcon;
        // The table index ListTypeName uses is code + 2 for codes 0 to 28 (22 gives 24). Every
        // other code gets 1, "Unknown Type", including 29 and 30, which the report still names.
        int16_t nameIndex;
    };
    const Case cases[] = {
        {0, "Undefined", "G0", "S0", 2},
        {5, "Circle", "G5", "S5", 7},
        {22, "Inner Width", "G22", "S22", 24},
        {28, "Outer Compound Axis", "G28", "S28", 30},
        {29, "Unknown Type", "FNULL", "FNULL", 1},
        {30, "Unknown Type", "FNULL", "FNULL", 1},
        {32, "Unknown Type", "FNULL", "FNULL", 1},
        {-1, "Unknown Type", "FNULL", "FNULL", 1},
        {5001, "Unknown Type", "FNULL", "FNULL", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("code " + std::to_string(c.code));
        EXPECT_EQ(ListTypeName(names, c.code), c.name);
        EXPECT_EQ(ListIconKey(c.code), c.icon);
        // The second argument asks for the selected variant, which turns G into S in the key;
        // codes without a list icon stay FNULL either way.
        EXPECT_EQ(ListIconKey(c.code, true), c.selectedIcon);
        EXPECT_EQ(ListNameIndex(c.code), c.nameIndex);
    }
}

TEST_F(FeatureTypesTest, TheReportNamesRectangleAndScanButNothingBeyondTheTable) {
    EXPECT_EQ(ReportTypeName(names, 29), "Rectangle");
    EXPECT_EQ(ReportTypeName(names, 30), "Unknown Scan");
    // 31 and 32 lie past the last code the table names, even though the table has 32 entries.
    // Relation codes 5004 to 5008 have no name text, as in Rows.
    for (int32_t code : {31, 32, 4999, 5000, 5004, 5009, 32767})
        EXPECT_EQ(ReportTypeName(names, code), "") << code;
    // Relation names come from their own texts, 110066 and 110068 in Rows, since their codes lie
    // far past the 32-entry table.
    EXPECT_EQ(ReportTypeName(names, 5001), "Angle");
    EXPECT_EQ(ReportTypeName(names, 5003), "Perpendicularity");
}

TEST_F(FeatureTypesTest, LoadingAgainFollowsAChangeOfLanguage) {
    // 1031 is the German LCID; loading again must give its texts rather than keep the English
    // ones.
    StartTexts(1031);
    SafeArray german;
    EXPECT_EQ(LoadFeatureTypeNames(german), 32);
    // Index 7 is code 5, whose row gives text 110047.
    EXPECT_NE(german.Get(7).Str(), names.Get(7).Str());
    EXPECT_EQ(german.Get(7).Str(), ResString(110047));
    EXPECT_EQ(RelationName(5002), ResString(110067));
    EXPECT_NE(RelationName(5002), "Parallelism");
}

TEST(FeatureSuffixes, TheTwentyTwoSuffixesAreDistinctAndBeginWithAnUnderscore) {
    const std::vector<std::string_view> suffixes = LoadFeatureSuffixes();
    // The Rows table above already shows 22 distinct suffixes.
    EXPECT_EQ(suffixes.size(), 22u);
    EXPECT_EQ(std::set<std::string_view>(suffixes.begin(), suffixes.end()).size(), suffixes.size());
    for (std::string_view s : suffixes)
        EXPECT_EQ(s.front(), '_') << s;
}

TEST(FeatureCatalogue, CodesOutsideTheTableHaveNothingOfTheirOwn) {
    // Code 32 is in the catalogue as TargetScan, but 31 and 33 are not. The 16-bit extremes check
    // that out-of-range input finds nothing.
    for (int32_t code : {-1, 31, 33, 4999, 5000, 5009, 32767, -32768}) {
        EXPECT_EQ(FindFeatureType(code), nullptr) << code;
        EXPECT_EQ(FeatureSuffix(code), "") << code;
        EXPECT_EQ(modRptResults::FeatureKindKey(code), "") << code;
    }
}

// Each family is a set of the catalogue's kinds: the predicates agree with the kind keys over the
// whole catalogue and say no to codes outside it.
TEST(FeatureFamilies, FollowTheCataloguesKinds) {
    // True only for catalogue codes whose kind key is in the list, so every predicate must answer
    // no for codes outside the catalogue, such as -1, 31 and 33.
    const auto kindIn = [](int32_t code, std::initializer_list<std::string_view> kinds) {
        const FeatureType* type = FindFeatureType(code);
        if (!type)
            return false;
        for (std::string_view kind : kinds)
            if (type->kindKey == kind)
                return true;
        return false;
    };
    // The range covers every list code, 29 to 32, and one code past each end.
    for (int32_t code = -1; code <= 33; ++code) {
        SCOPED_TRACE(code);
        EXPECT_EQ(IsPlaneType(code), kindIn(code, {"MeasurePlane"}));
        EXPECT_EQ(IsSphereType(code), kindIn(code, {"MeasureSphere"}));
        EXPECT_EQ(IsConeType(code), kindIn(code, {"MeasureCone"}));
        EXPECT_EQ(IsEllipseType(code), kindIn(code, {"MeasureEllipse"}));
        EXPECT_EQ(IsFlatType(code), kindIn(code, {"MeasurePoint", "MeasureCircle", "MeasureEllipse"}));
        EXPECT_EQ(IsPointLikeType(code),
                  kindIn(code, {"MeasurePoint", "MeasureCircle", "MeasureSphere", "MeasureEllipse"}));
        EXPECT_EQ(IsAxisType(code), kindIn(code, {"MeasureLine", "MeasureCylinder", "MeasureCone"}));
    }
    // Relation codes lie outside the loop; these two check that they belong to no measuring
    // family.
    EXPECT_FALSE(IsPointLikeType(5001));
    EXPECT_FALSE(IsAxisType(5005));
}

} // namespace
} // namespace tolvane::test
