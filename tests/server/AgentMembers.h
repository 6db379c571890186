#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace tolvane::doctest {

// One member of the agents' interface as docs/host-integration.md words it: "0x60030007", "Initialize",
// "method" or "property get", "objContext Object ByRef; sCmdLine String ByRef" (or "none"), and the
// result's type ("Integer", or "none").
struct AgentMember {
    std::string dispid;
    std::string name;
    std::string kind;
    std::string parameters;
    std::string result;

    bool operator==(const AgentMember&) const = default;
};
std::ostream& operator<<(std::ostream& out, const AgentMember& member);

// A parameter as a type library declares it; `type` is its automation type (VT_I2, VT_BSTR ...).
struct DeclaredParameter {
    std::string name;
    int type = 0;
    bool out = false;
    bool optional = false;
    bool retval = false;
};

// The member in the guide's words. Throws std::invalid_argument for a type the guide has no word for.
AgentMember Describe(uint32_t dispid, std::string name, bool propertyGet,
                     const std::vector<DeclaredParameter>& parameters);
// "0x6003000A": a DISPID as the guide writes it; from text in any case (the text itself when it is no
// number).
std::string DispidText(uint32_t dispid);
std::string DispidText(const std::string& text);

// What the type library source (Tolvane.idl) declares.
struct IdlDeclarations {
    std::string library;
    std::string guid;
    std::string version;
    std::string lcid;
    struct Interface {
        std::string name;
        std::string iid;
    };
    struct Class {
        std::string name;
        std::string clsid;
        std::string interfaceName;
    };
    std::vector<Interface> interfaces;
    std::vector<Class> classes;
    std::vector<AgentMember> members; // of every agent interface, in slot order
};
IdlDeclarations ReadIdl(const std::string& idl);

} // namespace tolvane::doctest
