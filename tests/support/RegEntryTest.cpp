/*
 * Tests RegEntry, which holds one open registry key below a default root, against an in-memory
 * PortableRegistry installed as the Registry service for each test. The fixture loads the resource
 * texts, so raised errors carry their descriptions. Put and Stored write and read the store
 * directly, beside RegEntry. ReadOnlyRegistry wraps another store and throws PlatformError on
 * every change, so the tests can check that refused creates and writes surface as Errors 5000 and
 * 5002. The other tests cover path trimming, missing keys, value length limits, Boolean words,
 * deletion by empty text, calls without an open key, and value listing.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SupportTestServices.h"
#include "automation/Error.h"
#include "platform/PlatformError.h"
#include "platform/Registry.h"
#include "platform/Services.h"
#include "platform/portable/PortableRegistry.h"
#include "support/RegEntry.h"
#include "support/StringRes.h"

namespace tolvane::test {
namespace {

// A registry that refuses every change: keys open as usual, creating a key or writing a value throws.
class ReadOnlyRegistry final : public platform::Registry {
public:
    // Only a reference is held, so the wrapped store must outlive this object; the tests keep it
    // in a local unique_ptr for that reason.
    explicit ReadOnlyRegistry(platform::Registry& inner) : mInner(inner) {}

    std::unique_ptr<platform::RegistryKey> OpenKey(std::string_view path) override {
        // Opening passes through to the wrapped store, and each key found is wrapped so that
        // writes through it throw too. A missing key stays null.
        auto key = mInner.OpenKey(path);
        return key ? std::make_unique<ReadOnlyKey>(std::move(key)) : nullptr;
    }
    std::unique_ptr<platform::RegistryKey> CreateKey(std::string_view path) override {
        // Every create throws, even for a key that already exists in the wrapped store.
        throw platform::PlatformError("read-only store: " + std::string(path));
    }
    bool KeyExists(std::string_view path) override { return mInner.KeyExists(path); }
    bool DeleteKey(std::string_view path) override {
        throw platform::PlatformError("read-only store: " + std::string(path));
    }

private:
    class ReadOnlyKey final : public platform::RegistryKey {
    public:
        explicit ReadOnlyKey(std::unique_ptr<platform::RegistryKey> inner) : mKey(std::move(inner)) {}
        std::optional<std::string> GetString(std::string_view name) const override {
            return mKey->GetString(name);
        }
        // Writes and deletions throw with the value name, while reads, value listing and subkey
        // listing pass through to the wrapped key.
        void SetString(std::string_view name, std::string_view) override {
            throw platform::PlatformError("read-only value: " + std::string(name));
        }
        bool DeleteValue(std::string_view name) override {
            throw platform::PlatformError("read-only value: " + std::string(name));
        }
        std::vector<platform::RegistryValue> Values() const override { return mKey->Values(); }
        std::vector<std::string> SubKeys() const override { return mKey->SubKeys(); }

    private:
        std::unique_ptr<platform::RegistryKey> mKey;
    };

    platform::Registry& mInner;
};

// An in-memory registry below the server's root, with the English texts for the error descriptions.
class RegEntryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The texts are initialised and the language set before each test, so error descriptions
        // can be checked; TearDown releases them again.
        modStringRes::InitResStrings();
        int32_t lcid = 1033;
        modStringRes::SetResLanguage(lcid);
    }
    void TearDown() override { modStringRes::ReleaseResStrings(); }

    platform::Registry& Store() { return platform::Service<platform::Registry>(); }
    std::optional<std::string> Stored(const std::string& key, const std::string& name) {
        // Reads the store directly under the default root, without RegEntry. An absent key or
        // value gives nullopt.
        auto opened = Store().OpenKey("SOFTWARE\\Kestrand\\" + key);
        return opened ? opened->GetString(name) : std::nullopt;
    }
    void Put(const std::string& key, const std::string& name, const std::string& data) {
        // Writes test data straight into the store under the default root, independent of
        // RegEntry.
        Store().CreateKey("SOFTWARE\\Kestrand\\" + key)->SetString(name, data);
    }

    // Members are built in declaration order, so the test system scope exists before the portable
    // registry is installed as the service, and it is destroyed after that registry.
    TestSystemScope mSystem{TOLVANE_SUPPORT_TEXT_DLLS};
    platform::ScopedService<platform::Registry> mRegistry{
        std::make_unique<platform::portable::PortableRegistry>()};
};

// Runs the action and requires an Error with exactly this number, source and description. An
// action that raises nothing is a failure.
void ExpectError(const std::function<void()>& action, int32_t number, const std::string& source,
                 const std::string& description) {
    try {
        action();
        ADD_FAILURE() << "no error " << number;
    } catch (const Error& e) {
        EXPECT_EQ(e.Number(), number);
        EXPECT_EQ(e.Source(), source);
        EXPECT_EQ(e.Description(), description);
    }
}

TEST_F(RegEntryTest, OpenKeyIgnoresSurroundingBlanksAndTrailingBackslashes) {
    Put("Common", "Probe", "common");
    Put("Common\\ISData", "Probe", "isdata");
    const std::vector<std::pair<std::string, std::string>> cases = {
        {" Common\\\\ ", "common"}, {"Common", "common"},           {"Common\\", "common"},
        {"   Common", "common"},    {"Common\\ISData\\", "isdata"}, {" Common\\ISData ", "isdata"},
    };
    for (const auto& [path, expected] : cases) {
        RegEntry entry;
        entry.OpenKey(path);
        EXPECT_TRUE(entry.IsOpen()) << path;
        EXPECT_EQ(entry.GetString("Probe"), expected) << path;
    }
}

TEST_F(RegEntryTest, OpenKeyOfAMissingKeyRaises5001AndClosesThePreviousKey) {
    Put("Common", "Probe", "common");
    RegEntry entry;
    entry.OpenKey("Common");
    // A failed open raises 5001 from OpenInternal, naming the full path under the root. It also
    // closes the key that was open, and it does not create the missing key.
    ExpectError([&] { entry.OpenKey("Missing\\Key"); }, 5001, "RegEntry.OpenInternal",
                "The registry key SOFTWARE\\Kestrand\\Missing\\Key cannot be opened or created.");
    EXPECT_FALSE(entry.IsOpen());
    EXPECT_EQ(entry.GetString("Probe"), "");
    EXPECT_FALSE(Store().KeyExists("SOFTWARE\\Kestrand\\Missing"));
}

TEST_F(RegEntryTest, TestKeyLeavesTheOpenKeyAlone) {
    Put("Common", "Probe", "common");
    RegEntry entry;
    entry.OpenKey("Common");
    EXPECT_FALSE(entry.TestKey("Missing"));
    // TestKey uses the path as given, so a leading blank makes it miss. The key opened before
    // stays open and writable through all of these probes.
    EXPECT_FALSE(entry.TestKey(" Common")); // no trimming here
    EXPECT_TRUE(entry.TestKey("Common"));
    EXPECT_EQ(entry.GetString("Probe"), "common");
    entry.SetString("After", "still open");
    EXPECT_EQ(Stored("Common", "After"), "still open");
}

TEST_F(RegEntryTest, CreateKeyMakesTheMissingComponentsAndKeepsTheLeafOpen) {
    Put("User", "Probe", "user");
    RegEntry entry;
    // Each missing component up to the leaf is created, and the leaf stays open for the write that
    // follows. The existing value under User is untouched.
    entry.CreateKey("User\\InspectionDefaults\\Headings");
    ASSERT_TRUE(entry.IsOpen());
    entry.SetBoolean("FeatureName", true);
    EXPECT_EQ(Stored("User\\InspectionDefaults\\Headings", "FeatureName"), "true");
    EXPECT_EQ(Stored("User", "Probe"), "user");

    entry.CreateKey("User"); // an existing key opens as it is
    EXPECT_EQ(entry.GetString("Probe"), "user");
}

TEST_F(RegEntryTest, CreateKeyFailureNamesTheComponent) {
    Put("Common", "Probe", "common");
    auto inner = std::make_unique<platform::portable::PortableRegistry>();
    inner->CreateKey("SOFTWARE\\Kestrand\\Common");
    auto& innerStore = *inner;
    platform::ScopedService<platform::Registry> readOnly(std::make_unique<ReadOnlyRegistry>(innerStore));
    struct Case {
        std::string path, description;
    };
    // The description names only the failing component. "The registry key" is used when the leaf
    // cannot be made, and "The parent registry key" when an intermediate one cannot. Other is
    // missing from the inner store, so it fails at its first component.
    const std::vector<Case> cases = {
        {"Common\\New", "The registry key New cannot be opened or created."},
        {"Common\\New\\Leaf", "The parent registry key New cannot be opened or created."},
        {"Other\\Leaf", "The parent registry key Other cannot be opened or created."},
    };
    for (const auto& c : cases) {
        RegEntry entry;
        ExpectError([&] { entry.CreateKey(c.path); }, 5000, "RegEntry.CreateInternal", c.description);
        EXPECT_FALSE(entry.IsOpen());
    }
    RegEntry entry;
    // Existing components are only opened, so this create succeeds even on a store that refuses
    // every change.
    entry.CreateKey("Common"); // existing components need no change
    EXPECT_TRUE(entry.IsOpen());
}

TEST_F(RegEntryTest, GetStringReadsAtMost255Characters) {
    // Values longer than 255 characters read as empty rather than cut. Length counts characters,
    // so "ä" plus 254 'x' still reads whole.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {std::string(255, 'x'), std::string(255, 'x')},
        {std::string(256, 'x'), ""},
        {std::string(1000, 'x'), ""},
        {"ä" + std::string(254, 'x'), "ä" + std::string(254, 'x')}, // characters, not UTF-8 bytes
    };
    RegEntry entry;
    entry.CreateKey("Common");
    for (const auto& [stored, expected] : cases) {
        Put("Common", "Value", stored);
        EXPECT_EQ(entry.GetString("Value"), expected) << stored.size();
    }
    EXPECT_EQ(entry.GetString("Missing"), "");
}

TEST_F(RegEntryTest, GetBooleanIsFalseOnlyForEmptyZeroNoAndFalse) {
    // Only empty text, "0", and the words no and false in any case read as false. Anything else,
    // even "00" or " no" with a blank, is true. A missing value is false.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"", false},      {"0", false},     {"no", false},    {"No", false},  {"NO", false},
        {"false", false}, {"FALSE", false}, {"False", false}, {"true", true}, {"TRUE", true},
        {"1", true},      {"yes", true},    {"-1", true},     {"00", true},   {" no", true},
    };
    RegEntry entry;
    entry.CreateKey("Common");
    for (const auto& [stored, expected] : cases) {
        Put("Common", "Flag", stored);
        EXPECT_EQ(entry.GetBoolean("Flag"), expected) << '"' << stored << '"';
    }
    EXPECT_FALSE(entry.GetBoolean("Missing"));
}

TEST_F(RegEntryTest, SetBooleanWritesLowerCaseWordsThatReadBack) {
    RegEntry entry;
    entry.CreateKey("User\\InspectionDefaults");
    for (const bool flag : {true, false}) {
        entry.SetBoolean("DisplayValues", flag);
        // The flag is stored as the lower-case word "true" or "false", and GetBoolean reads it
        // back to the same flag.
        EXPECT_EQ(Stored("User\\InspectionDefaults", "DisplayValues"), flag ? "true" : "false");
        EXPECT_EQ(entry.GetBoolean("DisplayValues"), flag);
    }
}

TEST_F(RegEntryTest, SetStringWithEmptyTextDeletesTheValue) {
    RegEntry entry;
    entry.CreateKey("Common\\ISData");
    entry.SetString("MRU00", "first");
    EXPECT_EQ(entry.GetString("MRU00"), "first");
    // Empty text removes the value instead of storing empty data, so the store then has no such
    // value.
    entry.SetString("MRU00", "");
    EXPECT_EQ(Stored("Common\\ISData", "MRU00"), std::nullopt);
    EXPECT_EQ(entry.GetString("MRU00"), "");
    // Deleting a value that never existed raises nothing.
    entry.DeleteValue("NeverThere");
}

TEST_F(RegEntryTest, WithoutAnOpenKeyValueOperationsDoNothing) {
    Put("Common", "Probe", "common");
    RegEntry entry;
    EXPECT_EQ(entry.GetString("Probe"), "");
    EXPECT_FALSE(entry.GetBoolean("Probe"));
    entry.SetString("Probe", "changed");
    entry.SetBoolean("Probe", true);
    entry.DeleteValue("Probe");
    // With no open key nothing is read or written. QueryValues returns 0 and resets the table to a
    // single empty row, discarding the stale rows.
    std::vector<RegValueRow> table(3, RegValueRow{"stale", "rows"});
    EXPECT_EQ(entry.QueryValues(table), 0);
    EXPECT_EQ(table, std::vector<RegValueRow>(1));
    EXPECT_EQ(Stored("Common", "Probe"), "common");
}

TEST_F(RegEntryTest, FailedWriteRaises5002) {
    Put("Common", "Probe", "common");
    auto inner = std::make_unique<platform::portable::PortableRegistry>();
    inner->CreateKey("SOFTWARE\\Kestrand\\Common")->SetString("Probe", "common");
    // Common exists in the read-only store with its Probe value, so OpenKey succeeds there and
    // only the writes are refused.
    platform::ScopedService<platform::Registry> readOnly(std::make_unique<ReadOnlyRegistry>(*inner));
    RegEntry entry;
    entry.OpenKey("Common");
    ExpectError([&] { entry.SetString("Language", "1031"); }, 5002, "RegEntry.SetValue",
                "The registry value Language cannot be written.");
    ExpectError([&] { entry.SetBoolean("Touch", true); }, 5002, "RegEntry.SetValue",
                "The registry value Touch cannot be written.");
    entry.SetString("Probe", ""); // a refused deletion is not reported
    EXPECT_EQ(entry.GetString("Probe"), "common");
}

TEST_F(RegEntryTest, QueryValuesListsNameAndDataInEnumerationOrder) {
    Put("Common\\ISData", "MRU00", "first");
    Put("Common\\ISData", "MRU01", "second");
    Put("Common\\ISData", "MRU02", std::string(300, 'x'));
    Put("Common\\ISData", "MRU03", "fourth");
    RegEntry entry;
    entry.OpenKey("Common\\ISData");
    // QueryValues replaces all seven stale rows with one row per value, in enumeration order, and
    // returns the count. As with GetString, the 300-character value gives empty data.
    std::vector<RegValueRow> table(7, RegValueRow{"stale", "rows"});
    ASSERT_EQ(entry.QueryValues(table), 4);
    const std::vector<RegValueRow> expected = {
        {"MRU00", "first"}, {"MRU01", "second"}, {"MRU02", ""}, {"MRU03", "fourth"}};
    EXPECT_EQ(table, expected);

    // CreateKey switches the entry to the new empty key, and listing it gives 0 and one empty row.
    entry.CreateKey("Common\\Empty");
    EXPECT_EQ(entry.QueryValues(table), 0);
    EXPECT_EQ(table, std::vector<RegValueRow>(1));
}

TEST_F(RegEntryTest, DefaultRootPrefixesEveryPath) {
    RegEntry entry;
    EXPECT_EQ(entry.DefaultRoot(), "SOFTWARE\\Kestrand");
    // The root belongs to this entry. After the change, paths go under the new root and nothing is
    // created under the default one.
    entry.SetDefaultRoot("SOFTWARE\\Other");
    entry.CreateKey("Common");
    entry.SetString("Probe", "other");
    EXPECT_EQ(Store().OpenKey("SOFTWARE\\Other\\Common")->GetString("Probe"), "other");
    EXPECT_FALSE(Store().KeyExists("SOFTWARE\\Kestrand\\Common"));
}

} // namespace
} // namespace tolvane::test
