/*
 * Implements a form's properties, focus handling and life cycle on top of a window-system backend
 * reached through CurrentWindowSystem. Every property getter and setter first calls Touch, which
 * loads the form on first access once the design phase is over, so a form comes alive the moment
 * code reads or writes it. Setters store the value and report it to the peer through Changed, and
 * events fire only outside the design phase. Loading creates the form's peer and one peer per
 * control, then raises Load. Show, Hide and unloading move the form between hidden, modeless and
 * modal display, and Teardown releases the peers. Life-token checks let a form be destroyed from
 * inside its own event handlers.
 */
#include "forms/Form.h"

#include "forms/InputObserver.h"

#include <algorithm>
#include <utility>

#include "forms/CommandButton.h"
#include "forms/OptionButton.h"
#include "forms/WindowSystem.h"
#include "platform/ScopeExit.h"
#include "platform/StartupTrace.h"

namespace tolvane::forms {

namespace {
// Error numbers raised by Show, named after the messages that go with them.
constexpr int32_t ObjectUnloaded = 364;
constexpr int32_t AlreadyDisplayed = 400;
constexpr int32_t ModalDisplayed = 401;
} // namespace

Form::Form(std::string name) : mName(std::move(name)) {}

// Teardown is noexcept, so destruction releases control and form peers without throwing.
Form::~Form() {
    Teardown();
}

// Loads the form lazily. Loading sets mLoaded before anything else runs, so a Touch from inside
// loading returns at once instead of recursing.
void Form::Touch() const {
    if (!mDesigning && !mLoaded)
        const_cast<Form*>(this)->LoadForm();
}

// Without a peer (not loaded, or torn down) the change is only stored and reaches the window when
// the peer is created.
void Form::Changed(Property property) {
    if (mPeer)
        mPeer->PropertyChanged(property);
}

const std::string& Form::Caption() const {
    return Touch(), mCaption;
}
void Form::SetCaption(std::string value) {
    Touch();
    mCaption = std::move(value);
    Changed(Property::Text);
}

int32_t Form::Left() const {
    return Touch(), mLeft;
}
int32_t Form::Top() const {
    return Touch(), mTop;
}
int32_t Form::Width() const {
    return Touch(), mWidth;
}
int32_t Form::Height() const {
    return Touch(), mHeight;
}
void Form::SetLeft(int32_t value) {
    // Left() or Top() triggers the load. The other geometry values are passed from their fields as
    // they stand.
    Move(value, Top(), mWidth, mHeight);
}
void Form::SetTop(int32_t value) {
    Move(Left(), value, mWidth, mHeight);
}
void Form::SetWidth(int32_t value) {
    Move(Left(), mTop, value, mHeight);
}
void Form::SetHeight(int32_t value) {
    Move(Left(), mTop, mWidth, value);
}

// A negative size raises before anything is stored. Otherwise all four values are set and the peer
// is told once.
void Form::Move(int32_t left, int32_t top, int32_t width, int32_t height) {
    Touch();
    if (width < 0 || height < 0)
        Raise(err::InvalidPropertyValue, "Forms", "Negative size for " + mName);
    // Resize fires only for a real size change on a loaded form outside the design phase. A pure
    // move raises no event.
    const bool resized = width != mWidth || height != mHeight;
    mLeft = left;
    mTop = top;
    mWidth = width;
    mHeight = height;
    Changed(Property::Geometry);
    if (resized && mLoaded && Firing())
        Resize();
}

int32_t Form::ScaleWidth() const {
    Touch();
    // Clamped at zero, so a form smaller than its frame and title bar reports an empty client area
    // rather than a negative one.
    return std::max(0, mWidth - CurrentWindowSystem().NonClientSize(*this).Width);
}
int32_t Form::ScaleHeight() const {
    Touch();
    return std::max(0, mHeight - CurrentWindowSystem().NonClientSize(*this).Height);
}
void Form::SetScaleWidth(int32_t value) {
    Touch();
    // Converts a client width into an outer width by adding the frame, then goes through SetWidth
    // so Resize still fires.
    SetWidth(value + CurrentWindowSystem().NonClientSize(*this).Width);
}
void Form::SetScaleHeight(int32_t value) {
    Touch();
    SetHeight(value + CurrentWindowSystem().NonClientSize(*this).Height);
}

// The backend already changed the window, so the fields are set directly without Changed. Resize
// fires unconditionally here.
void Form::OnResized(int32_t width, int32_t height) {
    mWidth = width;
    mHeight = height;
    Resize();
}

// Only records the position. Nothing is sent back to the peer and no event fires.
void Form::OnMoved(int32_t left, int32_t top) {
    mLeft = left;
    mTop = top;
}

const std::string& Form::Tag() const {
    return Touch(), mTag;
}
void Form::SetTag(std::string value) {
    Touch();
    mTag = std::move(value);
}

int16_t Form::BorderStyle() const {
    return Touch(), mBorderStyle;
}
void Form::SetBorderStyle(int16_t value) {
    Touch();
    if (value < border::None || value > 5)
        Raise(err::InvalidPropertyValue, "Forms", "Invalid BorderStyle for " + mName);
    mBorderStyle = value;
    Changed(Property::Style);
}
bool Form::ControlBox() const {
    return Touch(), mControlBox;
}
void Form::SetControlBox(bool value) {
    Touch();
    mControlBox = value;
    Changed(Property::Style);
}
bool Form::MinButton() const {
    return Touch(), mMinButton;
}
void Form::SetMinButton(bool value) {
    Touch();
    mMinButton = value;
    Changed(Property::Style);
}
bool Form::MaxButton() const {
    return Touch(), mMaxButton;
}
void Form::SetMaxButton(bool value) {
    Touch();
    mMaxButton = value;
    Changed(Property::Style);
}
bool Form::ShowInTaskbar() const {
    return Touch(), mShowInTaskbar;
}
void Form::SetShowInTaskbar(bool value) {
    Touch();
    mShowInTaskbar = value;
    Changed(Property::Style);
}
bool Form::KeyPreview() const {
    return Touch(), mKeyPreview;
}
void Form::SetKeyPreview(bool value) {
    Touch();
    mKeyPreview = value;
}
const std::string& Form::Icon() const {
    return Touch(), mIcon;
}
void Form::SetIcon(std::string key) {
    Touch();
    mIcon = std::move(key);
    Changed(Property::Style);
}
int32_t Form::HelpContextID() const {
    return Touch(), mHelpContextID;
}
void Form::SetHelpContextID(int32_t value) {
    Touch();
    mHelpContextID = value;
}
bool Form::Enabled() const {
    return Touch(), mEnabled;
}
void Form::SetEnabled(bool value) {
    Touch();
    mEnabled = value;
    Changed(Property::Enabled);
}
bool Form::Visible() const {
    return Touch(), mVisible;
}
void Form::SetVisible(bool value) {
    // Showing through Visible is always modeless. A modal display needs Show(true).
    if (value)
        Show(false);
    else
        Hide();
}

CommandButton* Form::DefaultButton() const {
    // Returns the first CommandButton in creation order whose Default flag is set, or nullptr if
    // none is set.
    for (forms::Control* c : ControlsOfKind(ControlKind::CommandButton))
        if (static_cast<CommandButton*>(c)->Default())
            return static_cast<CommandButton*>(c);
    return nullptr;
}

CommandButton* Form::CancelButton() const {
    for (forms::Control* c : ControlsOfKind(ControlKind::CommandButton))
        if (static_cast<CommandButton*>(c)->Cancel())
            return static_cast<CommandButton*>(c);
    return nullptr;
}

std::vector<forms::Control*> Form::TabOrder() const {
    std::vector<forms::Control*> order;
    for (const auto& c : mControls) {
        // A control counts only if it can take the focus, has TabStop set and can be reached now.
        if (!c->IsFocusable() || !c->mTabStop || !c->IsReachable())
            continue;
        // An option group is one tab stop: its selected option, or its first one when none is selected.
        if (c->Kind() == ControlKind::OptionButton) {
            const auto group = static_cast<OptionButton&>(*c).Group();
            const auto selected =
                std::find_if(group.begin(), group.end(), [](OptionButton* o) { return o->Value(); });
            forms::Control* stop = selected != group.end() ? *selected : nullptr;
            if (!stop)
                for (OptionButton* o : group)
                    if (o->IsReachable()) {
                        stop = o;
                        break;
                    }
            // Every other member of the option group is skipped, so the group contributes its
            // chosen button at most once.
            if (stop != c.get())
                continue;
        }
        order.push_back(c.get());
    }
    // The sort is stable, so controls with equal TabIndex keep their creation order.
    std::stable_sort(order.begin(), order.end(), [](const forms::Control* a, const forms::Control* b) {
        return a->mTabIndex < b->mTabIndex;
    });
    return order;
}

void Form::FocusNext(bool backwards) {
    // The notice lives until the function returns, spanning the whole focus change.
    const InputNotice notice({InputKind::TabKey, this, mActiveControl, int16_t{backwards}});
    const std::vector<forms::Control*> order = TabOrder();
    if (order.empty()) {
        OnFocus(nullptr);
        return;
    }
    // If the focus is on no control in the order (nullptr, or one that dropped out), forward
    // starts at the first stop and backward at the last.
    const auto at = std::find(order.begin(), order.end(), mActiveControl);
    const auto n = static_cast<std::ptrdiff_t>(order.size());
    std::ptrdiff_t next = 0;
    if (at != order.end()) {
        const std::ptrdiff_t i = at - order.begin();
        // Wraps around. With 3 stops and the focus on index 0, backwards gives (0+3-1)%3 = 2, the
        // last stop; forwards from index 2 gives 0.
        next = backwards ? (i + n - 1) % n : (i + 1) % n;
    } else if (backwards) {
        next = n - 1;
    }
    OnFocus(order[static_cast<size_t>(next)]);
}

void Form::OnFocus(forms::Control* control) {
    // Refocusing the active control raises no events.
    if (control == mActiveControl)
        return;
    forms::Control* previous = mActiveControl;
    mActiveControl = control;
    Changed(Property::Focus);
    // In the design phase the focus is only recorded, without LostFocus or GotFocus.
    if (!Firing())
        return;
    if (previous)
        previous->LostFocus();
    // A LostFocus handler may have sent the focus elsewhere.
    if (control && mActiveControl == control)
        control->GotFocus();
}

void Form::OfferHelp(int16_t& keyCode) {
    // F1 is handled only when the form is loaded, has a nonzero help context and Help has a
    // handler. Any other key passes untouched.
    if (keyCode != key::F1 || !mLoaded || mHelpContextID == 0 || !Help)
        return;
    // Zeroing the code uses the key up so later key handling ignores it.
    keyCode = 0;
    Help();
}

void Form::LoadForm() {
    // Loading, explicit or through Touch, ends the design phase even if EndDesign was never
    // called.
    mDesigning = false;
    if (mLoaded)
        return;
    WindowSystem& ws = CurrentWindowSystem();
    mLoaded = true;
    mShownSinceLoad = false;
    try {
        mPeer = ws.CreatePeer(*this);
        for (const auto& c : mControls) {
            c->mPeer = ws.CreatePeer(*c);
            c->OnRealised();
        }
    } catch (...) {
        Teardown();
        throw;
    }
    // Load runs only after every control has its peer, so handlers can use the whole form.
    Load();
    platform::NoteStartup(platform::StartupPhase::FormLoaded);
}

void Form::Show(bool modal) {
    LoadForm();
    // A Load handler that unloaded the form leaves mLoaded false, and Show refuses to display it.
    if (!mLoaded)
        Raise(ObjectUnloaded, "Forms", "Object was unloaded: " + mName + " unloaded itself while loading");
    WindowSystem& ws = CurrentWindowSystem();
    // Showing modally fails for a form already on screen. A modeless Show is refused while any
    // modal form is up, unless this form is already visible.
    if (modal && mVisible)
        Raise(AlreadyDisplayed, "Forms", "Form already displayed; can't show modally: " + mName);
    if (!modal && !mVisible && ws.ModalDepth() > 0)
        Raise(ModalDisplayed, "Forms", "Can't show non-modal form when modal form is displayed: " + mName);
    // Resize fires on the first Show after each load, so handlers can lay out before the window
    // appears.
    const bool firstShow = !mShownSinceLoad;
    mShownSinceLoad = true;
    mVisible = true;
    mModal = modal;
    Changed(Property::Visible);
    if (firstShow)
        Resize();
    if (!modal) {
        ws.ShowModeless(*this);
        platform::NoteStartup(platform::StartupPhase::WindowShown);
        return;
    }
    // ShowModal returns when the form is hidden or unloaded. The form may have been destroyed by
    // then, so mModal is cleared only if the life token is still alive.
    const std::weak_ptr<void> life = mLife;
    ws.ShowModal(*this);
    if (!life.expired())
        mModal = false;
}

// Hide loads the form if needed, so hiding a never-shown form still runs Load. Hiding a hidden
// form does nothing more.
void Form::Hide() {
    LoadForm();
    if (!mVisible)
        return;
    mVisible = false;
    mActive = false;
    Changed(Property::Visible);
    CurrentWindowSystem().HideForm(*this);
}

void Form::BringToFront() {
    if (mLoaded)
        CurrentWindowSystem().BringToFront(*this);
}

void Form::SetTopmost(bool value) {
    Touch();
    mTopmost = value;
    CurrentWindowSystem().SetTopmost(*this, value);
}

bool Form::UnloadForm() {
    return UnloadWithMode(unloadmode::Code);
}
bool Form::OnCloseBox() {
    const InputNotice notice({InputKind::CloseBox, this});
    return UnloadWithMode(unloadmode::CloseBox);
}

bool Form::UnloadWithMode(int16_t mode) {
    // An unloaded form counts as unloaded. A nested request during QueryUnload or Unload is
    // refused with false.
    if (!mLoaded)
        return true;
    if (mUnloading)
        return false;
    mUnloading = true;
    const std::weak_ptr<void> life = mLife;
    // The flag is reset on every exit path, but only while the form object still exists.
    const ScopeExit reset([this, &life] {
        if (!life.expired())
            mUnloading = false;
    });
    int16_t cancel = 0;
    QueryUnload(cancel, mode);
    // A nonzero cancel stops the unload (false). A handler that destroyed the form makes it return
    // true without touching members.
    if (cancel != 0 || life.expired())
        return life.expired();
    Unload(cancel);
    if (cancel != 0 || life.expired())
        return life.expired();
    // The form is hidden before the peers are released, so the backend sees a HideForm for a live
    // window.
    if (mVisible) {
        mVisible = false;
        mActive = false;
        Changed(Property::Visible);
        CurrentWindowSystem().HideForm(*this);
    }
    Teardown();
    return true;
}

void Form::Teardown() noexcept {
    mActiveControl = nullptr;
    // Controls are unrealised in reverse creation order, so those created later go first.
    for (auto it = mControls.rbegin(); it != mControls.rend(); ++it) {
        (*it)->OnUnrealised();
        (*it)->mPeer.reset();
    }
    // Array elements added by LoadArrayElement are removed, so the next load starts with the
    // design-time controls only.
    std::erase_if(mControls, [](const auto& c) { return c->mLoadedAtRunTime; });
    mPeer.reset();
    mLoaded = false;
    mVisible = false;
    mActive = false;
}

void Form::OnActivated() {
    if (mActive)
        return;
    mActive = true;
    Activate();
    // On first activation with no focused control, the focus goes to the first tab stop, if there
    // is one.
    if (!mActiveControl && mLoaded) {
        const auto order = TabOrder();
        if (!order.empty())
            OnFocus(order.front());
    }
}

void Form::OnDeactivated() {
    if (!mActive)
        return;
    mActive = false;
    Deactivate();
}

} // namespace tolvane::forms
