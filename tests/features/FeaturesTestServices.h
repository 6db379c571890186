#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "automation/CreateObject.h"
#include "automation/Object.h"
#include "common/TestSystem.h"
#include "host/HostNames.h"
#include "platform/Registry.h"
#include "platform/Services.h"
#include "platform/portable/PortableRegistry.h"
#include "support/StringRes.h"

namespace tolvane::test {

// The folder of the built text libraries and pictures (see CMakeLists.txt).
inline std::filesystem::path ResourceDir() {
    return TOLVANE_FEATURES_RESOURCE_DIR;
}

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

    // The text libraries' folder is the executable's folder.
    TestSystemScope mSystem{ResourceDir()};
    platform::ScopedService<platform::Registry> mRegistry{
        std::make_unique<platform::portable::PortableRegistry>()};
};

} // namespace tolvane::test
