#pragma once

#include <vector>

#include "forms/Control.h"

namespace tolvane::forms {

// A drop-down combo (editable text plus list) or drop-down list (list only).
class ComboBox : public ControlOf<ComboBox, ControlKind::ComboBox> {
public:
    ComboBox(Form& form, std::string name, int16_t index);

    bool IsFocusable() const noexcept override { return true; }

    int16_t Style() const { return Touch(), mStyle; }
    void SetStyle(int16_t value);
    bool Locked() const { return Touch(), mLocked; }
    void SetLocked(bool value);

    // Adds an item at `index` (-1: at the end).
    void AddItem(std::string text, int32_t index = -1);
    void RemoveItem(int32_t index);
    void Clear();
    int32_t ListCount() const;
    const std::string& List(int32_t index) const;
    int32_t ItemData(int32_t index) const;
    void SetItemData(int32_t index, int32_t value);
    // Index of the chosen item, -1 for none. Setting it shows the item's text and fires Click.
    int32_t ListIndex() const { return Touch(), mListIndex; }
    void SetListIndex(int32_t value);
    // Index of the item with this text (case-insensitive), -1 when none.
    int32_t FindItem(std::string_view text) const;

    const std::string& Text() const { return Touch(), mText; }
    // Combo style: sets the text and fires Change. List style: chooses the item with that text; error
    // 383 when there is none.
    void SetText(std::string value);

    Event<> Change;

private:
    struct Item {
        std::string Text;
        int32_t Data = 0;
    };
    const Item& At(int32_t index) const;

    int16_t mStyle = combostyle::DropDownCombo;
    bool mLocked = false;
    std::vector<Item> mItems;
    int32_t mListIndex = -1;
};

} // namespace tolvane::forms
