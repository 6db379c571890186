#pragma once

#include <filesystem>
#include <string>

#include "forms/WindowSystem.h"

namespace tolvane::screens {

// The hand-over with the script that takes the pictures: the program writes NAME.ready into the
// folder when a form is on screen and keeps its windows painted until the script answers with
// NAME.taken. Throws std::runtime_error when no answer comes within a minute.
void AwaitPicture(forms::WindowSystem& windows, const std::filesystem::path& folder, const std::string& name);

// Tells the script that every form has been shown (or why not).
void Finish(const std::filesystem::path& folder, const std::string& outcome);

} // namespace tolvane::screens
