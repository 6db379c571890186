/*
 * Keeps the recently used identification texts under RecentTextsKey through RegEntry, and vets
 * feature names. LoadRecentTexts reads every value of the key, cut to MaxIdentificationLength.
 * AddRecentText puts a new text first and drops the last one at MaxRecentTexts, and
 * SaveRecentTexts writes the list as values MRU00, MRU01 and on. FilterNameKey upper-cases and
 * filters keystrokes, and IsNameText and IsRefusedName use it with a reserved list to check whole
 * names.
 */
#include "report/dialog/ReportTexts.h"

#include <algorithm>
#include <cstdio>

#include "platform/Text.h"
#include "report/ReportLines.h"
#include "support/RegEntry.h"

namespace tolvane::report {

namespace {

constexpr int16_t Backspace = 8;
// Padded with spaces so that whole names match: " F1 " is found, but " F10 " is not.
constexpr std::string_view ReservedNames = " FR F1 F2 F3 F4 F5 F6 F7 F8 F9 ";

std::string RecentValueName(std::size_t position) {
    char name[8];
    // Position 3 gives "MRU03" and 12 gives "MRU12"; the eight-byte buffer fits up to three
    // digits.
    std::snprintf(name, sizeof name, "MRU%02u", static_cast<unsigned>(position));
    return name;
}

} // namespace

std::vector<std::string> LoadRecentTexts() {
    std::vector<std::string> texts;
    RegEntry entry;
    if (!entry.TestKey(RecentTextsKey)) {
        return texts;
    }
    entry.OpenKey(RecentTextsKey);
    std::vector<RegValueRow> rows;
    const int32_t count = entry.QueryValues(rows);
    for (int32_t i = 0; i < count; ++i) {
        texts.emplace_back(CutToCharacters(rows[static_cast<std::size_t>(i)].Data, MaxIdentificationLength));
    }
    return texts;
}

// A text already present leaves the order unchanged; at the limit the oldest, at the back, goes
// first.
void AddRecentText(std::vector<std::string>& texts, const std::string& text) {
    if (std::find(texts.begin(), texts.end(), text) != texts.end()) {
        return;
    }
    if (texts.size() >= MaxRecentTexts) {
        texts.pop_back();
    }
    texts.insert(texts.begin(), text);
}

void SaveRecentTexts(const std::vector<std::string>& texts) {
    RegEntry entry;
    if (!entry.TestKey(RecentTextsKey)) {
        entry.CreateKey(RecentTextsKey);
    }
    entry.OpenKey(RecentTextsKey);
    // Only names 0 to size - 1 are written; each is deleted before it is set.
    for (std::size_t j = 0; j < texts.size(); ++j) {
        const std::string name = RecentValueName(j);
        entry.DeleteValue(name);
        entry.SetString(name, texts[j]);
    }
}

// 'b' becomes 'B' and passes; any other rejected key is zeroed so it is not typed.
bool FilterNameKey(int16_t& keyAscii) {
    if (keyAscii >= 'a' && keyAscii <= 'z') {
        keyAscii = static_cast<int16_t>(keyAscii - 'a' + 'A');
    }
    const bool passes = (keyAscii >= 'A' && keyAscii <= 'Z') || (keyAscii >= '0' && keyAscii <= '9') ||
                        keyAscii == '_' || keyAscii == Backspace;
    if (!passes) {
        keyAscii = 0;
    }
    return passes;
}

bool IsNameText(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        int16_t key = static_cast<unsigned char>(c);
        // The filter must leave the character unchanged, so lower-case letters and Backspace fail;
        // empty text passes.
        return key != Backspace && FilterNameKey(key) && key == c;
    });
}

bool IsRefusedName(std::string_view name, std::string_view defaultName) {
    if (name.empty()) {
        return true;
    }
    // A leading underscore is refused unless the name equals defaultName.
    if (name != defaultName && name.front() == '_') {
        return true;
    }
    const std::string padded = " " + std::string(name) + " ";
    return ReservedNames.find(padded) != std::string_view::npos;
}

} // namespace tolvane::report
