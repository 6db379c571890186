#pragma once

#include <memory>
#include <vector>

#include "forms/Control.h"

namespace tolvane::forms {

class TabStrip;

// One tab; Index is 1-based.
class Tab {
public:
    Tab(TabStrip& owner, std::string key, std::string caption);

    int32_t Index() const;
    const std::string& Key() const noexcept { return mKey; }
    const std::string& Caption() const noexcept { return mCaption; }
    void SetCaption(std::string value);
    const std::string& Tag() const noexcept { return mTag; }
    void SetTag(std::string value) { mTag = std::move(value); }

private:
    TabStrip* mOwner;
    std::string mKey;
    std::string mCaption;
    std::string mTag;
};

// A row of tabs. Choosing a tab (by the operator or by setting SelectedItem) raises BeforeClick, whose
// handler may cancel the change, and then Click.
class TabStrip : public ControlOf<TabStrip, ControlKind::TabStrip> {
public:
    TabStrip(Form& form, std::string name, int16_t index) : ControlOf(form, std::move(name), index) {}
    TabStrip(const TabStrip&) = delete;

    bool IsFocusable() const noexcept override { return true; }

    // The first tab added becomes the selected one. Keys, when given, are unique (error 35602).
    Tab& AddTab(std::string key, std::string caption);
    // 1-based; removing the selected tab selects the first remaining one without events.
    void RemoveTab(int32_t index);
    int32_t TabCount() const;
    Tab& GetTab(int32_t index) const;
    Tab& GetTab(std::string_view key) const;
    Tab* FindTab(std::string_view caption) const;
    int32_t IndexOf(const Tab& tab) const;

    Tab* SelectedItem() const;
    // Returns whether the tab is now selected (BeforeClick may refuse).
    bool SetSelectedItem(Tab& tab);

    std::string DisplayText() const override;

    Event<int16_t&> BeforeClick; // cancel
    // Click (inherited) follows an accepted change.

private:
    friend class Tab;
    void TabChanged() { Changed(Property::Items); }

    std::vector<std::unique_ptr<Tab>> mTabs;
    Tab* mSelected = nullptr;
};

} // namespace tolvane::forms
