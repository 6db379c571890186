#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "capture/CaptureFolder.h"
#include "common/FileSizeLimit.h"
#include "common/TempFolder.h"

using namespace tolvane::capture;
namespace fs = std::filesystem;

namespace {

void Fill(const fs::path& folder, size_t bytes) {
    fs::create_directories(folder);
    std::ofstream(folder / "world.json", std::ios::binary) << std::string(bytes, 'x');
}

class CaptureFolderTest : public ::testing::Test {
protected:
    // An empty capture root (each case of a table starts afresh).
    void SetUp() override {
        fs::remove_all(root);
        fs::create_directories(root);
    }

    const tolvane::test::TempFolder temp{"tolvane-capture-folder-test"};
    const fs::path root = temp.Path();
};

} // namespace

TEST_F(CaptureFolderTest, WritesTheThreeFilesIntoAFolderOfTheirOwn) {
    const fs::path folder = WriteCapture({root, 1 << 20}, "20261213-120000-000-1-Tolvane.DistanceAgent",
                                         {"{}\n", "start Tolvane.DistanceAgent\n", "call Initialize\n"});
    EXPECT_EQ(folder, root / "20261213-120000-000-1-Tolvane.DistanceAgent");
    std::ifstream script(folder / "script.txt");
    std::string line;
    std::getline(script, line);
    EXPECT_EQ(line, "start Tolvane.DistanceAgent");
    EXPECT_TRUE(fs::exists(folder / "world.json"));
    EXPECT_TRUE(fs::exists(folder / "transcript.txt"));
    // Nothing half-written stays beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(root), fs::directory_iterator()), 1);
}

// A disk that refuses the write half-way: the session is not written, and nothing of it stays behind to
// count against the size limit. On Windows the case runs under wine in a CTest entry of its own, which
// starts the program with a file-size limit.
TEST_F(CaptureFolderTest, AWriteTheDiskRefusesLeavesNoPartialFolder) {
    if (!tolvane::test::CanLimitFileSize())
        GTEST_SKIP() << "runs in the CTest entry that limits the file size";
    Fill(root / "20261213-110000-000-1-Tolvane.AngleAgent", 100);
    const std::vector<std::string> before = tolvane::test::FolderEntries(root);
    {
        const tolvane::test::FileSizeLimit limit(1000);
        EXPECT_THROW(WriteCapture({root, 1 << 20}, "20261213-120000-000-2-Tolvane.DistanceAgent",
                                  {"{}\n", std::string(limit.Bytes() + 1, 's'), "call Initialize\n"}),
                     std::runtime_error);
    }
    EXPECT_EQ(tolvane::test::FolderEntries(root), before);
}

// Oldest sessions go first until the rest fit; the one just written stays even when it alone is too big.
TEST_F(CaptureFolderTest, TrimDropsTheOldestSessionsOverTheLimit) {
    const struct {
        uint64_t limit;
        const char* keep;
        std::vector<std::string> left;
    } cases[] = {
        {400, "c", {"a", "b", "c", "d"}},
        {300, "d", {"b", "c", "d"}},
        {150, "d", {"d"}},
        {150, "a", {"a"}},
        {10, "c", {"c"}},
    };
    for (const auto& c : cases) {
        SetUp();
        for (const char* name : {"a", "b", "c", "d"})
            Fill(root / name, 100);
        TrimCaptures(root, c.limit, root / c.keep);
        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator(root))
            left.push_back(entry.path().filename().string());
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, c.left) << "limit " << c.limit << ", keep " << c.keep;
    }
}
