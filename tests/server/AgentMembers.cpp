/*
 * Turns a type library's source into the guide's wording so tests can compare the two. ReadIdl
 * first joins backslash-continued lines. It then reads the library attributes and the
 * AGENT_INTERFACE and AGENT_CLASS uses. Members come from the single line of the AGENT_INTERFACE
 * macro definition. Each member passes through Describe, which words types through kTypes and
 * DISPIDs through DispidText. A type missing from kTypes makes either lookup throw
 * std::invalid_argument.
 */
#include "AgentMembers.h"

#include <cstdio>
#include <regex>
#include <stdexcept>

namespace tolvane::doctest {

namespace {

// The automation types of the agents' members (their VARTYPE numbers) and the guide's word for each.
struct TypeWord {
    int type;
    const char* idl;
    const char* word;
};
// Both lookups scan this one table, so a new automation type needs only a row here.
constexpr TypeWord kTypes[] = {{2, "short", "Integer"},         {3, "long", "Long"},
                               {8, "BSTR", "String"},           {9, "IDispatch", "Object"},
                               {11, "VARIANT_BOOL", "Boolean"}, {12, "VARIANT", "Variant"}};

const char* WordOf(int type) {
    for (const TypeWord& t : kTypes)
        if (t.type == type)
            return t.word;
    throw std::invalid_argument("no word for automation type " + std::to_string(type));
}

int TypeOfIdl(const std::string& idl) {
    for (const TypeWord& t : kTypes)
        if (idl == t.idl)
            return t.type;
    throw std::invalid_argument("no automation type for IDL type " + idl);
}

// The word boundaries keep "out" from matching inside a longer attribute word. The word goes into
// the pattern unescaped.
bool Has(const std::string& attributes, const char* word) {
    return std::regex_search(attributes, std::regex(std::string("\\b") + word + "\\b"));
}

} // namespace

std::ostream& operator<<(std::ostream& out, const AgentMember& m) {
    // The fields appear in the guide's column order, separated by " | ", for readable test
    // failures.
    return out << m.dispid << " | " << m.name << " | " << m.kind << " | " << m.parameters << " | "
               << m.result;
}

std::string DispidText(uint32_t dispid) {
    char buffer[16];
    // The DISPID is printed as eight uppercase hex digits, so 0x6003000a gives "0x6003000A".
    std::snprintf(buffer, sizeof buffer, "0x%08X", static_cast<unsigned>(dispid));
    return buffer;
}

std::string DispidText(const std::string& text) {
    try {
        size_t used = 0;
        // Base 16 accepts a "0x" prefix. The whole text must parse, or else the text comes back
        // unchanged, as "Initialize" does.
        const unsigned long value = std::stoul(text, &used, 16);
        return used == text.size() ? DispidText(static_cast<uint32_t>(value)) : text;
    } catch (const std::exception&) {
        return text;
    }
}

AgentMember Describe(uint32_t dispid, std::string name, bool propertyGet,
                     const std::vector<DeclaredParameter>& parameters) {
    AgentMember member{DispidText(dispid), std::move(name), propertyGet ? "property get" : "method", "",
                       "none"};
    for (const DeclaredParameter& p : parameters) {
        // A retval parameter becomes the result and is left out of the parameter list.
        if (p.retval) {
            member.result = WordOf(p.type);
            continue;
        }
        if (!member.parameters.empty())
            member.parameters += "; ";
        // For example, {objContext, 9, out} words as "objContext Object ByRef".
        member.parameters +=
            p.name + " " + WordOf(p.type) + (p.out ? " ByRef" : "") + (p.optional ? " optional" : "");
    }
    if (member.parameters.empty())
        member.parameters = "none";
    return member;
}

IdlDeclarations ReadIdl(const std::string& source) {
    // Macro bodies continue over lines ending in a backslash.
    const std::string idl = std::regex_replace(source, std::regex("\\\\\r?\n"), " ");
    IdlDeclarations d;
    std::smatch m;
    // The attributes must come in the order uuid, version, lcid. Otherwise the library fields stay
    // empty. Group 4, the library name, goes first.
    if (std::regex_search(
            idl, m,
            std::regex(
                R"(\[uuid\(([0-9a-fA-F-]+)\),\s*version\(([0-9.]+)\),\s*lcid\((\d+)\)\]\s*library\s+(\w+))")))
        d = IdlDeclarations{m[4], m[1], m[2], m[3], {}, {}, {}};
    const std::regex interfaceUse(R"(AGENT_INTERFACE\((\w+),\s*([0-9a-fA-F-]+)\);)");
    for (auto i = std::sregex_iterator(idl.begin(), idl.end(), interfaceUse); i != std::sregex_iterator();
         ++i)
        d.interfaces.push_back({(*i)[1], (*i)[2]});
    const std::regex classUse(R"(AGENT_CLASS\((\w+),\s*([0-9a-fA-F-]+),\s*(\w+)\);)");
    for (auto i = std::sregex_iterator(idl.begin(), idl.end(), classUse); i != std::sregex_iterator(); ++i)
        d.classes.push_back({(*i)[1], (*i)[2], (*i)[3]});

    // Without the macro definition, the result has no members. Its body is the rest of the line
    // after the parameter list.
    if (!std::regex_search(idl, m, std::regex(R"(#define AGENT_INTERFACE\([^)]*\)([^\n]*))")))
        return d;
    const std::string body = m[1];
    const std::regex memberDecl(R"(\[id\((0x[0-9A-Fa-f]+)\)(,\s*propget)?\]\s*HRESULT\s+(\w+)\(([^)]*)\);)");
    // For example, "[out, retval] short* pResult" gives name pResult, type 2, and out and retval
    // set.
    const std::regex parameterDecl(R"(\[([^\]]*)\]\s*(\w+)\s*\**\s*(\w+))");
    for (auto i = std::sregex_iterator(body.begin(), body.end(), memberDecl); i != std::sregex_iterator();
         ++i) {
        std::vector<DeclaredParameter> parameters;
        const std::string list = (*i)[4];
        for (auto p = std::sregex_iterator(list.begin(), list.end(), parameterDecl);
             p != std::sregex_iterator(); ++p) {
            const std::string attributes = (*p)[1];
            parameters.push_back({(*p)[3], TypeOfIdl((*p)[2]), Has(attributes, "out"),
                                  Has(attributes, "optional"), Has(attributes, "retval")});
        }
        // The hex DISPID is read back as a number. A matched ", propget" marks a property get.
        d.members.push_back(Describe(static_cast<uint32_t>(std::stoul((*i)[1], nullptr, 16)), (*i)[3],
                                     (*i)[2].matched, parameters));
    }
    return d;
}

} // namespace tolvane::doctest
