/*
 * Each strip owns its tabs through unique_ptrs in a vector, so a Tab's address stays fixed while
 * other tabs are added or removed. A tab finds its 1-based index by searching its owner. The strip
 * keeps a pointer to the selected tab: adding the first tab selects it, and removing the selected
 * tab falls back to the first remaining one. Of these paths, only SetSelectedItem raises
 * BeforeClick and Click.
 */
#include "forms/TabStrip.h"

#include "forms/InputObserver.h"

#include <utility>

#include "automation/Error.h"
#include "platform/Text.h"

namespace tolvane::forms {

Tab::Tab(TabStrip& owner, std::string key, std::string caption)
    : mOwner(&owner), mKey(std::move(key)), mCaption(std::move(caption)) {}

// Found by a linear search through the owner's tabs.
int32_t Tab::Index() const {
    return mOwner->IndexOf(*this);
}

void Tab::SetCaption(std::string value) {
    mCaption = std::move(value);
    mOwner->TabChanged();
}

// Empty keys skip the uniqueness check, so any number of tabs may have no key. A duplicate key
// raises 35602 before anything is added.
Tab& TabStrip::AddTab(std::string key, std::string caption) {
    Touch();
    if (!key.empty())
        for (const auto& t : mTabs)
            if (t->Key() == key)
                Raise(35602, "Forms", "Key \"" + key + "\" is not unique in " + DisplayName());
    mTabs.push_back(std::make_unique<Tab>(*this, std::move(key), std::move(caption)));
    if (!mSelected)
        mSelected = mTabs.back().get();
    Changed(Property::Items);
    return *mTabs.back();
}

void TabStrip::RemoveTab(int32_t index) {
    Tab& tab = GetTab(index);
    const bool wasSelected = mSelected == &tab;
    // The index is 1-based, so element index-1 is erased, and GetTab above has already raised for
    // an index out of range. Erasing destroys the Tab, so references to it must not be used
    // afterwards.
    mTabs.erase(mTabs.begin() + (index - 1));
    if (wasSelected)
        mSelected = mTabs.empty() ? nullptr : mTabs.front().get();
    Changed(Property::Items);
    // Selection is reported even when the removed tab was not the selected one.
    Changed(Property::Selection);
}

int32_t TabStrip::TabCount() const {
    return Touch(), static_cast<int32_t>(mTabs.size());
}

Tab& TabStrip::GetTab(int32_t index) const {
    Touch();
    if (index < 1 || index > static_cast<int32_t>(mTabs.size()))
        Raise(err::InvalidPropertyValue, "Forms", "No tab " + std::to_string(index) + " in " + DisplayName());
    return *mTabs[static_cast<size_t>(index) - 1];
}

// Keys are compared exactly. FindTab, by contrast, matches captions ignoring case and returns null
// instead of raising.
Tab& TabStrip::GetTab(std::string_view key) const {
    Touch();
    for (const auto& t : mTabs)
        if (t->Key() == key)
            return *t;
    Raise(err::InvalidPropertyValue, "Forms",
          "No tab with key \"" + std::string(key) + "\" in " + DisplayName());
}

Tab* TabStrip::FindTab(std::string_view caption) const {
    Touch();
    for (const auto& t : mTabs)
        if (EqualsIgnoringCase(t->Caption(), caption))
            return t.get();
    return nullptr;
}

int32_t TabStrip::IndexOf(const Tab& tab) const {
    for (size_t i = 0; i < mTabs.size(); ++i)
        if (mTabs[i].get() == &tab)
            return static_cast<int32_t>(i) + 1;
    Raise(err::InvalidPropertyValue, "Forms", "The tab is no longer in " + DisplayName());
}

Tab* TabStrip::SelectedItem() const {
    return Touch(), mSelected;
}

bool TabStrip::SetSelectedItem(Tab& tab) {
    const InputNotice notice({InputKind::TabPick, &Parent(), this, 0, tab.Caption()});
    Touch();
    // Called only for its check: it raises when the tab is not in this strip, before any event
    // fires.
    IndexOf(tab);
    // A handler that sets cancel to nonzero keeps the old selection and suppresses Click. When
    // events are not firing, the change always goes through. Choosing the tab that is already
    // selected still raises both events.
    if (Firing()) {
        int16_t cancel = 0;
        BeforeClick(cancel);
        if (cancel != 0)
            return false;
    }
    mSelected = &tab;
    Changed(Property::Selection);
    if (Firing())
        Click();
    return true;
}

// Empty when no tab is selected, as with a strip that has no tabs.
std::string TabStrip::DisplayText() const {
    return mSelected ? mSelected->Caption() : std::string();
}

} // namespace tolvane::forms
