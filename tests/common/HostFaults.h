#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "common/FileText.h"

namespace tolvane::test {

// A distance session with faults of the host, in the report-group world (`reportGroupWorld`): the host
// refuses the relation line once (CommandPost fails: "Host busy"), accepts it the next time, and never
// completes the report line, so that the host terminates the agent while the dialog waits for it.
inline std::string HostFaultsWorld(const std::filesystem::path& reportGroupWorld) {
    nlohmann::json world = nlohmann::json::parse(ReadFileText(reportGroupWorld));
    nlohmann::json lines = nlohmann::json::array({
        {{"match", "^JX"}, {"raise", "Host busy"}, {"once", true}},
        {{"match", "^RP"}, {"outcome", "never"}},
    });
    for (const auto& rule : world.value("lines", nlohmann::json::array()))
        lines.push_back(rule);
    world["lines"] = lines;
    return world.dump();
}

inline constexpr const char* HostFaultsScript = "start Tolvane.DistanceAgent\n"
                                                "click cmdOK\n" // the host refuses the relation line
                                                "answer 1\n"
                                                "click cmdOK\n" // accepted: the inspection report opens
                                                "click cmdOK\n" // the report line waits for the host
                                                "host terminate\n";

} // namespace tolvane::test
