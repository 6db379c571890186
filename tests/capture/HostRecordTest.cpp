#include <gtest/gtest.h>

#include <algorithm>

#include "automation/SafeArray.h"
#include "capture/HostRecord.h"
#include "sim/WorldLoader.h"

using namespace tolvane;
using namespace tolvane::capture;

namespace {

// The answer of a feature query: names in row 0, type codes in row 1.
Variant Table(const std::vector<sim::Feature>& features) {
    SafeArray table(VarType::Variant,
                    {ArrayBound{0, 2}, ArrayBound{0, static_cast<int32_t>(features.size())}});
    for (size_t i = 0; i < features.size(); ++i) {
        table.Set(0, static_cast<int32_t>(i), Variant(features[i].name));
        table.Set(1, static_cast<int32_t>(i), Variant(features[i].type));
    }
    return Variant(std::move(table));
}

Variant Legal(const std::vector<int16_t>& codes) {
    SafeArray legal(VarType::Variant, {ArrayBound{0, static_cast<int32_t>(codes.size())}});
    for (size_t i = 0; i < codes.size(); ++i)
        legal.Set(static_cast<int32_t>(i), Variant(codes[i]));
    return Variant(std::move(legal));
}

void Query(HostRecord& record, const Variant& legal, const std::vector<sim::Feature>& answer) {
    record.Answered(Component::Context, "FeatureQuery", InvokeKind::Method, {legal, Variant()},
                    {legal, Table(answer)}, Variant(static_cast<int16_t>(answer.size())));
}

// CommandPost returned to the server.
void PostReturned(HostRecord& record, const std::string& line, bool acknowledge) {
    record.Answered(Component::Context, "CommandPost", InvokeKind::Method,
                    {Variant(line), Variant(acknowledge), Variant(true)},
                    {Variant(line), Variant(acknowledge), Variant(true)}, Variant(int32_t{1}));
}

void Post(HostRecord& record, const std::string& line, bool acknowledge = true) {
    record.Posting(line, acknowledge);
    PostReturned(record, line, acknowledge);
}

void ReadResult(HostRecord& record, int16_t row, int16_t kind, double value) {
    record.Answered(Component::CoreData, "s", InvokeKind::PropertyGet, {Variant(row), Variant(kind)},
                    {Variant(row), Variant(kind)}, Variant(value));
}

} // namespace

// Each query answers part of the host's features in creation order; the world the record writes
// answers every one of those queries the same way.
TEST(HostRecord, MergedFeaturesAnswerEveryQueryAsTheHostDid) {
    const std::vector<sim::Feature> host = {{"PL1", 2}, {"LN1", 3}, {"CY1", 10}, {"PT1", 1}, {"LN2", 3}};
    const std::vector<std::vector<int16_t>> queries = {{3, 10}, {2, 1}, {3, 1}, {10, 2}};
    HostRecord record;
    for (const auto& codes : queries) {
        std::vector<sim::Feature> answer;
        std::copy_if(host.begin(), host.end(), std::back_inserter(answer), [&](const sim::Feature& f) {
            return std::find(codes.begin(), codes.end(), f.type) != codes.end();
        });
        Query(record, Legal(codes), answer);
    }
    const sim::World world = sim::LoadWorld(record.WorldJson());
    for (const auto& codes : queries) {
        std::vector<std::string> expected;
        std::vector<std::string> got;
        for (const sim::Feature& f : host)
            if (std::find(codes.begin(), codes.end(), f.type) != codes.end())
                expected.push_back(f.name);
        for (const sim::Feature& f : world.features)
            if (std::find(codes.begin(), codes.end(), f.type) != codes.end())
                got.push_back(f.name);
        EXPECT_EQ(got, expected);
    }
    EXPECT_EQ(world.features.size(), host.size());
}

// The first answer of a result value is the world's; a value that differs after a line is that line's
// change; a value the server wrote itself is no host's answer.
TEST(HostRecord, ResultValuesChangedByALineBelongToIt) {
    HostRecord record;
    ReadResult(record, 9, 0, 1.5);
    ReadResult(record, 9, 1, 1.0);
    ReadResult(record, 9, 4, 0.5);
    Post(record, "JX LN1,CY1,XY");
    record.HostCalled("CommandComplete");
    ReadResult(record, 9, 0, 1.5); // unchanged
    record.Answered(Component::CoreData, "s", InvokeKind::PropertyPut,
                    {Variant(int16_t{9}), Variant(int16_t{1}), Variant(2.0)}, {}, Variant());
    Post(record, "DT 9");
    record.HostCalled("CommandComplete");
    ReadResult(record, 9, 1, 2.0);  // the server's own value
    ReadResult(record, 9, 4, -0.5); // the host's recomputation
    record.Answered(Component::CoreData, "S0", InvokeKind::PropertyGet, {}, {}, Variant(int32_t{0}));
    const sim::World world = sim::LoadWorld(record.WorldJson());
    EXPECT_EQ(world.coreData.s[9], (sim::ResultRow{1.5, 1.0, 0, 0, 0.5, 0}));
    ASSERT_EQ(world.lines.size(), 2u);
    EXPECT_TRUE(world.lines[0].s.empty());
    EXPECT_EQ(world.lines[1].s.at(9), (sim::ResultRow{1.5, 2.0, 0, 0, -0.5, 0}));
    EXPECT_EQ(world.lines[1].status, 0);
    EXPECT_TRUE(std::regex_search("DT 9", world.lines[1].pattern));
    EXPECT_FALSE(std::regex_search("DT 99", world.lines[1].pattern));
    EXPECT_FALSE(std::regex_search("XDT 9", world.lines[1].pattern));
}

// How the host answered each posted line: its completion, a Terminate instead, nothing, a refusal;
// calls made while a line was pending are that line's, others are the host's own script lines.
TEST(HostRecord, LinesKeepTheHostsAnswersInOrder) {
    HostRecord record;
    EXPECT_FALSE(record.HostCalled("ShowSelf"));
    Post(record, "RF PL1");
    EXPECT_TRUE(record.HostCalled("PostDisable"));
    EXPECT_TRUE(record.HostCalled("CommandComplete"));
    record.Posting("I4 LN1,T.02", true);
    record.Refused("Feature (not) found");
    Post(record, "I4 LN1,T.02");
    EXPECT_TRUE(record.HostCalled("Terminate"));
    Post(record, "FM 1", false);
    // Through COM the completion may arrive before CommandPost has returned to the server.
    record.Posting("SF X", true);
    EXPECT_TRUE(record.HostCalled("CommandComplete"));
    PostReturned(record, "SF X", true);
    Post(record, "RP 1");
    EXPECT_TRUE(record.HostCalled("PostEnable"));
    const sim::World world = sim::LoadWorld(record.WorldJson());
    ASSERT_EQ(world.lines.size(), 6u);
    EXPECT_EQ(world.lines[0].outcome, sim::LineOutcome::Complete);
    EXPECT_EQ(world.lines[0].calls, std::vector<sim::HostCall>{sim::HostCall::PostDisable});
    EXPECT_EQ(world.lines[1].raise, "Feature (not) found");
    EXPECT_TRUE(std::regex_search("I4 LN1,T.02", world.lines[1].pattern));
    EXPECT_EQ(world.lines[2].outcome, sim::LineOutcome::Terminate);
    EXPECT_EQ(world.lines[3].outcome, sim::LineOutcome::Complete); // not acknowledged
    EXPECT_EQ(world.lines[4].outcome, sim::LineOutcome::Complete);
    EXPECT_EQ(world.lines[5].outcome, sim::LineOutcome::Never);
    EXPECT_EQ(world.lines[5].calls, std::vector<sim::HostCall>{sim::HostCall::PostEnable});
    for (const sim::LineRule& rule : world.lines)
        EXPECT_TRUE(rule.once);
}

// Registry values: the first reading is the host's; a value the server wrote before reading it is not.
TEST(HostRecord, RegistryHoldsTheValuesReadBeforeTheServerWroteThem) {
    HostRecord record;
    const std::string key = "SOFTWARE\\Kestrand\\Users\\Op\\InspectionDefaults";
    record.RegistryRead(key, "Rows", std::string("DS,1,\"2\""));
    record.RegistryRead(key, "Rows", std::string("later"));
    record.RegistryWritten(key, "Repeat");
    record.RegistryRead(key, "Repeat", std::string("written by the server"));
    record.RegistryRead(key, "Missing", std::nullopt);
    const sim::World world = sim::LoadWorld(record.WorldJson());
    EXPECT_NE(world.registry.find("\"Rows\"=\"DS,1,\\\"2\\\"\""), std::string::npos) << world.registry;
    EXPECT_EQ(world.registry.find("later"), std::string::npos);
    EXPECT_EQ(world.registry.find("Repeat"), std::string::npos);
    EXPECT_EQ(world.registry.find("Missing"), std::string::npos);
}
