#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "automation/Conversions.h"
#include "automation/Object.h"
#include "automation/SafeArray.h"
#include "forms/Form.h"
#include "roles/DialogAgent.h"
#include "roles/ProductObject.h"
#include "roles/SelectParent.h"

namespace tolvane::test {

// The parent's relation agent: offline when it has a command file; records every line sent.
class FakeAgent : public ProductObject, public DialogAgent {
public:
    ObjectRef Context() const override { return {}; }
    bool Touch() const override { return false; }
    bool Large() const override { return false; }
    bool InternalSendCommand(const std::string& line, std::optional<bool> bErrCheck) override {
        lines.push_back(line);
        errorChecks.push_back(bErrCheck);
        return onSend ? onSend(lines.back()) : sendSucceeds;
    }
    void InternalFormClose() override {}
    void TouchKeyboard(const std::string&, forms::TextBox&) override {}
    void CommandsToCADPath(const SafeArray&) override {}
    std::string CADPathCommandFile() const override { return commandFile; }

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
class FakeParent : public forms::Form, public ProductObject, public SelectParent {
public:
    FakeParent() : forms::Form("frmParent") { EndDesign(); }

    DialogAgent* Agent() const override { return agent.Get(); }
    int16_t FeatureCount() const override { return static_cast<int16_t>(query.size()); }
    Variant Feature(int16_t iFeature, int16_t iIndex) const override {
        const test::Feature& f = query.at(static_cast<size_t>(iIndex));
        return iFeature == 0 ? Variant(f.name) : Variant(f.code);
    }
    void RefreshFeatureQuery() override {
        ++refreshes;
        if (afterRefresh)
            query = *afterRefresh;
    }
    ObjectRef VOK() override { return vok; }
    bool GetLastFeature(Variant& vFeature) override {
        if (!last)
            return false;
        vFeature = SafeArray::FromValues({Variant(last->name), Variant(last->code)});
        return true;
    }
    void SetFeature(const std::string& sName, int16_t iType) override { answers.push_back({sName, iType}); }
    forms::Form& OwnerWindow() override { return *this; }

    std::vector<test::Feature> query;
    std::optional<std::vector<test::Feature>> afterRefresh;
    std::optional<test::Feature> last;
    int refreshes = 0;
    std::vector<test::Feature> answers;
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
