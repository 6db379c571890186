// F1 as the operator presses it: wherever the focus is in a form, the form's help topic opens in the
// viewer, owned by that form's window, as its Help button opens it; a form without a help context
// opens nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "DialogSession.h"
#include "platform/portable/PortableHelpViewer.h"

using namespace tolvane;
using namespace tolvane::dialogstest;

namespace {

constexpr std::string_view AngularityForm = "FormAngularity";

// A topic as the viewer was asked for it: the context number and the window owning the viewer.
using Topic = std::pair<uint32_t, std::uintptr_t>;

class HelpKeyTest : public DialogSession {
protected:
    forms::Form& Relation() { return Dialog(AngularityForm); }
    platform::portable::PortableHelpViewer& Viewer() {
        return dynamic_cast<platform::portable::PortableHelpViewer&>(
            platform::Service<platform::HelpViewer>());
    }

    // The topics asked for since `from` requests.
    std::vector<Topic> TopicsSince(size_t from) {
        std::vector<Topic> topics;
        const auto& requests = Viewer().Requests();
        for (size_t i = from; i < requests.size(); ++i)
            topics.emplace_back(requests[i].contextId, requests[i].ownerWindow);
        return topics;
    }

    // Queues F1 on `control` (focused first, as the operator clicks into it) and the window of the form
    // it lies in, into `owners`.
    void PressF1In(forms::OperatorScript& script, std::string_view control,
                   std::vector<std::uintptr_t>& owners) {
        script.Focus(control).Press("F1").Do("owner", [this, &owners](forms::OperatorDriver& d) {
            owners.push_back(windows.WindowHandle(d.ActiveForm()));
        });
    }
};

} // namespace

TEST_F(HelpKeyTest, F1InAnyControlOpensTheTopicOfTheFormItIsIn) {
    ASSERT_EQ(Start("Tolvane.AngularityAgent", WorldWith({{"PL1", 2}, {"LN1", 3}, {"PL2", 2}}, "PL1")),
              VbTrue);
    const uint32_t angularity = 17001, selectFeature = 7009;
    const size_t before = Viewer().Requests().size();
    std::vector<std::uintptr_t> owners;
    auto script = windows.Script();
    // The relation dialog: text boxes, an option of the viewing plane, a "..." button.
    for (const char* control : {"txtTolerance", "txtAngle", "optViewingPlane(2)", "cmdFeature(0)"})
        PressF1In(script, control, owners);
    // The select feature dialog of the datum over it: the feature list, an option of the reference
    // frame's page, Cancel.
    script.Click("cmdFeature(1)");
    PressF1In(script, "lvFeatures", owners);
    script.Pick("TabStrip1", "Reference Frame");
    for (const char* control : {"optRefFrame(1)", "cmdCancel"})
        PressF1In(script, control, owners);
    script.Click("cmdCancel");
    // Back in the relation dialog, which has the focus again.
    PressF1In(script, "txtTolerance", owners);
    Run();

    ASSERT_EQ(owners.size(), 8u);
    const std::uintptr_t relation = windows.WindowHandle(Relation()), select = owners[4];
    EXPECT_NE(relation, 0u);
    EXPECT_NE(select, 0u);
    EXPECT_NE(select, relation);
    EXPECT_EQ(owners, (std::vector<std::uintptr_t>{relation, relation, relation, relation, select, select,
                                                   select, relation}));
    EXPECT_EQ(TopicsSince(before), (std::vector<Topic>{{angularity, relation},
                                                       {angularity, relation},
                                                       {angularity, relation},
                                                       {angularity, relation},
                                                       {selectFeature, select},
                                                       {selectFeature, select},
                                                       {selectFeature, select},
                                                       {angularity, relation}}));
    // F1 only asked for help: the texts and the plane are as before, nothing was sent.
    EXPECT_EQ(Relation().Get<forms::TextBox>("txtTolerance").Text(), "");
    EXPECT_TRUE(Relation().Get<forms::OptionButton>("optViewingPlane", 1).Value());
    EXPECT_TRUE(Posted().empty());
    EXPECT_TRUE(messages.empty());
}

// The keypad of a touch screen carries no help context: F1 in it opens nothing and the keypad goes on.
TEST_F(HelpKeyTest, F1InAFormWithoutAHelpContextOpensNothing) {
    sim::World world = WorldWith({{"PL1", 2}, {"LN1", 3}}, "PL1");
    world.touchScreen = Variant(true);
    ASSERT_EQ(Start("Tolvane.AngularityAgent", std::move(world)), VbTrue);
    const size_t before = Viewer().Requests().size();
    std::string front;
    windows.Script()
        .Click("txtTolerance")
        .Focus("FormKeypad.cmdFive")
        .Press("F1")
        .Do("front", [&front](forms::OperatorDriver& d) { front = d.ActiveForm().Name(); })
        .Click("FormKeypad.cmdFive")
        .Click("FormKeypad.cmdEnter");
    Run();
    EXPECT_EQ(front, "FormKeypad");
    EXPECT_EQ(Relation().HelpContextID(), 17001);
    EXPECT_TRUE(TopicsSince(before).empty());
    EXPECT_EQ(Relation().Get<forms::TextBox>("txtTolerance").Text(), "5");
    EXPECT_TRUE(messages.empty());
}
