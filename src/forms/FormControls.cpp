/*
 * Manages the form's control list, the single owner of every control, in creation order. Adopt is
 * reached through Add in the design phase and refuses once the form is loaded. Lookups match names
 * case-insensitively together with an array index, where -1 marks a plain control. Control arrays
 * grow and shrink at run time through LoadArrayElement and UnloadArrayElement, which create and
 * release each element's peer themselves. Teardown in Form.cpp drops any such elements.
 */
#include "forms/Form.h"

#include <algorithm>

#include "forms/WindowSystem.h"
#include "platform/Text.h"

// The form's controls and control arrays: adding them in the design phase, finding them by name and
// index, and loading and unloading array elements at run time.
namespace tolvane::forms {

namespace {
// Error numbers for a name and index already in use and for unloading a design-time element.
constexpr int32_t AlreadyLoaded = 360;
constexpr int32_t DesignTimeControl = 362;
} // namespace

void Form::Adopt(std::unique_ptr<forms::Control> control, forms::Control* container) {
    if (mLoaded)
        Raise(err::InvalidCall, "Forms",
              "Controls are added to " + mName +
                  " before it loads; load array elements with LoadArrayElement");
    // One name is either a single control or an array. Adding "Opt" with index -1 after "Opt"(0)
    // raises.
    for (const auto& c : mControls)
        if (EqualsIgnoringCase(c->Name(), control->Name()) && (c->Index() < 0) != (control->Index() < 0))
            Raise(err::InvalidCall, "Forms",
                  control->Name() + " is used both as a control and as a control array");
    if (FindControl(control->Name(), control->Index()))
        Raise(AlreadyLoaded, "Forms", "Object already loaded: " + control->DisplayName());
    // The default tab index is the position in the list, so tab order follows creation order
    // unless TabIndex is changed.
    control->mTabIndex = static_cast<int16_t>(mControls.size());
    forms::Control& adopted = *control;
    mControls.push_back(std::move(control));
    if (container) {
        try {
            adopted.SetContainer(container);
        } catch (...) {
            // A rejected container undoes the addition, so the list never keeps a half-adopted
            // control.
            mControls.pop_back();
            throw;
        }
    }
}

forms::Control* Form::FindControl(std::string_view name, int16_t index) const noexcept {
    for (const auto& c : mControls)
        if (c->Index() == index && EqualsIgnoringCase(c->Name(), name))
            return c.get();
    return nullptr;
}

forms::Control& Form::Control(std::string_view name, int16_t index) const {
    if (forms::Control* c = FindControl(name, index))
        return *c;
    // With an index and an existing array, the message names the missing element. Otherwise it
    // says there is no control of that name.
    if (index >= 0 && !ArrayIndexes(name).empty())
        Raise(err::SubscriptOutOfRange, "Forms",
              "Control array element '" + std::string(name) + "(" + std::to_string(index) +
                  ")' doesn't exist on " + mName);
    Raise(err::SubscriptOutOfRange, "Forms", "There is no control '" + std::string(name) + "' on " + mName);
}

void Form::RaiseWrongKind(const forms::Control& control, ControlKind expected) {
    Raise(err::TypeMismatch, "Forms",
          control.DisplayName() + " is a " + KindName(control.Kind()) + ", not a " + KindName(expected));
}

std::vector<forms::Control*> Form::Controls() const {
    std::vector<forms::Control*> all;
    for (const auto& c : mControls)
        all.push_back(c.get());
    return all;
}

std::vector<forms::Control*> Form::ControlsOfKind(ControlKind kind) const {
    std::vector<forms::Control*> found;
    for (const auto& c : mControls)
        if (c->Kind() == kind)
            found.push_back(c.get());
    return found;
}

std::vector<int16_t> Form::ArrayIndexes(std::string_view name) const {
    std::vector<int16_t> indexes;
    for (const auto& c : mControls)
        if (c->Index() >= 0 && EqualsIgnoringCase(c->Name(), name))
            indexes.push_back(c->Index());
    // Indexes are sorted because array elements can be added in any order, for example 5 and then
    // 2.
    std::sort(indexes.begin(), indexes.end());
    return indexes;
}

forms::Control& Form::LoadArrayElement(std::string_view name, int16_t index) {
    LoadForm();
    const std::vector<int16_t> indexes = ArrayIndexes(name);
    if (indexes.empty())
        Raise(err::SubscriptOutOfRange, "Forms",
              "There is no control array '" + std::string(name) + "' on " + mName);
    if (index < 0)
        Raise(err::SubscriptOutOfRange, "Forms", "Negative control array index for " + std::string(name));
    if (FindControl(name, index))
        Raise(AlreadyLoaded, "Forms",
              "Object already loaded: " + std::string(name) + "(" + std::to_string(index) + ")");
    // The new element copies the lowest-indexed element, even when that element was itself loaded
    // at run time.
    std::unique_ptr<forms::Control> element = Control(name, indexes.front()).Clone();
    element->mIndex = index;
    // The element starts hidden and flagged as run-time, so Teardown and UnloadArrayElement
    // recognise it.
    element->mVisible = false;
    element->mLoadedAtRunTime = true;
    element->mTabIndex = static_cast<int16_t>(mControls.size());
    forms::Control& loaded = *element;
    mControls.push_back(std::move(element));
    // The form is loaded by this point, so the element gets its peer at once, unlike design-time
    // controls, which get theirs in LoadForm.
    loaded.mPeer = CurrentWindowSystem().CreatePeer(loaded);
    loaded.OnRealised();
    return loaded;
}

void Form::UnloadArrayElement(std::string_view name, int16_t index) {
    forms::Control& element = Control(name, index);
    if (!element.mLoadedAtRunTime)
        Raise(DesignTimeControl, "Forms",
              "Can't unload controls created at design time: " + element.DisplayName());
    // The focus is moved off the element before it is destroyed. If it is the only tab stop,
    // FocusNext lands on it again, so the pointer is cleared instead.
    if (mActiveControl == &element) {
        FocusNext();
        if (mActiveControl == &element)
            mActiveControl = nullptr;
    }
    element.OnUnrealised();
    element.mPeer.reset();
    std::erase_if(mControls, [&](const auto& c) { return c.get() == &element; });
}

} // namespace tolvane::forms
