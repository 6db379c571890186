#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "forms/Appearance.h"
#include "forms/Event.h"
#include "forms/Peer.h"
#include "forms/Types.h"

namespace tolvane::forms {

class Form;

// Base of every control on a form. Properties are read and written through the control, which loads
// its form on first access (outside the form's design phase) and tells its backend peer about each
// change. Left and Top are relative to the container's client area; all lengths are in twips.
class Control : public Appearance {
public:
    virtual ~Control() = default;
    Control& operator=(const Control&) = delete;

    ControlKind Kind() const noexcept { return mKind; }
    const std::string& Name() const noexcept { return mName; }
    // Index within a control array, or -1 for a control that is not an array element.
    int16_t Index() const noexcept { return mIndex; }
    // "name" or "name(index)", for messages.
    std::string DisplayName() const;
    Form& Parent() const noexcept { return *mForm; }
    // The Frame or PictureBox holding the control; nullptr when the form itself holds it.
    Control* Container() const noexcept { return mContainer; }
    void SetContainer(Control* container);

    int32_t Left() const;
    int32_t Top() const;
    int32_t Width() const;
    int32_t Height() const;
    void SetLeft(int32_t value);
    void SetTop(int32_t value);
    void SetWidth(int32_t value);
    void SetHeight(int32_t value);
    void Move(int32_t left, int32_t top, int32_t width, int32_t height);

    bool Enabled() const;
    void SetEnabled(bool value);
    bool Visible() const;
    void SetVisible(bool value);
    // Visible and enabled together with every container and the form: what the operator can reach.
    bool IsReachable() const;
    bool IsShown() const;

    const std::string& Tag() const;
    void SetTag(std::string value);
    int16_t TabIndex() const;
    void SetTabIndex(int16_t value);
    bool TabStop() const;
    void SetTabStop(bool value);
    int16_t MousePointer() const;
    void SetMousePointer(int16_t value);
    int32_t HelpContextID() const;
    void SetHelpContextID(int32_t value);
    int16_t BorderStyle() const;
    void SetBorderStyle(int16_t value);
    int16_t Alignment() const;
    void SetAlignment(int16_t value);
    const std::string& ToolTipText() const;
    void SetToolTipText(std::string value);

    // Whether this kind of control takes the keyboard focus at all.
    virtual bool IsFocusable() const noexcept { return false; }
    // Moves the focus here; error 5 when the control cannot take the focus now.
    void SetFocus();
    bool HasFocus() const;

    // The text a person sees on the control (caption, text or current item); empty for none.
    virtual std::string DisplayText() const { return mText; }

    Event<> Click;
    Event<> DblClick;
    Event<> GotFocus;
    Event<> LostFocus;
    Event<int16_t&> KeyPress;                            // key ascii; 0 swallows the key
    Event<int16_t&, int16_t> KeyDown;                    // key code, shift
    Event<int16_t&, int16_t> KeyUp;                      // key code, shift
    Event<int16_t, int16_t, int32_t, int32_t> MouseDown; // button, shift, x, y

    // Entry points for the backend: input that arrived for this control. Key entry points run the
    // form's preview first when the form has KeyPreview set.
    virtual void OnClick();
    void OnDblClick();
    void OnMouseDown(int16_t button, int16_t shift, int32_t x, int32_t y);
    void OnKeyDown(int16_t& keyCode, int16_t shift);
    void OnKeyPress(int16_t& keyAscii);
    void OnKeyUp(int16_t& keyCode, int16_t shift);

    Peer* GetPeer() const noexcept { return mPeer.get(); }

protected:
    Control(Form& form, ControlKind kind, std::string name, int16_t index);
    Control(const Control& other);

    // Loads the form on first use after its design phase.
    void Touch() const;
    // Events fire only once the form's design phase is over.
    bool Firing() const;
    // Tells the peer and the control itself that a property group changed.
    void Changed(Property property);
    // Hook for controls that act on their own property changes (a timer restarts).
    virtual void OnChanged(Property) {}
    // Hooks run when the form's window is created and destroyed.
    virtual void OnRealised() {}
    virtual void OnUnrealised() {}

    std::string mText;

private:
    friend class Form;
    virtual std::unique_ptr<Control> Clone() const = 0;
    void TouchAppearance() const override { Touch(); }
    void AppearanceChanged(Property property) override { Changed(property); }
    std::string AppearanceOwner() const override { return DisplayName(); }

    Form* mForm;
    ControlKind mKind;
    std::string mName;
    int16_t mIndex;
    Control* mContainer = nullptr;
    int32_t mLeft = 0;
    int32_t mTop = 0;
    int32_t mWidth = 1215;
    int32_t mHeight = 375;
    bool mEnabled = true;
    bool mVisible = true;
    std::string mTag;
    int16_t mTabIndex = 0;
    bool mTabStop = true;
    int16_t mMousePointer = 0;
    int32_t mHelpContextID = 0;
    int16_t mBorderStyle = 0;
    int16_t mAlignment = align::Left;
    std::string mToolTipText;
    bool mLoadedAtRunTime = false;
    std::unique_ptr<Peer> mPeer;
};

// Gives a concrete control its kind and its copy for control arrays loaded at run time.
template <class Derived, ControlKind K> class ControlOf : public Control {
public:
    static constexpr ControlKind StaticKind = K;

protected:
    ControlOf(Form& form, std::string name, int16_t index) : Control(form, K, std::move(name), index) {}
    ControlOf(const ControlOf&) = default;

private:
    std::unique_ptr<Control> Clone() const override;
};

// Raises error 5 ("Invalid procedure call") for controls that cannot be copied as a new array element.
[[noreturn]] void RaiseNotCloneable(const Control& control);

template <class Derived, ControlKind K> std::unique_ptr<Control> ControlOf<Derived, K>::Clone() const {
    if constexpr (std::is_copy_constructible_v<Derived>)
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    else
        RaiseNotCloneable(*this);
}

} // namespace tolvane::forms
