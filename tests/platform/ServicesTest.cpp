/*
 * Tests the service lookup behind Service<T>(). With nothing installed, it hands out one portable
 * instance per interface. InstallService swaps in a new owner and returns the previous one,
 * ScopedService restores the previous service when it leaves scope, and installing nullptr falls
 * back to a fresh default. The portable screen, system and help viewer are also checked on their
 * own.
 */
#include "platform/Services.h"
#include "TempFolder.h"
#include "platform/HelpViewer.h"
#include "platform/ProfileFiles.h"
#include "platform/Registry.h"
#include "platform/Screen.h"
#include "platform/StringTables.h"
#include "platform/System.h"
#include "platform/portable/PortableHelpViewer.h"
#include "platform/portable/PortableProfileFiles.h"
#include "platform/portable/PortableRegistry.h"
#include "platform/portable/PortableScreen.h"
#include "platform/portable/PortableStringTables.h"
#include "platform/portable/PortableSystem.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

namespace tolvane::platform {
namespace {

using namespace portable;

TEST(ServicesTest, DefaultsAreThePortableImplementations) {
    EXPECT_NE(dynamic_cast<PortableRegistry*>(&Service<Registry>()), nullptr);
    EXPECT_NE(dynamic_cast<PortableProfileFiles*>(&Service<ProfileFiles>()), nullptr);
    EXPECT_NE(dynamic_cast<PortableStringTables*>(&Service<StringTables>()), nullptr);
    EXPECT_NE(dynamic_cast<PortableScreen*>(&Service<Screen>()), nullptr);
    EXPECT_NE(dynamic_cast<PortableSystem*>(&Service<System>()), nullptr);
    EXPECT_NE(dynamic_cast<PortableHelpViewer*>(&Service<HelpViewer>()), nullptr);
    // Repeated calls return the same object.
    EXPECT_EQ(&Service<Screen>(), &Service<Screen>());
}

TEST(ServicesTest, InstalledServiceIsUsedUntilReplaced) {
    auto screen = std::make_unique<PortableScreen>();
    screen->SetSize(800, 600);
    PortableScreen* installed = screen.get();
    auto previous = InstallService<Screen>(std::move(screen));
    EXPECT_EQ(&Service<Screen>(), installed);
    // 800 pixels at the default 15 twips per pixel give 12000 twips.
    EXPECT_EQ(Service<Screen>().WidthTwips(), 800 * 15);

    // Reinstalling the previous service hands back ownership of the screen installed above.
    auto removed = InstallService<Screen>(std::move(previous));
    EXPECT_EQ(removed.get(), installed);
    EXPECT_NE(&Service<Screen>(), installed);
}

TEST(ServicesTest, ScopedServicePutsThePreviousOneBack) {
    Registry* before = &Service<Registry>();
    {
        ScopedService<Registry> scoped(std::make_unique<PortableRegistry>());
        EXPECT_NE(&Service<Registry>(), before);
        Service<Registry>().CreateKey("SOFTWARE\\Scoped");
        EXPECT_TRUE(Service<Registry>().KeyExists("SOFTWARE\\Scoped"));
    }
    EXPECT_EQ(&Service<Registry>(), before);
    // The key was made in the scoped registry only, so the restored one does not see it.
    EXPECT_FALSE(Service<Registry>().KeyExists("SOFTWARE\\Scoped"));
}

TEST(ServicesTest, RemovingAServiceFallsBackToANewDefault) {
    // Installing nullptr returns the old service, and the next Service call makes a new
    // PortableSystem rather than reusing it.
    auto old = InstallService<System>(nullptr);
    EXPECT_NE(dynamic_cast<PortableSystem*>(&Service<System>()), nullptr);
    EXPECT_NE(&Service<System>(), old.get());
}

TEST(ScreenTest, SizesInTwips) {
    PortableScreen screen;
    // With the default of 15 twips per pixel, 15360 / 15 = 1024 pixels wide and 11520 / 15 = 768
    // high.
    EXPECT_EQ(screen.WidthTwips(), 15360);
    EXPECT_EQ(screen.HeightTwips(), 11520);
    EXPECT_EQ(screen.TwipsPerPixelX(), 15);
    EXPECT_EQ(screen.TwipsPerPixelY(), 15);
    screen.SetSize(1920, 1080);
    screen.SetTwipsPerPixel(12);
    // 1920 x 12 = 23040 and 1080 x 12 = 12960.
    EXPECT_EQ(screen.WidthTwips(), 23040);
    EXPECT_EQ(screen.HeightTwips(), 12960);
    EXPECT_EQ(screen.TwipsPerPixelX(), 12);
}

TEST(SystemTest, BeepsAreCounted) {
    PortableSystem system;
    EXPECT_EQ(system.BeepCount(), 0);
    system.Beep();
    system.Beep();
    EXPECT_EQ(system.BeepCount(), 2);
}

TEST(HelpViewerTest, RecordsEachRequest) {
    PortableHelpViewer viewer;
    EXPECT_TRUE(viewer.ShowHelp("C:\\App\\ENUQX.chm", HelpCommand::HtmlHelpContext, 12000, 0x1234));
    EXPECT_TRUE(viewer.ShowHelp("C:\\App\\ENUQX.hlp", HelpCommand::ClassicContext, 7, 0));
    using Request = PortableHelpViewer::Request;
    // Requests are kept in call order, with every argument as given.
    EXPECT_THAT(
        viewer.Requests(),
        ::testing::ElementsAre(Request{"C:\\App\\ENUQX.chm", HelpCommand::HtmlHelpContext, 12000, 0x1234},
                               Request{"C:\\App\\ENUQX.hlp", HelpCommand::ClassicContext, 7, 0}));
}

} // namespace
} // namespace tolvane::platform
