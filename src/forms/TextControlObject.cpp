/*
 * Wraps a TextBox or ComboBox as a late-bound automation object whose member table dispatches its
 * members by name and invoke kind. Each call goes through Get, which checks a weak reference to
 * the parent form's life token and raises ObjectNotSet once that token has expired. The call then
 * branches on the control's kind to the ComboBox or TextBox accessor. TextControlObject checks the
 * kind once, when the object is made, which keeps the static_casts in the accessors valid.
 */
#include "forms/TextControlObject.h"

#include "automation/Conversions.h"
#include "forms/ComboBox.h"
#include "forms/Form.h"
#include "forms/TextBox.h"

namespace tolvane::forms {

namespace {

class TextControl : public NativeObject<TextControl> {
public:
    explicit TextControl(Control& control) : mControl(control), mFormLife(control.Parent().LifeToken()) {}

    // "Text" appears twice, once as PropertyGet and once as PropertyPut, so reads and writes of
    // the same name reach different lambdas.
    static std::span<const Member<TextControl>> Members() {
        static const Member<TextControl> members[] = {
            {"Name", InvokeKind::PropertyGet, 0, 0,
             [](TextControl& t, Args) { return Variant(t.Get().Name()); }},
            {"Text", InvokeKind::PropertyGet, 0, 0, [](TextControl& t, Args) { return Variant(t.Text()); }},
            {"Text", InvokeKind::PropertyPut, 1, 1,
             [](TextControl& t, Args a) {
                 // The argument is converted with CStr and passed to the control's own SetText.
                 t.SetText(CStr(a[0]));
                 return Variant();
             }},
            {"Locked", InvokeKind::PropertyGet, 0, 0,
             [](TextControl& t, Args) { return Variant(t.Locked()); }},
        };
        return members;
    }

private:
    Control& Get() const {
        // mControl is a plain reference, so this expiry check on the form's token is what keeps
        // calls from reaching a destroyed control.
        if (mFormLife.expired())
            Raise(err::ObjectNotSet);
        return mControl;
    }
    std::string Text() const {
        Control& c = Get();
        return c.Kind() == ControlKind::ComboBox ? static_cast<ComboBox&>(c).Text()
                                                 : static_cast<TextBox&>(c).Text();
    }
    void SetText(std::string value) const {
        Control& c = Get();
        if (c.Kind() == ControlKind::ComboBox)
            static_cast<ComboBox&>(c).SetText(std::move(value));
        else
            static_cast<TextBox&>(c).SetText(std::move(value));
    }
    bool Locked() const {
        Control& c = Get();
        return c.Kind() == ControlKind::ComboBox ? static_cast<ComboBox&>(c).Locked()
                                                 : static_cast<TextBox&>(c).Locked();
    }

    Control& mControl;
    // A weak reference, so the object does not keep the form alive.
    std::weak_ptr<void> mFormLife;
};

} // namespace

ObjectRef TextControlObject(Control& control) {
    // Raises TypeMismatch for any other kind, so the accessors' two-way branch only ever sees a
    // text box or a combo box.
    if (control.Kind() != ControlKind::TextBox && control.Kind() != ControlKind::ComboBox)
        Raise(err::TypeMismatch, "TextControlObject", control.DisplayName() + " is not a text control");
    return MakeRef<TextControl>(control);
}

} // namespace tolvane::forms
