/*
 * Tests the host wrappers (HostContext feature queries and session values, CoreData,
 * FeatureLibrary and ContextServer) against a sim::SimHost built from a JSON world. The fixture
 * loads the world, gives the host a poster from its TaskQueue, takes the host's HostContext and
 * registers the components before the test body runs. Feature queries are checked for table shape,
 * for creation order and for the newest-feature rule. The value wrappers are checked for reading
 * what the world holds and for writing back into the simulated host's state.
 */
#include <gtest/gtest.h>

#include "../sim/SimTestSupport.h"
#include "automation/SafeArray.h"
#include "host/ContextServer.h"
#include "host/CoreData.h"
#include "host/FeatureLibrary.h"
#include "host/HostContext.h"
#include "sim/SimHost.h"
#include "sim/WorldLoader.h"

using namespace tolvane;
using namespace tolvane::simtest;

namespace {

// Builds a zero-based Integer SafeArray of type codes, e.g. {4, 2} gives elements 0..1 holding 4
// and 2; an empty list returns the array without a ReDim, so it has no elements.
SafeArray Legal(std::initializer_list<int16_t> codes) {
    SafeArray list(VarType::Integer);
    if (codes.size() == 0)
        return list;
    // Bounds 0..n-1, so three codes give 0..2; n is at least 1 here because the empty case
    // returned above.
    list.ReDim(0, static_cast<int32_t>(codes.size()) - 1);
    int32_t i = 0;
    for (int16_t code : codes)
        list.Set(i++, Variant(code));
    return list;
}

// The wrappers against a simulated host with features in a known creation order.
class Wrappers : public ::testing::Test {
protected:
    // The default world creates PL1, CY1, PL2, CIR1 and D1 in that order, and its "measure" entry
    // describes CIR2 with code 4, which the later Measure Circle command is expected to add.
    explicit Wrappers(const char* worldJson = R"({
        "features": [{"name": "PL1", "type": 2}, {"name": "CY1", "type": 10}, {"name": "PL2", "type": 2},
                     {"name": "CIR1", "type": 4}, {"name": "D1", "type": 5009}],
        "measure": {"Circle": {"name": "CIR2", "type": 4}},
        "coreData": {"S6A": [17, 3, 2], "s1": 3, "limitTolerancing": true},
        "featureLibrary": {"firstPosition": [1.5, -2, 3], "thirdPosition": [4, 5, 6.25],
                           "direction": [0, 0.6, 0.8], "diameter": 12, "diameter2": 14, "offset": 0.5,
                           "activePlane": "YZ", "autoMode": true, "typeIsStepCylinder": true},
        "touchScreen": null, "largeFormat": true, "language": 1031, "hostVersion": "4.2", "userKey": "Users\\Anna"
    })")
        : host(sim::LoadWorld(worldJson), queue.Poster()), context(host.Context()) {
        // Done in the constructor so that every test starts with the components registered; the
        // ContextServer test further down does the same for each host it builds.
        host.RegisterComponents();
    }

    // Declared before host because members are built in declaration order: host's initializer
    // calls queue.Poster(), which needs a constructed queue.
    TaskQueue queue;
    sim::SimHost host;
    host::HostContext context;
};

} // namespace

// Columns follow the features' creation order, not the order of the legal list: {4, 2} yields PL1,
// PL2, CIR1 although 4 comes first.
TEST_F(Wrappers, FeatureQueryFillsTwoRowsOneColumnPerFeature) {
    const struct {
        SafeArray legal;
        std::vector<std::string> names;
        std::vector<int16_t> codes;
    } cases[] = {
        {Legal({2}), {"PL1", "PL2"}, {2, 2}},
        {Legal({4, 2}), {"PL1", "PL2", "CIR1"}, {2, 2, 4}}, // creation order, not list order
        {Legal({10, 5009}), {"CY1", "D1"}, {10, 5009}},
        {Legal({2, 3, 4, 10, 5009}), {"PL1", "CY1", "PL2", "CIR1", "D1"}, {2, 10, 2, 4, 5009}},
    };
    for (const auto& c : cases) {
        Variant table;
        // The return value is the number of matching features, and the same number of columns is
        // expected in the table.
        const int16_t count = context.FeatureQuery(c.legal, table);
        ASSERT_EQ(count, static_cast<int16_t>(c.names.size()));
        const SafeArray& t = table.Array();
        // Row 0 holds each feature's name and row 1 its code as an Integer variant; columns run
        // from 0 to count-1.
        ASSERT_EQ(t.Dims(), 2);
        EXPECT_EQ(t.LBound(1), 0);
        EXPECT_EQ(t.UBound(1), 1);
        EXPECT_EQ(t.LBound(2), 0);
        EXPECT_EQ(t.UBound(2), count - 1);
        for (int32_t column = 0; column < count; ++column) {
            EXPECT_EQ(t.Get(0, column).Str(), c.names[column]);
            EXPECT_EQ(t.Get(1, column).Type(), VarType::Integer);
            EXPECT_EQ(CInt(t.Get(1, column)), c.codes[column]);
        }
    }
}

// Covers an unknown code and an empty legal list alike; both give a count of 0.
TEST_F(Wrappers, FeatureQueryWithoutMatchGivesZeroAndAnEmptyTable) {
    for (const SafeArray& legal : {Legal({7}), Legal({})}) {
        // The table starts out holding a stale array, so the emptiness checked below proves the
        // call clears it rather than leaving it as it was.
        Variant table(SafeArray::FromValues({Variant("stale")}));
        EXPECT_EQ(context.FeatureQuery(legal, table), 0);
        EXPECT_TRUE(table.IsEmpty());
    }
}

// The newest feature is the last created one whose code is legal: for {4, 2, 10} the candidates
// are PL1, CY1, PL2 and CIR1, and CIR1 wins because it was created last.
TEST_F(Wrappers, FeatureGetLastGivesTheNewestFeatureOfALegalType) {
    const struct {
        SafeArray legal;
        bool found;
        const char* name;
        int16_t code;
    } cases[] = {
        {Legal({2}), true, "PL2", 2},   {Legal({2, 10}), true, "PL2", 2},
        {Legal({10}), true, "CY1", 10}, {Legal({4, 2, 10}), true, "CIR1", 4},
        {Legal({7, 8}), false, "", 0},
    };
    for (const auto& c : cases) {
        Variant feature;
        ASSERT_EQ(context.FeatureGetLast(c.legal, feature), c.found) << c.name;
        if (!c.found) {
            EXPECT_TRUE(feature.IsEmpty());
            continue;
        }
        // A found feature is a one-dimensional 0..1 array holding the name, then the code as an
        // Integer.
        const SafeArray& f = feature.Array();
        EXPECT_EQ(f.LBound(), 0);
        EXPECT_EQ(f.UBound(), 1);
        EXPECT_EQ(f.Get(0).Str(), c.name);
        EXPECT_EQ(f.Get(1).Type(), VarType::Integer);
        EXPECT_EQ(CInt(f.Get(1)), c.code);
    }
    // A feature measured later is the newest one.
    context.CommandPost(Variant("AG Pellodor.Measure Circle"), true, false);
    // The command is posted to the queue, so it is drained before the query to have CIR2 in place.
    queue.Drain();
    Variant feature;
    // CIR2 is newer than PL2, so it is returned for {2, 4} although PL2 also matches.
    ASSERT_TRUE(context.FeatureGetLast(Legal({2, 4}), feature));
    EXPECT_EQ(feature.Array().Get(0).Str(), "CIR2");
}

// The world's null touchScreen comes back as Null, and the lower-case "largeformat" still finds
// the world's largeFormat entry; COLOURS is absent from the world and also gives Null.
TEST_F(Wrappers, ContextValuesAreTyped) {
    EXPECT_EQ(context.Language(), 1031);
    EXPECT_TRUE(context.SessionProperty("TOUCHSCREEN").IsNull());
    EXPECT_TRUE(CBool(context.SessionProperty("largeformat")));
    EXPECT_TRUE(context.SessionProperty("COLOURS").IsNull());
    EXPECT_EQ(context.HostVokVersion(), "4.2");
    EXPECT_EQ(context.UserKey(), "Users\\Anna");
    EXPECT_EQ(context.ProgramInformationFile(), "");
}

TEST_F(Wrappers, CoreDataReadsAndWritesTheResultArray) {
    // Initialize is given the process and handle that the context reports; the S6A values below
    // are the world's [17, 3, 2].
    const host::CoreData core = host::CoreData::Create();
    ASSERT_TRUE(core.Initialize(context.CommonDataProcess(), context.CommonDataHandle()));
    EXPECT_EQ(core.S6A(0), 17);
    EXPECT_EQ(core.S6A(1), 3);
    EXPECT_EQ(core.S6A(2), 2);
    EXPECT_EQ(core.s1(), 3);
    EXPECT_TRUE(core.LimitTolerancing());
    // The world sets only limitTolerancing, so MMC tolerancing reads false.
    EXPECT_FALSE(core.MMCTolerancing());
    // The cells include both corners (rows 0 and 17, kinds 0 and 5) and one inner cell, so a write
    // landing in the wrong cell would show up as another cell's mismatch.
    const struct {
        int16_t row;
        int16_t kind;
        double value;
    } cells[] = {{0, 0, 1.25}, {0, 5, -2.5}, {17, 0, 3.75}, {9, 2, 0.125}, {17, 5, 99}};
    for (const auto& c : cells)
        core.SetS(c.row, c.kind, c.value);
    for (const auto& c : cells)
        EXPECT_EQ(core.s(c.row, c.kind), c.value) << c.row << "," << c.kind;
    // Cell (0, 1) lies between two written cells and keeps its initial 0.
    EXPECT_EQ(core.s(0, 1), 0.0); // a neighbouring cell is untouched
    // The write reaches the simulated host's own state, not only a value kept inside the wrapper.
    EXPECT_EQ(host.State().coreData.s[9][2], 0.125);
}

TEST_F(Wrappers, FeatureLibraryFillsPositionsByReference) {
    const host::FeatureLibrary library = host::FeatureLibrary::Create();
    EXPECT_TRUE(library.Initialize());
    EXPECT_TRUE(library.AutoMode());
    EXPECT_FALSE(library.TeachMode());
    EXPECT_TRUE(library.TypeIsStepCylinder());
    const struct {
        // Pointer to a const member function that fills three doubles by reference, so all three
        // getters can share one loop.
        void (host::FeatureLibrary::*get)(double&, double&, double&) const;
        std::array<double, 3> expected;
    } cases[] = {
        {&host::FeatureLibrary::GetFirstPosition, {1.5, -2, 3}},
        {&host::FeatureLibrary::GetThirdPosition, {4, 5, 6.25}},
        {&host::FeatureLibrary::GetDirectionVector, {0, 0.6, 0.8}},
    };
    for (const auto& c : cases) {
        // Preset to 99 so that a getter leaving any output untouched fails the comparison.
        double x = 99, y = 99, z = 99;
        (library.*c.get)(x, y, z);
        EXPECT_EQ((std::array<double, 3>{x, y, z}), c.expected);
    }
    EXPECT_EQ(library.Diameter(), 12);
    EXPECT_EQ(library.Diameter2(), 14);
    EXPECT_EQ(library.Offset(), 0.5);
    EXPECT_EQ(library.ActivePlane(), "YZ");
}

// Each case builds its own host whose world holds only a list of contexts: Brinlo\Online or
// Brinlo\Offline counts in any letter case and among other entries, while a bare "Brinlo" does
// not.
TEST(ContextServerWrapper, MachineContextIsFoundOnlineOrOffline) {
    const struct {
        const char* contexts;
        bool expected;
    } cases[] = {
        {"[]", false},
        {R"(["Brinlo\\Online"])", true},
        {R"(["Brinlo\\Offline"])", true},
        {R"(["brinlo\\offline", "Other"])", true},
        {R"(["Brinlo"])", false},
    };
    for (const auto& c : cases) {
        TaskQueue queue;
        // For the first case the world text becomes {"contexts": []}.
        sim::SimHost host(sim::LoadWorld(std::string(R"({"contexts": )") + c.contexts + "}"), queue.Poster());
        host.RegisterComponents();
        EXPECT_EQ(host::ContextServer::HasMachineContext(), c.expected) << c.contexts;
        // A context under the same prefix that is not listed is still not found.
        EXPECT_FALSE(host::ContextServer::Create().GetContext("Brinlo\\Elsewhere"));
    }
}
