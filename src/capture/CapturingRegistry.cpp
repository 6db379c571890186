/*
 * Wraps each registry key the server opens or creates. Reads feed the current session's host
 * record, and writes mark their values as the server's own. The record is fetched through mRecord
 * on every call, so when it returns null nothing is recorded. Key existence checks and whole-key
 * deletes pass straight through.
 */
#include "capture/CapturingRegistry.h"

#include "capture/HostRecord.h"

namespace tolvane::capture {

namespace {

class CapturingKey final : public platform::RegistryKey {
public:
    CapturingKey(std::string path, std::unique_ptr<platform::RegistryKey> key,
                 CapturingRegistry::RecordOf record)
        : mPath(std::move(path)), mKey(std::move(key)), mRecord(std::move(record)) {}

    // A missing value is recorded as absent; since the first read wins, it stays absent even if
    // the value appears later.
    std::optional<std::string> GetString(std::string_view name) const override {
        std::optional<std::string> data = mKey->GetString(name);
        if (HostRecord* record = mRecord())
            record->RegistryRead(mPath, std::string(name), data);
        return data;
    }
    // The value is marked before the write goes on, so later reads of it are never taken as the
    // host's, even if the write fails.
    void SetString(std::string_view name, std::string_view data) override {
        if (HostRecord* record = mRecord())
            record->RegistryWritten(mPath, std::string(name));
        mKey->SetString(name, data);
    }
    bool DeleteValue(std::string_view name) override {
        if (HostRecord* record = mRecord())
            record->RegistryWritten(mPath, std::string(name));
        return mKey->DeleteValue(name);
    }
    std::vector<platform::RegistryValue> Values() const override {
        std::vector<platform::RegistryValue> values = mKey->Values();
        if (HostRecord* record = mRecord())
            for (const platform::RegistryValue& value : values)
                record->RegistryRead(mPath, value.name, value.data);
        return values;
    }
    std::vector<std::string> SubKeys() const override { return mKey->SubKeys(); }

private:
    std::string mPath;
    std::unique_ptr<platform::RegistryKey> mKey;
    CapturingRegistry::RecordOf mRecord;
};

} // namespace

std::unique_ptr<platform::RegistryKey> CapturingRegistry::Wrap(std::string_view path,
                                                               std::unique_ptr<platform::RegistryKey> key) {
    // A key that could not be opened stays null instead of being wrapped.
    if (!key)
        return key;
    return std::make_unique<CapturingKey>(std::string(path), std::move(key), mRecord);
}

std::unique_ptr<platform::RegistryKey> CapturingRegistry::OpenKey(std::string_view path) {
    return Wrap(path, mInner->OpenKey(path));
}

std::unique_ptr<platform::RegistryKey> CapturingRegistry::CreateKey(std::string_view path) {
    return Wrap(path, mInner->CreateKey(path));
}

} // namespace tolvane::capture
