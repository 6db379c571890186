#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "SupportTestServices.h"
#include "platform/Services.h"
#include "platform/portable/PortableRegistry.h"
#include "support/StringRes.h"

namespace tolvane::test {

// Each test gets an empty executable folder, an empty registry, a counting module reader and a text
// service that starts disabled, as in a fresh process.
class TextServiceTest : public ::testing::Test {
protected:
    TextServiceTest() {
        auto tables = std::make_unique<CountingStringTables>();
        mCounts = tables->GetCounts();
        mTables = std::make_unique<platform::ScopedService<platform::StringTables>>(std::move(tables));
    }

    void SetUp() override { modStringRes::ReleaseResStrings(); }
    void TearDown() override { modStringRes::ReleaseResStrings(); }

    // What an agent's Initialize does.
    static void StartTexts(int32_t lcid) {
        modStringRes::InitResStrings();
        modStringRes::SetResLanguage(lcid);
    }

    // Writes a value below the server's root key.
    static void SetRegistryValue(const std::string& key, const std::string& name, const std::string& value) {
        platform::Service<platform::Registry>()
            .CreateKey("SOFTWARE\\Kestrand\\" + key)
            ->SetString(name, value);
    }

    TempFolder mExe;
    TestSystemScope mSystem{mExe.Path()};
    platform::ScopedService<platform::Registry> mRegistry{
        std::make_unique<platform::portable::PortableRegistry>()};
    std::shared_ptr<const CountingStringTables::Counts> mCounts;
    std::unique_ptr<platform::ScopedService<platform::StringTables>> mTables;
};

} // namespace tolvane::test
