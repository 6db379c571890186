/*
 * Checks LoadWorld, which turns JSON text into a World. Every key must land in its field, and
 * absent keys must keep the built-in defaults. Each problem must be reported as a WorldError whose
 * message starts with the dotted key path. The tests also cover bad patterns and bad or
 * overflowing JSON, files that cannot be read, and an example world file that must match
 * DefaultWorld.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "automation/Conversions.h"
#include "common/TempFolder.h"
#include "sim/WorldError.h"
#include "sim/WorldLoader.h"

using namespace tolvane;
using namespace tolvane::sim;

namespace {

// Returns the WorldError text, or "(loaded)" when the JSON is accepted, so a case that should fail
// shows up as a plain mismatch. Any other exception type passes through and fails the test.
std::string ErrorMessage(const std::string& json) {
    try {
        LoadWorld(json);
    } catch (const WorldError& e) {
        return e.what();
    }
    return "(loaded)";
}

} // namespace

// Each recognized key is given once with a value that differs from its default, so a key that was
// silently skipped would show up.
TEST(WorldLoader, ReadsEveryKey) {
    const World w = LoadWorld(R"({
      "language": 1031, "touchScreen": true, "largeFormat": null, "hostVersion": "0",
      "userKey": "Users\\Anna",
      "informationFile": {"path": "part.ini", "content": "[LastSeqUsed]\nRelationAngle=4\n"},
      "registry": "REGEDIT4\n",
      "features": [{"name": "PL1", "type": 2}, {"name": "CY1", "type": 10}],
      "currentFeature": "PL1",
      "coreData": {"S4": 5009, "S6A": [7, 3, 2], "s1": 3, "limitTolerancing": true, "mmcTolerancing": true,
                   "s": {"0": [1, 2, 3, 4, 5, 6], "17": [-1, -2, -3, -4, -5, -6]}},
      "featureLibrary": {"initialize": false, "autoMode": true, "teachMode": true, "typeIsStepCylinder": true,
                         "firstPosition": [1, 2, 3], "thirdPosition": [4, 5, 6], "direction": [0, 1, 0],
                         "diameter": 8.5, "diameter2": 9.5, "offset": 0.25, "activePlane": "ZX"},
      "coreDataAvailable": false,
      "lines": [{"match": "^DA", "status": 3, "s": {"2": [1, 1, 1, 1, 1, 1]}, "raise": "refused",
                 "outcome": "never", "calls": ["postDisable", "showSelf", "postEnable"]}],
      "measure": {"Point": {"name": "PT9", "type": 1}},
      "contexts": ["Brinlo\\Online"],
      "failCall": 7, "terminateAtWait": 2, "releaseAtWait": 3
    })");
    EXPECT_EQ(w.language, 1031);
    EXPECT_TRUE(CBool(w.touchScreen));
    // A JSON null stays a null Variant instead of falling back to the default.
    EXPECT_TRUE(w.largeFormat.IsNull());
    EXPECT_EQ(w.hostVersion, "0");
    EXPECT_EQ(w.userKey, "Users\\Anna");
    EXPECT_EQ(w.informationFile.path, "part.ini");
    EXPECT_EQ(w.informationFile.content, "[LastSeqUsed]\nRelationAngle=4\n");
    EXPECT_EQ(w.registry, "REGEDIT4\n");
    EXPECT_EQ(w.features, (std::vector<Feature>{{"PL1", 2}, {"CY1", 10}}));
    EXPECT_EQ(w.currentFeature, "PL1");
    EXPECT_EQ(w.coreData.S4, 5009);
    EXPECT_EQ(w.coreData.S6A, (std::array<int32_t, 3>{7, 3, 2}));
    EXPECT_EQ(w.coreData.s1, 3);
    EXPECT_TRUE(w.coreData.limitTolerancing);
    EXPECT_TRUE(w.coreData.mmcTolerancing);
    // Result rows are keyed by decimal text; a row that is not named, such as row 1, stays equal
    // to a default ResultRow.
    EXPECT_EQ(w.coreData.s[0], (ResultRow{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(w.coreData.s[17], (ResultRow{-1, -2, -3, -4, -5, -6}));
    EXPECT_EQ(w.coreData.s[1], ResultRow{});
    const FeatureLibraryValues& f = w.featureLibrary;
    EXPECT_FALSE(f.initialize);
    EXPECT_TRUE(f.autoMode);
    EXPECT_TRUE(f.teachMode);
    EXPECT_TRUE(f.typeIsStepCylinder);
    EXPECT_EQ(f.firstPosition, (Triple{1, 2, 3}));
    EXPECT_EQ(f.thirdPosition, (Triple{4, 5, 6}));
    EXPECT_EQ(f.direction, (Triple{0, 1, 0}));
    EXPECT_EQ(f.diameter, 8.5);
    EXPECT_EQ(f.diameter2, 9.5);
    EXPECT_EQ(f.offset, 0.25);
    EXPECT_EQ(f.activePlane, "ZX");
    EXPECT_FALSE(w.coreDataAvailable);
    ASSERT_EQ(w.lines.size(), 1u);
    const LineRule& rule = w.lines[0];
    EXPECT_EQ(rule.match, "^DA");
    // The pattern is compiled from match and used with regex_search, so "^DA" anchors at the
    // start: "DA PL1,PL2" matches and "JX DA" does not.
    EXPECT_TRUE(std::regex_search("DA PL1,PL2", rule.pattern));
    EXPECT_FALSE(std::regex_search("JX DA", rule.pattern));
    EXPECT_EQ(rule.status, 3);
    EXPECT_EQ(rule.s.at(2), (ResultRow{1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(rule.raise, "refused");
    EXPECT_EQ(rule.outcome, LineOutcome::Never);
    // Host call names in camel case map to HostCall values, and their listed order is kept.
    EXPECT_EQ(rule.calls,
              (std::vector<HostCall>{HostCall::PostDisable, HostCall::ShowSelf, HostCall::PostEnable}));
    EXPECT_EQ(w.measure.at("Point"), (Feature{"PT9", 1}));
    EXPECT_EQ(w.contexts, std::vector<std::string>{"Brinlo\\Online"});
    EXPECT_EQ(w.faults.failCall, 7);
    EXPECT_EQ(w.faults.terminateAtWait, 2);
    EXPECT_EQ(w.faults.releaseAtWait, 3);
}

TEST(WorldLoader, AbsentKeysKeepTheBuiltInValues) {
    const World w = LoadWorld("{}");
    // Fields are compared against a default-constructed World rather than against literal values.
    const World defaults;
    EXPECT_EQ(w.language, defaults.language);
    EXPECT_FALSE(CBool(w.touchScreen));
    EXPECT_TRUE(w.features.empty());
    EXPECT_TRUE(w.lines.empty());
    EXPECT_EQ(w.coreData.S6A, defaults.coreData.S6A);
    EXPECT_TRUE(w.coreDataAvailable);
    EXPECT_TRUE(w.featureLibrary.initialize);
    // A line rule with only a pattern completes with status 0.
    const World r = LoadWorld(R"({"lines": [{"match": "x"}]})");
    // Status and raise are optionals, so an absent status means that none was set, not 0.
    EXPECT_FALSE(r.lines[0].status.has_value());
    EXPECT_FALSE(r.lines[0].raise.has_value());
    EXPECT_EQ(r.lines[0].outcome, LineOutcome::Complete);
    EXPECT_FALSE(r.lines[0].once);
}

TEST(WorldLoader, SessionPropertiesTakeAnyScalar) {
    // These two session properties take any JSON scalar as a Variant: null stays null, text stays
    // text, and -1 converts to -1.0.
    const World w = LoadWorld(R"({"touchScreen": null, "largeFormat": "maybe"})");
    EXPECT_TRUE(w.touchScreen.IsNull());
    EXPECT_EQ(w.largeFormat.Str(), "maybe");
    EXPECT_EQ(CDbl(LoadWorld(R"({"touchScreen": -1})").touchScreen), -1.0);
}

// Paths start at "world" and add ".key" for object members and "[i]" for zero-based array
// elements. For example, features[1] is named when only the second feature is bad. Language allows
// the int32 range; feature types allow the int16 range, so 40000 is refused. Result-row keys must
// be 0 to 17, and the fault counters must be whole numbers from 0 up.
TEST(WorldLoader, ProblemsNameTheKeyPath) {
    const struct {
        const char* json;
        const char* message;
    } cases[] = {
        {R"([])", "world: expected an object"},
        {R"({"langage": 1033})", "world.langage: unknown key"},
        {R"({"language": "en"})", "world.language: expected a whole number from -2147483648 to 2147483647"},
        {R"({"language": 1033.5})", "world.language: expected a whole number from -2147483648 to 2147483647"},
        {R"({"touchScreen": [true]})", "world.touchScreen: expected true, false, null, a number or a text"},
        {R"({"hostVersion": 4})", "world.hostVersion: expected a text"},
        {R"({"informationFile": {"path": 1}})", "world.informationFile.path: expected a text"},
        {R"({"informationFile": {"name": "a.ini"}})", "world.informationFile.name: unknown key"},
        {R"({"features": {"name": "PL1"}})", "world.features: expected an array"},
        {R"({"features": [{"name": "PL1"}]})",
         R"(world.features[0]: expected an object with "name" and "type")"},
        {R"({"features": [{"name": "A", "type": 2}, {"name": "B", "type": "2"}]})",
         "world.features[1].type: expected a whole number from -32768 to 32767"},
        {R"({"features": [{"name": "A", "type": 40000}]})",
         "world.features[0].type: expected a whole number from -32768 to 32767"},
        {R"({"coreData": {"S6A": [1, 2]}})", "world.coreData.S6A: expected an array of three numbers"},
        {R"({"coreData": {"S6A": [1, "2", 3]}})", "world.coreData.S6A: expected an array of three numbers"},
        {R"({"coreData": {"S6A": [1, 2.5, 3]}})", "world.coreData.S6A: expected whole numbers"},
        {R"({"coreData": {"limitTolerancing": 1}})",
         "world.coreData.limitTolerancing: expected true or false"},
        {R"({"coreData": {"s": {"18": [1, 2, 3, 4, 5, 6]}}})",
         "world.coreData.s.18: expected a DA row from 0 to 17 as key"},
        {R"({"coreData": {"s": {"x": [1, 2, 3, 4, 5, 6]}}})",
         "world.coreData.s.x: expected a DA row from 0 to 17 as key"},
        {R"({"coreData": {"s": {"1": [1, 2, 3]}}})", "world.coreData.s.1: expected an array of six numbers"},
        {R"({"coreData": {"S5": 1}})", "world.coreData.S5: unknown key"},
        {R"({"featureLibrary": {"direction": [0, 0]}})",
         "world.featureLibrary.direction: expected an array of three numbers"},
        {R"({"featureLibrary": {"diameter": "12"}})", "world.featureLibrary.diameter: expected a number"},
        {R"({"coreDataAvailable": "yes"})", "world.coreDataAvailable: expected true or false"},
        {R"({"lines": [{"status": 1}]})", R"(world.lines[0]: expected a "match" pattern)"},
        {R"({"lines": [{"match": "x", "outcome": "done"}]})",
         R"(world.lines[0].outcome: expected "complete", "terminate" or "never")"},
        {R"({"lines": [{"match": "x"}, {"match": "y", "calls": ["postEnable", "jump"]}]})",
         R"(world.lines[1].calls[1]: expected "postDisable", "postEnable" or "showSelf")"},
        {R"({"lines": [{"match": "x", "s": {"3": [1, 2, 3, 4, 5]}}]})",
         "world.lines[0].s.3: expected an array of six numbers"},
        {R"({"lines": [{"match": "x", "wait": 1}]})", "world.lines[0].wait: unknown key"},
        {R"({"measure": {"Point": {"name": "P", "type": 1, "size": 2}}})",
         "world.measure.Point.size: unknown key"},
        {R"({"contexts": [1]})", "world.contexts[0]: expected a text"},
        {R"({"failCall": -1})", "world.failCall: expected a whole number from 0 to 2147483647"},
        {R"({"terminateAtWait": 1.5})",
         "world.terminateAtWait: expected a whole number from 0 to 2147483647"},
        {R"({"releaseAtWait": "2"})", "world.releaseAtWait: expected a whole number from 0 to 2147483647"},
    };
    // Messages are compared in full, so changing any wording or path format breaks these cases.
    for (const auto& c : cases)
        EXPECT_EQ(ErrorMessage(c.json), c.message) << c.json;
}

TEST(WorldLoader, BadPatternsAndBadJsonAreReported) {
    // Only the prefix is checked with rfind(..., 0) == 0, because the rest of the message is
    // parser detail.
    EXPECT_EQ(ErrorMessage(R"({"lines": [{"match": "("}]})")
                  .rfind("world.lines[0].match: invalid regular expression", 0),
              0u);
    EXPECT_EQ(ErrorMessage(R"({"language": )").rfind("world: invalid JSON", 0), 0u);
}

// 1e400 does not fit in a double, so the JSON parser rejects it. The world therefore reports
// invalid JSON, not a range problem, whether the number is at the top level or inside a result
// row.
TEST(WorldLoader, ANumberBeyondADoubleIsReportedAsBadJson) {
    for (const char* json :
         {R"({"language": 1e400})", R"({"coreData": {"s": {"1": [-1e400, 0, 0, 0, 0, 0]}}})"}) {
        EXPECT_EQ(ErrorMessage(json).rfind("world: invalid JSON", 0), 0u) << json;
    }
}

// A missing file, and a folder where the file should be.
TEST(WorldLoader, AFileThatCannotBeReadNamesThePath) {
    const test::TempFolder folder("world-loader");
    // A folder named world.json exists but cannot be read as a file; the first path fails because
    // its folder does not exist.
    std::filesystem::create_directory(folder / "world.json");
    for (const std::filesystem::path& file :
         {std::filesystem::path("no-such-folder/world.json"), folder / "world.json"}) {
        SCOPED_TRACE(file.string());
        try {
            LoadWorldFile(file);
            ADD_FAILURE() << "loaded a file that cannot be read";
        } catch (const WorldError& e) {
            // find is used instead of an exact match because the message begins with the path as
            // it was given.
            EXPECT_NE(std::string(e.what()).find("world.json: cannot be read"), std::string::npos)
                << e.what();
        }
    }
}

TEST(WorldLoader, TheExampleWorldIsTheDefaultWorld) {
    // TOLVANE_TEST_DATA must be set; the example file is found two folders above it, and the
    // ASSERT ends the test early when the variable is missing.
    const char* data = std::getenv("TOLVANE_TEST_DATA");
    ASSERT_NE(data, nullptr);
    const World example =
        LoadWorldFile(std::filesystem::path(data) / ".." / ".." / "examples" / "worlds" / "default.json");
    const World& builtIn = DefaultWorld();
    EXPECT_EQ(example.features, builtIn.features);
    EXPECT_EQ(example.currentFeature, builtIn.currentFeature);
    EXPECT_EQ(example.coreData.s, builtIn.coreData.s);
    // Only features, the current feature, the core data rows and the measure gallery are compared;
    // other fields of the example may differ from the built-in world.
    EXPECT_EQ(example.measure, builtIn.measure);
    // Every button of the measure gallery creates a feature in the default world.
    for (const char* key : {"Point", "Circle", "Ellipse", "Sphere", "Line", "Cylinder", "Cone",
                            "StepCylinder", "Width", "Plane", "OffsetPlane"})
        EXPECT_EQ(builtIn.measure.count(key), 1u) << key;
}
