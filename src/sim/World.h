#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "automation/Variant.h"

namespace tolvane::sim {

inline constexpr int DaRows = 18;
inline constexpr int ValueKinds = 6;

// One DA row of the result array: actual, nominal, plus tolerance (upper limit under limit
// tolerancing), minus tolerance (lower limit), deviation, out-of-tolerance amount.
using ResultRow = std::array<double, ValueKinds>;
using ResultArray = std::array<ResultRow, DaRows>;
using Triple = std::array<double, 3>;

struct Feature {
    std::string name;
    int16_t type = 0;
    bool operator==(const Feature&) const = default;
};

enum class LineOutcome { Complete, Terminate, Never };
// Calls the host makes on its agent around the execution of a line.
enum class HostCall { PostDisable, PostEnable, ShowSelf };

// What happens when the host executes a line that `pattern` finds.
struct LineRule {
    std::string match;
    std::regex pattern;
    std::optional<int32_t> status;
    std::map<int, ResultRow> s;
    std::optional<std::string> raise;
    LineOutcome outcome = LineOutcome::Complete;
    std::vector<HostCall> calls;
    bool once = false; // the rule applies to one line only: later lines skip it
    bool used = false; // a rule applied once, during the run
};

struct InformationFile {
    std::string path; // relative to the working folder; empty for none
    std::string content;
};

struct CoreDataValues {
    int16_t S4 = 0;
    std::array<int32_t, 3> S6A{0, 4, 4};
    int16_t s1 = 4;
    bool limitTolerancing = false;
    bool mmcTolerancing = false;
    ResultArray s{};
};

struct FeatureLibraryValues {
    bool initialize = true;
    bool autoMode = false;
    bool teachMode = false;
    bool typeIsStepCylinder = false;
    Triple firstPosition{};
    Triple thirdPosition{};
    Triple direction{0, 0, 1};
    double diameter = 0;
    double diameter2 = 0;
    double offset = 0;
    std::string activePlane = "XY";
};

// Host failures injected into a run, so that a test or a person can replay any of them (0: none).
struct Faults {
    int32_t failCall = 0;        // the k-th call of a member of the host's components fails
    int32_t terminateAtWait = 0; // the host calls Terminate instead of completing the k-th awaited line
    int32_t releaseAtWait = 0;   // the host releases the agent instead of completing it
};

// Everything the simulated host knows; the member initialisers are the values of absent keys.
struct World {
    int32_t language = 1033;
    Variant touchScreen = Variant(false);
    Variant largeFormat = Variant(false);
    std::string hostVersion = "1.0";
    std::string userKey = "Operator";
    InformationFile informationFile;
    std::string registry;          // REGEDIT4 text for the registry store
    std::vector<Feature> features; // in creation order
    std::string currentFeature;
    CoreDataValues coreData;
    FeatureLibraryValues featureLibrary;
    bool coreDataAvailable = true;
    std::vector<LineRule> lines;            // first match wins
    std::map<std::string, Feature> measure; // gallery key -> feature an "AG" line creates
    std::vector<std::string> contexts;      // names the context server knows
    Faults faults;
};

} // namespace tolvane::sim
