#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/Registry.h"
#include "platform/Services.h"
#include "platform/portable/PortableRegistry.h"
#include "support/StringRes.h"

namespace tolvane::test {

// English texts from the libraries beside the test program and an empty registry, for one test.
class ReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        modStringRes::InitResStrings();
        int32_t lcid = 1033;
        modStringRes::SetResLanguage(lcid);
    }
    void TearDown() override { modStringRes::ReleaseResStrings(); }

    // Writes a value below the server's root key.
    static void Put(const std::string& key, const std::string& name, const std::string& value) {
        platform::Service<platform::Registry>()
            .CreateKey("SOFTWARE\\Kestrand\\" + key)
            ->SetString(name, value);
    }

    platform::ScopedService<platform::Registry> mRegistry{
        std::make_unique<platform::portable::PortableRegistry>()};
};

} // namespace tolvane::test
