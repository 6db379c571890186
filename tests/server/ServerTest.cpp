// Tolvane.exe through real COM: registration, creation by ProgID, the handshake with a host, Terminate
// during a pending command, the offline command file and the end of the server process.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>

#include "ServerTestSupport.h"
#include "agent/AgentClasses.h"
#include "automation/Conversions.h"
#include "automation/SafeArray.h"
#include "com/Apartment.h"
#include "com/Bstr.h"
#include "com/ComActivation.h"
#include "com/DispatchObject.h"
#include "com/Guid.h"
#include "com/OtherApartmentCall.h"
#include "common/FileText.h"
#include "forms/WindowSystem.h"
#include "platform/StartupTrace.h"
#include "platform/win32/WideText.h"
#include "server/Tolvane.h"
#include "sim/SimHost.h"
#include "sim/WorldLoader.h"
#include "sim/com/MessageLoopWindowSystem.h"
#include "sim/com/SimComponentObjects.h"

namespace tolvane::servertest {
namespace {

using platform::win32::ToUtf8;
using platform::win32::ToWide;

constexpr const char* LibraryId = "0325d742-116a-4032-9c6b-272746e7cf6e";
// A wait within which a server that has no reason to end must not end.
constexpr DWORD StillRunningMs = 1'500;

// A client that is not ours: creates, uses and releases the nine agents in three rounds without
// retrying, and prints each failure and the count. The console script host lacks WScript.Sleep and ends
// silently on an unhandled error, hence the checks of Err after each call.
constexpr const char* BackToBackClient = R"(On Error Resume Next
Dim progIds, round, i, agent, created, name
progIds = Array("Tolvane.AngleAgent", "Tolvane.AngularityAgent", "Tolvane.CircularRunoutAgent", _
                "Tolvane.ConcCoaxAgent", "Tolvane.DistanceAgent", "Tolvane.ParallelismAgent", _
                "Tolvane.PerpendicularityAgent", "Tolvane.PositionAgent", "Tolvane.TotalRunoutAgent")
created = 0
For round = 1 To 3
  For i = 0 To 8
    Err.Clear
    Set agent = CreateObject(progIds(i))
    If Err.Number <> 0 Then
      WScript.Echo "failed " & progIds(i) & ": " & Err.Number & " " & Err.Description
    Else
      created = created + 1
      name = agent.Name
      If Err.Number <> 0 Or name <> progIds(i) Then WScript.Echo "wrong name " & progIds(i) & ": " & name
      Err.Clear
      agent.Terminate
      If Err.Number <> 0 Then WScript.Echo "Terminate failed " & progIds(i) & ": " & Err.Number
    End If
    Set agent = Nothing
  Next
Next
WScript.Echo "created " & created & " of 27"
)";

// What the host does with a posted line: complete it or terminate the agent, later, from its own
// message loop, as a real host does.
enum class Answer { Complete, Terminate };

class TestHost : public NativeObject<TestHost> {
public:
    struct Post {
        std::string line;
        bool ack;
        bool flag;
    };

    static std::span<const Member<TestHost>> Members() {
        using H = TestHost;
        static const Member<H> members[] = {
            {"Language", InvokeKind::PropertyGet, 0, 0, [](H&, Args) { return Variant(int32_t{1033}); }},
            {"SessionProperty", InvokeKind::PropertyGet, 1, 1, [](H&, Args) { return Variant(false); }},
            {"CommandPost", InvokeKind::Method, 3, 3,
             [](H& h, Args a) {
                 h.posts.push_back({CStr(a[0]), CBool(a[1]), CBool(a[2])});
                 const Ref<H> self(&h);
                 forms::CurrentWindowSystem().Post([self] { self->Answer(); });
                 return Variant(static_cast<int32_t>(h.posts.size()));
             }},
            {"AgentComplete", InvokeKind::Method, 1, 1, [](H&, Args) { return Variant(); }},
        };
        return members;
    }

    void Answer() {
        if (answer == Answer::Complete)
            agent->Call("CommandComplete", int32_t{7});
        else
            agent->Call("Terminate");
        ++answered;
    }

    enum Answer answer = Answer::Complete;
    ObjectRef agent;
    std::vector<Post> posts;
    int answered = 0;
};

std::optional<std::wstring> ReadValue(const std::wstring& key, const wchar_t* name = nullptr) {
    wchar_t buffer[1024] = {};
    DWORD size = sizeof buffer;
    if (RegGetValueW(HKEY_CLASSES_ROOT, key.c_str(), name, RRF_RT_REG_SZ, nullptr, buffer, &size) !=
        ERROR_SUCCESS)
        return std::nullopt;
    return std::wstring(buffer);
}

std::wstring Braced(std::string_view guid) {
    return com::GuidText(com::GuidFromText(guid));
}

IDispatch* DispatchOf(const ObjectRef& object) {
    return static_cast<com::DispatchObject*>(object.Get())->Dispatch();
}

struct WindowSearch {
    std::vector<DWORD> processes;
    std::vector<std::wstring> captions;
};

BOOL CALLBACK CollectVisibleWindow(HWND window, LPARAM data) {
    auto& search = *reinterpret_cast<WindowSearch*>(data);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (IsWindowVisible(window) && std::ranges::find(search.processes, process) != search.processes.end()) {
        wchar_t caption[256] = {};
        GetWindowTextW(window, caption, 256);
        search.captions.emplace_back(caption);
    }
    return TRUE;
}

// Captions of the visible top-level windows of the running server processes.
std::vector<std::wstring> VisibleServerWindows() {
    WindowSearch search{ServerProcesses(), {}};
    EnumWindows(&CollectVisibleWindow, reinterpret_cast<LPARAM>(&search));
    return search.captions;
}

class ServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        mApartment = std::make_unique<com::Apartment>();
        mWindows = std::make_unique<com::MessageLoopWindowSystem>();
        mScope = std::make_unique<forms::WindowSystemScope>(*mWindows);
        ASSERT_TRUE(WaitForNoServer()) << "a server of an earlier test is still running";
        ASSERT_EQ(RunServer(L"/UnregServer"), 0u);
        ASSERT_EQ(RunServer(L"/RegServer"), 0u);
        SetServerLinger("0"); // each test starts its own server and sees it end
        mHost = MakeRef<TestHost>();
    }

    void TearDown() override {
        mHost.Reset();
        mScope.reset();
        mWindows.reset();
        mApartment.reset();
        EXPECT_EQ(RunServer(L"/UnregServer"), 0u);
        ClearServerLinger();
    }

    // The one running server, opened to wait on (empty when not exactly one runs).
    static OwnedHandle OpenOnlyServer() {
        const std::vector<DWORD> running = ServerProcesses();
        EXPECT_EQ(running.size(), 1u);
        if (running.size() != 1)
            return OwnedHandle();
        return OwnedHandle(OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, running[0]));
    }

    static void ExpectEndsCleanly(const OwnedHandle& server) {
        ASSERT_TRUE(WaitForExit(server.get())) << "the server ends";
        DWORD code = 1;
        GetExitCodeProcess(server.get(), &code);
        EXPECT_EQ(code, 0u);
    }

    // Creates the agent and initialises it with the test host as its context.
    ObjectRef StartAgent(std::string_view progId, std::string commandLine = "") {
        ObjectRef agent = com::CreateComObject(progId);
        mHost->agent = agent;
        Variant args[] = {Variant(ObjectRef(mHost)), Variant(std::move(commandLine))};
        agent->Invoke("Initialize", InvokeKind::Method, args);
        return agent;
    }

    std::unique_ptr<com::Apartment> mApartment;
    std::unique_ptr<com::MessageLoopWindowSystem> mWindows;
    std::unique_ptr<forms::WindowSystemScope> mScope;
    Ref<TestHost> mHost;
};

TEST_F(ServerTest, RegistrationWritesEveryClassAndUnregistrationRemovesIt) {
    const std::wstring marshaller = L"{00020424-0000-0000-c000-000000000046}";
    const std::wstring library = Braced(LibraryId);
    for (const AgentClass& c : AgentClasses()) {
        SCOPED_TRACE(std::string(c.progId));
        const std::wstring classKey = L"CLSID\\" + Braced(c.clsid);
        const std::wstring interfaceKey = L"Interface\\" + Braced(c.iid);
        EXPECT_EQ(ReadValue(classKey + L"\\ProgID"), ToWide(c.progId));
        const auto server = ReadValue(classKey + L"\\LocalServer32");
        ASSERT_TRUE(server);
        // Quoted whatever the folder, so the installer package writes the same command.
        const std::wstring command = L"\"" + ServerPath() + L"\"";
        EXPECT_EQ(lstrcmpiW(server->c_str(), command.c_str()), 0) << ToUtf8(*server);
        EXPECT_EQ(ReadValue(classKey + L"\\TypeLib"), library);
        EXPECT_EQ(ReadValue(ToWide(c.progId) + L"\\CLSID"), Braced(c.clsid));
        const auto proxy = ReadValue(interfaceKey + L"\\ProxyStubClsid32");
        ASSERT_TRUE(proxy);
        EXPECT_EQ(lstrcmpiW(proxy->c_str(), marshaller.c_str()), 0);
        EXPECT_EQ(ReadValue(interfaceKey + L"\\TypeLib"), library);
    }
    com::ComPtr<ITypeLib> registered;
    ASSERT_TRUE(SUCCEEDED(LoadRegTypeLib(com::GuidFromText(LibraryId), 1, 0, 1033, &registered)));
    for (const AgentClass& c : AgentClasses()) {
        com::ComPtr<ITypeInfo> info;
        ASSERT_TRUE(SUCCEEDED(registered->GetTypeInfoOfGuid(com::GuidFromText(c.iid), &info))) << c.progId;
        TYPEATTR* attributes = nullptr;
        ASSERT_TRUE(SUCCEEDED(info->GetTypeAttr(&attributes)));
        const WORD wanted = TYPEFLAG_FHIDDEN | TYPEFLAG_FDUAL | TYPEFLAG_FNONEXTENSIBLE;
        EXPECT_EQ(attributes->wTypeFlags & wanted, wanted) << c.progId;
        EXPECT_EQ(attributes->typekind, TKIND_DISPATCH) << c.progId;
        info->ReleaseTypeAttr(attributes);
        // The interface half of the dual interface: automation-compatible, the 16 members of its own.
        HREFTYPE vtableType = 0;
        com::ComPtr<ITypeInfo> vtable;
        ASSERT_TRUE(SUCCEEDED(info->GetRefTypeOfImplType(-1, &vtableType)));
        ASSERT_TRUE(SUCCEEDED(info->GetRefTypeInfo(vtableType, &vtable)));
        ASSERT_TRUE(SUCCEEDED(vtable->GetTypeAttr(&attributes)));
        EXPECT_EQ(attributes->typekind, TKIND_INTERFACE) << c.progId;
        EXPECT_TRUE(attributes->wTypeFlags & TYPEFLAG_FOLEAUTOMATION) << c.progId;
        EXPECT_EQ(attributes->cFuncs, 16) << c.progId;
        vtable->ReleaseTypeAttr(attributes);
    }
    registered.Reset();

    ASSERT_EQ(RunServer(L"/UnregServer"), 0u);
    for (const AgentClass& c : AgentClasses()) {
        EXPECT_FALSE(ReadValue(L"CLSID\\" + Braced(c.clsid) + L"\\LocalServer32")) << c.progId;
        EXPECT_FALSE(ReadValue(ToWide(c.progId) + L"\\CLSID")) << c.progId;
        EXPECT_FALSE(ReadValue(L"Interface\\" + Braced(c.iid) + L"\\ProxyStubClsid32")) << c.progId;
    }
    EXPECT_FALSE(SUCCEEDED(LoadRegTypeLib(com::GuidFromText(LibraryId), 1, 0, 1033, &registered)));
}

TEST_F(ServerTest, CommandLineSwitchesGiveTheirExitCodes) {
    struct Case {
        const wchar_t* arguments;
        DWORD exitCode;
    };
    const Case cases[] = {
        {L"-regserver", 0}, {L"/UNREGSERVER", 0}, {L"/RegServer", 0}, {L"/Install", 1}, {L"RegServer", 1}};
    for (const Case& c : cases)
        EXPECT_EQ(RunServer(c.arguments), c.exitCode) << ToUtf8(c.arguments);
}

TEST_F(ServerTest, EveryAgentIsCreatedByProgIdWithTheDispidsOfItsInterface) {
    struct Entry {
        const wchar_t* name;
        DISPID id;
    };
    const Entry dispids[] = {
        {L"ShowSelf", 0x60030005},
        {L"InternalFormClose", 0x60030006},
        {L"Name", 0x68030004},
        {L"Context", 0x68030003},
        {L"Initialize", 0x60030007},
        {L"Terminate", 0x60030008},
        {L"CommandComplete", 0x60030009},
        {L"InternalSendCommand", 0x6003000A},
        {L"InternalPostCommand", 0x6003000B},
        {L"PostDisable", 0x6003000C},
        {L"PostEnable", 0x6003000D},
        {L"Touch", 0x68030002},
        {L"Large", 0x68030001},
        {L"TouchKeyboard", 0x6003000F},
        {L"CommandsToCADPath", 0x60030010},
        {L"CADPathCommandFile", 0x68030000},
    };
    std::vector<ObjectRef> agents;
    for (const AgentClass& c : AgentClasses()) {
        SCOPED_TRACE(std::string(c.progId));
        const ObjectRef agent = com::CreateComObject(c.progId);
        agents.push_back(agent);
        EXPECT_EQ(CStr(agent->Get("Name")), c.progId);
        EXPECT_FALSE(CBool(agent->Get("Touch")));
        EXPECT_EQ(CStr(agent->Get("CADPathCommandFile")), "");
        for (const Entry& e : dispids) {
            LPOLESTR names[] = {const_cast<LPOLESTR>(e.name)};
            DISPID id = DISPID_UNKNOWN;
            EXPECT_EQ(DispatchOf(agent)->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id), S_OK);
            EXPECT_EQ(id, e.id) << ToUtf8(e.name);
        }
        // The class's own dual interface answers early-bound calls.
        com::ComPtr<_AngleAgent> early;
        ASSERT_TRUE(SUCCEEDED(DispatchOf(agent)->QueryInterface(
            com::GuidFromText(c.iid), reinterpret_cast<void**>(early.GetAddressOf()))));
        com::Bstr name;
        ASSERT_EQ(early->get_Name(name.receive()), S_OK);
        EXPECT_EQ(name.Utf8(), c.progId);
    }
    EXPECT_EQ(ServerProcesses().size(), 1u) << "all agents live in one server process";
}

TEST_F(ServerTest, RunTimeErrorsArriveWithTheirNumberAndDescription) {
    const ObjectRef agent = com::CreateComObject("Tolvane.DistanceAgent");
    struct Case {
        const char* member;
        int arguments;
        int32_t number;
    };
    const Case cases[] = {
        {"PostDisable", 0, err::ObjectNotSet}, // no dialog before Initialize
        {"NoSuchMember", 0, err::MemberNotSupported},
        {"Initialize", 1, err::ArgumentNotOptional},
        {"ShowSelf", 1, err::WrongArgumentCount},
    };
    for (const Case& c : cases) {
        std::vector<Variant> args(static_cast<size_t>(c.arguments), Variant(ObjectRef(mHost)));
        try {
            agent->Invoke(c.member, InvokeKind::Method, args);
            ADD_FAILURE() << c.member << " should fail";
        } catch (const Error& e) {
            EXPECT_EQ(e.Number(), c.number) << c.member;
            EXPECT_EQ(e.Description(), StandardErrorText(c.number)) << c.member;
        }
    }
}

TEST_F(ServerTest, EarlyBoundFailuresReturnTheErrorsHresult) {
    const AgentClass& distance = *FindAgentClass("Tolvane.DistanceAgent");
    const ObjectRef agent = com::CreateComObject(distance.progId);
    com::ComPtr<_AngleAgent> early;
    ASSERT_TRUE(SUCCEEDED(DispatchOf(agent)->QueryInterface(com::GuidFromText(distance.iid),
                                                            reinterpret_cast<void**>(early.GetAddressOf()))));
    EXPECT_EQ(early->PostDisable(), static_cast<HRESULT>(0x800A005B))
        << "error 91: no dialog before Initialize";
    com::ComPtr<ISupportErrorInfo> supports;
    ASSERT_TRUE(SUCCEEDED(early.As(&supports)));
    EXPECT_EQ(supports->InterfaceSupportsErrorInfo(com::GuidFromText(distance.iid)), S_OK);
    // The description travels as IErrorInfo on Windows; wine 8 does not carry it across processes.
}

TEST_F(ServerTest, HandshakeEndsWhenTheHostCompletesFromItsMessageLoop) {
    struct Case {
        std::vector<Variant> arguments;
        bool flag; // CommandPost's third argument: True only when bErrCheck was left out
    };
    const Case cases[] = {
        {{Variant("DA PL1,PL2")}, true},
        {{Variant("DA PL1,PL2"), Variant(false)}, false},
        {{Variant("DA PL1,PL2"), Variant(true)}, false},
    };
    const ObjectRef agent = StartAgent("Tolvane.DistanceAgent");
    for (const Case& c : cases) {
        Variant result;
        com::CallFromOtherApartment(DispatchOf(agent), [&](ObjectRef dialogSide) {
            std::vector<Variant> args = c.arguments;
            result = dialogSide->Invoke("InternalSendCommand", InvokeKind::Method, args);
        });
        EXPECT_TRUE(CBool(result));
        ASSERT_FALSE(mHost->posts.empty());
        EXPECT_EQ(mHost->posts.back().line, "DA PL1,PL2");
        EXPECT_TRUE(mHost->posts.back().ack);
        EXPECT_EQ(mHost->posts.back().flag, c.flag);
    }
    EXPECT_EQ(mHost->answered, 3);
    EXPECT_TRUE(agent->Get("Context").IsObject());
    agent->Call("Terminate");
}

TEST_F(ServerTest, TerminateDuringAPendingCommandEndsTheWaitWithFalse) {
    mHost->answer = Answer::Terminate;
    const ObjectRef agent = StartAgent("Tolvane.PositionAgent");
    Variant first;
    Variant second;
    com::CallFromOtherApartment(DispatchOf(agent), [&](ObjectRef dialogSide) {
        first = dialogSide->Call("InternalSendCommand", "I5 CY1");
        second = dialogSide->Call("InternalSendCommand", "I5 CY1");
    });
    EXPECT_FALSE(CBool(first));
    EXPECT_FALSE(CBool(second));
    EXPECT_EQ(mHost->posts.size(), 1u) << "a terminated agent posts nothing";
    EXPECT_FALSE(agent->Get("Context").Obj()) << "Terminate released the context";
}

TEST_F(ServerTest, OfflineCommandFileIsWrittenThroughCom) {
    wchar_t folder[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    const std::wstring path = std::wstring(folder) + L"tolvane-server-test-commands.txt";
    DeleteFileW(path.c_str());
    const ObjectRef agent = StartAgent("Tolvane.DistanceAgent", "/FILE=\"" + ToUtf8(path) + "\"");
    EXPECT_EQ(CStr(agent->Get("CADPathCommandFile")), ToUtf8(path));

    struct Case {
        SafeArray lines;
        std::string file;
    };
    const Case cases[] = {
        {SafeArray::FromValues(
             {Variant(int32_t{3}), Variant("ComputeD1"), Variant("JX PL1,PL2,XY"), Variant("SF D1")}),
         "\"ComputeD1\"\r\n\"JX PL1,PL2,XY\"\r\n\"SF D1\"\r\n"},
        {SafeArray::FromValues({Variant(int32_t{3})}), ""},
    };
    for (const Case& c : cases) {
        Variant args[] = {Variant(c.lines)};
        agent->Invoke("CommandsToCADPath", InvokeKind::Method, args);
        EXPECT_EQ(test::ReadFileBytes(path), c.file);
    }
    agent->Call("Terminate");
    DeleteFileW(path.c_str());
}

TEST_F(ServerTest, TheServerEndsWhenItsLastAgentIsReleased) {
    ObjectRef first = com::CreateComObject("Tolvane.AngleAgent");
    ObjectRef second = com::CreateComObject("Tolvane.TotalRunoutAgent");
    const OwnedHandle server = OpenOnlyServer();
    ASSERT_TRUE(server);

    first.Reset();
    // Without a linger a server that ended on this release would be gone well within the bound.
    EXPECT_EQ(WaitForSingleObject(server.get(), StillRunningMs), static_cast<DWORD>(WAIT_TIMEOUT))
        << "one agent is still alive";
    EXPECT_EQ(CStr(second->Get("Name")), "Tolvane.TotalRunoutAgent") << "and still served";
    second.Reset();
    ExpectEndsCleanly(server);
}

TEST_F(ServerTest, AServerLingersAfterItsLastReleaseAndServesTheNextAgent) {
    SetServerLinger("4000");
    ObjectRef agent = com::CreateComObject("Tolvane.AngleAgent");
    const std::vector<DWORD> running = ServerProcesses();
    const OwnedHandle server = OpenOnlyServer();
    ASSERT_TRUE(server);

    agent.Reset();
    agent = com::CreateComObject("Tolvane.DistanceAgent");
    EXPECT_EQ(ServerProcesses(), running) << "the running server serves the next agent";
    agent.Reset();
    EXPECT_EQ(WaitForSingleObject(server.get(), StillRunningMs), static_cast<DWORD>(WAIT_TIMEOUT))
        << "the server lingers after its last release";
    ExpectEndsCleanly(server);
}

// A client that is not ours and does not retry: each CreateObject must succeed the first time, also
// when it arrives while the server of the previous agent is ending (no linger).
TEST_F(ServerTest, AnIndependentClientCreatesAgentsBackToBack) {
    wchar_t folder[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    const std::wstring script = std::wstring(folder) + L"tolvane-back-to-back.vbs";
    const std::wstring output = std::wstring(folder) + L"tolvane-back-to-back.txt";
    std::ofstream(std::filesystem::path(script), std::ios::binary) << BackToBackClient;

    EXPECT_EQ(RunClientScript(script, output), 0u);
    std::string printed = test::ReadFileBytes(output);
    std::erase(printed, '\r');
    EXPECT_EQ(printed, "created 27 of 27\n");
    EXPECT_TRUE(WaitForNoServer()) << "no server remains";
    DeleteFileW(script.c_str());
    DeleteFileW(output.c_str());
    DeleteFileW((output + L".err").c_str());
}

// The simulated host in this test process, its components registered for the agent's dialog and, when
// `serve`, served to the server through COM.
struct ServingHost {
    explicit ServingHost(bool serve)
        : host(
              sim::DefaultWorld(),
              [](std::function<void()> task) { forms::CurrentWindowSystem().Post(std::move(task)); },
              std::filesystem::temp_directory_path()) {
        host.RegisterComponents();
        if (serve)
            served = std::make_unique<sim::SimComponentObjects>(ThisProgram());
    }
    static std::wstring ThisProgram() {
        wchar_t self[MAX_PATH] = {};
        GetModuleFileNameW(nullptr, self, MAX_PATH);
        return self;
    }
    // Creates the agent by ProgID and calls its Initialize with the host's context.
    ObjectRef Initialize(std::string_view progId, Variant& returned) {
        const ObjectRef agent = com::CreateComObject(progId);
        host.SetAgent(agent);
        Variant args[] = {Variant(host.Context()), Variant("")};
        returned = agent->Invoke("Initialize", InvokeKind::Method, args);
        return agent;
    }
    sim::SimHost host;
    std::unique_ptr<sim::SimComponentObjects> served;
};

TEST_F(ServerTest, TheAgentsDialogReachesTheHostsComponentsInTheHostProcess) {
    // The dialog's Start creates the core data by ProgID: the server reaches it only through COM, in the
    // process that serves it.
    for (const bool serve : {false, true}) {
        ServingHost serving(serve);
        Variant initialized;
        const ObjectRef agent = serving.Initialize("Tolvane.TotalRunoutAgent", initialized);
        EXPECT_EQ(CInt(initialized), serve ? VbTrue : VbFalse) << "components served: " << serve;
        if (serve) {
            // The dialog is a real window of the server process, with its caption.
            const std::vector<std::wstring> shown = VisibleServerWindows();
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_FALSE(shown.front().empty());
        }
        agent->Call("Terminate");
        EXPECT_TRUE(VisibleServerWindows().empty()) << "Terminate closes the dialog";
        serving.host.SetAgent(nullptr);
    }
}

// Every agent by its ProgID in the server: one whose dialog the server carries initialises (True) and
// shows its dialog as the server's one visible window, with the relation's caption; one whose dialog does
// not exist yet fails Initialize with error 429, which Initialize traps (it returns False) and the server
// writes to its diagnostic log. A row gets its caption when its dialog lands.
TEST_F(ServerTest, EachAgentShowsItsDialogOrFailsForWantOfOne) {
    const struct {
        const char* progId;
        const wchar_t* caption; // nullptr: the server has no dialog for this agent yet
    } agents[] = {
        {"Tolvane.AngleAgent", L"Angle"},
        {"Tolvane.AngularityAgent", L"Angularity"},
        {"Tolvane.CircularRunoutAgent", L"Circular Runout"},
        {"Tolvane.ConcCoaxAgent", L"Concentricity / Coaxiality"},
        {"Tolvane.DistanceAgent", L"Distance"},
        {"Tolvane.ParallelismAgent", L"Parallelism"},
        {"Tolvane.PerpendicularityAgent", L"Perpendicularity"},
        {"Tolvane.PositionAgent", L"Position"},
        {"Tolvane.TotalRunoutAgent", L"Total Runout"},
    };
    ASSERT_EQ(std::size(agents), AgentClasses().size());
    // The server this test starts inherits the variable and writes its diagnostic log there.
    const std::filesystem::path log = std::filesystem::temp_directory_path() /
                                      ("tolvane-agents-" + std::to_string(GetCurrentProcessId()) + ".log");
    std::filesystem::remove(log);
    SetEnvironmentVariableW(L"TOLVANE_DIAGNOSTICS", log.wstring().c_str());
    const auto loggedFailures = [&log](std::string_view dialog) {
        std::ifstream in(log);
        std::vector<std::string> found;
        for (std::string line; std::getline(in, line);)
            if (line.starts_with("RelationAgent.Initialize: 429 ") && line.find(dialog) != std::string::npos)
                found.push_back(line);
        return found;
    };
    ServingHost serving(true);
    for (const auto& row : agents) {
        SCOPED_TRACE(row.progId);
        const AgentClass* agentClass = FindAgentClass(row.progId);
        ASSERT_NE(agentClass, nullptr);
        Variant initialized;
        const ObjectRef agent = serving.Initialize(row.progId, initialized);
        EXPECT_EQ(CInt(initialized), row.caption ? VbTrue : VbFalse);
        EXPECT_EQ(loggedFailures(agentClass->dialog).size(), row.caption ? 0u : 1u);
        if (row.caption) {
            EXPECT_THAT(VisibleServerWindows(), ::testing::ElementsAre(std::wstring(row.caption)));
        }
        agent->Call("Terminate");
        EXPECT_TRUE(VisibleServerWindows().empty());
        serving.host.SetAgent(nullptr);
    }
    SetEnvironmentVariableW(L"TOLVANE_DIAGNOSTICS", nullptr);
    std::filesystem::remove(log);
}

// The server started for an agent writes its start-up trace to its diagnostic log: every moment once, in
// the order of a start, on the clock this program shares with it, between the creation of the agent and
// the return of its Initialize (the dialog is shown by then).
TEST_F(ServerTest, TheServersStartIsTracedInItsDiagnosticLog) {
    const std::filesystem::path log = std::filesystem::temp_directory_path() /
                                      ("tolvane-startup-" + std::to_string(GetCurrentProcessId()) + ".log");
    std::filesystem::remove(log);
    SetEnvironmentVariableW(L"TOLVANE_DIAGNOSTICS", log.wstring().c_str());
    ServingHost serving(true);
    const int64_t before = platform::StartupClockMicroseconds();
    Variant initialized;
    const ObjectRef agent = serving.Initialize("Tolvane.TotalRunoutAgent", initialized);
    const int64_t after = platform::StartupClockMicroseconds();
    SetEnvironmentVariableW(L"TOLVANE_DIAGNOSTICS", nullptr);
    EXPECT_EQ(CInt(initialized), VbTrue);
    agent->Call("Terminate");
    serving.host.SetAgent(nullptr);

    std::vector<std::string> names;
    std::vector<int64_t> clocks{before};
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);)
        if (const auto moment = platform::ParseStartupLine(line)) {
            names.push_back(moment->name);
            clocks.push_back(moment->clockUs);
        }
    clocks.push_back(after);
    std::vector<std::string> phases;
    for (const auto& phase : platform::StartupPhases())
        phases.emplace_back(phase.name);
    EXPECT_EQ(names, phases);
    EXPECT_TRUE(std::is_sorted(clocks.begin(), clocks.end()))
        << "each moment after the one before it, all between the agent's creation and its Initialize";
    in.close();
    std::filesystem::remove(log);
}

TEST_F(ServerTest, TheHostProgramEndsItsAgentAndLeavesNoServerBehind) {
    wchar_t folder[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    const std::wstring out = std::wstring(folder) + L"tolvane-sim-host.out";
    const std::wstring err = std::wstring(folder) + L"tolvane-sim-host.err";
    struct Case {
        const wchar_t* arguments;
        DWORD exitCode;
        const char* says; // on its error output
    };
    const Case cases[] = {
        // The agent starts, no operator finishes the dialog and the host ends it at its time limit.
        {L"--agent Tolvane.CircularRunoutAgent --seconds 2", 1, "did not finish within 2 s"},
        {L"--agent Tolvane.NoSuchAgent", 2, "can't create object"},
        {L"--seconds 2", 2, "usage: tolvane-sim-host"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RunProgramIn(L"tolvane-sim-host.exe", c.arguments, folder, out, err), c.exitCode)
            << ToUtf8(c.arguments);
        EXPECT_THAT(test::ReadFileBytes(err), ::testing::HasSubstr(c.says)) << ToUtf8(c.arguments);
        EXPECT_TRUE(WaitForNoServer()) << ToUtf8(c.arguments);
        EXPECT_FALSE(ReadValue(L"VokCoreData.VokCoreData\\CLSID")) << "the host's registrations are removed";
    }
    DeleteFileW(out.c_str());
    DeleteFileW(err.c_str());
}

TEST_F(ServerTest, AServerThatNoClientReachesEndsByItself) {
    EXPECT_EQ(RunServer(L"-Embedding"), 0u);
}

} // namespace
} // namespace tolvane::servertest
