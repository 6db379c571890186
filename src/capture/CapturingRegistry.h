#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/Registry.h"

namespace tolvane::capture {

class HostRecord;

// The registry service seen through the capture: reads and writes go on to the registry it wraps; the
// values read are recorded in the newest session's host record (the host's registry, as the server
// saw it) and the values written are marked as the server's own.
class CapturingRegistry final : public platform::Registry {
public:
    using RecordOf = std::function<HostRecord*()>;
    CapturingRegistry(std::unique_ptr<platform::Registry> inner, RecordOf record)
        : mInner(std::move(inner)), mRecord(std::move(record)) {}

    std::unique_ptr<platform::Registry> TakeInner() { return std::move(mInner); }

    std::unique_ptr<platform::RegistryKey> OpenKey(std::string_view path) override;
    std::unique_ptr<platform::RegistryKey> CreateKey(std::string_view path) override;
    bool KeyExists(std::string_view path) override { return mInner->KeyExists(path); }
    bool DeleteKey(std::string_view path) override { return mInner->DeleteKey(path); }

private:
    std::unique_ptr<platform::RegistryKey> Wrap(std::string_view path,
                                                std::unique_ptr<platform::RegistryKey> key);

    std::unique_ptr<platform::Registry> mInner;
    RecordOf mRecord;
};

} // namespace tolvane::capture
