/*
 * Wraps the platform reader, turning any status other than Ok into std::runtime_error and moving
 * the text out.
 */
#include "sim/FileText.h"

#include <stdexcept>

#include "platform/FileAccess.h"

namespace tolvane::sim {

std::string ReadFileText(const std::filesystem::path& file) {
    platform::FileText content = platform::ReadFileText(file);
    if (content.status != platform::FileText::Status::Ok)
        throw std::runtime_error(file.string() + ": cannot be read");
    return std::move(content.text);
}

} // namespace tolvane::sim
