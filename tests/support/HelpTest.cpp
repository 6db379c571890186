/*
 * Tests how a help file is found and shown. HelpTest sets up an executable folder and an install
 * folder whose path is stored in the registry with blanks around it. It then places files among
 * eight candidate paths, showing which candidate FindHelpFile picks, that a failed search keeps
 * the previous file, and that the install folder is trimmed or missing. A separate test records
 * viewer requests and checks that the file's extension picks the help command.
 */
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "SupportTestServices.h"
#include "platform/Services.h"
#include "platform/portable/PortableHelpViewer.h"
#include "platform/portable/PortableRegistry.h"
#include "support/Paths.h"
#include "support/Utilities.h"

namespace tolvane::test {
namespace {

using namespace modUtilities;
using platform::HelpCommand;
using platform::portable::PortableHelpViewer;

// An executable folder and an installation folder (registry "Quorvex\Settings" value
// "InstallDirectory", written with blanks around it) whose Bin folder is the second place for help.
class HelpTest : public ::testing::Test {
protected:
    // The settings value is padded with blanks, so every test also covers trimming. The help file
    // is cleared so no test starts with one left over.
    HelpTest() {
        platform::Service<platform::Registry>()
            .CreateKey("SOFTWARE\\Kestrand\\Quorvex\\Settings")
            ->SetString("InstallDirectory", "  " + PathText(mInstall.Path()) + "  ");
        std::filesystem::create_directories(mInstall / "Bin");
        SetHelpFile("");
    }
    // Clears the help file so a later test does not start with this test's file.
    ~HelpTest() override { SetHelpFile(""); }

    // The eight candidates for German (1031) and base name QX, in the order they are tried.
    std::array<std::filesystem::path, 8> Candidates() const {
        // The order runs by extension first (chm before hlp), then German before English, then the
        // executable folder before the install Bin.
        const auto bin = mInstall / "Bin";
        return {mExe / "DEUQX.chm", bin / "DEUQX.chm", mExe / "ENUQX.chm", bin / "ENUQX.chm",
                mExe / "DEUQX.hlp", bin / "DEUQX.hlp", mExe / "ENUQX.hlp", bin / "ENUQX.hlp"};
    }

    TempFolder mExe;
    TempFolder mInstall;
    // The system scope uses mExe, and the constructor body uses the registry, so both need these
    // members to be declared in this order.
    TestSystemScope mSystem{mExe.Path()};
    platform::ScopedService<platform::Registry> mRegistry{
        std::make_unique<platform::portable::PortableRegistry>()};
};

TEST_F(HelpTest, FirstExistingCandidateBecomesTheHelpFile) {
    struct Case {
        std::set<int> present; // indexes into Candidates()
        int expected;
    };
    // Removing candidates from the front shows that each position wins once the earlier ones are
    // gone. {2, 4} shows an English chm beating a German hlp, and {1, 6} shows the install Bin
    // beating a later English hlp.
    const std::vector<Case> cases = {
        {{0, 1, 2, 3, 4, 5, 6, 7}, 0},
        {{1, 2, 3, 4, 5, 6, 7}, 1},
        {{2, 3, 4, 5, 6, 7}, 2},
        {{3, 4, 5, 6, 7}, 3},
        {{4, 5, 6, 7}, 4},
        {{5, 6, 7}, 5},
        {{6, 7}, 6},
        {{7}, 7},
        {{2, 4}, 2},
        {{3, 4}, 3},
        {{1, 6}, 1},
    };
    const auto candidates = Candidates();
    for (const auto& c : cases) {
        for (std::size_t i = 0; i < candidates.size(); ++i) {
            // Every candidate is removed first, so each case sees exactly its own set. Removing a
            // missing file is not an error.
            std::filesystem::remove(candidates[i]);
            if (c.present.count(static_cast<int>(i))) {
                WriteFileBytes(candidates[i], "help");
            }
        }
        // The earlier case's find set the help file, so it is cleared before the next find.
        SetHelpFile("");
        EXPECT_TRUE(FindHelpFile(1031, "QX")) << "expected candidate " << c.expected;
        // equivalent compares the files themselves, since HelpFile's text form may differ from the
        // native path.
        EXPECT_TRUE(std::filesystem::equivalent(ToNativePath(HelpFile()), candidates[c.expected]))
            << HelpFile() << " instead of candidate " << c.expected;
    }
}

TEST_F(HelpTest, EnglishFileServesALanguageWithoutItsOwn) {
    // Only the English chm exists, so German (1031) falls back to it.
    WriteFileBytes(mExe / "ENUQX.chm", "help");
    EXPECT_TRUE(FindHelpFile(1031, "QX"));
    EXPECT_EQ(HelpFile(), JoinPath(PathText(mExe.Path()), "ENUQX.chm"));
}

TEST_F(HelpTest, NothingFoundKeepsThePreviousHelpFile) {
    WriteFileBytes(mExe / "ENUQX.chm", "help");
    ASSERT_TRUE(FindHelpFile(1033, "QX"));
    const std::string previous = HelpFile();
    // A failed search returns false and leaves HelpFile as it was.
    EXPECT_FALSE(FindHelpFile(1033, "Other"));
    EXPECT_EQ(HelpFile(), previous);
}

TEST_F(HelpTest, WithoutInstallDirectoryOnlyTheExecutableFolderCounts) {
    // Deleting the parent key removes the install directory value.
    platform::Service<platform::Registry>().DeleteKey("SOFTWARE\\Kestrand\\Quorvex");
    WriteFileBytes(mInstall / "Bin" / "ENUQX.chm", "help");
    EXPECT_EQ(GetInstallDirectory(), "");
    // With an empty install directory the Bin folder is just "\Bin", so the file put in the real
    // Bin is not found.
    EXPECT_EQ(GetInstallBinFolder(), "\\Bin");
    EXPECT_FALSE(FindHelpFile(1033, "QX"));
    EXPECT_EQ(HelpFile(), "");
}

TEST_F(HelpTest, InstallFoldersAreTrimmed) {
    EXPECT_EQ(GetInstallDirectory(), PathText(mInstall.Path()));
    EXPECT_EQ(GetInstallBinFolder(), PathText(mInstall.Path()) + "\\Bin");
}

TEST(ShowHelpTopicTest, ExtensionChoosesTheViewer) {
    // The raw reference is taken before ownership moves into the service. It stays valid while
    // scoped holds the viewer.
    auto viewer = std::make_unique<PortableHelpViewer>();
    const PortableHelpViewer& requests = *viewer;
    platform::ScopedService<platform::HelpViewer> scoped(std::move(viewer));
    struct Case {
        std::string file;
        HelpCommand command;
    };
    // The extension is matched without regard to case, and only the last one counts. A name that
    // is just "chm", with no dot, also gets the classic command.
    const std::vector<Case> cases = {
        {"C:\\App\\ENUQX.chm", HelpCommand::HtmlHelpContext},
        {"C:\\App\\ENUQX.Chm", HelpCommand::HtmlHelpContext},
        {"C:\\App\\ENUQX.CHM", HelpCommand::HtmlHelpContext},
        {"C:\\App\\ENUQX.hlp", HelpCommand::ClassicContext},
        {"C:\\App\\ENUQX.chm.hlp", HelpCommand::ClassicContext},
        {"C:\\App\\chm", HelpCommand::ClassicContext},
    };
    // Each case raises the context, so each request can be told apart.
    int32_t context = 12000;
    for (const auto& c : cases) {
        SetHelpFile(c.file);
        EXPECT_EQ(ShowHelpTopic(0x1234, context), 1) << c.file;
        ASSERT_FALSE(requests.Requests().empty());
        const auto& request = requests.Requests().back();
        EXPECT_EQ(request.command, c.command) << c.file;
        EXPECT_EQ(request.contextId, static_cast<uint32_t>(context));
        EXPECT_EQ(request.ownerWindow, 0x1234u);
        EXPECT_EQ(ToNativePath(request.file), ToNativePath(c.file));
        ++context;
    }
    const auto shown = requests.Requests().size();
    SetHelpFile("");
    // With no help file, ShowHelpTopic returns 0 and sends no request.
    EXPECT_EQ(ShowHelpTopic(0x1234, 12000), 0);
    EXPECT_EQ(requests.Requests().size(), shown);
}

} // namespace
} // namespace tolvane::test
