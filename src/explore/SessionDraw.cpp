/*
 * Draws the random starting state of one session: the host's language and screen flags, a registry
 * text of report defaults, features, core data, a feature library, line rules, measurements, an
 * information file and at most one injected failure, printed as JSON, plus the operator's start
 * line. Every choice comes from the one Random, in a fixed order, so the same seed gives the same
 * session, and adding or reordering a draw changes every draw after it. Each helper fills one key
 * of the world object.
 */
#include "explore/SessionDraw.h"

#include <array>
#include <cmath>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace tolvane::explore {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::array<std::string_view, 9> Agents = {"Tolvane.AngleAgent",
                                                    "Tolvane.AngularityAgent",
                                                    "Tolvane.CircularRunoutAgent",
                                                    "Tolvane.ConcCoaxAgent",
                                                    "Tolvane.DistanceAgent",
                                                    "Tolvane.ParallelismAgent",
                                                    "Tolvane.PerpendicularityAgent",
                                                    "Tolvane.PositionAgent",
                                                    "Tolvane.TotalRunoutAgent"};

// A subset of Agents, chosen for half of the start lines.
constexpr std::array<std::string_view, 4> ReportAgents = {"Tolvane.AngleAgent", "Tolvane.DistanceAgent",
                                                          "Tolvane.ParallelismAgent",
                                                          "Tolvane.PerpendicularityAgent"};

// A feature type code and the prefix of its features' names, one per type family and variant.
struct FeatureKind {
    int code;
    std::string_view prefix;
};
// Several codes share a prefix, so a feature's name alone does not tell its code.
constexpr std::array<FeatureKind, 20> FeatureKinds = {
    {{1, "PT"},   {2, "PL"},   {3, "LN"},   {4, "CIR"},  {5, "CIR"},  {6, "CIR"},   {7, "SPH"},
     {9, "SPH"},  {10, "CY"},  {12, "CY"},  {13, "CON"}, {15, "CON"}, {16, "ELL"},  {19, "DIST"},
     {20, "WID"}, {23, "CPF"}, {26, "CPR"}, {29, "REC"}, {30, "UNK"}, {5001, "ANG"}}};

// Twenty entries, matching the Between(0, 20) counts, so a drawn row list can name none or all of
// them.
constexpr std::array<std::string_view, 20> RowMnemonics = {"R",  "A",  "A'",  "X",  "Y",  "Z",  "DI",
                                                           "RD", "AN", "AN'", "DS", "PS", "PE", "PA",
                                                           "RO", "FM", "I",   "J",  "K",  "MR"};
constexpr std::array<std::string_view, 7> ColumnMnemonics = {"A", "N", "P", "M", "D", "O", "B"};
constexpr std::array<std::string_view, 13> TypeKeys = {
    "Point",   "Plane",    "Line",  "Circle", "Sphere",      "Cylinder",        "Cone",
    "Ellipse", "Distance", "Width", "Angle",  "Parallelism", "Perpendicularity"};
constexpr std::array<std::string_view, 6> HeadingNames = {"FeatureName", "FeatureType",   "SeqNum",
                                                          "IDData",      "DisplayValues", "ColumnTitles"};
// The keys of the information file's [LastSeqUsed] section, whose numbers the oracle watches grow.
constexpr std::array<std::string_view, 9> SequenceKeys = {
    "MeasureDistance",          "RelationAngle",      "RelationParallelism",
    "RelationPerpendicularity", "RelationAngularity", "RelationTotalRunout",
    "RelationCircularRunout",   "RelationPosition",   "RelationConcentricityCoaxiality"};
// Patterns that find the relation lines, the recall, the report's own lines and its returned lines.
constexpr std::array<std::string_view, 9> LinePatterns = {"^RF ", "^I[0-9] ", "^JX ", "^AI ", "^DT ",
                                                          "^FM ", "^SF ",     "^DV ", "^RP "};

// Picks one entry uniformly.
template <size_t N> std::string_view PickOf(Random& random, const std::array<std::string_view, N>& items) {
    return items[static_cast<size_t>(random.Below(static_cast<int>(N)))];
}

// A value of any sign and size: zero, tiny, small, ordinary, large, very large.
double DrawValue(Random& random) {
    // The value is the scale times a 0 to 99.999 factor. For example, scale 1e-3 and draw 12345
    // give 0.012345, while scale 1e16 can reach about 1e18. Scale 0 always gives zero.
    static constexpr std::array<double, 7> scales = {0, 1e-7, 1e-3, 1, 100, 1e6, 1e16};
    const double scale = scales[static_cast<size_t>(random.Below(static_cast<int>(scales.size())))];
    const double value = scale * static_cast<double>(random.Between(0, 99999)) / 1000.0;
    return random.Chance(40) ? -value : value;
}

// Draws up to count distinct items without replacement, joined with commas. A count of 0 gives an
// empty string, and a count above the number of items stops when they run out.
std::string List(Random& random, std::span<const std::string_view> items, int count) {
    std::vector<std::string_view> left(items.begin(), items.end());
    std::string text;
    for (int i = 0; i < count && !left.empty(); ++i) {
        const size_t at = static_cast<size_t>(random.Below(static_cast<int>(left.size())));
        text += (text.empty() ? "" : ",") + std::string(left[at]);
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(at));
    }
    return text;
}

// Builds registry-file text: a Rows value, six Headings flags, Limit and Bilateral column lists,
// and for each type key, with even chance, its own Rows list.
std::string RegistryText(Random& random) {
    const std::string base = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Kestrand\\Users\\Operator\\InspectionDefaults";
    std::string text = "REGEDIT4\n\n" + base + "]\n\"Rows\"=\"" +
                       List(random, RowMnemonics, random.Between(0, 20)) + "\"\n\n" + base + "\\Headings]\n";
    for (std::string_view heading : HeadingNames)
        text += "\"" + std::string(heading) + "\"=\"" + (random.Chance(60) ? "true" : "false") + "\"\n";
    text += "\n" + base + "\\Columns]\n\"Limit\"=\"" + List(random, ColumnMnemonics, random.Between(0, 6)) +
            "\"\n\"Bilateral\"=\"" + List(random, ColumnMnemonics, random.Between(0, 6)) + "\"\n";
    for (std::string_view type : TypeKeys)
        if (random.Chance(50))
            text += "\n" + base + "\\" + std::string(type) + "]\n\"Rows\"=\"" +
                    List(random, RowMnemonics, random.Between(0, 20)) + "\"\n";
    return text;
}

// Names are prefix plus position, so they stay unique when kinds repeat, for example "CIR1" and
// "CIR2". The world is passed in so the current feature can be set on it directly.
Json DrawFeatures(Random& random, Json& world) {
    Json features = Json::array();
    std::vector<std::string> names;
    const int count = random.Between(1, 9);
    for (int i = 1; i <= count; ++i) {
        const FeatureKind& kind = FeatureKinds[static_cast<size_t>(random.Below(FeatureKinds.size()))];
        names.push_back(std::string(kind.prefix) + std::to_string(i));
        features.push_back({{"name", names.back()}, {"type", kind.code}});
    }
    if (random.Chance(70))
        world["currentFeature"] = random.Pick(names);
    return features;
}

// S4 is 19 half the time and otherwise any listed code. Each of rows 0 to 17 is present with 60%
// chance, holding six drawn values.
Json DrawCoreData(Random& random) {
    Json core;
    core["S4"] =
        random.Chance(50) ? 19 : FeatureKinds[static_cast<size_t>(random.Below(FeatureKinds.size()))].code;
    // Entries 1 and 2 are the ones the oracle passes to DecimalsOf for the grid's formatting.
    core["S6A"] = {random.Between(0, 20), random.Between(0, 6), random.Between(0, 6)};
    core["s1"] = random.Between(0, 6);
    core["limitTolerancing"] = random.Chance(30);
    core["mmcTolerancing"] = random.Chance(30);
    Json rows = Json::object();
    for (int row = 0; row < 18; ++row)
        if (random.Chance(60)) {
            Json values = Json::array();
            for (int kind = 0; kind < 6; ++kind)
                values.push_back(DrawValue(random));
            rows[std::to_string(row)] = values;
        }
    core["s"] = rows;
    return core;
}

Json DrawFeatureLibrary(Random& random) {
    static constexpr std::array<std::string_view, 3> planes = {"XY", "YZ", "ZX"};
    const auto triple = [&random] { return Json{DrawValue(random), DrawValue(random), DrawValue(random)}; };
    return {{"autoMode", random.Chance(30)},
            {"teachMode", random.Chance(20)},
            {"typeIsStepCylinder", random.Chance(20)},
            {"firstPosition", triple()},
            {"thirdPosition", triple()},
            {"direction", triple()},
            {"diameter", DrawValue(random)},
            {"diameter2", DrawValue(random)},
            {"offset", DrawValue(random)},
            {"activePlane", PickOf(random, planes)}};
}

// Sixty percent of sessions get no rules, and the others get 1 to 3. Each rule matches one pattern
// and does one of four things with equal chance, and may apply once only.
Json DrawLineRules(Random& random) {
    Json rules = Json::array();
    const int count = random.Chance(60) ? 0 : random.Between(1, 3);
    for (int i = 0; i < count; ++i) {
        Json rule{{"match", PickOf(random, LinePatterns)}};
        switch (random.Below(4)) {
        case 0:
            rule["raise"] = "The host refuses the line";
            break;
        case 1:
            rule["status"] = random.Between(1, 30);
            break;
        case 2:
            rule["calls"] = random.Chance(50) ? Json{"postDisable", "postEnable"} : Json{"showSelf"};
            break;
        default:
            rule["outcome"] = "terminate";
            break;
        }
        rule["once"] = random.Chance(50);
        rules.push_back(rule);
    }
    return rules;
}

// The features the select feature dialog's measurements create, by the gallery's keys.
Json DrawMeasurements(Random& random) {
    static constexpr std::array<std::pair<std::string_view, int>, 11> gallery = {{{"Point", 1},
                                                                                  {"Plane", 2},
                                                                                  {"OffsetPlane", 2},
                                                                                  {"Line", 3},
                                                                                  {"Circle", 4},
                                                                                  {"Ellipse", 16},
                                                                                  {"Sphere", 7},
                                                                                  {"Cylinder", 10},
                                                                                  {"StepCylinder", 10},
                                                                                  {"Cone", 13},
                                                                                  {"Width", 20}}};
    // Names are "M", the key's first two letters and 1 to 3, for example "MCi2" for Circle.
    Json measure = Json::object();
    for (const auto& [key, type] : gallery)
        measure[std::string(key)] = {
            {"name", "M" + std::string(key.substr(0, 2)) + std::to_string(random.Between(1, 3))},
            {"type", type}};
    return measure;
}

// Each key appears with 40% chance, with a value from 0 to 30, so a missing key is tested as well.
std::string InformationFile(Random& random) {
    std::string text = "[LastSeqUsed]\n";
    for (std::string_view key : SequenceKeys)
        if (random.Chance(40))
            text += std::string(key) + "=" + std::to_string(random.Between(0, 30)) + "\n";
    return text;
}

// One key a line, each value on its line: short enough to read, whole enough to paste into a test.
std::string Printed(const Json& world) {
    // The ordered JSON keeps keys in insertion order, and each value is dumped compactly on its
    // own line.
    std::string text = "{";
    for (auto item = world.begin(); item != world.end(); ++item)
        text += std::string(item == world.begin() ? "" : ",") + "\n  " + Json(item.key()).dump() + ": " +
                item.value().dump();
    return text + "\n}";
}

} // namespace

SessionStart DrawSessionStart(Random& random) {
    Json world;
    world["language"] = random.Chance(50) ? 1033 : 1031;
    world["touchScreen"] = random.Chance(30);
    world["largeFormat"] = random.Chance(30);
    world["userKey"] = "Users\\Operator";
    world["informationFile"] = {{"path", "program.ini"}, {"content", InformationFile(random)}};
    world["registry"] = RegistryText(random);
    // Drawn before the core data because it may add currentFeature to the world.
    world["features"] = DrawFeatures(random, world);
    world["coreData"] = DrawCoreData(random);
    world["featureLibrary"] = DrawFeatureLibrary(random);
    world["lines"] = DrawLineRules(random);
    world["measure"] = DrawMeasurements(random);
    // The injected failure is a failing call in 15% of sessions, a terminate at a wait in 8.5%
    // (0.85 × 0.1), a release at a wait in 7.65%, and none in the remaining 68.85%.
    if (random.Chance(15))
        world["failCall"] = random.Between(1, 300);
    else if (random.Chance(10))
        world["terminateAtWait"] = random.Between(1, 40);
    else if (random.Chance(10))
        world["releaseAtWait"] = random.Between(1, 40);
    SessionStart start;
    start.world = Printed(world);
    // Half of the sessions run a relation of the report group, whose report has the most to check.
    start.startLine =
        "start " + std::string(random.Chance(50) ? PickOf(random, ReportAgents) : PickOf(random, Agents));
    // Fifteen percent of start lines also name a command file.
    if (random.Chance(15))
        start.startLine += " /FILE=commands.txt";
    return start;
}

} // namespace tolvane::explore
