#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "common/FileText.h"
#include "common/TempFolder.h"
#include "common/TranscriptLanguages.h"
#include "dialogs/ExampleScripts.h"
#include "dialogs/RegisterRelationDialogs.h"
#include "report/dialog/FormInspectionRpt.h"
#include "sim/WorldLoader.h"
#include "sim/runner/ScriptParser.h"
#include "sim/runner/ScriptRunner.h"
#include "support/StringRes.h"

using namespace tolvane;

namespace {

namespace fs = std::filesystem;

using Example = test::ExampleScript;
constexpr const auto& Examples = test::TranscribedExamples;

// The example run as tolvane-sim runs it, with the host's language set to `language` (0: the world's).
std::string RunExample(const Example& example, int32_t language = 0) {
    RegisterRelationDialogs();
    FormInspectionRpt::Register();
    const fs::path folder = fs::path(TOLVANE_EXAMPLE_SCRIPTS);
    const test::TempFolder work("tolvane-dialogs-example-scripts");
    sim::World world = example.world ? sim::LoadWorldFile(folder.parent_path() / "worlds" / example.world)
                                     : sim::DefaultWorld();
    if (language != 0)
        world.language = language;
    std::ostringstream transcript;
    {
        sim::ScriptRunner runner(std::move(world), transcript, work.Path());
        const bool ran = runner.Run(
            sim::ParseScript(test::ReadFileBytes(folder / (std::string(example.script) + ".txt"))));
        EXPECT_TRUE(ran) << runner.Failure();
    }
    return transcript.str();
}

// The number of the text in the texts of lcid, or 0; every block of the product is searched.
int32_t TextNumber(const std::string& text, int32_t lcid) {
    modStringRes::SetResLanguage(lcid);
    for (int32_t block : {110000, 116000, 121000, 124000})
        for (int32_t n = block; n < block + 1000; ++n)
            if (modStringRes::ResString(n) == text)
                return n;
    return 0;
}

std::string MessageText(const std::string& line) {
    return line.substr(line.find(" | ") + 3);
}

} // namespace

// Each example script runs in its world as tolvane-sim runs it and prints the transcript kept beside
// it.
TEST(ExampleScripts, ScriptsPrintTheirExpectedTranscripts) {
    for (const Example& example : Examples) {
        SCOPED_TRACE(example.script);
        EXPECT_EQ(RunExample(example), test::ReadFileBytes(fs::path(TOLVANE_EXAMPLE_SCRIPTS) /
                                                           (std::string(example.script) + ".expected")));
    }
}

// Each example runs alike with the host in German: the transcript is the English one except that every
// message shows the German text of the same number.
TEST(ExampleScripts, InGermanOnlyTheMessageTextsDiffer) {
    constexpr int32_t German = 1031;
    int messages = 0;
    for (const Example& example : Examples) {
        SCOPED_TRACE(example.script);
        const std::string english = test::ReadFileBytes(fs::path(TOLVANE_EXAMPLE_SCRIPTS) /
                                                        (std::string(example.script) + ".expected"));
        const std::string german = RunExample(example, German);
        EXPECT_TRUE(test::DiffersOnlyInMessageTexts(english, german));
        const std::vector<std::string> englishLines = test::TranscriptLines(english);
        const std::vector<std::string> germanLines = test::TranscriptLines(german);
        for (size_t i = 0; i < englishLines.size() && i < germanLines.size(); ++i) {
            if (!test::IsMessageLine(englishLines[i]))
                continue;
            ++messages;
            const int32_t number = TextNumber(MessageText(englishLines[i]), 1033);
            ASSERT_NE(number, 0) << "no English text " << englishLines[i];
            int32_t lcid = German;
            modStringRes::SetResLanguage(lcid);
            EXPECT_EQ(MessageText(germanLines[i]), modStringRes::ResString(number));
            EXPECT_NE(MessageText(germanLines[i]), MessageText(englishLines[i]));
        }
    }
    EXPECT_GE(messages, 3) << "the examples show messages in the refused line, the unavailable core data and "
                              "the terminated line";
}
