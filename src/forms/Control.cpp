/*
 * Implements the properties and input routing common to every control. Each getter and setter
 * first loads the form through Touch. Setters that affect display check the value, store it and
 * then call Changed, which tells the peer (when there is one) and then the OnChanged hook.
 * Visibility and enabled state are judged up the container chain. Focus, click and key input go
 * through the form, and key entry points let a KeyPreview form see the key first and possibly stop
 * it there. KindName turns each kind into its name for messages.
 */
#include "forms/Control.h"

#include "forms/InputObserver.h"

#include <utility>

#include "automation/Error.h"
#include "forms/Form.h"

namespace tolvane::forms {

Control::Control(Form& form, ControlKind kind, std::string name, int16_t index)
    : Appearance(form.DesignFont()), mForm(&form), mKind(kind), mName(std::move(name)), mIndex(index) {}

// A copy becomes a new array element: same properties and handlers, no window yet.
Control::Control(const Control& other)
    : Appearance(other), Click(other.Click), DblClick(other.DblClick), GotFocus(other.GotFocus),
      LostFocus(other.LostFocus), KeyPress(other.KeyPress), KeyDown(other.KeyDown), KeyUp(other.KeyUp),
      MouseDown(other.MouseDown), mText(other.mText), mForm(other.mForm), mKind(other.mKind),
      mName(other.mName), mIndex(other.mIndex), mContainer(other.mContainer), mLeft(other.mLeft),
      mTop(other.mTop), mWidth(other.mWidth), mHeight(other.mHeight), mEnabled(other.mEnabled),
      mVisible(other.mVisible), mTag(other.mTag), mTabIndex(other.mTabIndex), mTabStop(other.mTabStop),
      mMousePointer(other.mMousePointer), mHelpContextID(other.mHelpContextID),
      mBorderStyle(other.mBorderStyle), mAlignment(other.mAlignment), mToolTipText(other.mToolTipText) {}

std::string Control::DisplayName() const {
    // Name "cmd" with index 2 gives "cmd(2)"; index -1 gives "cmd".
    return mIndex < 0 ? mName : mName + "(" + std::to_string(mIndex) + ")";
}

void Control::Touch() const {
    mForm->Touch();
}
bool Control::Firing() const {
    return mForm->Firing();
}

void Control::Changed(Property property) {
    // Without a peer, only the OnChanged hook runs. When there is a peer, it hears of the change
    // first.
    if (mPeer)
        mPeer->PropertyChanged(property);
    OnChanged(property);
}

void Control::SetContainer(Control* container) {
    Touch();
    // A container must be a Frame or PictureBox of the same form; null puts the control directly
    // on the form.
    if (container && (&container->Parent() != mForm || (container->Kind() != ControlKind::Frame &&
                                                        container->Kind() != ControlKind::PictureBox)))
        Raise(err::InvalidPropertyValue, "Forms",
              "The container of " + DisplayName() + " must be a frame or picture box of its form");
    // Walks up from the proposed container. Meeting this control there would make it its own
    // ancestor, for example when a frame is placed inside one of its own child frames.
    for (Control* c = container; c; c = c->mContainer)
        if (c == this)
            Raise(err::InvalidPropertyValue, "Forms", DisplayName() + " cannot contain itself");
    mContainer = container;
    Changed(Property::Geometry);
}

int32_t Control::Left() const {
    return Touch(), mLeft;
}
int32_t Control::Top() const {
    return Touch(), mTop;
}
int32_t Control::Width() const {
    return Touch(), mWidth;
}
int32_t Control::Height() const {
    return Touch(), mHeight;
}
void Control::SetLeft(int32_t value) {
    // Each single-coordinate setter passes the other three stored values to Move, so all of them
    // share its size check and its single Geometry notice.
    Move(value, mTop, mWidth, mHeight);
}
void Control::SetTop(int32_t value) {
    Move(mLeft, value, mWidth, mHeight);
}
void Control::SetWidth(int32_t value) {
    Move(mLeft, mTop, value, mHeight);
}
void Control::SetHeight(int32_t value) {
    Move(mLeft, mTop, mWidth, value);
}

void Control::Move(int32_t left, int32_t top, int32_t width, int32_t height) {
    Touch();
    // Only the size is checked; negative positions and a width or height of 0 are accepted.
    if (width < 0 || height < 0)
        Raise(err::InvalidPropertyValue, "Forms", "Negative size for " + DisplayName());
    mLeft = left;
    mTop = top;
    mWidth = width;
    mHeight = height;
    Changed(Property::Geometry);
}

bool Control::Enabled() const {
    return Touch(), mEnabled;
}
void Control::SetEnabled(bool value) {
    Touch();
    mEnabled = value;
    Changed(Property::Enabled);
    // A control that is disabled while it has the focus passes the focus on, after the notice has
    // gone out.
    if (!value && HasFocus())
        mForm->FocusNext();
}

bool Control::Visible() const {
    return Touch(), mVisible;
}
void Control::SetVisible(bool value) {
    Touch();
    mVisible = value;
    Changed(Property::Visible);
    // As with Enabled, a focused control that is hidden gives up the focus.
    if (!value && HasFocus())
        mForm->FocusNext();
}

bool Control::IsShown() const {
    Touch();
    // A hidden container anywhere up the chain hides the control even when its own Visible is
    // true.
    for (const Control* c = this; c; c = c->mContainer)
        if (!c->mVisible)
            return false;
    return true;
}

bool Control::IsReachable() const {
    // Reachable needs the control shown, the form enabled, and every control from this one up the
    // container chain enabled.
    if (!IsShown() || !mForm->Enabled())
        return false;
    for (const Control* c = this; c; c = c->mContainer)
        if (!c->mEnabled)
            return false;
    return true;
}

const std::string& Control::Tag() const {
    return Touch(), mTag;
}
void Control::SetTag(std::string value) {
    Touch();
    // Tag is stored without a change notice, and so is HelpContextID.
    mTag = std::move(value);
}

int16_t Control::TabIndex() const {
    return Touch(), mTabIndex;
}
void Control::SetTabIndex(int16_t value) {
    Touch();
    if (value < 0)
        Raise(err::InvalidPropertyValue, "Forms", "Negative TabIndex for " + DisplayName());
    mTabIndex = value;
    Changed(Property::Style);
}
bool Control::TabStop() const {
    return Touch(), mTabStop;
}
void Control::SetTabStop(bool value) {
    Touch();
    mTabStop = value;
    Changed(Property::Style);
}
int16_t Control::MousePointer() const {
    return Touch(), mMousePointer;
}
void Control::SetMousePointer(int16_t value) {
    Touch();
    // Valid values are 0 to 15 and 99; negatives and 16 to 98 raise.
    if (value < 0 || (value > 15 && value != 99))
        Raise(err::InvalidPropertyValue, "Forms", "Invalid MousePointer for " + DisplayName());
    mMousePointer = value;
    Changed(Property::Style);
}
int32_t Control::HelpContextID() const {
    return Touch(), mHelpContextID;
}
void Control::SetHelpContextID(int32_t value) {
    Touch();
    mHelpContextID = value;
}
int16_t Control::BorderStyle() const {
    return Touch(), mBorderStyle;
}
void Control::SetBorderStyle(int16_t value) {
    Touch();
    if (value != border::None && value != border::FixedSingle)
        Raise(err::InvalidPropertyValue, "Forms", "Invalid BorderStyle for " + DisplayName());
    mBorderStyle = value;
    Changed(Property::Style);
}
int16_t Control::Alignment() const {
    return Touch(), mAlignment;
}
void Control::SetAlignment(int16_t value) {
    Touch();
    // Accepts every value from align::Left to align::Center inclusive.
    if (value < align::Left || value > align::Center)
        Raise(err::InvalidPropertyValue, "Forms", "Invalid Alignment for " + DisplayName());
    mAlignment = value;
    Changed(Property::Style);
}
const std::string& Control::ToolTipText() const {
    return Touch(), mToolTipText;
}
void Control::SetToolTipText(std::string value) {
    Touch();
    mToolTipText = std::move(value);
    Changed(Property::Style);
}

void Control::SetFocus() {
    Touch();
    // Raises for a kind that never takes the focus, for a control that is not reachable, or while
    // the form is hidden. Otherwise the form moves the focus here.
    if (!IsFocusable() || !IsReachable() || !mForm->Visible())
        Raise(err::InvalidCall, "Forms",
              "Cannot move the focus to " + DisplayName() + ": it is invisible or disabled");
    mForm->OnFocus(this);
}

bool Control::HasFocus() const {
    // Reads the form's active control directly, without Touch.
    return mForm->mActiveControl == this;
}

void Control::OnClick() {
    const InputNotice notice({InputKind::Click, mForm, this});
    Click();
}
void Control::OnDblClick() {
    const InputNotice notice({InputKind::DoubleClick, mForm, this});
    DblClick();
}
void Control::OnMouseDown(int16_t button, int16_t shift, int32_t x, int32_t y) {
    MouseDown(button, shift, x, y);
}

void Control::OnKeyDown(int16_t& keyCode, int16_t shift) {
    const InputNotice notice({InputKind::KeyDown, mForm, this, keyCode});
    Form& form = *mForm;
    if (form.mKeyPreview) {
        // The preview swallows the key by setting its code to 0; keys that have no code pass on.
        const int16_t sent = keyCode;
        form.KeyDown(keyCode, shift);
        // For example, if the form sets code 13 to 0, both the control's KeyDown and the help
        // lookup are skipped.
        if (keyCode == 0 && sent != 0)
            return;
    }
    // The handler may end the form, or unload it and with it this control when it was loaded at run time.
    const std::weak_ptr<void> life = form.LifeToken();
    KeyDown(keyCode, shift);
    // Help is looked up with the code as the handler left it, and only while the form's life token
    // has not expired.
    if (!life.expired())
        form.OfferHelp(keyCode);
}

void Control::OnKeyPress(int16_t& keyAscii) {
    const InputNotice notice({InputKind::KeyPress, mForm, this, keyAscii});
    if (mForm->mKeyPreview) {
        mForm->KeyPress(keyAscii);
        // Unlike key down and key up, there is no check on the value that was sent. An ascii of 0
        // after the preview always stops here, even one that already arrived as 0.
        if (keyAscii == 0)
            return;
    }
    KeyPress(keyAscii);
}

void Control::OnKeyUp(int16_t& keyCode, int16_t shift) {
    if (mForm->mKeyPreview) {
        // The preview swallows the key by setting its code to 0; keys that have no code pass on.
        const int16_t sent = keyCode;
        mForm->KeyUp(keyCode, shift);
        if (keyCode == 0 && sent != 0)
            return;
    }
    KeyUp(keyCode, shift);
}

void RaiseNotCloneable(const Control& control) {
    Raise(err::InvalidCall, "Forms", control.DisplayName() + " cannot be loaded as a new array element");
}

const char* KindName(ControlKind kind) noexcept {
    switch (kind) {
    case ControlKind::Label:
        return "Label";
    case ControlKind::TextBox:
        return "TextBox";
    case ControlKind::CommandButton:
        return "CommandButton";
    case ControlKind::OptionButton:
        return "OptionButton";
    case ControlKind::CheckBox:
        return "CheckBox";
    case ControlKind::ComboBox:
        return "ComboBox";
    case ControlKind::Frame:
        return "Frame";
    case ControlKind::PictureBox:
        return "PictureBox";
    case ControlKind::Image:
        return "Image";
    case ControlKind::VScrollBar:
        return "VScrollBar";
    case ControlKind::Timer:
        return "Timer";
    case ControlKind::ListView:
        return "ListView";
    case ControlKind::Toolbar:
        return "Toolbar";
    case ControlKind::TabStrip:
        return "TabStrip";
    case ControlKind::ImageList:
        return "ImageList";
    }
    // Reached for any kind value not listed above.
    return "Control";
}

} // namespace tolvane::forms
