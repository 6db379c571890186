/*
 * Tests TextControlObject, which exposes a TextBox or ComboBox as an automation object whose Get
 * and Put read and write the control's properties live. Property names match in any case. The
 * wrapper refuses other control types, such as a Label, and once the form is destroyed, access
 * raises ObjectNotSet.
 */
#include <gtest/gtest.h>

#include "automation/Conversions.h"
#include "forms/Controls.h"
#include "forms/TextControlObject.h"
#include "forms/headless/HeadlessWindowSystem.h"

using namespace tolvane;
using namespace tolvane::forms;

namespace {
class TextForm : public Form {
public:
    TextForm() : Form("frmText") {
        Add<TextBox>("txtName");
        Add<ComboBox>("cboTitle");
        Add<Label>("lblTitle");
    }
};
} // namespace

TEST(TextControlObject, ReadsAndWritesTheControlByName) {
    headless::HeadlessWindowSystem ws;
    WindowSystemScope scope(ws);
    auto form = NewForm<TextForm>();
    auto& text = form->Get<TextBox>("txtName");
    text.SetText("PL1");
    ObjectRef object = TextControlObject(text);
    EXPECT_EQ(CStr(object->Get("text")), "PL1");
    EXPECT_FALSE(CBool(object->Get("Locked")));
    object->Put("Text", Variant("CYL2"));
    EXPECT_EQ(text.Text(), "CYL2");
    text.SetLocked(true);
    // The wrapper reads the control at each access, so a later SetLocked shows through.
    EXPECT_TRUE(CBool(object->Get("Locked")));

    ObjectRef combo = TextControlObject(form->Get<ComboBox>("cboTitle"));
    combo->Put("Text", Variant("Report"));
    EXPECT_EQ(form->Get<ComboBox>("cboTitle").Text(), "Report");

    EXPECT_THROW(TextControlObject(form->Get<Label>("lblTitle")), Error);
    // Destroying the form leaves object pointing at a control that no longer exists.
    form.reset();
    try {
        object->Get("Text");
        FAIL() << "a control of a destroyed form must not be reached";
    } catch (const Error& e) {
        EXPECT_EQ(e.Number(), err::ObjectNotSet);
    }
}
