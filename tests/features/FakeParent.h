#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "automation/Conversions.h"
#include "automation/Object.h"
#include "automation/SafeArray.h"

namespace tolvane::test {

// The parent's relation agent: offline when it has a command file; records every line sent.
class FakeAgent : public NativeObject<FakeAgent> {
public:
    static std::span<const Member<FakeAgent>> Members() {
        static const Member<FakeAgent> members[] = {
            {"CADPathCommandFile", InvokeKind::PropertyGet, 0, 0,
             [](FakeAgent& a, Args) { return Variant(a.commandFile); }},
            {"InternalSendCommand", InvokeKind::Method, 1, 2,
             [](FakeAgent& a, Args args) {
                 a.lines.push_back(CStr(args[0]));
                 a.errorChecks.push_back(args[1].IsMissing() ? std::nullopt
                                                             : std::optional<bool>(CBool(args[1])));
                 return Variant(a.onSend ? a.onSend(a.lines.back()) : a.sendSucceeds);
             }},
        };
        return members;
    }

    std::string commandFile;
    bool sendSucceeds = true;
    // Runs while the host "executes" the line, as host calls arrive during the agent's wait.
    std::function<bool(const std::string&)> onSend;
    std::vector<std::string> lines;
    std::vector<std::optional<bool>> errorChecks;
};

// The parent's core data: the status of the last command.
class FakeVok : public NativeObject<FakeVok> {
public:
    static std::span<const Member<FakeVok>> Members() {
        static const Member<FakeVok> members[] = {
            {"S0", InvokeKind::PropertyGet, 0, 0, [](FakeVok& v, Args) { return Variant(v.s0); }},
        };
        return members;
    }
    int32_t s0 = 0;
};

struct Feature {
    std::string name;
    int16_t code;
    friend bool operator==(const Feature&, const Feature&) = default;
};

// A relation dialog as the select feature dialog sees it: its feature query, the host's last feature,
// its agent and core data, and the answers it receives.
class FakeParent : public NativeObject<FakeParent> {
public:
    static std::span<const Member<FakeParent>> Members() {
        static const Member<FakeParent> members[] = {
            {"FeatureCount", InvokeKind::PropertyGet, 0, 0,
             [](FakeParent& p, Args) { return Variant(static_cast<int16_t>(p.query.size())); }},
            {"Feature", InvokeKind::PropertyGet, 2, 2,
             [](FakeParent& p, Args a) {
                 const Feature& f = p.query.at(static_cast<size_t>(CInt(a[1])));
                 return CInt(a[0]) == 0 ? Variant(f.name) : Variant(f.code);
             }},
            {"RefreshFeatureQuery", InvokeKind::Method, 0, 0,
             [](FakeParent& p, Args) {
                 ++p.refreshes;
                 if (p.afterRefresh)
                     p.query = *p.afterRefresh;
                 return Variant();
             }},
            {"GetLastFeature", InvokeKind::Method, 1, 1,
             [](FakeParent& p, Args a) {
                 if (!p.last)
                     return Variant(int16_t{0});
                 a[0] = SafeArray::FromValues({Variant(p.last->name), Variant(p.last->code)});
                 return Variant(int16_t{-1});
             }},
            {"SetFeature", InvokeKind::Method, 2, 2,
             [](FakeParent& p, Args a) {
                 p.answers.push_back({CStr(a[0]), CInt(a[1])});
                 return Variant();
             }},
            {"Agent", InvokeKind::PropertyGet, 0, 0, [](FakeParent& p, Args) { return Variant(p.agent); }},
            {"VOK", InvokeKind::PropertyGet, 0, 0, [](FakeParent& p, Args) { return Variant(p.vok); }},
        };
        return members;
    }

    std::vector<Feature> query;
    std::optional<std::vector<Feature>> afterRefresh;
    std::optional<Feature> last;
    int refreshes = 0;
    std::vector<Feature> answers;
    Ref<FakeAgent> agent = MakeRef<FakeAgent>();
    Ref<FakeVok> vok = MakeRef<FakeVok>();
};

// A feature table as parents pass it: row 0 names, row 1 codes, one column per feature.
inline SafeArray FeatureTable(const std::vector<Feature>& features) {
    SafeArray table(VarType::Variant, {{0, 2}, {0, static_cast<int32_t>(features.size())}});
    for (size_t c = 0; c < features.size(); ++c) {
        table.Set(0, static_cast<int32_t>(c), Variant(features[c].name));
        table.Set(1, static_cast<int32_t>(c), Variant(features[c].code));
    }
    return table;
}

inline std::vector<Feature> FeaturesOf(const SafeArray& table) {
    std::vector<Feature> features;
    for (int32_t c = table.LBound(2); c <= table.UBound(2); ++c)
        features.push_back({CStr(table.Get(0, c)), CInt(table.Get(1, c))});
    return features;
}

} // namespace tolvane::test
