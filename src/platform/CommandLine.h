#pragma once

#include <string>
#include <vector>

namespace tolvane::platform {

// The program's arguments after its name, in UTF-8. On Windows they are read from the wide command
// line, split as Windows splits it: main's argv holds them in the ANSI code page, which loses what it
// cannot hold. Elsewhere they are argv as given.
std::vector<std::string> CommandLineArguments(int argc, char** argv);

} // namespace tolvane::platform
