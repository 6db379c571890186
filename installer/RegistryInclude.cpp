// Prints the registry entries of the server's registration as a WiX include: the package writes what
// /RegServer writes, from the same table. Built for the build machine and run while the package is made.
// Usage: tolvane-registry-wxi 32|64 SERVER_FILE OUTPUT   (SERVER_FILE: the installed server's path, e.g.
// [#Server])
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "server/RegistrationEntries.h"

namespace {

using tolvane::server::RegistryEntry;

std::string Attribute(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

void Print(std::ostream& out, const RegistryEntry& entry, bool keyPath) {
    out << "  <RegistryValue Root=\"HKCR\" Key=\"" << Attribute(entry.key) << "\"";
    if (!entry.name.empty())
        out << " Name=\"" << Attribute(entry.name) << "\"";
    out << " Type=\"string\" Value=\"" << Attribute(entry.value) << "\"";
    if (keyPath)
        out << " KeyPath=\"yes\"";
    out << " />\n";
}

} // namespace

int main(int argc, char** argv) {
    const std::string_view bits = argc == 4 ? argv[1] : "";
    if (bits != "32" && bits != "64") {
        std::cerr << "usage: tolvane-registry-wxi 32|64 SERVER_FILE OUTPUT\n";
        return 2;
    }
    const std::string file = argv[2];
    const auto entries = tolvane::server::RegistrationEntries(
        {tolvane::server::ServerCommand(file), file},
        bits == "64" ? tolvane::server::ServerBits::Bits64 : tolvane::server::ServerBits::Bits32);
    std::ofstream out(argv[3], std::ios::binary);
    out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Include>\n";
    for (const RegistryEntry& entry : entries)
        Print(out, entry, &entry == &entries.front());
    out << "</Include>\n";
    out.close();
    if (!out) {
        std::cerr << "tolvane-registry-wxi: cannot write " << argv[3] << "\n";
        return 1;
    }
    return 0;
}
