#pragma once

#include "platform/System.h"

namespace tolvane::platform::portable {

// Counts beeps instead of sounding them, so that tests can observe them.
class PortableSystem final : public System {
public:
    void Beep() override { ++mBeeps; }
    std::filesystem::path ExecutableFolder() const override;
    bool FileExists(const std::filesystem::path& path) const override;
    uint64_t Milliseconds() const override;

    int BeepCount() const { return mBeeps; }

private:
    int mBeeps = 0;
};

} // namespace tolvane::platform::portable
