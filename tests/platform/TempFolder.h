#pragma once

#include "common/TempFolder.h"

namespace tolvane::platform::test {

using tolvane::test::FolderEntries;
using tolvane::test::TempFolder;

} // namespace tolvane::platform::test
