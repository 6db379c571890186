/*
 * Tests the simulated host's components against the world each host is built from. A SimHost
 * registers its components, hands out process and handle values through its HostContext, and posts
 * commands into a shared TaskQueue that Drain runs. CoreData attaches only to values a live host
 * issued, and raises when unattached or indexed out of range. Components outliving their host
 * report it gone, registrations follow the host that made them, and a world's information file is
 * written into the given folder when the host is built.
 */
#include <gtest/gtest.h>

#include "SimTestSupport.h"
#include "automation/CreateObject.h"
#include "automation/SafeArray.h"
#include "common/FileText.h"
#include "host/CoreData.h"
#include "host/FeatureLibrary.h"
#include "host/HostContext.h"
#include "host/HostNames.h"
#include "sim/SimErrors.h"
#include "sim/SimHost.h"
#include "sim/WorldError.h"
#include "sim/WorldLoader.h"

using namespace tolvane;
using namespace tolvane::sim;
using namespace tolvane::simtest;

namespace {

// A world with one line rule, an empty match and the given status; S0 later reads that status
// back.
World WorldWithStatusRule(int32_t status) {
    return LoadWorld(R"({"lines": [{"match": "", "status": )" + std::to_string(status) + "}]}");
}

} // namespace

TEST(SimCoreData, AttachesToTheHostThatIssuedTheValues) {
    TaskQueue queue;
    SimHost first(WorldWithStatusRule(11), queue.Poster());
    SimHost second(WorldWithStatusRule(22), queue.Poster());
    first.RegisterComponents();
    const host::HostContext a(first.Context());
    const host::HostContext b(second.Context());
    a.CommandPost(Variant("DA PL1,PL2"), true, true);
    b.CommandPost(Variant("DA PL1,PL2"), true, true);
    // Draining runs the posted commands before the core data is read.
    queue.Drain();

    const host::CoreData fromA = host::CoreData::Create();
    const host::CoreData fromB = host::CoreData::Create();
    ASSERT_TRUE(fromA.Initialize(a.CommonDataProcess(), a.CommonDataHandle()));
    ASSERT_TRUE(fromB.Initialize(b.CommonDataProcess(), b.CommonDataHandle()));
    EXPECT_EQ(fromA.S0(), 11);
    EXPECT_EQ(fromB.S0(), 22);
    // Two live hosts issue different handles, so each CoreData attaches to its own host.
    EXPECT_NE(CLng(a.CommonDataHandle()), CLng(b.CommonDataHandle()));
}

TEST(SimCoreData, InitializeRefusesValuesOfNoLiveHost) {
    TaskQueue queue;
    World unavailable;
    unavailable.coreDataAvailable = false;
    SimHost host(World{}, queue.Poster());
    SimHost closed(std::move(unavailable), queue.Poster());
    host.RegisterComponents();
    const host::HostContext context(host.Context());
    const Variant process = context.CommonDataProcess();
    const Variant handle = context.CommonDataHandle();
    const host::HostContext closedContext(closed.Context());
    const struct {
        const char* what;
        Variant process;
        Variant handle;
        bool attached;
    } cases[] = {
        {"own values", process, handle, true},
        {"another process", Variant(CLng(process) ^ 0x40000000), handle, false},
        {"unknown handle", process, Variant(CLng(handle) + 1000), false},
        {"texts", Variant("1"), Variant("2"), false},
        {"empty", Variant(), Variant(), false},
        {"host without core data", closedContext.CommonDataProcess(), closedContext.CommonDataHandle(),
         false},
    };
    for (const auto& c : cases) {
        const host::CoreData core = host::CoreData::Create();
        EXPECT_EQ(core.Initialize(c.process, c.handle), c.attached) << c.what;
        if (!c.attached) {
            // A refused Initialize leaves the object unattached, so every read raises NotAttached.
            EXPECT_EQ(ErrorOf([&] { core.S0(); }), simerr::NotAttached) << c.what;
        }
    }
}

TEST(SimCoreData, IndexesOutOfRangeRaise9) {
    TaskQueue queue;
    SimHost host(World{}, queue.Poster());
    host.RegisterComponents();
    const host::HostContext context(host.Context());
    const host::CoreData core = host::CoreData::Create();
    ASSERT_TRUE(core.Initialize(context.CommonDataProcess(), context.CommonDataHandle()));
    // -1 and 3 lie outside S6A's range; the cells put one coordinate out of range at a time, and
    // reading and writing must both refuse.
    for (int16_t index : {-1, 3})
        EXPECT_EQ(ErrorOf([&] { core.S6A(index); }), err::SubscriptOutOfRange) << index;
    const int16_t badCells[][2] = {{-1, 0}, {18, 0}, {0, 6}, {0, -1}};
    for (const auto& cell : badCells) {
        EXPECT_EQ(ErrorOf([&] { core.s(cell[0], cell[1]); }), err::SubscriptOutOfRange);
        EXPECT_EQ(ErrorOf([&] { core.SetS(cell[0], cell[1], 1.0); }), err::SubscriptOutOfRange);
    }
}

TEST(SimHost, ComponentsOutlivingTheirHostReportItGone) {
    TaskQueue queue;
    auto host = std::make_unique<SimHost>(World{}, queue.Poster());
    host->RegisterComponents();
    const host::FeatureLibrary library = host::FeatureLibrary::Create();
    const ObjectRef server = CreateObject(host::progid::ContextServer);
    // The host goes while the library and the server are still held.
    host.reset();
    EXPECT_EQ(ErrorOf([&] { library.Diameter(); }), simerr::Disconnected);
    EXPECT_EQ(ErrorOf([&] { server->Call("GetContext", "Brinlo\\Online"); }), simerr::Disconnected);
    // The registrations went with the host.
    EXPECT_EQ(ErrorOf([] { CreateObject(host::progid::CoreData); }), err::CannotCreateObject);
}

TEST(SimHost, ALaterHostKeepsItsRegistrationsWhenAnEarlierOneGoes) {
    TaskQueue queue;
    auto earlier = std::make_unique<SimHost>(World{}, queue.Poster());
    earlier->RegisterComponents();
    World later;
    later.featureLibrary.diameter = 42;
    SimHost current(std::move(later), queue.Poster());
    current.RegisterComponents();
    // The later host registered last, so with the earlier host gone, Create still reaches the
    // later host's library and its diameter of 42.
    earlier.reset();
    EXPECT_EQ(host::FeatureLibrary::Create().Diameter(), 42);
}

TEST(SimHost, InformationFileIsWrittenAndNamedWithItsFullPath) {
    const TempFolder folder("information-file");
    TaskQueue queue;
    World world;
    // The pair is the file's name and its contents; the host writes the file into its folder when
    // it is built.
    world.informationFile = {"part.ini", "[LastSeqUsed]\r\nRelationAngle=4\r\n"};
    SimHost host(std::move(world), queue.Poster(), folder.Path());
    const std::string path = host::HostContext(host.Context()).ProgramInformationFile();
    EXPECT_TRUE(std::filesystem::path(path).is_absolute()) << path;
    EXPECT_TRUE(std::filesystem::equivalent(path, folder.Path() / "part.ini")) << path;
    EXPECT_EQ(test::ReadFileBytes(folder.Path() / "part.ini"), "[LastSeqUsed]\r\nRelationAngle=4\r\n");

    // A world without an information file gives an empty name.
    SimHost without(World{}, queue.Poster(), folder.Path());
    EXPECT_EQ(host::HostContext(without.Context()).ProgramInformationFile(), "");
}

TEST(SimHost, UnwritableInformationFileIsAWorldError) {
    const TempFolder folder("unwritable");
    TaskQueue queue;
    World world;
    // The subfolder does not exist, so writing fails while the host is built and surfaces as a
    // WorldError.
    world.informationFile = {"missing-folder/part.ini", "x"};
    EXPECT_THROW(SimHost host(std::move(world), queue.Poster(), folder.Path()), WorldError);
}
