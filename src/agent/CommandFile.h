#pragma once

#include <string>

#include "automation/SafeArray.h"

namespace tolvane {

// Writes the offline command file: every element after the first of `lines`, each as one line in
// double quotes followed by CR LF, in the ANSI code page. The file is written beside the target under a
// temporary name and then put in place, so a failed write leaves an existing file as it was. A failure
// raises error 75 naming the file.
void WriteCommandFile(const std::string& path, const SafeArray& lines);

} // namespace tolvane
