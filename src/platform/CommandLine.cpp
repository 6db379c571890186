/*
 * Gives the arguments after the program's name, on Windows converted to UTF-8 from the wide
 * command line.
 */
#include "platform/CommandLine.h"

#ifdef _WIN32
#include <windows.h>

#include <shellapi.h>

#include "platform/win32/WideText.h"
#endif

namespace tolvane::platform {

#ifdef _WIN32
std::vector<std::string> CommandLineArguments(int, char**) {
    int count = 0;
    LPWSTR* list = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> args;
    // Index 0 is the program name; the array is freed with LocalFree, as CommandLineToArgvW
    // requires.
    for (int i = 1; i < count; ++i)
        args.push_back(win32::ToUtf8(list[i]));
    LocalFree(list);
    return args;
}
#else
std::vector<std::string> CommandLineArguments(int argc, char** argv) {
    return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>();
}
#endif

} // namespace tolvane::platform
