// How long the server lingers after its last release: the registry value, or the default without it.
#include <gtest/gtest.h>

#include <memory>

#include "platform/Registry.h"
#include "platform/Services.h"
#include "platform/portable/PortableRegistry.h"
#include "server/LingerSetting.h"

namespace tolvane::server {
namespace {

constexpr const char* kServerKey = "SOFTWARE\\Kestrand\\Tolvane\\Server";

// An operator's pause between two relations (choosing the next one in the host and measuring its
// features) takes a minute or two: the default keeps the server for it.
TEST(LingerSettingTest, WithoutTheValueTheServerWaitsOutAnOperatorsPause) {
    const platform::ScopedService<platform::Registry> registry(
        std::make_unique<platform::portable::PortableRegistry>());
    EXPECT_EQ(LingerMs(), 120'000u);
    platform::Service<platform::Registry>().CreateKey(kServerKey);
    EXPECT_EQ(LingerMs(), 120'000u) << "the key without the value";
}

TEST(LingerSettingTest, TheAdministratorsValueOverridesTheDefault) {
    const platform::ScopedService<platform::Registry> registry(
        std::make_unique<platform::portable::PortableRegistry>());
    const struct {
        const char* value;
        uint32_t lingerMs;
    } cases[] = {
        {"0", 0},                          // the server ends with its last release
        {"5000", 5'000},                   //
        {"3600000", 3'600'000},            // the longest linger
        {"3600001", 3'600'000},            // longer ones are cut to it
        {"99999999999", kDefaultLingerMs}, // beyond 32 bits: not a number of milliseconds
        {"-1", kDefaultLingerMs},          //
        {"2 min", kDefaultLingerMs},       //
        {" 5000", kDefaultLingerMs},       //
        {"", kDefaultLingerMs},            //
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        platform::Service<platform::Registry>()
            .CreateKey(kServerKey)
            ->SetString(std::string(kLingerValue), c.value);
        EXPECT_EQ(LingerMs(), c.lingerMs);
    }
}

} // namespace
} // namespace tolvane::server
