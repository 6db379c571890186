/*
 * Tests how capture settings are read from the TOLVANE_CAPTURE variable and a capture registry
 * key: the folder that turns capture on, and the byte limit.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "capture/CaptureSettings.h"
#include "platform/Registry.h"
#include "platform/Services.h"
#include "platform/portable/PortableRegistry.h"

using namespace tolvane;

namespace {

// An empty value removes the variable rather than setting it empty: unsetenv on POSIX, and
// _putenv_s with an empty value on Windows, which also removes it.
void SetCaptureVariable(const char* value) {
#ifdef _WIN32
    _putenv_s("TOLVANE_CAPTURE", value);
#else
    if (*value)
        setenv("TOLVANE_CAPTURE", value, 1);
    else
        unsetenv("TOLVANE_CAPTURE");
#endif
}

constexpr const char* Key = "SOFTWARE\\Kestrand\\Tolvane\\Capture";

} // namespace

// Off unless the variable or the registry names a folder; the variable wins; the limit comes from the
// registry, 64 MB when it is missing or no whole number from 1.
TEST(CaptureSettings, OffByDefaultOnWhenAFolderIsNamed) {
    // The registry service is replaced by a PortableRegistry for the test's lifetime, so the
    // values written here stay out of the registry installed before.
    platform::ScopedService<platform::Registry> registry(
        std::make_unique<platform::portable::PortableRegistry>());
    SetCaptureVariable("");
    EXPECT_FALSE(capture::ReadCaptureSettings());

    // A folder value that is empty counts as no folder, so capture stays off.
    platform::Service<platform::Registry>().CreateKey(Key)->SetString("Folder", "");
    EXPECT_FALSE(capture::ReadCaptureSettings());

    const struct {
        const char* limit;
        uint64_t megabytes;
    } limits[] = {{nullptr, 64}, {"5", 5}, {"0", 64}, {"5x", 64}, {"-3", 64}, {"", 64}};
    for (const auto& l : limits) {
        SCOPED_TRACE(l.limit ? l.limit : "(none)");
        const auto key = platform::Service<platform::Registry>().CreateKey(Key);
        key->SetString("Folder", "/var/captures");
        if (l.limit)
            key->SetString("LimitMegabytes", l.limit);
        else
            key->DeleteValue("LimitMegabytes");
        const auto settings = capture::ReadCaptureSettings();
        ASSERT_TRUE(settings);
        EXPECT_EQ(settings->root, std::filesystem::path("/var/captures"));
        // Megabytes count 1024 * 1024 bytes: "5" gives 5242880 bytes and the default 64 gives
        // 67108864.
        EXPECT_EQ(settings->limitBytes, l.megabytes * 1024 * 1024);
    }

    SetCaptureVariable("/tmp/from-tests");
    const auto settings = capture::ReadCaptureSettings();
    // The variable is cleared before the assertions, because a failing ASSERT_TRUE returns early
    // and would leave it set for later tests.
    SetCaptureVariable("");
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->root, std::filesystem::path("/tmp/from-tests"));
}
