// Reads an INI file, changes one entry through the profile file service and reads the file again:
// every other entry must read as before, and the changed one as written.
//
// Input: four lines, then the file's text.
//   line 1  the change: first byte % 3 = 0 write the value, 1 delete the key, 2 delete the section
//   line 2  section, line 3  key, line 4  value

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <unistd.h>

#include "FuzzSupport.h"
#include "platform/FileAccess.h"
#include "platform/Text.h"
#include "platform/portable/IniDocument.h"
#include "platform/portable/PortableProfileFiles.h"

namespace {

using tolvane::EqualsIgnoringCase;
using tolvane::TrimBlanks;
using tolvane::fuzz::Require;
using tolvane::platform::portable::IniDocument;

namespace fs = std::filesystem;

constexpr std::size_t MaxNames = 24;

// The file the harness writes for every input, in memory where the system has a folder for it;
// removed when the run ends.
struct WorkFileHolder {
    fs::path path = (fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path()) /
                    ("tolvane-ini-fuzz-" + std::to_string(::getpid()) + ".ini");
    ~WorkFileHolder() {
        std::error_code ignored;
        fs::remove(path, ignored);
    }
};

const fs::path& WorkFile() {
    static const WorkFileHolder holder;
    return holder.path;
}

void WriteWorkFile(std::string_view text) {
    std::ofstream out(WorkFile(), std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    Require(out.good(), "the harness writes its work file");
}

// Every section and key name the text might hold, found without the reader's rules: the text between
// "[" and "]" (or the line's end) of each line that starts with "[", and the text before "=" of each
// other line. The reader decides which of them are entries.
std::vector<std::pair<std::string, std::string>>
CandidateEntries(std::string_view text, std::string_view section, std::string_view key) {
    std::set<std::string> sections{std::string(TrimBlanks(section))};
    std::set<std::string> keys{std::string(TrimBlanks(key))};
    while (!text.empty()) {
        std::string_view line = tolvane::fuzz::TakeLine(text);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        line = TrimBlanks(line);
        if (line.starts_with('[')) {
            const std::string_view inner = line.substr(1, line.find(']') - 1);
            if (sections.size() < MaxNames) {
                sections.emplace(TrimBlanks(inner));
            }
        } else if (const std::size_t equals = line.find('='); equals != std::string_view::npos) {
            if (keys.size() < MaxNames) {
                keys.emplace(TrimBlanks(line.substr(0, equals)));
            }
        }
    }
    std::vector<std::pair<std::string, std::string>> entries;
    for (const std::string& s : sections) {
        for (const std::string& k : keys) {
            entries.emplace_back(s, k);
        }
    }
    return entries;
}

// What the reader gives for a written value: blanks at both ends go, and so do matching quotes.
std::string ReadBack(std::string_view value) {
    value = TrimBlanks(value);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    return std::string(value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::string_view input = tolvane::fuzz::AsText(data, size);
    const std::string_view change = tolvane::fuzz::TakeLine(input);
    const int operation = change.empty() ? 0 : static_cast<unsigned char>(change.front()) % 3;
    const std::string section(tolvane::fuzz::TakeLine(input));
    const std::string key(tolvane::fuzz::TakeLine(input));
    const std::string value(tolvane::fuzz::TakeLine(input));
    const std::string_view text = input;

    const auto entries = CandidateEntries(text, section, key);
    const IniDocument before(text);
    std::vector<std::optional<std::string>> oldValues;
    for (const auto& [s, k] : entries) {
        oldValues.push_back(before.Read(s, k));
    }

    WriteWorkFile(text);
    tolvane::platform::portable::PortableProfileFiles files;
    const std::optional<std::string_view> writtenKey =
        operation == 2 ? std::nullopt : std::optional<std::string_view>(key);
    const std::optional<std::string_view> writtenValue =
        operation == 0 ? std::optional<std::string_view>(value) : std::nullopt;
    const bool written = files.WriteProfileString(WorkFile(), section, writtenKey, writtenValue);

    const auto after = tolvane::platform::ReadFileText(WorkFile());
    Require(after.status == tolvane::platform::FileText::Status::Ok, "the file is still there");
    if (!written) {
        Require(after.text == text, "a refused change leaves the file as it was");
        return 0;
    }
    const IniDocument reread(after.text);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& [s, k] = entries[i];
        const bool changedSection = EqualsIgnoringCase(s, TrimBlanks(section));
        if (changedSection && (operation == 2 || EqualsIgnoringCase(k, TrimBlanks(key)))) {
            continue;
        }
        Require(reread.Read(s, k) == oldValues[i], "an entry the change does not name reads as before");
    }
    if (operation == 0) {
        Require(files.ReadProfileString(WorkFile(), section, key, "\x01") == ReadBack(value),
                "the written entry reads as written");
    }
    return 0;
}
