#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "automation/Error.h"
#include "forms/Appearance.h"
#include "forms/Control.h"
#include "forms/Event.h"
#include "forms/Peer.h"
#include "forms/Types.h"

namespace tolvane::forms {

class CommandButton;

// A form: a window with named controls and control arrays, and the life cycle of classic Windows
// forms. A derived form creates its controls and binds its event handlers in its constructor (the
// design phase); create it with NewForm, or call EndDesign when the constructor is done. After the
// design phase, the first access of a property loads the form (Load event) and Show displays it.
class Form : public Appearance {
public:
    explicit Form(std::string name);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    const std::string& Name() const noexcept { return mName; }

    // Ends the design phase: from now on property access loads the form and setters raise events.
    void EndDesign() noexcept { mDesigning = false; }

    // The controls and control arrays (FormControls.cpp).
    // Creates a control in the design phase. `container` is a Frame or PictureBox of this form.
    template <class T> T& Add(std::string name, int16_t index = -1, forms::Control* container = nullptr) {
        auto control = std::make_unique<T>(*this, std::move(name), index);
        T& result = *control;
        Adopt(std::move(control), container);
        return result;
    }
    template <class T> T& Add(std::string name, forms::Control& container) {
        return Add<T>(std::move(name), -1, &container);
    }

    // The control by name (case-insensitive) and array index (-1: not an array element). Error 9 when
    // there is no such control or array element.
    forms::Control& Control(std::string_view name, int16_t index = -1) const;
    forms::Control* FindControl(std::string_view name, int16_t index = -1) const noexcept;
    // The same with the expected type; error 13 when the control is of another kind.
    template <class T> T& Get(std::string_view name, int16_t index = -1) const {
        forms::Control& c = Control(name, index);
        if (c.Kind() != T::StaticKind)
            RaiseWrongKind(c, T::StaticKind);
        return static_cast<T&>(c);
    }
    // All controls in creation order, and those of one kind.
    std::vector<forms::Control*> Controls() const;
    std::vector<forms::Control*> ControlsOfKind(ControlKind kind) const;
    // Indexes of a control array in ascending order; empty when there is no such array.
    std::vector<int16_t> ArrayIndexes(std::string_view name) const;

    // Loads a new element of a control array as a copy of its lowest element, hidden (error 360 when
    // the element exists, 9 when there is no such array). Elements loaded so are dropped on unload.
    forms::Control& LoadArrayElement(std::string_view name, int16_t index);
    // Removes an element loaded at run time (error 362 for an element created in the design phase).
    void UnloadArrayElement(std::string_view name, int16_t index);

    const std::string& Caption() const;
    void SetCaption(std::string value);
    int32_t Left() const;
    int32_t Top() const;
    int32_t Width() const;
    int32_t Height() const;
    void SetLeft(int32_t value);
    void SetTop(int32_t value);
    void SetWidth(int32_t value);
    void SetHeight(int32_t value);
    void Move(int32_t left, int32_t top, int32_t width, int32_t height);
    // Client area: the outer size less the window system's frame and title bar.
    int32_t ScaleWidth() const;
    int32_t ScaleHeight() const;
    void SetScaleWidth(int32_t value);
    void SetScaleHeight(int32_t value);

    const std::string& Tag() const;
    void SetTag(std::string value);

    int16_t BorderStyle() const;
    void SetBorderStyle(int16_t value);
    bool ControlBox() const;
    void SetControlBox(bool value);
    bool MinButton() const;
    void SetMinButton(bool value);
    bool MaxButton() const;
    void SetMaxButton(bool value);
    bool ShowInTaskbar() const;
    void SetShowInTaskbar(bool value);
    bool KeyPreview() const;
    void SetKeyPreview(bool value);
    const std::string& Icon() const;
    void SetIcon(std::string key);
    int32_t HelpContextID() const;
    void SetHelpContextID(int32_t value);
    bool Enabled() const;
    void SetEnabled(bool value);
    bool Visible() const;
    // Setting Visible shows (modeless) or hides the form.
    void SetVisible(bool value);

    forms::Control* ActiveControl() const noexcept { return mActiveControl; }
    CommandButton* DefaultButton() const;
    CommandButton* CancelButton() const;
    // The controls that can take the focus now, in tab order.
    std::vector<forms::Control*> TabOrder() const;
    // Moves the focus to the next (or previous) control in tab order.
    void FocusNext(bool backwards = false);

    // Life cycle. LoadForm runs the Load event once; Show loads and displays the form, modal Show
    // returns when the form is hidden or unloaded; UnloadForm asks QueryUnload and Unload (either may cancel)
    // and returns whether the form was unloaded.
    void LoadForm();
    bool IsLoaded() const noexcept { return mLoaded; }
    void Show(bool modal = false);
    void Hide();
    bool UnloadForm();
    bool IsModal() const noexcept { return mModal; }
    bool IsActive() const noexcept { return mActive; }
    // Puts the window in front of all others; topmost keeps it there.
    void BringToFront();
    void SetTopmost(bool value);
    bool Topmost() const noexcept { return mTopmost; }

    Event<> Load;
    Event<> Activate;
    Event<> Deactivate;
    Event<int16_t&, int16_t> QueryUnload; // cancel, unload mode
    Event<int16_t&> Unload;               // cancel
    Event<> Resize;
    Event<> Click;
    Event<> DblClick;
    Event<int16_t&> KeyPress;
    Event<int16_t&, int16_t> KeyDown;
    Event<int16_t&, int16_t> KeyUp;
    Event<int16_t, int16_t, int32_t, int32_t> MouseDown;
    // F1 on any control of a form that has a help context (HelpContextID not 0): the form shows its
    // help. A KeyDown handler that swallows F1 (code 0) keeps it from the form.
    Event<> Help;

    // Entry points for the backend.
    void OnActivated();
    void OnDeactivated();
    // The close box of the title bar: QueryUnload with mode 0. Returns whether the form unloaded.
    bool OnCloseBox();
    // The window's size changed from outside (the operator or the backend).
    void OnResized(int32_t width, int32_t height);
    // The window moved from outside (to another monitor): the form keeps the place without moving it.
    void OnMoved(int32_t left, int32_t top);
    // The focus moved to `control` (nullptr: to the form itself): LostFocus, then GotFocus.
    void OnFocus(forms::Control* control);

    Peer* GetPeer() const noexcept { return mPeer.get(); }
    // Expires when the form object is destroyed: loops that run events check it before touching the form.
    std::weak_ptr<void> LifeToken() const noexcept { return mLife; }

private:
    friend class Control;

    void Adopt(std::unique_ptr<forms::Control> control, forms::Control* container);
    void Touch() const;
    void TouchAppearance() const override { Touch(); }
    void AppearanceChanged(Property property) override { Changed(property); }
    std::string AppearanceOwner() const override { return mName; }
    bool Firing() const noexcept { return !mDesigning; }
    void Changed(Property property);
    bool UnloadWithMode(int16_t mode);
    // A key that the key events let through: F1 raises Help (and is used up) when the form has a help
    // context and a handler.
    void OfferHelp(int16_t& keyCode);
    void Teardown() noexcept;
    [[noreturn]] static void RaiseWrongKind(const forms::Control& control, ControlKind expected);

    std::string mName;
    bool mDesigning = true;
    bool mLoaded = false;
    bool mUnloading = false;
    bool mVisible = false;
    bool mModal = false;
    bool mActive = false;
    bool mTopmost = false;
    bool mShownSinceLoad = false;
    std::vector<std::unique_ptr<forms::Control>> mControls;
    forms::Control* mActiveControl = nullptr;
    std::string mCaption;
    int32_t mLeft = 0;
    int32_t mTop = 0;
    int32_t mWidth = 4800;
    int32_t mHeight = 3600;
    std::string mTag;
    int16_t mBorderStyle = border::Sizable;
    bool mControlBox = true;
    bool mMinButton = true;
    bool mMaxButton = true;
    bool mShowInTaskbar = true;
    bool mKeyPreview = false;
    std::string mIcon;
    int32_t mHelpContextID = 0;
    bool mEnabled = true;
    std::unique_ptr<Peer> mPeer;
    std::shared_ptr<int> mLife = std::make_shared<int>(0);
};

// Creates a form and ends its design phase.
template <class T, class... A> std::unique_ptr<T> NewForm(A&&... args) {
    auto form = std::make_unique<T>(std::forward<A>(args)...);
    form->EndDesign();
    return form;
}

} // namespace tolvane::forms
