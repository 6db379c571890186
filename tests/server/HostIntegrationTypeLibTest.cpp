// docs/host-integration.md against the type library embedded in Tolvane.exe, read back as a host's
// tools read it (LoadTypeLibEx and ITypeInfo): its identity, each class's one default interface and
// every interface's members.
#include <windows.h>

#include <oleauto.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "HostIntegrationDoc.h"

namespace tolvane::doctest {
namespace {

// Releases a COM object or returns type information to its owner at the end of a scope.
template <class F> struct Finally {
    // The callable the destructor runs once when the scope ends; the uses below capture by
    // reference, so it releases the pointer as it stands at that moment.
    F release;
    ~Finally() { release(); }
};
// The deduction guide lets `Finally{[&] { ... }}` be declared without naming the lambda's type.
template <class F> Finally(F) -> Finally<F>;

// Takes the running test executable's path up to and including its last backslash or slash, and
// appends Tolvane.exe. With no separator, npos + 1 wraps to 0 and only the bare file name remains.
std::wstring ServerPath() {
    wchar_t buffer[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, buffer, MAX_PATH);
    std::wstring path(buffer);
    return path.substr(0, path.find_last_of(L"\\/") + 1) + L"Tolvane.exe";
}

// Casts each wide character to char. A null pointer gives an empty string, so a name that
// GetDocumentation left null compares as "".
std::string Narrow(const wchar_t* text) {
    std::string narrow;
    for (const wchar_t* c = text; c && *c; ++c)
        narrow += static_cast<char>(*c); // identifiers and GUIDs are ASCII
    return narrow;
}

// "f36a2a0d-…", as the guide writes GUIDs.
std::string GuidText(const GUID& guid) {
    // StringFromGUID2 writes the braced form, 38 characters plus the terminator. substr(1, 36)
    // drops the braces, and the hex digits are then lowercased.
    wchar_t text[40] = {};
    StringFromGUID2(guid, text, 40);
    std::string narrow = Narrow(text).substr(1, 36);
    std::transform(narrow.begin(), narrow.end(), narrow.begin(), [](char c) { return std::tolower(c); });
    return narrow;
}

// With MEMBERID_NIL, as the test calls it, this reads the type's own name. The BSTR is freed once
// it has been copied.
std::string NameOf(ITypeInfo& info, MEMBERID member) {
    BSTR name = nullptr;
    info.GetDocumentation(member, &name, nullptr, nullptr, nullptr);
    std::string text = Narrow(name);
    SysFreeString(name);
    return text;
}

// Strips every pointer level and returns the innermost variant type. For example, VT_PTR to VT_PTR
// to VT_I4 gives VT_I4, so an out parameter reports the type it points to.
int TypeOf(const TYPEDESC& declared) {
    const TYPEDESC* type = &declared;
    while (type->vt == VT_PTR)
        type = type->lptdesc;
    return type->vt;
}

// Reads each function of the type info: its names, its parameters' types and flags, and whether it
// is a property get. Each becomes an AgentMember through Describe. Unreadable attributes give an
// empty list, and a function whose descriptor cannot be read is skipped.
std::vector<AgentMember> MembersOf(ITypeInfo& info) {
    std::vector<AgentMember> members;
    TYPEATTR* attributes = nullptr;
    if (FAILED(info.GetTypeAttr(&attributes)))
        return members;
    // Declared after the FAILED check, so ReleaseTypeAttr never runs on attributes that were never
    // obtained.
    const Finally releaseAttributes{[&] { info.ReleaseTypeAttr(attributes); }};
    for (UINT i = 0; i < attributes->cFuncs; ++i) {
        FUNCDESC* function = nullptr;
        if (FAILED(info.GetFuncDesc(i, &function)))
            continue;
        const Finally releaseFunction{[&] { info.ReleaseFuncDesc(function); }};
        // GetNames fills index 0 with the member's name and the following indexes with its
        // parameter names, up to 32 in all.
        BSTR names[32] = {};
        UINT count = 0;
        info.GetNames(function->memid, names, 32, &count);
        std::vector<DeclaredParameter> parameters;
        for (SHORT p = 0; p < function->cParams; ++p) {
            const ELEMDESC& element = function->lprgelemdescParam[p];
            const USHORT flags = element.paramdesc.wParamFlags;
            // Parameter p's name sits at index p + 1. A parameter beyond the names returned gets
            // an empty name.
            const UINT nameIndex = static_cast<UINT>(p) + 1;
            parameters.push_back({nameIndex < count ? Narrow(names[nameIndex]) : std::string(),
                                  TypeOf(element.tdesc), (flags & PARAMFLAG_FOUT) != 0,
                                  (flags & PARAMFLAG_FOPT) != 0, (flags & PARAMFLAG_FRETVAL) != 0});
        }
        members.push_back(Describe(static_cast<uint32_t>(function->memid), Narrow(names[0]),
                                   function->invkind == INVOKE_PROPERTYGET, parameters));
        // Frees every name GetNames returned, including names[0], whose text has already been
        // copied.
        for (UINT n = 0; n < count; ++n)
            SysFreeString(names[n]);
    }
    return members;
}

// REGKIND_NONE loads the library straight from the executable without registering it, so the check
// reads what is embedded whatever the registry holds.
TEST(HostIntegrationTypeLibTest, TheEmbeddedTypeLibraryIsTheGuides) {
    ITypeLib* library = nullptr;
    ASSERT_HRESULT_SUCCEEDED(LoadTypeLibEx(ServerPath().c_str(), REGKIND_NONE, &library));
    const Finally releaseLibrary{[&] { library->Release(); }};
    TLIBATTR* attributes = nullptr;
    ASSERT_HRESULT_SUCCEEDED(library->GetLibAttr(&attributes));
    const Finally releaseAttributes{[&] { library->ReleaseTLibAttr(attributes); }};
    BSTR name = nullptr;
    // Index -1 asks for the library's own name rather than a type's.
    library->GetDocumentation(-1, &name, nullptr, nullptr, nullptr);
    const std::string libraryName = Narrow(name);
    SysFreeString(name);

    // The guide's table of the library has exactly one row, and its Version cell is "major.minor",
    // for example "1.0".
    const DocTable identity = GuideTable("### Type library");
    ASSERT_EQ(identity.rows.size(), 1u);
    const auto& row = identity.rows[0];
    EXPECT_EQ(Plain(CellOf(row, identity.Column("Name"))), libraryName);
    EXPECT_EQ(Plain(CellOf(row, identity.Column("GUID"))), GuidText(attributes->guid));
    EXPECT_EQ(Plain(CellOf(row, identity.Column("Version"))),
              std::to_string(attributes->wMajorVerNum) + "." + std::to_string(attributes->wMinorVerNum));
    EXPECT_EQ(Plain(CellOf(row, identity.Column("LCID"))), std::to_string(attributes->lcid));

    const DocTable classes = GuideTable("### Classes");
    ASSERT_FALSE(classes.rows.empty());
    // Counts the coclasses of every type info, so a class in the library but missing from the
    // guide fails the comparison.
    size_t coclasses = 0;
    for (UINT i = 0; i < library->GetTypeInfoCount(); ++i) {
        TYPEKIND kind{};
        coclasses += SUCCEEDED(library->GetTypeInfoType(i, &kind)) && kind == TKIND_COCLASS;
    }
    EXPECT_EQ(coclasses, classes.rows.size());
    for (const auto& cells : classes.rows) {
        const std::string className = Plain(CellOf(cells, classes.Column("Class")));
        SCOPED_TRACE(className);
        GUID clsid{};
        // The guide writes CLSIDs without braces while CLSIDFromString needs them, so the ASCII
        // cell is widened character by character and wrapped in braces.
        const std::wstring clsidText = L"{" + [&] {
            const std::string text = Plain(CellOf(cells, classes.Column("CLSID")));
            return std::wstring(text.begin(), text.end());
        }() + L"}";
        ASSERT_HRESULT_SUCCEEDED(CLSIDFromString(clsidText.c_str(), &clsid));
        ITypeInfo* coclass = nullptr;
        ASSERT_HRESULT_SUCCEEDED(library->GetTypeInfoOfGuid(clsid, &coclass)) << "no class of that CLSID";
        const Finally releaseClass{[&] { coclass->Release(); }};
        EXPECT_EQ(NameOf(*coclass, MEMBERID_NIL), className);
        INT flags = 0;
        // Implemented type 0 must be the class's default interface; it is the dispinterface whose
        // name and IID the row names.
        ASSERT_HRESULT_SUCCEEDED(coclass->GetImplTypeFlags(0, &flags));
        EXPECT_TRUE(flags & IMPLTYPEFLAG_FDEFAULT);
        HREFTYPE reference = 0;
        ASSERT_HRESULT_SUCCEEDED(coclass->GetRefTypeOfImplType(0, &reference));
        ITypeInfo* dispatch = nullptr;
        ASSERT_HRESULT_SUCCEEDED(coclass->GetRefTypeInfo(reference, &dispatch));
        const Finally releaseDispatch{[&] { dispatch->Release(); }};
        EXPECT_EQ(NameOf(*dispatch, MEMBERID_NIL), Plain(CellOf(cells, classes.Column("Interface"))));
        TYPEATTR* dispatchAttributes = nullptr;
        ASSERT_HRESULT_SUCCEEDED(dispatch->GetTypeAttr(&dispatchAttributes));
        const GUID iid = dispatchAttributes->guid;
        // The IID is copied first because the TYPEATTR may not be read after ReleaseTypeAttr.
        dispatch->ReleaseTypeAttr(dispatchAttributes);
        EXPECT_EQ(GuidText(iid), Plain(CellOf(cells, classes.Column("IID"))));
        // The dual interface's own members, as its vtable declares them.
        ASSERT_HRESULT_SUCCEEDED(dispatch->GetRefTypeOfImplType(-1, &reference));
        ITypeInfo* vtable = nullptr;
        ASSERT_HRESULT_SUCCEEDED(dispatch->GetRefTypeInfo(reference, &vtable));
        const Finally releaseVtable{[&] { vtable->Release(); }};
        ExpectDocumentedMembers(MembersOf(*vtable));
    }
}

} // namespace
} // namespace tolvane::doctest
