#include "agent/CommandFile.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>

#include "automation/Conversions.h"
#include "platform/Encoding.h"
#include "support/Paths.h"

namespace tolvane {

namespace {

constexpr const char* kSource = "RelationAgent.CommandsToCADPath";

[[noreturn]] void RaiseWriteFailure(const std::string& path, const std::string& reason) {
    std::string description = "The command file ";
    description.append(path).append(" could not be written: ").append(reason);
    Raise(err::PathFileAccess, kSource, std::move(description));
}

std::filesystem::path TemporaryBeside(const std::filesystem::path& target) {
    std::random_device random;
    std::filesystem::path temporary = target;
    temporary += ".tmp";
    temporary += std::to_string(random() % 1000000);
    return temporary;
}

} // namespace

void WriteCommandFile(const std::string& path, const SafeArray& lines) {
    if (path.empty())
        RaiseWriteFailure(path, "no file name");
    const std::filesystem::path target = ToNativePath(path);
    std::string content;
    for (int32_t i = lines.LBound() + 1; i <= lines.UBound(); ++i)
        content.append(1, '"').append(platform::Utf8ToAnsi(CStr(lines.Get(i)))).append("\"\r\n");

    const std::filesystem::path temporary = TemporaryBeside(target);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out)
            RaiseWriteFailure(path, "the folder cannot be written to");
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            RaiseWriteFailure(path, "the disk refused the data");
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, target, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        RaiseWriteFailure(path, error.message());
    }
}

} // namespace tolvane
