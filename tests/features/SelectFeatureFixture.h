#pragma once

#include <gtest/gtest.h>

#include <string>

#include "FakeParent.h"
#include "FeaturesTestServices.h"
#include "features/FormSelectFeature.h"
#include "forms/OperatorScript.h"
#include "forms/headless/HeadlessWindowSystem.h"
#include "forms/headless/Operator.h"

namespace tolvane::test {

// A select feature dialog created and initialised as a parent does, the parent, and the headless
// operator that answers the dialog while Invoke runs.
class SelectFeatureTest : public TextServiceTest {
protected:
    void SetUp() override {
        TextServiceTest::SetUp();
        dlg = FormSelectFeature::Create();
        dlg->Initialize(false);
    }
    void TearDown() override {
        EXPECT_EQ(ws.PendingActions(), 0u) << "an operator step queued by the test was never played";
        dlg.Reset();
        TextServiceTest::TearDown();
    }

    // Invoke as parents call it; `features` is passed by reference.
    int16_t Invoke(Variant multiSelect = Variant::Missing(), Variant* features = nullptr) {
        return dlg->Invoke(1, RoleRef<SelectParent>(parent), "Pellodor.Measure", multiSelect, features);
    }

    forms::OperatorScript Script() { return ws.Script(); }
    // A step of the script that checks what the operator sees at that moment.
    forms::OperatorScript Check(std::function<void()> check) {
        return ws.Script().Do("check", [check = std::move(check)](forms::OperatorDriver&) { check(); });
    }

    forms::headless::HeadlessWindowSystem ws;
    forms::WindowSystemScope scope{ws};
    Ref<FakeParent> parent = MakeRef<FakeParent>();
    Ref<FormSelectFeature> dlg;
};

} // namespace tolvane::test
