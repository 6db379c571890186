/*
 * Reads whole files as bytes, and replaces files by writing a uniquely named temporary beside the
 * target and renaming it over. After the temporary is created, any failure removes it.
 */
#include "platform/FileAccess.h"

#include <atomic>
#include <fstream>
#include <random>
#include <system_error>

namespace tolvane::platform {

namespace fs = std::filesystem;

namespace {

// A name no other writer picks: a per-process random part and a counter.
fs::path TemporaryNameBeside(const fs::path& path) {
    static const unsigned processPart = std::random_device{}();
    static std::atomic<unsigned> counter{0};
    fs::path temp = path;
    // For a.txt this gives a.txt.<random>.1.tmp, then .2.tmp; staying in the target's folder keeps
    // the rename on one volume.
    temp +=
        std::string(".").append(std::to_string(processPart)).append(".").append(std::to_string(++counter));
    temp += ".tmp";
    return temp;
}

} // namespace

FileText ReadFileText(const fs::path& path) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    // Checked before ec, so a path that does not exist counts as Missing rather than Unreadable.
    if (status.type() == fs::file_type::not_found) {
        return {FileText::Status::Missing, {}};
    }
    if (ec || fs::is_directory(status)) {
        return {FileText::Status::Unreadable, {}};
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return {FileText::Status::Unreadable, {}};
    }
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Only bad() marks a read error; reaching the end of the file is expected.
    if (in.bad()) {
        return {FileText::Status::Unreadable, {}};
    }
    return {FileText::Status::Ok, std::move(text)};
}

std::string WriteFileAtomically(const fs::path& path, std::string_view content) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        return "it is a folder";
    }
    const fs::path temp = TemporaryNameBeside(path);
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            return "no file can be created in its folder";
        }
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
        out.flush();
        if (!out) {
            out.close();
            fs::remove(temp, ec);
            return "the data could not be written";
        }
    }
    fs::rename(temp, path, ec);
    if (ec) {
        // The reason is kept before remove reuses ec.
        const std::string reason = ec.message();
        fs::remove(temp, ec);
        return "it cannot be replaced: " + reason;
    }
    return {};
}

} // namespace tolvane::platform
