#include "sim/FileText.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tolvane::sim {

std::string ReadFileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error(file.string() + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace tolvane::sim
