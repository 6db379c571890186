/*
 * Executes posted lines against the world. FindRule and TakeRule pick the first unused rule whose
 * pattern matches, and ApplyLine applies that rule's result rows and status and then, when the
 * status is 0, the effect of an AG, RF or DT mnemonic. AG and RF both end in MakeCurrent, which
 * sets the current feature and S4; DT goes through RecomputeDeviation.
 */
#include "sim/LineEffects.h"

#include <algorithm>
#include <string>

#include "platform/Text.h"
#include "sim/Deviation.h"

namespace tolvane::sim {

namespace {

bool HasMnemonic(std::string_view line, std::string_view mnemonic) {
    // The mnemonic must be followed by the end of the line or a space, so "AGX" or "DTA" does not
    // match.
    return line.substr(0, 2) == mnemonic && (line.size() == 2 || line[2] == ' ');
}

void MakeCurrent(World& world, const Feature& feature) {
    world.currentFeature = feature.name;
    world.coreData.S4 = feature.type;
}

// The first word after the mnemonic is skipped and the trimmed rest is the measure key; e.g. "AG
// Prog.Id  key " looks up "key", and a line with only one word fails.
int32_t Measure(World& world, std::string_view arguments) {
    const std::string_view rest = TrimSpaces(arguments);
    const size_t blank = rest.find(' ');
    if (blank == std::string_view::npos)
        return LineFailed;
    const auto it = world.measure.find(std::string(TrimSpaces(rest.substr(blank + 1))));
    if (it == world.measure.end())
        return LineFailed;
    const Feature measured = it->second;
    // Removing a feature of the same name before appending moves a re-measured feature to the end,
    // where LastFeature and QueryFeatures see it as newest.
    std::erase_if(world.features, [&](const Feature& f) { return f.name == measured.name; });
    world.features.push_back(measured);
    MakeCurrent(world, measured);
    return 0;
}

int32_t Recall(World& world, std::string_view arguments) {
    const std::string_view name = TrimSpaces(arguments);
    const auto it = std::find_if(world.features.begin(), world.features.end(),
                                 [&](const Feature& f) { return f.name == name; });
    if (it == world.features.end())
        return LineFailed;
    MakeCurrent(world, *it);
    return 0;
}

int32_t Deviations(World& world, std::string_view arguments) {
    const std::string_view row = TrimSpaces(arguments);
    const bool limit = world.coreData.limitTolerancing;
    if (row.empty()) {
        for (ResultRow& r : world.coreData.s)
            RecomputeDeviation(r, limit);
        return 0;
    }
    // Only one or two digits pass, so std::stoi cannot throw; e.g. "DT 07" is row 7 and "DT -1"
    // fails, as does any index from DaRows up.
    if (row.size() > 2 || row.find_first_not_of("0123456789") != std::string_view::npos)
        return LineFailed;
    const int index = std::stoi(std::string(row));
    if (index >= DaRows)
        return LineFailed;
    RecomputeDeviation(world.coreData.s[index], limit);
    return 0;
}

} // namespace

const LineRule* FindRule(const World& world, std::string_view line) {
    for (const LineRule& rule : world.lines)
        if (!rule.used && std::regex_search(line.begin(), line.end(), rule.pattern))
            return &rule;
    return nullptr;
}

const LineRule* TakeRule(World& world, std::string_view line) {
    const LineRule* found = FindRule(world, line);
    if (found && found->once)
        world.lines[static_cast<size_t>(found - world.lines.data())].used = true;
    return found;
}

int32_t ApplyLine(World& world, std::string_view line, const LineRule* rule) {
    if (rule) {
        // Rows are written before the status is checked, so a rule that fails the line still
        // leaves its rows set; .at throws for a row outside the result table.
        for (const auto& [row, values] : rule->s)
            world.coreData.s.at(row) = values;
        // A nonzero rule status ends the line before any mnemonic effect.
        if (rule->status.value_or(0) != 0)
            return *rule->status;
    }
    if (HasMnemonic(line, "AG"))
        return Measure(world, line.substr(2));
    if (HasMnemonic(line, "RF"))
        return Recall(world, line.substr(2));
    if (HasMnemonic(line, "DT"))
        return Deviations(world, line.substr(2));
    return 0;
}

} // namespace tolvane::sim
