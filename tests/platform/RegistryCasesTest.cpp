// The registry's behaviour that the portable store and the Windows registry share; compiled once for
// each (see PlatformUnderTest.h).
#include "PlatformUnderTest.h"
#include "platform/PlatformError.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tolvane::platform {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAreArray;

// Every test works below its own key, SOFTWARE\Kestrand\Test\<process id>, and deletes it at the end.
class RegistryCasesTest : public ::testing::Test {
protected:
    // Deleting the root removes every key a test made below it, and the check fails the test if
    // anything survives.
    void TearDown() override {
        mRegistry.DeleteKey(mRoot);
        EXPECT_FALSE(mRegistry.KeyExists(mRoot));
    }

    const std::string mRoot = "SOFTWARE\\Kestrand\\Test\\" + test::ProcessId();
    test::RegistryUnderTest mRegistry;
};

TEST_F(RegistryCasesTest, StringsRoundTrip) {
    const std::string path = mRoot + "\\Common";
    const struct {
        const char* name;
        std::string data;
    } cases[] = {
        {"", "the default"},
        {"Path", "C:\\Program Files\\Kestrand \"quoted\""},
        {"Greeting", "Grüße aus Köln €"},
        {"Smile", "\xF0\x9F\x98\x80"},
        {"Empty", ""},
        {"Long", std::string(5000, 'x')},
    };
    {
        // The creating handle goes out of scope before OpenKey, so every check reads through a
        // separate handle.
        auto key = mRegistry.CreateKey(path);
        for (const auto& c : cases)
            key->SetString(c.name, c.data);
    }
    auto key = mRegistry.OpenKey(path);
    ASSERT_NE(key, nullptr);
    std::vector<RegistryValue> expected;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(key->GetString(c.name), c.data);
        expected.push_back({c.name, c.data});
    }
    // An absent name gives nullopt, which is distinct from the empty string stored under Empty.
    EXPECT_EQ(key->GetString("Missing"), std::nullopt);
    // The values are compared without regard to order.
    EXPECT_THAT(key->Values(), UnorderedElementsAreArray(expected));
}

TEST_F(RegistryCasesTest, NamesAreCaseInsensitiveAndKeepTheirCase) {
    mRegistry.CreateKey(mRoot + "\\Common")->SetString("DefaultLanguage", "1033");
    auto key = mRegistry.OpenKey(mRoot + "\\COMMON");
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->GetString("defaultlanguage"), "1033");
    // Writing under another spelling replaces the value but keeps the name's first spelling, so
    // one entry remains.
    key->SetString("DEFAULTLANGUAGE", "1031");
    EXPECT_THAT(key->Values(), ElementsAre(RegistryValue{"DefaultLanguage", "1031"}));

    // The lower-case path reaches the existing Common key instead of making a second one.
    mRegistry.CreateKey(mRoot + "\\common\\Other");
    EXPECT_THAT(mRegistry.OpenKey(mRoot)->SubKeys(), ElementsAre("Common"));
    EXPECT_THAT(key->SubKeys(), ElementsAre("Other"));
}

TEST_F(RegistryCasesTest, SubKeysComeInNameOrderOnEveryCallAndHandle) {
    auto key = mRegistry.CreateKey(mRoot + "\\ISData");
    for (const char* name : {"gamma", "Beta", "alpha"})
        mRegistry.CreateKey(mRoot + "\\ISData\\" + name);
    for (int call = 0; call < 3; ++call) {
        SCOPED_TRACE(call);
        // Ordering ignores case: a byte-wise sort would put Beta first, since 'B' sorts before
        // 'a'.
        EXPECT_THAT(key->SubKeys(), ElementsAre("alpha", "Beta", "gamma"));
    }
    // Adding a value and then reopening the key through a lower-case path must leave the same
    // order.
    key->SetString("MRU00", "a value changes no key order");
    EXPECT_THAT(mRegistry.OpenKey(mRoot + "\\isdata")->SubKeys(), ElementsAre("alpha", "Beta", "gamma"));
}

TEST_F(RegistryCasesTest, DeleteValueReportsWhetherItExisted) {
    auto key = mRegistry.CreateKey(mRoot);
    key->SetString("a", "1");
    key->SetString("b", "2");
    EXPECT_TRUE(key->DeleteValue("A"));
    // The first delete matched "a" through the name "A"; the second finds nothing and reports
    // false.
    EXPECT_FALSE(key->DeleteValue("a"));
    EXPECT_EQ(key->GetString("a"), std::nullopt);
    EXPECT_THAT(key->Values(), ElementsAre(RegistryValue{"b", "2"}));
}

TEST_F(RegistryCasesTest, InvalidPathsOpenNothingAndCannotBeCreated) {
    mRegistry.CreateKey(mRoot);
    // Each path is empty, starts with a separator, holds an empty component, ends with a
    // separator, names a missing key or carries an embedded NUL.
    for (const std::string& path : {std::string(), "\\" + mRoot, mRoot + "\\\\x", mRoot + "\\",
                                    mRoot + "\\Missing", mRoot + std::string("\0x", 2)}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(mRegistry.OpenKey(path), nullptr);
        EXPECT_FALSE(mRegistry.KeyExists(path));
        EXPECT_FALSE(mRegistry.DeleteKey(path));
    }
    // The missing key is left out here, because CreateKey would simply make it.
    for (const std::string& path :
         {std::string(), "\\" + mRoot, mRoot + "\\\\x", mRoot + "\\", mRoot + std::string("\0x", 2)}) {
        SCOPED_TRACE(path);
        EXPECT_THROW(mRegistry.CreateKey(path), PlatformError);
    }
    // No failed attempt left a key behind.
    EXPECT_THAT(mRegistry.OpenKey(mRoot)->SubKeys(), ElementsAre());
}

TEST_F(RegistryCasesTest, NulCharactersAreRefusedInsteadOfCut) {
    auto key = mRegistry.CreateKey(mRoot);
    EXPECT_THROW(key->SetString("a", std::string("one\0two", 7)), PlatformError);
    EXPECT_THROW(key->SetString(std::string("a\0b", 3), "one"), PlatformError);
    // Neither refused write stored anything, so a value is never kept cut short at the NUL.
    EXPECT_TRUE(key->Values().empty());
}

TEST_F(RegistryCasesTest, CreateKeyOpensAnExistingKeyWithoutLosingValues) {
    mRegistry.CreateKey(mRoot)->SetString("a", "1");
    EXPECT_EQ(mRegistry.CreateKey(mRoot)->GetString("a"), "1");
}

TEST_F(RegistryCasesTest, DeleteKeyRemovesTheWholeTreeAndItsHandlesStopWorking) {
    auto key = mRegistry.CreateKey(mRoot + "\\Common");
    auto child = mRegistry.CreateKey(mRoot + "\\Common\\Child\\Grandchild");
    key->SetString("a", "1");
    child->SetString("b", "2");
    // Deleting through another spelling removes the whole subtree, and a second delete reports
    // false.
    EXPECT_TRUE(mRegistry.DeleteKey(mRoot + "\\COMMON"));
    EXPECT_FALSE(mRegistry.DeleteKey(mRoot + "\\Common"));
    EXPECT_FALSE(mRegistry.KeyExists(mRoot + "\\Common"));
    EXPECT_FALSE(mRegistry.KeyExists(mRoot + "\\Common\\Child"));
    EXPECT_TRUE(mRegistry.KeyExists(mRoot));
    // The old handles outlive the key: reads come back empty and DeleteValue reports false, while
    // writes through either handle throw.
    EXPECT_EQ(key->GetString("a"), std::nullopt);
    EXPECT_TRUE(key->Values().empty());
    EXPECT_TRUE(key->SubKeys().empty());
    EXPECT_FALSE(key->DeleteValue("a"));
    EXPECT_THROW(key->SetString("a", "2"), PlatformError);
    EXPECT_THROW(child->SetString("b", "3"), PlatformError);
    // A key created again under the same name starts empty.
    EXPECT_EQ(mRegistry.CreateKey(mRoot + "\\Common")->GetString("a"), std::nullopt);
}

TEST_F(RegistryCasesTest, EnumeratesManyLongValues) {
    auto key = mRegistry.CreateKey(mRoot);
    std::vector<RegistryValue> expected;
    // Forty values are all written through one handle before any is read.
    for (int i = 0; i < 40; ++i) {
        // Value i has a name of 5 + 7i letters plus its digits and 100i bytes of data; the last, i
        // = 39, has 273 n's in its name and 3900 copies of 'n' as data.
        RegistryValue value{"Value" + std::string(static_cast<size_t>(i) * 7, 'n') + std::to_string(i),
                            std::string(static_cast<size_t>(i) * 100, static_cast<char>('a' + i % 26))};
        key->SetString(value.name, value.data);
        expected.push_back(std::move(value));
    }
    EXPECT_THAT(key->Values(), UnorderedElementsAreArray(expected));
}

} // namespace
} // namespace tolvane::platform
