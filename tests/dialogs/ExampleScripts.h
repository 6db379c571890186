#pragma once

#include <array>

namespace tolvane::test {

// An example script of examples/scripts and the world of examples/worlds it runs in.
struct ExampleScript {
    const char* script;
    const char* world; // nullptr: the default world
};

// The examples with a kept transcript (NAME.expected beside NAME.txt).
inline constexpr std::array<ExampleScript, 16> TranscribedExamples{{
    {"total-runout", nullptr},
    {"circular-runout", nullptr},
    {"angularity", nullptr},
    {"angularity-3d", nullptr},
    {"position", nullptr},
    {"position-circle", nullptr},
    {"concentricity", nullptr},
    {"coaxiality", nullptr},
    {"refused-line", "refused-line.json"},
    {"core-data-unavailable", "core-data-unavailable.json"},
    {"terminate-while-pending", "line-never-completes.json"},
    {"distance", "report-group.json"},
    {"angle", "report-group.json"},
    {"distance-report-cancelled", "report-group.json"},
    {"parallelism-unit-unit", "orientation.json"},
    {"perpendicularity-zone", "orientation.json"},
}};

// The built-in demo, which has no kept transcript.
inline constexpr ExampleScript DemoExample{"demo", nullptr};

} // namespace tolvane::test
