/*
 * Implements a report-style list whose rows are held through unique pointers, so a ListItem
 * reference stays valid while other rows are inserted or removed. Rows call back into their owner
 * through ItemChanged to signal changes. Selection goes through the private Select, which sets the
 * current row mCurrent and, when exclusive, first clears every row's flag. OnItemClick turns an
 * operator click into an input notice, a selection change, the ItemClick event and then Click.
 */
#include "forms/ListView.h"

#include "forms/InputObserver.h"

#include <algorithm>
#include <utility>

#include "automation/Error.h"
#include "platform/Text.h"

namespace tolvane::forms {

ListItem::ListItem(ListView& owner, std::string key, std::string text, std::string smallIcon)
    : mOwner(&owner), mKey(std::move(key)), mText(std::move(text)), mSmallIcon(std::move(smallIcon)) {}

int32_t ListItem::Index() const {
    return mOwner->IndexOf(*this);
}

void ListItem::SetText(std::string value) {
    mText = std::move(value);
    mOwner->ItemChanged(Property::Items);
}

const std::string& ListItem::SubItem(int32_t index) const {
    static const std::string empty;
    // Valid indexes run from 1 to column count minus 1. With three columns, 1 and 2 pass; with
    // zero or one column the limit is 1, so every index raises.
    if (index < 1 || index >= std::max<int32_t>(mOwner->ColumnCount(), 1))
        Raise(err::InvalidPropertyValue, "Forms",
              "No sub-item " + std::to_string(index) + " in " + mOwner->DisplayName());
    // Sub-items are stored lazily: an index within the column range but past the stored vector
    // reads as the shared empty string.
    return static_cast<size_t>(index) <= mSubItems.size() ? mSubItems[static_cast<size_t>(index) - 1] : empty;
}

void ListItem::SetSubItem(int32_t index, std::string value) {
    // Called only for its range check, which raises before anything is resized.
    SubItem(index);
    // Grows the vector so that position index - 1 exists; earlier sub-items that were never set
    // become empty strings.
    if (mSubItems.size() < static_cast<size_t>(index))
        mSubItems.resize(static_cast<size_t>(index));
    mSubItems[static_cast<size_t>(index) - 1] = std::move(value);
    mOwner->ItemChanged(Property::Items);
}

void ListItem::SetSmallIcon(std::string key) {
    mSmallIcon = std::move(key);
    mOwner->ItemChanged(Property::Items);
}

void ListItem::SetSelected(bool value) {
    if (value) {
        // Turning selection on also makes this the current row and clears the others unless
        // MultiSelect is on; turning it off leaves mCurrent unchanged.
        mOwner->Select(*this, !mOwner->mMultiSelect);
        return;
    }
    mSelected = false;
    mOwner->ItemChanged(Property::Selection);
}

ListView::ListView(Form& form, std::string name, int16_t index) : ControlOf(form, std::move(name), index) {
    SetBorderStyle(border::FixedSingle);
    SetBackColor(SysWindowBackground);
    SetForeColor(SysWindowText);
}

ColumnHeader& ListView::AddColumn(std::string text, int32_t width, std::string key) {
    Touch();
    if (width < 0)
        Raise(err::InvalidPropertyValue, "Forms", "Negative column width in " + DisplayName());
    mColumns.push_back(ColumnHeader{std::move(text), std::move(key), width, align::Left});
    Changed(Property::Items);
    return mColumns.back();
}

int32_t ListView::ColumnCount() const {
    return Touch(), static_cast<int32_t>(mColumns.size());
}

ColumnHeader& ListView::Column(int32_t index) {
    return const_cast<ColumnHeader&>(std::as_const(*this).Column(index));
}

const ColumnHeader& ListView::Column(int32_t index) const {
    Touch();
    if (index < 1 || index > static_cast<int32_t>(mColumns.size()))
        Raise(err::InvalidPropertyValue, "Forms",
              "No column " + std::to_string(index) + " in " + DisplayName());
    return mColumns[static_cast<size_t>(index) - 1];
}

void ListView::ClearColumns() {
    Touch();
    mColumns.clear();
    Changed(Property::Items);
}

ListItem& ListView::AddItem(std::string text, std::string key, std::string smallIcon, int32_t index) {
    Touch();
    const auto count = static_cast<int32_t>(mItems.size());
    // Index 0 appends, and 1 to count + 1 inserts before that position. With 2 rows, index 3 also
    // appends and index 4 raises.
    if (index < 0 || index > count + 1)
        Raise(err::InvalidPropertyValue, "Forms",
              "Invalid row index " + std::to_string(index) + " for " + DisplayName());
    // Empty keys skip the uniqueness check, so any number of rows may have no key.
    if (!key.empty())
        for (const auto& item : mItems)
            if (item->mKey == key)
                Raise(35602, "Forms", "Key \"" + key + "\" is not unique in " + DisplayName());
    auto item = std::make_unique<ListItem>(*this, std::move(key), std::move(text), std::move(smallIcon));
    ListItem& added = *item;
    mItems.insert(index == 0 ? mItems.end() : mItems.begin() + (index - 1), std::move(item));
    Changed(Property::Items);
    return added;
}

int32_t ListView::ItemCount() const {
    return Touch(), static_cast<int32_t>(mItems.size());
}

ListItem& ListView::Item(int32_t index) const {
    Touch();
    if (index < 1 || index > static_cast<int32_t>(mItems.size()))
        Raise(err::InvalidPropertyValue, "Forms", "No row " + std::to_string(index) + " in " + DisplayName());
    return *mItems[static_cast<size_t>(index) - 1];
}

ListItem& ListView::Item(std::string_view key) const {
    Touch();
    for (const auto& item : mItems)
        if (item->mKey == key)
            return *item;
    Raise(err::InvalidPropertyValue, "Forms",
          "No row with key \"" + std::string(key) + "\" in " + DisplayName());
}

ListItem* ListView::FindItem(std::string_view text) const {
    Touch();
    for (const auto& item : mItems)
        if (EqualsIgnoringCase(item->mText, text))
            return item.get();
    return nullptr;
}

void ListView::RemoveItem(int32_t index) {
    // Item performs the range check, so the erase below always gets a valid position.
    ListItem& item = Item(index);
    // Clears the current row before the erase, so mCurrent is not left pointing at the destroyed
    // row.
    if (mCurrent == &item)
        mCurrent = nullptr;
    mItems.erase(mItems.begin() + (index - 1));
    Changed(Property::Items);
}

void ListView::ClearItems() {
    Touch();
    mCurrent = nullptr;
    mItems.clear();
    Changed(Property::Items);
}

int32_t ListView::IndexOf(const ListItem& item) const {
    for (size_t i = 0; i < mItems.size(); ++i)
        if (mItems[i].get() == &item)
            return static_cast<int32_t>(i) + 1;
    Raise(err::InvalidPropertyValue, "Forms", "The row is no longer in " + DisplayName());
}

ListItem* ListView::SelectedItem() const {
    return Touch(), mCurrent;
}

void ListView::SetSelectedItem(ListItem* item) {
    Touch();
    if (!item) {
        mCurrent = nullptr;
        for (auto& row : mItems)
            row->mSelected = false;
        Changed(Property::Selection);
        return;
    }
    // Called only for its check: a row that this view does not hold raises before the selection
    // changes.
    IndexOf(*item);
    Select(*item, !mMultiSelect);
}

void ListView::Select(ListItem& item, bool exclusive) {
    if (exclusive)
        for (auto& row : mItems)
            row->mSelected = false;
    item.mSelected = true;
    mCurrent = &item;
    Changed(Property::Selection);
}

std::vector<ListItem*> ListView::SelectedItems() const {
    Touch();
    std::vector<ListItem*> selected;
    for (const auto& row : mItems)
        if (row->mSelected)
            selected.push_back(row.get());
    return selected;
}

void ListView::SetMultiSelect(bool value) {
    Touch();
    mMultiSelect = value;
    Changed(Property::Style);
}

void ListView::SetFullRowSelect(bool value) {
    Touch();
    mFullRowSelect = value;
    Changed(Property::Style);
}

void ListView::SetGridLines(bool value) {
    Touch();
    mGridLines = value;
    Changed(Property::Style);
}

void ListView::SetHideColumnHeaders(bool value) {
    Touch();
    mHideColumnHeaders = value;
    Changed(Property::Style);
}

void ListView::SetSmallIcons(std::string imageListName) {
    Touch();
    mSmallIcons = std::move(imageListName);
    Changed(Property::Items);
}

std::string ListView::DisplayText() const {
    return mCurrent ? mCurrent->mText : std::string();
}

void ListView::OnItemClick(ListItem* item, bool extend) {
    // Constructed first, so the click is reported when nothing else is in progress, and everything
    // this method triggers, handlers included, counts as its consequence. The code carries extend
    // as 0 or 1, and the text carries the row text.
    const InputNotice notice(
        {InputKind::ItemClick, &Parent(), this, int16_t{extend}, item ? item->Text() : std::string()});
    // A click on empty space fires only Click and leaves the selection as it was.
    if (!item) {
        Click();
        return;
    }
    // A Ctrl-click on a row that is already selected in a multi-select list deselects it but still
    // makes it current. Any other click selects the row, alone unless it extends a
    // multi-selection.
    if (extend && mMultiSelect && item->mSelected) {
        item->mSelected = false;
        mCurrent = item;
        Changed(Property::Selection);
    } else {
        Select(*item, !(extend && mMultiSelect));
    }
    // ItemClick fires before Click.
    ItemClick(*item);
    Click();
}

} // namespace tolvane::forms
