#pragma once

#ifndef _WIN32
#include <csignal>
#include <sys/resource.h>
#endif

namespace tolvane::test {

#ifndef _WIN32
// While it lives, no file this process writes may grow beyond `bytes` (RLIMIT_FSIZE): a write past
// the limit fails with EFBIG instead of raising SIGXFSZ, as on a disk that fills up after the file was
// opened. Keep the scope to the write under test; the previous limit and signal action come back at
// the end.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &mPrevious);
        mPreviousSignal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = mPrevious;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &mPrevious);
        std::signal(SIGXFSZ, mPreviousSignal);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit mPrevious{};
    void (*mPreviousSignal)(int) = SIG_DFL;
};
#endif

} // namespace tolvane::test
