#pragma once

#include <string>
#include <string_view>

namespace tolvane::platform {

// Text in the system's ANSI code page, as files meant for other Windows programs hold it. Characters the
// code page cannot show become "?". The portable build uses Windows-1252, the ANSI code page of
// Western European and US systems.
std::string Utf8ToAnsi(std::string_view utf8);

} // namespace tolvane::platform
