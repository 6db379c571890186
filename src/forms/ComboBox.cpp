/*
 * Keeps a combo box's items (each a text and an integer data value), the chosen index and the
 * shown text, and keeps the index pointing at the same item across inserts and removals. At does
 * the index check for readers and writers. The ListIndex and Text setters keep index and text in
 * step and raise Change and Click only outside the design phase. In list style SetText can only
 * pick an existing item, which it finds through FindItem and selects through SetListIndex.
 */
#include "forms/ComboBox.h"

#include "forms/InputObserver.h"

#include <utility>

#include "automation/Error.h"
#include "platform/Text.h"

namespace tolvane::forms {

ComboBox::ComboBox(Form& form, std::string name, int16_t index) : ControlOf(form, std::move(name), index) {
    // Combo boxes start with window colours instead of the button colours Appearance gives by
    // default.
    SetBackColor(SysWindowBackground);
    SetForeColor(SysWindowText);
}

void ComboBox::SetStyle(int16_t value) {
    Touch();
    if (value != combostyle::DropDownCombo && value != combostyle::DropDownList)
        Raise(err::InvalidPropertyValue, "Forms", "Invalid Style for combo box " + DisplayName());
    mStyle = value;
    Changed(Property::Style);
}

void ComboBox::SetLocked(bool value) {
    Touch();
    mLocked = value;
    Changed(Property::Style);
}

const ComboBox::Item& ComboBox::At(int32_t index) const {
    Touch();
    if (index < 0 || index >= static_cast<int32_t>(mItems.size()))
        Raise(err::InvalidPropertyValue, "Forms",
              "No item " + std::to_string(index) + " in " + DisplayName());
    return mItems[static_cast<size_t>(index)];
}

void ComboBox::AddItem(std::string text, int32_t index) {
    Touch();
    const auto count = static_cast<int32_t>(mItems.size());
    // -1 appends, and so does count itself: for 3 items the valid range is -1..3.
    if (index < -1 || index > count)
        Raise(err::InvalidCall, "Forms",
              "Invalid item index " + std::to_string(index) + " for " + DisplayName());
    const int32_t at = index < 0 ? count : index;
    mItems.insert(mItems.begin() + at, Item{std::move(text), 0});
    // Inserting at or before the chosen item moves it down one: chosen 2, insert at 1, chosen
    // becomes 3. Because `at` is never negative, a missing choice (-1) stays -1.
    if (mListIndex >= at)
        ++mListIndex;
    Changed(Property::Items);
}

void ComboBox::RemoveItem(int32_t index) {
    // At raises for an out-of-range index before anything is erased.
    At(index);
    mItems.erase(mItems.begin() + index);
    // Removing the chosen item clears the choice. Only list style also clears the text, because
    // combo text may stand on its own. Later items move up: chosen 4, remove 1, chosen becomes 3.
    if (mListIndex == index) {
        mListIndex = -1;
        if (mStyle == combostyle::DropDownList)
            mText.clear();
    } else if (mListIndex > index) {
        --mListIndex;
    }
    Changed(Property::Items);
}

void ComboBox::Clear() {
    Touch();
    mItems.clear();
    mListIndex = -1;
    mText.clear();
    Changed(Property::Items);
    Changed(Property::Text);
}

int32_t ComboBox::ListCount() const {
    return Touch(), static_cast<int32_t>(mItems.size());
}
const std::string& ComboBox::List(int32_t index) const {
    return At(index).Text;
}
int32_t ComboBox::ItemData(int32_t index) const {
    return At(index).Data;
}
void ComboBox::SetItemData(int32_t index, int32_t value) {
    At(index);
    mItems[static_cast<size_t>(index)].Data = value;
}

void ComboBox::SetListIndex(int32_t value) {
    // The notice is built before validation. It takes an item's text only for an in-range index
    // and an empty string otherwise, so building it never indexes out of range.
    const InputNotice notice({InputKind::ListPick, &Parent(), this, 0,
                              value >= 0 && value < static_cast<int32_t>(mItems.size())
                                  ? mItems[static_cast<size_t>(value)].Text
                                  : std::string()});
    Touch();
    if (value < -1 || value >= static_cast<int32_t>(mItems.size()))
        Raise(err::InvalidPropertyValue, "Forms",
              "Invalid ListIndex " + std::to_string(value) + " for " + DisplayName());
    const bool differs = value != mListIndex;
    mListIndex = value;
    std::string text = value >= 0 ? mItems[static_cast<size_t>(value)].Text : std::string();
    const bool textDiffers = text != mText;
    mText = std::move(text);
    Changed(Property::Selection);
    Changed(Property::Text);
    if (!Firing())
        return;
    // Change fires only in combo style when the text differs, and Click only when the index
    // differs. Picking the same item again fires neither.
    if (textDiffers && mStyle == combostyle::DropDownCombo)
        Change();
    if (differs)
        Click();
}

int32_t ComboBox::FindItem(std::string_view text) const {
    Touch();
    for (size_t i = 0; i < mItems.size(); ++i)
        if (EqualsIgnoringCase(mItems[i].Text, text))
            return static_cast<int32_t>(i);
    return -1;
}

void ComboBox::SetText(std::string value) {
    Touch();
    // The match here ignores case, and SetListIndex then shows the item's own spelling, not
    // `value`.
    if (mStyle == combostyle::DropDownList) {
        const int32_t found = FindItem(value);
        if (found < 0)
            Raise(383, "Forms",
                  "'Text' property is read-only: no item \"" + value + "\" in " + DisplayName());
        SetListIndex(found);
        return;
    }
    const bool differs = value != mText;
    mText = std::move(value);
    mListIndex = -1;
    // Unlike FindItem, this match is case-sensitive and keeps the last equal item. With two items
    // "a", the index becomes 1.
    for (size_t i = 0; i < mItems.size(); ++i)
        if (mItems[i].Text == mText)
            mListIndex = static_cast<int32_t>(i);
    Changed(Property::Text);
    Changed(Property::Selection);
    if (differs && Firing())
        Change();
}

} // namespace tolvane::forms
