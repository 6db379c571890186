/*
 * Keeps a toolbar's buttons in creation order and reports every button or image-list change to the
 * peer as Property::Items; a size change is reported as Geometry. Each button holds a pointer back
 * to its toolbar and finds its 1-based index by scanning the toolbar's list. The buttons are owned
 * through unique_ptr, so a returned reference stays valid while the vector grows.
 */
#include "forms/Toolbar.h"

#include <utility>

#include "automation/Error.h"

namespace tolvane::forms {

ToolbarButton::ToolbarButton(Toolbar& owner, std::string key, std::string caption, std::string image)
    : mOwner(&owner), mKey(std::move(key)), mCaption(std::move(caption)), mImage(std::move(image)) {}

int32_t ToolbarButton::Index() const {
    return mOwner->IndexOf(*this);
}

void ToolbarButton::SetCaption(std::string value) {
    mCaption = std::move(value);
    mOwner->ButtonChanged();
}
void ToolbarButton::SetImage(std::string key) {
    mImage = std::move(key);
    mOwner->ButtonChanged();
}
void ToolbarButton::SetEnabled(bool value) {
    mEnabled = value;
    mOwner->ButtonChanged();
}
void ToolbarButton::SetVisible(bool value) {
    mVisible = value;
    mOwner->ButtonChanged();
}
void ToolbarButton::SetToolTipText(std::string value) {
    mToolTipText = std::move(value);
    mOwner->ButtonChanged();
}

ToolbarButton& Toolbar::AddButton(std::string key, std::string caption, std::string image) {
    Touch();
    // An empty key is never compared, so any number of buttons may have no key. A repeated
    // non-empty key raises 35602 before anything is added.
    if (!key.empty())
        for (const auto& b : mButtons)
            if (b->Key() == key)
                Raise(35602, "Forms", "Key \"" + key + "\" is not unique in " + DisplayName());
    mButtons.push_back(
        std::make_unique<ToolbarButton>(*this, std::move(key), std::move(caption), std::move(image)));
    Changed(Property::Items);
    return *mButtons.back();
}

int32_t Toolbar::ButtonCount() const {
    return Touch(), static_cast<int32_t>(mButtons.size());
}

ToolbarButton& Toolbar::Button(int32_t index) const {
    Touch();
    // Index 1 maps to mButtons[0]. Both 0 and ButtonCount()+1 raise 380.
    if (index < 1 || index > static_cast<int32_t>(mButtons.size()))
        Raise(err::InvalidPropertyValue, "Forms",
              "No button " + std::to_string(index) + " in " + DisplayName());
    return *mButtons[static_cast<size_t>(index) - 1];
}

ToolbarButton& Toolbar::Button(std::string_view key) const {
    Touch();
    // The match is exact and case-sensitive, and the first match wins. Button("") returns the
    // first button that was added without a key.
    for (const auto& b : mButtons)
        if (b->Key() == key)
            return *b;
    Raise(err::InvalidPropertyValue, "Forms",
          "No button with key \"" + std::string(key) + "\" in " + DisplayName());
}

int32_t Toolbar::IndexOf(const ToolbarButton& button) const {
    // Compares addresses, not keys, so buttons with empty or equal keys are still told apart.
    for (size_t i = 0; i < mButtons.size(); ++i)
        if (mButtons[i].get() == &button)
            return static_cast<int32_t>(i) + 1;
    // Reached only when the button is not in this toolbar's list.
    Raise(err::InvalidPropertyValue, "Forms", "The button is no longer in " + DisplayName());
}

void Toolbar::SetImageList(std::string imageListName) {
    Touch();
    mImageList = std::move(imageListName);
    Changed(Property::Items);
}

void Toolbar::SetButtonSize(int32_t width, int32_t height) {
    Touch();
    // Both values are checked before either is stored, so a failing call keeps the old size.
    if (width <= 0 || height <= 0)
        Raise(err::InvalidPropertyValue, "Forms", "Invalid button size for " + DisplayName());
    mButtonWidth = width;
    mButtonHeight = height;
    Changed(Property::Geometry);
}

void Toolbar::OnButtonClick(ToolbarButton& button) {
    ButtonClick(button);
}

} // namespace tolvane::forms
