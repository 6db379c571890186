// The explorer finds what it is made for: a host whose values change behind the report's back is
// found and shrunk to a short script that finds it again; a session that is as it should be finds
// nothing; the same seed plays the same sessions.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/FileText.h"
#include "common/TempFolder.h"
#include "dialogs/ExampleScripts.h"
#include "dialogs/RegisterRelationDialogs.h"
#include "explore/Explorer.h"
#include "report/dialog/FormInspectionRpt.h"

using namespace tolvane;

namespace {

constexpr std::chrono::seconds Unbounded{3600}; // the tests bound the sessions by count, not by time
constexpr std::chrono::seconds Quiet{120};

class Explorer : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterRelationDialogs();
        FormInspectionRpt::Register();
    }

    explore::ExploreOptions Options(uint64_t seed, long sessions) const {
        explore::ExploreOptions options;
        options.seed = seed;
        options.duration = Unbounded;
        options.maxSessions = sessions;
        options.work = mFolder.Path();
        return options;
    }

    test::TempFolder mFolder{"tolvane-explorer"};
};

// The planted fault: the host's "DT" lines also rewrite every row's nominal and tolerances, so the
// values the report shows are no longer the host's. Every session runs a distance, whose report opens.
explore::SessionStart HostRewritesValues(explore::Random& random) {
    explore::SessionStart start = explore::DrawSessionStart(random);
    nlohmann::ordered_json world = nlohmann::ordered_json::parse(start.world);
    nlohmann::ordered_json rows = nlohmann::ordered_json::object();
    for (int row = 0; row < 18; ++row)
        rows[std::to_string(row)] = {1.5, 2.25, 0.125, 0.125, 0, 0};
    world["lines"] = {{{"match", "^DT "}, {"s", rows}}};
    world.erase("failCall");
    world.erase("terminateAtWait");
    world.erase("releaseAtWait");
    start.world = world.dump();
    start.startLine = "start Tolvane.DistanceAgent";
    return start;
}

TEST_F(Explorer, FindsAHostThatChangesTheValuesBehindTheReportAndShrinksTheScript) {
    explore::ExploreOptions options = Options(7, 50);
    options.draw = HostRewritesValues;
    const explore::ExploreReport report = explore::Explore(options);
    ASSERT_TRUE(report.finding.has_value()) << report.sessions << " sessions found nothing";
    const std::string check = report.finding->check;
    EXPECT_TRUE(check == "grid" || check == "returned lines" || check == "typed value" || check == "cancel")
        << check << ": " << report.finding->message;
    ASSERT_FALSE(report.script.empty());
    EXPECT_TRUE(report.script.front().starts_with("start Tolvane.DistanceAgent"));
    EXPECT_LE(report.script.size(), report.found.size());
    // The shrunk script finds the same fault again, from its world alone.
    const explore::SessionOutcome again =
        explore::Replay(report.script, report.world, mFolder.Path(), options.quiet);
    ASSERT_TRUE(again.finding.has_value());
    EXPECT_EQ(again.finding->check, check);
}

TEST_F(Explorer, NoExampleSessionFindsAnything) {
    const std::filesystem::path examples = TOLVANE_EXAMPLES;
    for (const test::ExampleScript& example : test::TranscribedExamples) {
        SCOPED_TRACE(example.script);
        std::vector<std::string> script;
        std::istringstream lines(
            test::ReadFileBytes(examples / "scripts" / (std::string(example.script) + ".txt")));
        for (std::string line; std::getline(lines, line);)
            if (!line.empty() && line.front() != '#')
                script.push_back(line);
        const std::string world =
            test::ReadFileBytes(examples / "worlds" / (example.world ? example.world : "default.json"));
        const explore::SessionOutcome outcome = explore::Replay(script, world, mFolder.Path(), Quiet);
        EXPECT_FALSE(outcome.finding.has_value())
            << outcome.finding->check << ": " << outcome.finding->message;
        EXPECT_EQ(outcome.stopped, "");
        EXPECT_EQ(outcome.lines, script);
    }
}

TEST_F(Explorer, TheSameSeedPlaysTheSameSessions) {
    const explore::ExploreReport first = explore::Explore(Options(11, 8));
    const explore::ExploreReport second = explore::Explore(Options(11, 8));
    const explore::ExploreReport other = explore::Explore(Options(12, 8));
    EXPECT_EQ(first.sessions, 8);
    EXPECT_EQ(first.actions, second.actions);
    EXPECT_NE(first.actions, other.actions);
}

} // namespace
