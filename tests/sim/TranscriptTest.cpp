/*
 * Checks the text transcript the simulated host keeps. Each post is logged at once, and each agent
 * callback, recorded instruction array and agent completion is logged when it happens. Print
 * writes the same lines, each ending in a newline. TranscriptHost builds a host that starts with
 * an empty World and hands it the fake agent.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "SimTestSupport.h"
#include "automation/SafeArray.h"
#include "host/HostContext.h"
#include "sim/SimHost.h"

using namespace tolvane;
using namespace tolvane::sim;
using namespace tolvane::simtest;

namespace {

// A host whose transcript the test reads; the agent sees the calls the host makes.
struct TranscriptHost {
    // The queue is declared before the host because members are initialized in declaration order,
    // and the host is built from queue.Poster().
    TaskQueue queue;
    SimHost host{World{}, queue.Poster()};
    Ref<FakeAgent> agent = MakeRef<FakeAgent>();
    host::HostContext context{host.Context()};
    TranscriptHost() { host.SetAgent(agent); }
};

} // namespace

TEST(Transcript, LinesHaveTheirExactForm) {
    TranscriptHost t;
    // Posts are logged at once, with the acknowledge flag and the following flag as True/False and
    // tab-separated. Only acknowledged posts produce a "call CommandComplete" line after Drain, so
    // the third post adds no call line.
    t.context.CommandPost(Variant("DA PL1,PL2"), true, true);
    t.context.CommandPost(Variant("AG Pellodor.Measure Cylinder"), true, false);
    t.context.CommandPost(Variant("FM 0,D1"), false, true);
    t.queue.Drain();
    // The record line joins the elements with " | " and prints the int16 as 3 and the double as
    // 2.5.
    t.context.SetInstructionAccumulator(Variant(SafeArray::FromValues(
        {Variant(int16_t{3}), Variant("ComputeD1"), Variant("DA PL1,PL2"), Variant("SF D1"), Variant(2.5)})));
    t.context.AgentComplete(false);
    t.host.GetTranscript().Add("message Title | Text");

    const std::vector<std::string> expected = {
        "post DA PL1,PL2\tTrue\tTrue",
        "post AG Pellodor.Measure Cylinder\tTrue\tFalse",
        "post FM 0,D1\tFalse\tTrue",
        "call CommandComplete 1",
        "call CommandComplete 2",
        "record 3 | ComputeD1 | DA PL1,PL2 | SF D1 | 2.5",
        "complete",
        "message Title | Text",
    };
    EXPECT_EQ(t.host.GetTranscript().Lines(), expected);
    std::ostringstream printed;
    t.host.GetTranscript().Print(printed);
    std::string joined;
    for (const std::string& line : expected)
        joined += line + "\n";
    // Print output must match Lines() exactly, with a newline after every line including the last.
    EXPECT_EQ(printed.str(), joined);
}

TEST(Transcript, InstructionArraysAreKeptFromTheirLowerBound) {
    TranscriptHost t;
    // A vector whose lower bound is 1 is kept with that bound, so the stored copy answers Get(2)
    // with the second element.
    SafeArray lines = SafeArray::Vector(1, 2);
    lines.Set(1, Variant("ComputeA"));
    lines.Set(2, Variant("I4 CY1"));
    t.context.SetInstructionAccumulator(Variant(lines));
    t.context.SetInstructionAccumulator(Variant(SafeArray::FromValues({Variant(int16_t{3})})));
    ASSERT_EQ(t.host.Recorded().size(), 2u);
    EXPECT_EQ(t.host.Recorded()[0].LBound(), 1);
    EXPECT_EQ(t.host.Recorded()[0].Get(2).Str(), "I4 CY1");
    EXPECT_EQ(t.host.GetTranscript().Lines(),
              (std::vector<std::string>{"record ComputeA | I4 CY1", "record 3"}));
}

TEST(Transcript, NonVectorInstructionArraysAreRefused) {
    TranscriptHost t;
    // Neither a text value nor a two-dimensional array is accepted; both give TypeMismatch and
    // leave the recorded list and the transcript empty.
    const Variant refused[] = {Variant("DA PL1,PL2"), Variant(SafeArray(VarType::Variant, {{0, 2}, {0, 2}}))};
    for (const Variant& value : refused)
        EXPECT_EQ(ErrorOf([&] { t.context.SetInstructionAccumulator(value); }), err::TypeMismatch);
    EXPECT_TRUE(t.host.Recorded().empty());
    EXPECT_TRUE(t.host.GetTranscript().Lines().empty());
}
