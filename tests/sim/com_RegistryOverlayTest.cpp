#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/PlatformError.h"
#include "platform/win32/Owned.h"
#include "platform/win32/WideText.h"
#include "platform/win32/Win32Registry.h"
#include "sim/com/RegistryOverlay.h"

namespace tolvane::sim {
namespace {

using platform::win32::ToWide;

// A value as the Windows registry holds it: its type and bytes.
struct RawValue {
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
    bool operator==(const RawValue&) const = default;
};

std::optional<RawValue> ReadRaw(const std::string& path, const wchar_t* name) {
    platform::win32::OwnedKey key;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, ToWide(path).c_str(), 0, KEY_READ | KEY_WOW64_32KEY,
                      key.receive()) != ERROR_SUCCESS)
        return std::nullopt;
    RawValue value;
    DWORD size = 0;
    if (RegQueryValueExW(key.get(), name, nullptr, &value.type, nullptr, &size) != ERROR_SUCCESS)
        return std::nullopt;
    value.data.resize(size);
    if (RegQueryValueExW(key.get(), name, nullptr, &value.type, value.data.data(), &size) != ERROR_SUCCESS)
        return std::nullopt;
    return value;
}

void WriteRaw(const std::string& path, const wchar_t* name, DWORD type, const void* data, DWORD size) {
    platform::win32::OwnedKey key;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, ToWide(path).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                              KEY_WRITE | KEY_WOW64_32KEY, nullptr, key.receive(), nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExW(key.get(), name, 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
}

// Each test stands for the product's root key with a key of its own, in the view the product reads.
class RegistryOverlayTest : public ::testing::Test {
protected:
    void SetUp() override { registry.DeleteKey(root); }
    void TearDown() override { registry.DeleteKey(base); }

    // What the root key held before the run: in the key the text replaces, values of several types and a
    // subkey; beside it, a key the text does not reach.
    void FillBefore() {
        const DWORD count = 7;
        const wchar_t expand[] = L"%TEMP%\\x";
        const BYTE binary[] = {0, 1, 0xfe};
        WriteRaw(root + "\\Test", L"Count", REG_DWORD, &count, sizeof count);
        WriteRaw(root + "\\Test", L"Path", REG_EXPAND_SZ, expand, sizeof expand);
        WriteRaw(root + "\\Test\\Deeper", L"", REG_BINARY, binary, sizeof binary);
        WriteRaw(root + "\\Keep", L"Name", REG_SZ, L"kept", sizeof L"kept");
        before = Snapshot();
    }

    std::vector<std::optional<RawValue>> Snapshot() const {
        return {ReadRaw(root + "\\Test", L"Count"), ReadRaw(root + "\\Test", L"Path"),
                ReadRaw(root + "\\Test\\Deeper", L""), ReadRaw(root + "\\Keep", L"Name")};
    }

    std::string Text(const std::string& keys) const { return "REGEDIT4\n\n" + keys; }

    platform::win32::Win32Registry registry;
    const std::string base = "SOFTWARE\\Kestrand\\Test\\Overlay" + std::to_string(GetCurrentProcessId());
    const std::string root = base + "\\Product";
    std::vector<std::optional<RawValue>> before;
};

// While the overlay lives the key the text reaches holds the text's keys and string values and nothing
// else, and the keys beside it stay; after it, what was there before is back, value types and bytes
// included, also when the run ends by an error.
TEST_F(RegistryOverlayTest, TheTextStandsInForTheKeysItReachesDuringTheRunOnly) {
    for (const bool runFails : {false, true}) {
        SCOPED_TRACE(runFails ? "the run fails" : "the run ends");
        FillBefore();
        ASSERT_TRUE(before[0].has_value() && before[2].has_value() && before[3].has_value());
        const std::string text =
            Text("[HKEY_LOCAL_MACHINE\\" + root +
                 "\\Test\\Greeting]\n\"Text\"=\"Hello from the world\"\n\"Count\"=dword:00000003\n");
        try {
            const RegistryOverlay overlay(text, "world.registry", root);
            const auto greeting = registry.OpenKey(root + "\\Test\\Greeting");
            ASSERT_NE(greeting, nullptr);
            EXPECT_EQ(greeting->GetString("Text"), "Hello from the world");
            EXPECT_EQ(ReadRaw(root + "\\Test\\Greeting", L"Count"), std::nullopt)
                << "only strings are written";
            EXPECT_EQ(ReadRaw(root + "\\Test", L"Count"), std::nullopt);
            EXPECT_FALSE(registry.KeyExists(root + "\\Test\\Deeper"));
            EXPECT_EQ(ReadRaw(root + "\\Keep", L"Name"), before[3]) << "a key the text does not reach stays";
            if (runFails)
                throw std::runtime_error("the run failed");
        } catch (const std::runtime_error& e) {
            EXPECT_TRUE(runFails) << e.what();
        }
        EXPECT_EQ(Snapshot(), before);
        EXPECT_FALSE(registry.KeyExists(root + "\\Test\\Greeting"));
    }
}

TEST_F(RegistryOverlayTest, ARootKeyThatWasMissingIsMissingAgainAndAnEmptyTextChangesNothing) {
    for (const std::string& section : {root, root + "\\A\\B"}) {
        {
            const RegistryOverlay overlay(Text("[HKEY_LOCAL_MACHINE\\" + section + "]\n@=\"x\"\n"),
                                          "world.registry", root);
            const auto key = registry.OpenKey(section);
            ASSERT_NE(key, nullptr);
            EXPECT_EQ(key->GetString(""), "x");
        }
        EXPECT_FALSE(registry.KeyExists(root)) << section;
    }

    FillBefore();
    {
        const RegistryOverlay overlay("", "world.registry", root);
        EXPECT_EQ(Snapshot(), before);
    }
    EXPECT_EQ(Snapshot(), before);
}

// A text that would fill a key outside the root key, or that cannot be read, is refused before the run
// and leaves the registry as it was.
TEST_F(RegistryOverlayTest, RefusedTextsLeaveTheRegistryAsItWas) {
    FillBefore();
    const std::string outside = base + "\\Elsewhere";
    const std::string inside = "[HKEY_LOCAL_MACHINE\\" + root + "\\Test\\Other]\n\"A\"=\"1\"\n";
    for (const std::string& text :
         {Text(inside + "[HKEY_LOCAL_MACHINE\\" + outside + "]\n\"B\"=\"2\"\n"),
          Text(inside + "[HKEY_LOCAL_MACHINE\\" + root + "Suffix]\n"),
          Text(inside + "[HKEY_CURRENT_USER\\X]\n"), Text(inside + "not a line of a registry file\n")}) {
        EXPECT_THROW(RegistryOverlay(text, "world.registry", root), platform::PlatformError) << text;
        EXPECT_EQ(Snapshot(), before) << text;
        EXPECT_FALSE(registry.KeyExists(root + "\\Test\\Other")) << text;
        EXPECT_FALSE(registry.KeyExists(outside)) << text;
    }
}

} // namespace
} // namespace tolvane::sim
