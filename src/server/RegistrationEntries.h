#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tolvane::server {

// One string value below HKEY_CLASSES_ROOT (an empty name is the key's default value).
struct RegistryEntry {
    std::string key;
    std::string name;
    std::string value;

    bool operator==(const RegistryEntry&) const = default;
};

// Where the registration points: the LocalServer32 command (the server's path, quoted) and the
// server's file, which holds the type library.
struct ServerLocation {
    std::string command;
    std::string file;
};

enum class ServerBits { Bits32, Bits64 };

// Everything /RegServer writes and the installer package writes, in the order written: the type library,
// then for each agent class its CLSID, ProgID and interface. Texts are UTF-8.
std::vector<RegistryEntry> RegistrationEntries(const ServerLocation& server, ServerBits bits);

// The LocalServer32 command that starts the server file `path`: the path in quotes.
std::string ServerCommand(std::string_view path);

} // namespace tolvane::server
