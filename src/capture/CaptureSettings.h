#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace tolvane::capture {

// Where captures go and how much room they may take.
struct CaptureSettings {
    std::filesystem::path root;
    uint64_t limitBytes = 0;
};

inline constexpr uint64_t DefaultLimitMegabytes = 64;

// Whether this agent session is captured: the environment variable TOLVANE_CAPTURE naming the capture
// folder (tests), else the registry value Tolvane\Capture Folder below the product's root key, with
// LimitMegabytes beside it. Off (nothing) when neither names a folder.
std::optional<CaptureSettings> ReadCaptureSettings();

} // namespace tolvane::capture
