// A minimal host of a Tolvane relation agent, with nothing but the Windows SDK (docs/host-integration.md).
//
// It serves the host context object and the three host components through IDispatch, creates an agent
// by ProgID, runs the lines the agent posts from its own message loop and completes them, and when the
// agent reports that its dialog is finished, terminates and releases it. It prints what crossed: each
// posted line, its completion and the recorded instruction array.
//
//   tolvane-minimal-host [PROGID] [/operate TEXT]
//
// PROGID defaults to Tolvane.ConcCoaxAgent. With /operate the host stands in for the operator, for
// unattended runs: it types TEXT into the dialog's first text box and presses OK by posting the window
// messages a keyboard and a mouse would. Without it a person works in the dialog.
//
// The components are registered below HKEY_CLASSES_ROOT for the run (that needs the rights of an
// installer; a real host registers them when it is installed) and served from this process.
#include <windows.h>

#include <objbase.h>
#include <oleauto.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// The host's own messages, handled by its window from its message loop.
constexpr UINT kRunLine = WM_APP + 1;       // wParam: the number of a posted line
constexpr UINT kAgentFinished = WM_APP + 2; // the agent's dialog is finished
constexpr UINT kOperate = WM_APP + 3;       // play the operator (/operate)

// What this host knows: its features (name, type code) in creation order, and the current one.
struct Feature {
    const wchar_t* name;
    short type;
};
constexpr Feature kFeatures[] = {{L"PL1", 2},  {L"PL2", 2},  {L"LN1", 3},
                                 {L"CIR1", 4}, {L"CY1", 10}, {L"PT1", 1}};
constexpr const wchar_t* kCurrentFeature = L"CY1";

void Print(const std::wstring& text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, bytes.data(), size, nullptr, nullptr);
    std::printf("%s\n", bytes.c_str());
    std::fflush(stdout);
}

// Values in and out of VARIANTs. VariantChangeType leaves its source as it is.
std::wstring TextOf(const VARIANT& value) {
    VARIANT text;
    VariantInit(&text);
    if (FAILED(VariantChangeType(&text, const_cast<VARIANT*>(&value), VARIANT_ALPHABOOL, VT_BSTR)))
        return L"?";
    std::wstring result(V_BSTR(&text), SysStringLen(V_BSTR(&text)));
    VariantClear(&text);
    return result;
}

LONG LongOf(const VARIANT& value) {
    VARIANT number;
    VariantInit(&number);
    return SUCCEEDED(VariantChangeType(&number, const_cast<VARIANT*>(&value), 0, VT_I4)) ? V_I4(&number) : 0;
}

// A number or Boolean of the automation type `type`, converted as automation converts a Double.
VARIANT Of(VARTYPE type, double value) {
    VARIANT v;
    V_VT(&v) = VT_R8;
    V_R8(&v) = value;
    VariantChangeType(&v, &v, 0, type);
    return v;
}

VARIANT Bool(bool value) {
    return Of(VT_BOOL, value ? -1 : 0); // True is -1
}

VARIANT Text(const wchar_t* text) {
    VARIANT v;
    V_VT(&v) = VT_BSTR;
    V_BSTR(&v) = SysAllocString(text);
    return v;
}

VARIANT Array(SAFEARRAY* array) {
    VARIANT v;
    V_VT(&v) = VT_ARRAY | VT_VARIANT;
    V_ARRAY(&v) = array;
    return v;
}

// Stores `value` into `target` (a result or a by-reference argument), which takes it over.
HRESULT Store(VARIANT& target, VARIANT value) {
    VariantClear(&target);
    target = value;
    return S_OK;
}

// An automation object whose members are a table of names and handlers; DISPIDs are positions + 1.
// The server passes every argument by reference (VT_BYREF | VT_VARIANT): a handler gets the VARIANTs
// themselves, in call order, and may change them.
using Args = std::vector<VARIANT*>;
using Handler = std::function<HRESULT(Args& args, WORD flags, VARIANT& result)>;

class Dispatch : public IDispatch {
public:
    explicit Dispatch(std::vector<std::pair<const wchar_t*, Handler>> members)
        : mMembers(std::move(members)) {}
    virtual ~Dispatch() = default;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
        if (!object)
            return E_POINTER;
        *object = riid == IID_IUnknown || riid == IID_IDispatch ? static_cast<IDispatch*>(this) : nullptr;
        if (!*object)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&mRefs)); }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG refs = InterlockedDecrement(&mRefs);
        if (refs == 0)
            delete this;
        return static_cast<ULONG>(refs);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        if (count)
            *count = 0;
        return count ? S_OK : E_POINTER;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return DISP_E_BADINDEX; }
    // Names are compared without regard to case, as automation does.
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
        for (UINT i = 0; i < count; ++i)
            ids[i] = DISPID_UNKNOWN;
        for (size_t m = 0; count > 0 && m < mMembers.size(); ++m)
            if (CompareStringOrdinal(names[0], -1, mMembers[m].first, -1, TRUE) == CSTR_EQUAL) {
                ids[0] = static_cast<DISPID>(m + 1);
                return count == 1 ? S_OK : DISP_E_UNKNOWNNAME;
            }
        return DISP_E_UNKNOWNNAME;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO*, UINT*) override {
        if (id < 1 || static_cast<size_t>(id) > mMembers.size())
            return DISP_E_MEMBERNOTFOUND;
        Args args; // DISPPARAMS holds them last first (a put's value in slot 0, so it comes last here)
        for (UINT i = params ? params->cArgs : 0; i > 0; --i) {
            VARIANT* argument = &params->rgvarg[i - 1];
            args.push_back(V_VT(argument) == (VT_BYREF | VT_VARIANT) ? V_VARIANTREF(argument) : argument);
        }
        VARIANT ignored;
        VariantInit(&ignored);
        const HRESULT hr =
            mMembers[static_cast<size_t>(id) - 1].second(args, flags, result ? *result : ignored);
        VariantClear(&ignored);
        return hr;
    }

private:
    LONG mRefs = 1;
    std::vector<std::pair<const wchar_t*, Handler>> mMembers;
};

// A member that always answers the same: Is(Of(VT_I4, 1033)), Is(Text(L"XY")); it owns the value.
Handler Is(VARIANT value) {
    const std::shared_ptr<VARIANT> owned(new VARIANT(value), [](VARIANT* v) {
        VariantClear(v);
        delete v;
    });
    return [owned](Args&, WORD, VARIANT& result) { return VariantCopy(&result, owned.get()); };
}

// The state of the one agent this host drives.
struct HostState {
    HWND window = nullptr;      // the host's window: its messages run from the message loop
    IDispatch* agent = nullptr; // the agent, from its creation to its release
    LONG lastNumber = 0;        // the number of the last posted line
    bool finished = false;      // the agent reported that its dialog is finished
    bool failed = false;
    std::wstring operatorText; // /operate
};
HostState gHost;

// Calls a member of the agent by name with arguments in call order.
HRESULT CallAgent(const wchar_t* name, std::vector<VARIANT> args, VARIANT* result = nullptr) {
    DISPID id = DISPID_UNKNOWN;
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    HRESULT hr = gHost.agent->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
    if (FAILED(hr))
        return hr;
    std::vector<VARIANT> reversed(args.rbegin(), args.rend());
    DISPPARAMS params{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    EXCEPINFO exception{};
    hr = gHost.agent->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, result, &exception,
                             nullptr);
    if (hr == DISP_E_EXCEPTION) {
        Print(std::wstring(L"error in ") + name + L": " +
              (exception.bstrDescription ? exception.bstrDescription : L""));
        SysFreeString(exception.bstrSource);
        SysFreeString(exception.bstrDescription);
        SysFreeString(exception.bstrHelpFile);
    }
    return hr;
}

// The host's features whose type is in a query's legal type list (an array of Integers or Variants).
std::vector<Feature> FeaturesOfTypes(const VARIANT& legal) {
    std::vector<Feature> found;
    SAFEARRAY* array = (V_VT(&legal) & VT_ARRAY) ? V_ARRAY(&legal) : nullptr;
    LONG lower = 0;
    LONG upper = -1;
    VARTYPE type = VT_EMPTY;
    if (!array || SafeArrayGetDim(array) != 1 || FAILED(SafeArrayGetVartype(array, &type)))
        return found;
    SafeArrayGetLBound(array, 1, &lower);
    SafeArrayGetUBound(array, 1, &upper);
    for (const Feature& f : kFeatures)
        for (LONG i = lower; i <= upper; ++i) {
            VARIANT element;
            VariantInit(&element);
            if (type == VT_VARIANT)
                SafeArrayGetElement(array, &i, &element);
            else if (type == VT_I2 && SUCCEEDED(SafeArrayGetElement(array, &i, &V_I2(&element))))
                V_VT(&element) = VT_I2;
            const bool legalType = LongOf(element) == f.type;
            VariantClear(&element);
            if (legalType) {
                found.push_back(f);
                break;
            }
        }
    return found;
}

// FeatureQuery(legal types, table): the table gets row 0 the names and row 1 the type codes, one column
// per feature; the answer is their count.
HRESULT FeatureQuery(Args& args, WORD, VARIANT& result) {
    if (args.size() != 2)
        return DISP_E_BADPARAMCOUNT;
    const std::vector<Feature> found = FeaturesOfTypes(*args[0]);
    VARIANT table;
    VariantInit(&table);
    if (!found.empty()) {
        SAFEARRAYBOUND bounds[2] = {{2, 0}, {static_cast<ULONG>(found.size()), 0}};
        table = Array(SafeArrayCreate(VT_VARIANT, 2, bounds));
        for (LONG column = 0; column < static_cast<LONG>(found.size()); ++column) {
            VARIANT name = Text(found[static_cast<size_t>(column)].name);
            VARIANT type = Of(VT_I2, found[static_cast<size_t>(column)].type);
            LONG nameAt[2] = {0, column};
            LONG typeAt[2] = {1, column};
            SafeArrayPutElement(V_ARRAY(&table), nameAt, &name);
            SafeArrayPutElement(V_ARRAY(&table), typeAt, &type);
            VariantClear(&name);
        }
    }
    Store(*args[1], table);
    return Store(result, Of(VT_I2, static_cast<short>(found.size())));
}

// FeatureGetLast(legal types, feature): the newest feature of a legal type as (name, type code).
HRESULT FeatureGetLast(Args& args, WORD, VARIANT& result) {
    if (args.size() != 2)
        return DISP_E_BADPARAMCOUNT;
    const std::vector<Feature> found = FeaturesOfTypes(*args[0]);
    if (found.empty())
        return Store(result, Bool(false));
    SAFEARRAYBOUND bound{2, 0};
    VARIANT feature = Array(SafeArrayCreate(VT_VARIANT, 1, &bound));
    VARIANT name = Text(found.back().name);
    VARIANT type = Of(VT_I2, found.back().type);
    LONG at = 0;
    SafeArrayPutElement(V_ARRAY(&feature), &at, &name);
    at = 1;
    SafeArrayPutElement(V_ARRAY(&feature), &at, &type);
    VariantClear(&name);
    Store(*args[1], feature);
    return Store(result, Bool(true));
}

// CommandPost(line, acknowledge, flag): returns at once. The line runs later from the message loop,
// which then completes it; nothing here waits.
HRESULT CommandPost(Args& args, WORD, VARIANT& result) {
    if (args.size() != 3)
        return DISP_E_BADPARAMCOUNT;
    const LONG number = ++gHost.lastNumber;
    Print(L"post " + std::to_wstring(number) + L": " + TextOf(*args[0]));
    if (LongOf(*args[1]) != 0)
        PostMessageW(gHost.window, kRunLine, static_cast<WPARAM>(number), 0);
    return Store(result, Of(VT_I4, number));
}

// InstructionAccumulator = the instruction array: 3, "Compute" and the result's name, the lines run.
HRESULT Record(Args& args, WORD flags, VARIANT&) {
    if (!(flags & DISPATCH_PROPERTYPUT) || args.size() != 1 || !(V_VT(args[0]) & VT_ARRAY))
        return DISP_E_MEMBERNOTFOUND;
    SAFEARRAY* array = V_ARRAY(args[0]);
    LONG lower = 0;
    LONG upper = -1;
    SafeArrayGetLBound(array, 1, &lower);
    SafeArrayGetUBound(array, 1, &upper);
    std::wstring text = L"record:";
    for (LONG i = lower; i <= upper; ++i) {
        VARIANT element;
        VariantInit(&element);
        SafeArrayGetElement(array, &i, &element);
        text += (i == lower ? L" " : L" | ") + TextOf(element);
        VariantClear(&element);
    }
    Print(text);
    return S_OK;
}

HRESULT AgentComplete(Args&, WORD, VARIANT&) {
    Print(L"agent complete");
    PostMessageW(gHost.window, kAgentFinished, 0, 0); // terminate from the loop, not in here
    return S_OK;
}

Dispatch* NewContext() {
    return new Dispatch({
        {L"Language", Is(Of(VT_I4, 1033))},    // US English
        {L"SessionProperty", Is(Bool(false))}, // a desk: no touch screen, no large format
        {L"CommandPost", CommandPost},
        {L"AgentComplete", AgentComplete},
        {L"InstructionAccumulator", Record},
        {L"CommonDataProcess", Is(Of(VT_I4, static_cast<LONG>(GetCurrentProcessId())))},
        {L"CommonDataHandle", Is(Of(VT_I4, 1))},
        {L"FeatureQuery", FeatureQuery},
        {L"FeatureGetLast", FeatureGetLast},
        {L"HostVokVersion", Is(Text(L"4.2"))},
        {L"ProgramInformationFile", Is(Text(L""))}, // none: results are numbered from 1
        {L"UserKey", Is(Text(L"Users\\Operator"))},
    });
}

// The core data: the results of the last line. Every line succeeds here (S0 = 0).
Dispatch* NewCoreData() {
    return new Dispatch({
        {L"Initialize", Is(Bool(true))},
        {L"S0", Is(Of(VT_I4, 0))},
        {L"S1D", Is(Text(kCurrentFeature))},
        {L"S4", Is(Of(VT_I4, 10))},
        {L"S6A", // 0: last sequence number used, 1: decimals of lengths, 2: of angles
         [](Args& a, WORD, VARIANT& r) {
             return Store(r, Of(VT_I4, !a.empty() && LongOf(*a[0]) > 0 ? 4 : 0));
         }},
        {L"s", Is(Of(VT_R8, 0.0))}, // every result value; a put is taken and forgotten
        {L"s1", Is(Of(VT_I4, 4))},
        {L"LimitTolerancing", Is(Bool(false))},
        {L"MMCTolerancing", Is(Bool(false))},
    });
}

// The feature library: nominals of the current feature, for the inspection report.
Dispatch* NewFeatureLibrary() {
    const Handler origin = [](Args& a, WORD, VARIANT&) { // x, y, z (or i, j, k) by reference
        for (VARIANT* v : a)
            Store(*v, Of(VT_R8, 0.0));
        return S_OK;
    };
    return new Dispatch({
        {L"Initialize", Is(Bool(true))},
        {L"AutoMode", Is(Bool(false))},
        {L"TeachMode", Is(Bool(false))},
        {L"TypeIsStepCylinder", Is(Bool(false))},
        {L"GetFirstPosition", origin},
        {L"GetThirdPosition", origin},
        {L"GetDirectionVector", origin},
        {L"Diameter", Is(Of(VT_R8, 0.0))},
        {L"Diameter2", Is(Of(VT_R8, 0.0))},
        {L"Offset", Is(Of(VT_R8, 0.0))},
        {L"ActivePlane", Is(Text(L"XY"))},
    });
}

// The context server: this host has no machine contexts, so GetContext answers Nothing.
Dispatch* NewContextServer() {
    VARIANT nothing;
    V_VT(&nothing) = VT_DISPATCH;
    V_DISPATCH(&nothing) = nullptr;
    return new Dispatch({{L"GetContext", Is(nothing)}});
}

// The class object of a component: every activation gets a new object.
class ComponentFactory : public IClassFactory {
public:
    explicit ComponentFactory(Dispatch* (*make)()) : mMake(make) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
        if (!object)
            return E_POINTER;
        const bool known = riid == IID_IUnknown || riid == IID_IClassFactory;
        *object = known ? static_cast<IClassFactory*>(this) : nullptr;
        return known ? S_OK : E_NOINTERFACE;
    }
    // Lives as long as main, which revokes it before it returns.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, void** object) override {
        if (outer)
            return CLASS_E_NOAGGREGATION;
        Dispatch* component = mMake();
        const HRESULT hr = component->QueryInterface(riid, object);
        component->Release();
        return hr;
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }

private:
    Dispatch* (*mMake)();
};

// A host component: the ProgID the server asks for and the CLSID this host serves it under.
struct Component {
    const wchar_t* progId;
    const wchar_t* clsid;
    ComponentFactory factory;
    DWORD cookie = 0;
};

bool SetDefaultValue(const std::wstring& key, const wchar_t* value) {
    const auto bytes = static_cast<DWORD>((wcslen(value) + 1) * sizeof(wchar_t));
    return RegSetKeyValueW(HKEY_CLASSES_ROOT, key.c_str(), nullptr, REG_SZ, value, bytes) == ERROR_SUCCESS;
}

// The ProgID leads to the CLSID, whose class object this process registers while it runs (no
// LocalServer32: COM starts no host when none runs).
bool Serve(Component& c) {
    CLSID clsid{};
    return SetDefaultValue(std::wstring(c.progId) + L"\\CLSID", c.clsid) &&
           SetDefaultValue(std::wstring(L"CLSID\\") + c.clsid, c.progId) &&
           SUCCEEDED(CLSIDFromString(c.clsid, &clsid)) &&
           SUCCEEDED(
               CoRegisterClassObject(clsid, &c.factory, CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE, &c.cookie));
}

void Withdraw(Component& c) {
    if (c.cookie)
        CoRevokeClassObject(c.cookie);
    for (const std::wstring& key : {std::wstring(c.progId), std::wstring(L"CLSID\\") + c.clsid}) {
        RegDeleteTreeW(HKEY_CLASSES_ROOT, key.c_str());
        RegDeleteKeyW(HKEY_CLASSES_ROOT, key.c_str());
    }
}

// The operator of an unattended run: in the server's visible form (window class "TolvaneForm") that
// has an OK button, it types into the first text box and presses OK, by posted messages only: the host
// never waits for the server's windows.
struct DialogControls {
    HWND edit = nullptr;
    HWND ok = nullptr;
};

bool HasClass(HWND window, const wchar_t* name) {
    wchar_t found[64] = {};
    GetClassNameW(window, found, 64);
    return CompareStringOrdinal(found, -1, name, -1, TRUE) == CSTR_EQUAL;
}

BOOL CALLBACK FindControls(HWND child, LPARAM parameter) {
    auto& controls = *reinterpret_cast<DialogControls*>(parameter);
    wchar_t text[16] = {};
    GetWindowTextW(child, text, 16);
    if (!controls.edit && HasClass(child, L"Edit") && IsWindowVisible(child))
        controls.edit = child;
    if (HasClass(child, L"Button") && wcscmp(text, L"OK") == 0)
        controls.ok = child;
    return TRUE;
}

BOOL CALLBACK FindDialog(HWND window, LPARAM parameter) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == GetCurrentProcessId() || !IsWindowVisible(window) || !HasClass(window, L"TolvaneForm"))
        return TRUE;
    auto& controls = *reinterpret_cast<DialogControls*>(parameter);
    controls = {};
    EnumChildWindows(window, FindControls, parameter);
    return !(controls.edit && controls.ok);
}

bool Operate(const std::wstring& text) {
    DialogControls controls;
    EnumWindows(FindDialog, reinterpret_cast<LPARAM>(&controls));
    if (!controls.edit || !controls.ok)
        return false;
    for (wchar_t c : text)
        PostMessageW(controls.edit, WM_CHAR, c, 1);
    PostMessageW(controls.ok, BM_CLICK, 0, 0);
    return true;
}

LRESULT CALLBACK HostWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case kRunLine: { // "run" the line (this host has nothing to run), then complete it
        const LONG number = static_cast<LONG>(wParam);
        Print(L"complete " + std::to_wstring(number));
        if (gHost.agent)
            CallAgent(L"CommandComplete", {Of(VT_I4, number)});
        return 0;
    }
    case kAgentFinished:
        gHost.finished = true;
        return 0;
    case kOperate:
        if (!Operate(gHost.operatorText)) {
            Print(L"operator: no dialog with a text box and an OK button");
            gHost.failed = true;
        }
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

// Creates the agent, initialises it and serves it until its dialog is finished; false when it failed.
bool RunAgent(const std::wstring& progId, IDispatch* context) {
    CLSID clsid{};
    if (FAILED(CLSIDFromProgID(progId.c_str(), &clsid)) ||
        FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch,
                                reinterpret_cast<void**>(&gHost.agent)))) {
        Print(L"cannot create " + progId + L" (is Tolvane.exe registered?)");
        return false;
    }
    Print(L"created " + progId);
    VARIANT contextArgument;
    V_VT(&contextArgument) = VT_DISPATCH;
    V_DISPATCH(&contextArgument) = context;
    VARIANT commandLine = Text(L""); // /MEASURE=ProgID, /FILE=path
    VARIANT started;
    VariantInit(&started);
    const bool ok =
        SUCCEEDED(CallAgent(L"Initialize", {contextArgument, commandLine}, &started)) && LongOf(started) != 0;
    VariantClear(&commandLine);
    Print(ok ? L"initialized" : L"Initialize failed");
    if (ok && !gHost.operatorText.empty())
        PostMessageW(gHost.window, kOperate, 0, 0);
    // The host's message loop: the lines run and complete here, and the agent's calls arrive here.
    MSG msg;
    while (ok && !gHost.finished && !gHost.failed && GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    CallAgent(L"Terminate", {});
    gHost.agent->Release();
    gHost.agent = nullptr;
    Print(L"terminated and released");
    return ok && gHost.finished;
}

} // namespace

int main(int argc, char** argv) {
    std::wstring progId = L"Tolvane.ConcCoaxAgent";
    for (int i = 1; i < argc; ++i) {
        const std::string arg(argv[i]); // ProgIDs and typed numbers are ASCII
        const std::string value = arg == "/operate" && i + 1 < argc ? argv[++i] : arg;
        (arg == "/operate" ? gHost.operatorText : progId).assign(value.begin(), value.end());
    }
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
        return 2;
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = HostWindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"MinimalTolvaneHost";
    RegisterClassW(&windowClass);
    gHost.window = CreateWindowExW(0, windowClass.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                   windowClass.hInstance, nullptr);
    Component components[] = {
        {L"VokCoreData.VokCoreData", L"{6266fbd5-0b6f-4730-a68c-4fe0071123cf}",
         ComponentFactory(NewCoreData)},
        {L"DRALLibrary.DRALLibrary", L"{2cd6974c-946a-4458-b5a9-241a20009d4e}",
         ComponentFactory(NewFeatureLibrary)},
        {L"Varnexa.Application", L"{2acada34-4c4a-4ca4-8de2-53e78f5ba583}",
         ComponentFactory(NewContextServer)},
    };
    bool served = gHost.window != nullptr;
    for (Component& c : components)
        served = served && Serve(c);
    if (!served)
        Print(L"cannot serve the host's components");
    Dispatch* context = NewContext();
    const bool ok = served && RunAgent(progId, context);
    context->Release();
    for (Component& c : components)
        Withdraw(c);
    DestroyWindow(gHost.window);
    CoUninitialize();
    return ok ? 0 : 1;
}
