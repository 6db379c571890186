#pragma once

#include <memory>
#include <vector>

#include "forms/Control.h"

namespace tolvane::forms {

class Toolbar;

// One toolbar button; Index is 1-based. Changes reach the toolbar's peer.
class ToolbarButton {
public:
    ToolbarButton(Toolbar& owner, std::string key, std::string caption, std::string image);

    int32_t Index() const;
    const std::string& Key() const noexcept { return mKey; }
    const std::string& Caption() const noexcept { return mCaption; }
    void SetCaption(std::string value);
    // Key of the button's picture in the toolbar's image list.
    const std::string& Image() const noexcept { return mImage; }
    void SetImage(std::string key);
    bool Enabled() const noexcept { return mEnabled; }
    void SetEnabled(bool value);
    bool Visible() const noexcept { return mVisible; }
    void SetVisible(bool value);
    const std::string& ToolTipText() const noexcept { return mToolTipText; }
    void SetToolTipText(std::string value);
    const std::string& Tag() const noexcept { return mTag; }
    void SetTag(std::string value) { mTag = std::move(value); }

private:
    Toolbar* mOwner;
    std::string mKey;
    std::string mCaption;
    std::string mImage;
    bool mEnabled = true;
    bool mVisible = true;
    std::string mToolTipText;
    std::string mTag;
};

class Toolbar : public ControlOf<Toolbar, ControlKind::Toolbar> {
public:
    Toolbar(Form& form, std::string name, int16_t index) : ControlOf(form, std::move(name), index) {}
    Toolbar(const Toolbar&) = delete;

    // Keys, when given, are unique (error 35602).
    ToolbarButton& AddButton(std::string key, std::string caption = {}, std::string image = {});
    int32_t ButtonCount() const;
    // 1-based; error 380 when out of range.
    ToolbarButton& Button(int32_t index) const;
    // By key; error 380 when there is none.
    ToolbarButton& Button(std::string_view key) const;
    int32_t IndexOf(const ToolbarButton& button) const;
    // Name of the ImageList control with the button pictures.
    const std::string& ImageList() const { return Touch(), mImageList; }
    void SetImageList(std::string imageListName);
    // Button width and height in twips.
    int32_t ButtonWidth() const { return Touch(), mButtonWidth; }
    int32_t ButtonHeight() const { return Touch(), mButtonHeight; }
    void SetButtonSize(int32_t width, int32_t height);

    // The operator pressed a button.
    void OnButtonClick(ToolbarButton& button);

    Event<ToolbarButton&> ButtonClick;

private:
    friend class ToolbarButton;
    void ButtonChanged() { Changed(Property::Items); }

    std::vector<std::unique_ptr<ToolbarButton>> mButtons;
    std::string mImageList;
    int32_t mButtonWidth = 345;
    int32_t mButtonHeight = 330;
};

} // namespace tolvane::forms
