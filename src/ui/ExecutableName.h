#pragma once

#include <string>

namespace tolvane {

// The file name of the running program without folder and extension ("Tolvane" for Tolvane.exe).
std::string ExecutableName();

} // namespace tolvane
