/*
 * Checks how picture names become file paths: how ResolvePicture maps bare keys to bitmaps under a
 * folder, what forms::PictureFilePath returns when no resolver is installed, and what the resolver
 * from pictures::UsePictureFiles returns for the product's keys. ResolverGuard installs an empty
 * resolver for the length of a test and puts the earlier one back afterwards, so a resolver
 * installed by one test does not reach the next.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "UiTestServices.h"
#include "forms/PictureFiles.h"
#include "ui/PictureResolver.h"
#include "ui/Pictures.h"

using namespace tolvane;

namespace {

namespace fs = std::filesystem;

// Puts back the resolver that was installed before the test.
class ResolverGuard {
public:
    // SetPictureResolver returns the resolver it replaces, and keeping it in mPrevious is what
    // lets the destructor restore it.
    ResolverGuard() : mPrevious(forms::SetPictureResolver({})) {}
    ~ResolverGuard() { forms::SetPictureResolver(std::move(mPrevious)); }
    ResolverGuard(const ResolverGuard&) = delete;
    ResolverGuard& operator=(const ResolverGuard&) = delete;

private:
    forms::PictureResolver mPrevious;
};

struct Case {
    const char* picture;
    fs::path expected; // relative to the folder when `inFolder`
    bool inFolder;
};

// A name with neither an extension nor a folder part is a key, so "Critical" becomes
// pictures/root/images/Critical.bmp. "other/Critical" has no extension but does have a folder
// part, so it stays as given. The empty name also stays as given.
TEST(PictureResolverTest, KeysNameBitmapsInTheImagesFolderAndPathsStayAsTheyAre) {
    const fs::path folder = fs::path("pictures") / "root";
    const Case cases[] = {
        {"Critical", fs::path("images") / "Critical.bmp", true},
        {"TotalRunout", fs::path("images") / "TotalRunout.bmp", true},
        {"", fs::path(), false},
        {"G3.bmp", fs::path("G3.bmp"), false},
        {"features/G3.bmp", fs::path("features") / "G3.bmp", false},
        {"other/Critical", fs::path("other") / "Critical", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        EXPECT_EQ(pictures::ResolvePicture(folder, c.picture), c.inFolder ? folder / c.expected : c.expected);
    }
}

TEST(PictureResolverTest, WithoutAResolverAPictureIsItsOwnFile) {
    ResolverGuard guard;
    EXPECT_EQ(forms::PictureFilePath("Critical"), fs::path("Critical"));
    EXPECT_EQ(forms::PictureFilePath(""), fs::path());
}

TEST(PictureResolverTest, ProgramsResolveEveryProductKeyToAFileBesideThem) {
    ResolverGuard guard;
    // The system scope names the resource folder, so the installed resolver must map each key to
    // the same file that PictureFile builds from that folder.
    const test::TestSystemScope system(TOLVANE_UI_RESOURCE_DIR);
    pictures::UsePictureFiles();
    for (std::string_view key : pictures::AllKeys) {
        SCOPED_TRACE(std::string(key));
        const fs::path file = forms::PictureFilePath(key);
        EXPECT_EQ(file, pictures::PictureFile(TOLVANE_UI_RESOURCE_DIR, key));
        EXPECT_TRUE(fs::is_regular_file(file));
    }
    const fs::path elsewhere = fs::path("elsewhere") / "x.bmp";
    // A name that is already a path passes through the resolver unchanged.
    EXPECT_EQ(forms::PictureFilePath(elsewhere.string()), elsewhere);
    // An empty picture is no file, whoever resolves it.
    EXPECT_EQ(forms::PictureFilePath(""), fs::path());
}

} // namespace
