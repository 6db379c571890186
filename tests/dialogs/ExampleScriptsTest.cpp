#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "dialogs/RegisterRelationDialogs.h"
#include "report/dialog/FormInspectionRpt.h"
#include "sim/WorldLoader.h"
#include "sim/runner/ScriptParser.h"
#include "sim/runner/ScriptRunner.h"

using namespace tolvane;

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

// Each example script runs in its world as tolvane-sim runs it and prints the transcript kept beside
// it.
TEST(ExampleScripts, ScriptsPrintTheirExpectedTranscripts) {
    RegisterRelationDialogs();
    FormInspectionRpt::Register();
    const fs::path folder = fs::path(TOLVANE_EXAMPLE_SCRIPTS);
    const fs::path worlds = folder.parent_path() / "worlds";
    const fs::path work = fs::temp_directory_path() / "tolvane-dialogs-example-scripts";
    struct Example {
        const char* script;
        const char* world; // nullptr: the default world
    };
    for (const Example& example :
         {Example{"total-runout", nullptr}, Example{"circular-runout", nullptr},
          Example{"angularity", nullptr}, Example{"angularity-3d", nullptr}, Example{"position", nullptr},
          Example{"position-circle", nullptr}, Example{"concentricity", nullptr},
          Example{"coaxiality", nullptr}, Example{"refused-line", "refused-line.json"},
          Example{"core-data-unavailable", "core-data-unavailable.json"},
          Example{"terminate-while-pending", "line-never-completes.json"},
          Example{"distance", "report-group.json"}, Example{"angle", "report-group.json"},
          Example{"distance-report-cancelled", "report-group.json"},
          Example{"parallelism-unit-unit", "orientation.json"},
          Example{"perpendicularity-zone", "orientation.json"}}) {
        const std::string name = example.script;
        SCOPED_TRACE(name);
        fs::remove_all(work);
        fs::create_directories(work);
        std::ostringstream transcript;
        {
            sim::ScriptRunner runner(example.world ? sim::LoadWorldFile(worlds / example.world)
                                                   : sim::DefaultWorld(),
                                     transcript, work);
            const bool ran = runner.Run(sim::ParseScript(ReadText(folder / (name + ".txt"))));
            EXPECT_TRUE(ran) << runner.Failure();
        }
        EXPECT_EQ(transcript.str(), ReadText(folder / (name + ".expected")));
    }
    fs::remove_all(work);
}
