/*
 * Implements RegEntry over the platform registry service. FullPath puts the default root before
 * every path, OpenKey and CreateKey replace the one held key, and the value methods act on that
 * key. Platform errors are caught throughout: reads turn them into "", false or 0. Open, create
 * and write failures become numbered errors, whose description comes from the text service with
 * the failing path or name filled in.
 */
#include "support/RegEntry.h"

#include "automation/Error.h"
#include "platform/PlatformError.h"
#include "platform/Registry.h"
#include "platform/Services.h"
#include "platform/Text.h"
#include "support/StringRes.h"

namespace tolvane {

namespace {

// These are the error numbers raised to callers; the Text constants below are the string resource
// numbers of their descriptions.
constexpr int32_t ErrCreate = 5000;
constexpr int32_t ErrOpen = 5001;
constexpr int32_t ErrSetValue = 5002;

constexpr int32_t TextKeyFailed = 110001;
constexpr int32_t TextParentKeyFailed = 110002;
constexpr int32_t TextValueFailed = 110003;

platform::Registry& Store() {
    return platform::Service<platform::Registry>();
}

// The argument fills placeholder %0% of the resource text, since ResStringFormat places values
// from index 0.
[[noreturn]] void RaiseWithText(int32_t number, const char* source, int32_t textNumber,
                                std::string_view arg) {
    Raise(number, source, modStringRes::ResStringFormat(textNumber, {Variant(arg)}));
}

// A registry read as the 255-byte buffer of the narrow functions gives it: too long reads as "". The
// registry hands the text up to its first NUL, so no terminator reaches this point.
std::string DataText(std::string data) {
    // This counts characters, not bytes, so 255 multibyte characters still pass.
    if (static_cast<std::size_t>(CharCount(data)) > RegEntry::MaxDataLength) {
        return {};
    }
    return data;
}

} // namespace

RegEntry::RegEntry() = default;
RegEntry::~RegEntry() = default;
RegEntry::RegEntry(RegEntry&&) noexcept = default;
RegEntry& RegEntry::operator=(RegEntry&&) noexcept = default;

std::string RegEntry::FullPath(std::string_view path) const {
    // An empty path names the root itself, with no trailing backslash.
    if (path.empty()) {
        return mDefaultRoot;
    }
    std::string full = mDefaultRoot;
    full += '\\';
    full += path;
    return full;
}

void RegEntry::OpenKey(std::string_view path) {
    // The key is closed first, so after a failed open no key is open and reads give "".
    mKey.reset();
    path = TrimSpaces(path);
    while (!path.empty() && path.back() == '\\') {
        path.remove_suffix(1);
    }
    const std::string full = FullPath(path);
    try {
        // A null result and a caught platform error both lead to error 5001 with the full path.
        mKey = Store().OpenKey(full);
    } catch (const platform::PlatformError&) {
        mKey.reset();
    }
    if (!mKey) {
        RaiseWithText(ErrOpen, "RegEntry.OpenInternal", TextKeyFailed, full);
    }
}

bool RegEntry::TestKey(std::string_view path) const {
    try {
        // The temporary key closes at the end of the statement and leaves mKey untouched.
        return Store().OpenKey(FullPath(path)) != nullptr;
    } catch (const platform::PlatformError&) {
        return false;
    }
}

void RegEntry::CreateKey(std::string_view path) {
    // The key is closed first, so a failure leaves no key open.
    mKey.reset();
    const std::string full = FullPath(path);
    // Component by component from the hive; an empty component (a doubled or trailing backslash)
    // names the key it stands in.
    std::string prefix;
    std::unique_ptr<platform::RegistryKey> key;
    std::string_view rest = full;
    while (!rest.empty()) {
        const auto split = rest.find('\\');
        const std::string_view component = rest.substr(0, split);
        rest = split == std::string_view::npos ? std::string_view{} : rest.substr(split + 1);
        if (component.empty()) {
            continue;
        }
        if (!prefix.empty()) {
            prefix += '\\';
        }
        prefix += component;
        // True when only backslashes remain, so the error text tells a failing final key from a
        // failing parent.
        const bool last = rest.find_first_not_of('\\') == std::string_view::npos;
        try {
            // Each prefix is opened before creation is tried, so existing keys are reused. For
            // root SOFTWARE\Kestrand and path A\B, the prefixes are SOFTWARE, SOFTWARE\Kestrand,
            // SOFTWARE\Kestrand\A and SOFTWARE\Kestrand\A\B.
            key = Store().OpenKey(prefix);
            if (!key) {
                key = Store().CreateKey(prefix);
            }
        } catch (const platform::PlatformError&) {
            key.reset();
        }
        if (!key) {
            RaiseWithText(ErrCreate, "RegEntry.CreateInternal", last ? TextKeyFailed : TextParentKeyFailed,
                          component);
        }
    }
    // Reached when the full path has no component at all, such as an empty root with an empty
    // path.
    if (!key) {
        RaiseWithText(ErrCreate, "RegEntry.CreateInternal", TextKeyFailed, full);
    }
    mKey = std::move(key);
}

std::string RegEntry::GetString(std::string_view name) const {
    if (!mKey) {
        return {};
    }
    std::optional<std::string> data;
    try {
        data = mKey->GetString(name);
    } catch (const platform::PlatformError&) {
        return {};
    }
    // A missing value gives "", just like an over-long one.
    return data ? DataText(std::move(*data)) : std::string{};
}

bool RegEntry::GetBoolean(std::string_view name) const {
    if (!mKey) {
        return false;
    }
    const std::string text = GetString(name);
    // The check ignores case, so "No" and "FALSE" are false, while "2" or "yes" are true.
    return !(text.empty() || text == "0" || EqualsIgnoringCase(text, "NO") ||
             EqualsIgnoringCase(text, "FALSE"));
}

void RegEntry::SetString(std::string_view name, std::string_view value) {
    if (!mKey) {
        return;
    }
    // Empty strings are never stored, so writing "" and reading it back both give "".
    if (value.empty()) {
        DeleteValue(name);
        return;
    }
    try {
        mKey->SetString(name, value);
    } catch (const platform::PlatformError&) {
        RaiseWithText(ErrSetValue, "RegEntry.SetValue", TextValueFailed, name);
    }
}

void RegEntry::SetBoolean(std::string_view name, bool flag) {
    SetString(name, flag ? "true" : "false");
}

void RegEntry::DeleteValue(std::string_view name) {
    if (!mKey) {
        return;
    }
    // The outcome is of no interest: a value that could not be removed reads as before.
    try {
        mKey->DeleteValue(name);
    } catch (const platform::PlatformError&) {
    }
}

int32_t RegEntry::QueryValues(std::vector<RegValueRow>& table) const {
    // Callers get this single empty row on every zero return.
    table.assign(1, RegValueRow{});
    if (!mKey) {
        return 0;
    }
    std::vector<platform::RegistryValue> values;
    try {
        values = mKey->Values();
    } catch (const platform::PlatformError&) {
        return 0;
    }
    if (values.empty()) {
        return 0;
    }
    table.clear();
    table.reserve(values.size());
    for (auto& value : values) {
        std::string data = std::move(value.data);
        // Trailing NULs in the stored data are dropped before the length check.
        while (!data.empty() && data.back() == '\0') {
            data.pop_back();
        }
        // An over-long value keeps its row with empty data, so the list goes on past it.
        table.push_back({std::move(value.name), DataText(std::move(data))});
    }
    return static_cast<int32_t>(table.size());
}

} // namespace tolvane
