#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "automation/CreateObject.h"
#include "automation/Object.h"
#include "host/HostNames.h"
#include "platform/Registry.h"
#include "platform/Services.h"
#include "platform/System.h"
#include "platform/portable/PortableRegistry.h"
#include "support/StringRes.h"

namespace tolvane::test {

// The folder of the built text libraries and pictures (see CMakeLists.txt).
inline std::filesystem::path ResourceDir() {
    return TOLVANE_FEATURES_RESOURCE_DIR;
}

// The system with the text libraries' folder as the executable's folder.
class ResourceSystem final : public platform::System {
public:
    void Beep() override {}
    std::filesystem::path ExecutableFolder() const override { return ResourceDir(); }
    bool FileExists(const std::filesystem::path& path) const override {
        std::error_code ec;
        return !path.empty() && std::filesystem::exists(path, ec) && !ec;
    }
    uint64_t Milliseconds() const override { return 0; }
};

// The host's context server without any context: screen scaling then keeps its own sizes.
class NoContextServer : public NativeObject<NoContextServer> {
public:
    static std::span<const Member<NoContextServer>> Members() {
        static const Member<NoContextServer> members[] = {
            {"GetContext", InvokeKind::Method, 1, 1,
             [](NoContextServer&, Args) { return Variant(ObjectRef()); }},
        };
        return members;
    }
};

// Texts of one language from the built libraries, an empty registry and the host's context server,
// for the lifetime of a test.
class TextServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterClassFactory(std::string(host::progid::ContextServer),
                             [] { return ObjectRef(MakeRef<NoContextServer>()); });
        StartTexts(1033);
    }
    void TearDown() override {
        modStringRes::ReleaseResStrings();
        UnregisterClassFactory(host::progid::ContextServer);
    }

    static void StartTexts(int32_t lcid) {
        modStringRes::InitResStrings();
        modStringRes::SetResLanguage(lcid);
    }

    platform::ScopedService<platform::System> mSystem{std::make_unique<ResourceSystem>()};
    platform::ScopedService<platform::Registry> mRegistry{
        std::make_unique<platform::portable::PortableRegistry>()};
};

} // namespace tolvane::test
