#pragma once

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#ifndef _WIN32
#include <csignal>
#include <sys/resource.h>
#endif

namespace tolvane::test {

// The environment variable in which a Windows test program's CTest entry names the file-size limit, in
// KiB, that cmake/wine-run.sh starts it with under wine.
inline constexpr const char* WineFileSizeLimitVariable = "TOLVANE_WINE_FILE_SIZE_KIB";

#ifndef _WIN32
// While it lives, no file this process writes may grow beyond `bytes` (RLIMIT_FSIZE): a write past
// the limit fails with EFBIG instead of raising SIGXFSZ, as on a disk that fills up after the file was
// opened. Keep the scope to the write under test; the previous limit and signal action come back at
// the end.
class FileSizeLimit {
public:
    explicit FileSizeLimit(uint64_t bytes) : mBytes(bytes) {
        getrlimit(RLIMIT_FSIZE, &mPrevious);
        mPreviousSignal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = mPrevious;
        limit.rlim_cur = static_cast<rlim_t>(bytes);
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &mPrevious);
        std::signal(SIGXFSZ, mPreviousSignal);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    // A write that makes a file longer than this fails.
    uint64_t Bytes() const noexcept { return mBytes; }

private:
    uint64_t mBytes;
    rlimit mPrevious{};
    void (*mPreviousSignal)(int) = SIG_DFL;
};

// Natively a test can always limit its writes.
inline bool CanLimitFileSize() {
    return true;
}
#else
// A Windows program cannot limit its own writes: under wine, the CTest entry of a case that needs a
// refused write starts the program with a file-size limit that holds for the whole run (the wine
// process's RLIMIT_FSIZE), and names it in the environment. This scope stands for that limit; `bytes`
// is what the native scope would set, and a test writes more than Bytes() to meet the refusal.
class FileSizeLimit {
public:
    explicit FileSizeLimit(uint64_t) {}
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    uint64_t Bytes() const { return std::stoull(std::getenv(WineFileSizeLimitVariable)) * 1024; }
};

// Only a program started with a limit can meet a refused write.
inline bool CanLimitFileSize() {
    return std::getenv(WineFileSizeLimitVariable) != nullptr;
}
#endif

} // namespace tolvane::test
