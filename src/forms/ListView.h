#pragma once

#include <memory>
#include <vector>

#include "forms/Control.h"

namespace tolvane::forms {

class ListView;

struct ColumnHeader {
    std::string Text;
    std::string Key;
    int32_t Width = 1440;
    int16_t Alignment = align::Left;
};

// One row of a list view. Index is 1-based as in the common control's collection; SubItem(i) is the
// text of column i + 1 (1 .. column count - 1).
class ListItem {
public:
    ListItem(ListView& owner, std::string key, std::string text, std::string smallIcon);

    int32_t Index() const;
    const std::string& Key() const noexcept { return mKey; }
    const std::string& Text() const noexcept { return mText; }
    void SetText(std::string value);
    const std::string& SubItem(int32_t index) const;
    void SetSubItem(int32_t index, std::string value);
    const std::string& SmallIcon() const noexcept { return mSmallIcon; }
    void SetSmallIcon(std::string key);
    const std::string& Tag() const noexcept { return mTag; }
    void SetTag(std::string value) { mTag = std::move(value); }
    bool Selected() const noexcept { return mSelected; }
    void SetSelected(bool value);

private:
    friend class ListView;
    ListView* mOwner;
    std::string mKey;
    std::string mText;
    std::vector<std::string> mSubItems;
    std::string mSmallIcon;
    std::string mTag;
    bool mSelected = false;
};

// A list view in report view: column headers, rows with sub-items and a small icon each, a current row
// (SelectedItem) and, with MultiSelect, several selected rows.
class ListView : public ControlOf<ListView, ControlKind::ListView> {
public:
    ListView(Form& form, std::string name, int16_t index);
    ListView(const ListView&) = delete;

    bool IsFocusable() const noexcept override { return true; }

    ColumnHeader& AddColumn(std::string text, int32_t width = 1440, std::string key = {});
    int32_t ColumnCount() const;
    // 1-based; error 380 when out of range.
    ColumnHeader& Column(int32_t index);
    const ColumnHeader& Column(int32_t index) const;
    void ClearColumns();

    // Adds a row at the end (or at 1-based `index`); keys, when given, are unique (error 35602).
    ListItem& AddItem(std::string text, std::string key = {}, std::string smallIcon = {}, int32_t index = 0);
    int32_t ItemCount() const;
    // 1-based; error 380 when out of range.
    ListItem& Item(int32_t index) const;
    // By key; error 380 when there is none.
    ListItem& Item(std::string_view key) const;
    // First row whose text is `text` (case-insensitive), or nullptr.
    ListItem* FindItem(std::string_view text) const;
    void RemoveItem(int32_t index);
    void ClearItems();
    // Index of a row, 1-based.
    int32_t IndexOf(const ListItem& item) const;

    // The current row, or nullptr. Setting it selects the row (alone, unless MultiSelect).
    ListItem* SelectedItem() const;
    void SetSelectedItem(ListItem* item);
    std::vector<ListItem*> SelectedItems() const;
    bool MultiSelect() const { return Touch(), mMultiSelect; }
    void SetMultiSelect(bool value);
    bool FullRowSelect() const { return Touch(), mFullRowSelect; }
    void SetFullRowSelect(bool value);
    bool GridLines() const { return Touch(), mGridLines; }
    void SetGridLines(bool value);
    bool HideColumnHeaders() const { return Touch(), mHideColumnHeaders; }
    void SetHideColumnHeaders(bool value);
    // Name of the ImageList control that holds the small icons.
    const std::string& SmallIcons() const { return Touch(), mSmallIcons; }
    void SetSmallIcons(std::string imageListName);

    std::string DisplayText() const override;

    // The operator clicked a row (nullptr: empty space); `extend` adds to a multi-selection.
    void OnItemClick(ListItem* item, bool extend = false);

    Event<ListItem&> ItemClick;

private:
    friend class ListItem;
    void ItemChanged(Property property) { Changed(property); }
    void Select(ListItem& item, bool exclusive);

    std::vector<ColumnHeader> mColumns;
    std::vector<std::unique_ptr<ListItem>> mItems;
    ListItem* mCurrent = nullptr;
    bool mMultiSelect = false;
    bool mFullRowSelect = false;
    bool mGridLines = false;
    bool mHideColumnHeaders = false;
    std::string mSmallIcons;
};

} // namespace tolvane::forms
