/*
 * Decides whether a session is captured and where its captures go. A non-empty TOLVANE_CAPTURE
 * environment variable wins over the registry's Folder value. Either way, the size limit comes
 * from LimitMegabytes.
 */
#include "capture/CaptureSettings.h"

#include <charconv>
#include <cstdlib>
#include <string>
#include <string_view>

#include "support/RegistryRead.h"

namespace tolvane::capture {

namespace {

constexpr std::string_view Key = "Tolvane\\Capture";

std::filesystem::path PathOf(const std::string& text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

uint64_t LimitBytes() {
    const std::string text = ReadRegistryString(Key, "LimitMegabytes");
    uint64_t megabytes = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), megabytes);
    // Anything but a whole number from 1 to 1,000,000 falls back to the default; "12MB" stops
    // parsing at 'M', so it gives 64 MB, 67108864 bytes.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || megabytes == 0 ||
        megabytes > 1'000'000)
        megabytes = DefaultLimitMegabytes;
    return megabytes * 1024 * 1024;
}

} // namespace

std::optional<CaptureSettings> ReadCaptureSettings() {
    if (const char* folder = std::getenv("TOLVANE_CAPTURE"); folder && *folder)
        return CaptureSettings{PathOf(folder), LimitBytes()};
    const std::string folder = ReadRegistryString(Key, "Folder");
    if (folder.empty())
        return std::nullopt;
    return CaptureSettings{PathOf(folder), LimitBytes()};
}

} // namespace tolvane::capture
