#include "forms/win32/ControlWindow.h"

#include <algorithm>
#include <filesystem>
#include <functional>

#include "automation/Error.h"
#include "forms/Controls.h"
#include "forms/PictureFiles.h"
#include "forms/win32/FormWindow.h"
#include "forms/win32/WideText.h"
#include "forms/win32/Win32WindowSystem.h"

namespace tolvane::forms::win32 {

namespace {
constexpr int ComboDropHeight = 200; // pixels of the dropped list below a combo box
// The product's pictures paint their background in this colour: it stands for "transparent".
constexpr COLORREF PictureKeyColour = RGB(255, 0, 255);

// Loads a picture file as a 24-bit bitmap whose key-coloured pixels show `background`; nullptr when the
// file cannot be loaded.
HBITMAP LoadPicture(const std::filesystem::path& file, COLORREF background) {
    if (file.empty())
        return nullptr;
    auto bitmap = static_cast<HBITMAP>(LoadImageW(nullptr, file.wstring().c_str(), IMAGE_BITMAP, 0, 0,
                                                  LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    DIBSECTION dib{};
    if (!bitmap || GetObjectW(bitmap, sizeof(dib), &dib) != sizeof(dib) || dib.dsBm.bmBitsPixel != 24)
        return bitmap;
    auto* bits = static_cast<BYTE*>(dib.dsBm.bmBits);
    for (LONG y = 0; y < dib.dsBm.bmHeight; ++y) {
        BYTE* pixel = bits + static_cast<ptrdiff_t>(y) * dib.dsBm.bmWidthBytes;
        for (LONG x = 0; x < dib.dsBm.bmWidth; ++x, pixel += 3) {
            // DIB pixels are stored blue, green, red.
            if (RGB(pixel[2], pixel[1], pixel[0]) != PictureKeyColour)
                continue;
            pixel[0] = GetBValue(background);
            pixel[1] = GetGValue(background);
            pixel[2] = GetRValue(background);
        }
    }
    return bitmap;
}

struct WindowClassStyle {
    const wchar_t* Class = nullptr;
    DWORD Style = 0;
    DWORD ExStyle = 0;
};

// Style constants mix int and long; one conversion point keeps the table below readable.
WindowClassStyle MakeClassStyle(const wchar_t* cls, long style, long exStyle = 0) {
    return WindowClassStyle{cls, static_cast<DWORD>(style), static_cast<DWORD>(exStyle)};
}

bool IsContainer(const Control& c) {
    return c.Kind() == ControlKind::Frame || c.Kind() == ControlKind::PictureBox;
}

DWORD LabelStyle(const Label& label) {
    DWORD style = SS_NOPREFIX | SS_NOTIFY;
    if (label.Alignment() == align::Center)
        style |= SS_CENTER;
    else if (label.Alignment() == align::Right)
        style |= SS_RIGHT;
    else
        style |= label.WordWrap() ? SS_LEFT : SS_LEFTNOWORDWRAP;
    return style | (label.BorderStyle() == border::FixedSingle ? WS_BORDER : 0);
}

bool FirstOfGroup(const OptionButton& option) {
    const auto group = option.Group();
    return !group.empty() && group.front() == &option;
}

WindowClassStyle ClassStyleOf(Control& c) {
    switch (c.Kind()) {
    case ControlKind::Label:
        return MakeClassStyle(L"STATIC", LabelStyle(static_cast<Label&>(c)), 0);
    case ControlKind::TextBox: {
        const auto& box = static_cast<TextBox&>(c);
        DWORD style = WS_TABSTOP | ES_AUTOHSCROLL | (box.PasswordChar().empty() ? 0 : ES_PASSWORD);
        if (box.MultiLine())
            style |= ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL;
        return MakeClassStyle(L"EDIT", style,
                              box.BorderStyle() == border::FixedSingle ? WS_EX_CLIENTEDGE : 0u);
    }
    case ControlKind::CommandButton:
        return MakeClassStyle(
            L"BUTTON",
            // Captions wrap, and a line break starts a new line (the keyboard's two-character keys).
            WS_TABSTOP | BS_MULTILINE |
                (static_cast<CommandButton&>(c).Default() ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON),
            0);
    case ControlKind::OptionButton:
        return MakeClassStyle(L"BUTTON",
                              WS_TABSTOP | BS_AUTORADIOBUTTON |
                                  (FirstOfGroup(static_cast<OptionButton&>(c)) ? WS_GROUP : 0),
                              0);
    case ControlKind::CheckBox:
        // Not an automatic box: the control's Value (with its grayed state) decides the check mark.
        return MakeClassStyle(L"BUTTON", WS_TABSTOP | BS_3STATE, 0);
    case ControlKind::Frame:
        return MakeClassStyle(L"BUTTON", BS_GROUPBOX | WS_CLIPSIBLINGS, 0);
    case ControlKind::ComboBox:
        return MakeClassStyle(L"COMBOBOX",
                              WS_TABSTOP | WS_VSCROLL | CBS_AUTOHSCROLL |
                                  (static_cast<ComboBox&>(c).Style() == combostyle::DropDownList
                                       ? CBS_DROPDOWNLIST
                                       : CBS_DROPDOWN),
                              0);
    case ControlKind::PictureBox:
        return MakeClassStyle(L"STATIC",
                              SS_NOTIFY | SS_BITMAP | WS_CLIPSIBLINGS | (c.BorderStyle() ? WS_BORDER : 0), 0);
    case ControlKind::Image:
        return MakeClassStyle(L"STATIC", SS_NOTIFY | SS_BITMAP | SS_CENTERIMAGE, 0);
    case ControlKind::VScrollBar:
        return MakeClassStyle(L"SCROLLBAR", WS_TABSTOP | SBS_VERT, 0);
    case ControlKind::ListView:
        return MakeClassStyle(WC_LISTVIEWW, WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SHAREIMAGELISTS,
                              WS_EX_CLIENTEDGE);
    case ControlKind::Toolbar:
        return MakeClassStyle(
            TOOLBARCLASSNAMEW,
            TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | CCS_NODIVIDER | CCS_NORESIZE | CCS_NOPARENTALIGN, 0);
    case ControlKind::TabStrip:
        return MakeClassStyle(WC_TABCONTROLW, WS_TABSTOP | WS_CLIPSIBLINGS, 0);
    case ControlKind::Timer:
    case ControlKind::ImageList:
        return {};
    }
    return {};
}

int16_t ShiftState() {
    return static_cast<int16_t>((GetKeyState(VK_SHIFT) < 0 ? shift::Shift : 0) |
                                (GetKeyState(VK_CONTROL) < 0 ? shift::Ctrl : 0) |
                                (GetKeyState(VK_MENU) < 0 ? shift::Alt : 0));
}

std::wstring TextOf(HWND window) {
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

void SetTextIfDiffers(HWND window, const std::string& text) {
    const std::wstring wide = Widen(text);
    if (TextOf(window) != wide)
        SetWindowTextW(window, wide.c_str());
}

// Scroll bar positions run top to bottom; a bar whose Min exceeds Max runs the other way.
int BarPosition(const VScrollBar& bar, int value) {
    return bar.Min() <= bar.Max() ? value : bar.Min() + bar.Max() - value;
}
} // namespace

ControlWindow::ControlWindow(FormWindow& form, Control& control)
    : mForm(form), mControl(control), mId(form.NextId()) {
    Create();
}

ControlWindow::~ControlWindow() {
    if (!mWindow)
        return;
    RemoveWindowSubclass(mWindow.get(), Subclass, 0);
    if (InputHandle() != mWindow.get())
        RemoveWindowSubclass(InputHandle(), Subclass, 0);
    mForm.Unregister(*this);
}

void ControlWindow::Create() {
    const WindowClassStyle classStyle = ClassStyleOf(mControl);
    if (!classStyle.Class)
        return;
    HWND window = CreateWindowExW(classStyle.ExStyle, classStyle.Class, L"", WS_CHILD | classStyle.Style, 0,
                                  0, 0, 0, mForm.Handle(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(mId)),
                                  GetModuleHandleW(nullptr), nullptr);
    if (!window)
        Raise(err::InvalidCall, "Win32WindowSystem",
              "Cannot create the window of " + mControl.DisplayName() + " (error " +
                  std::to_string(GetLastError()) + ")");
    mWindow.reset(window);
    mForm.Register(window, *this);
    SetWindowSubclass(window, Subclass, 0, reinterpret_cast<DWORD_PTR>(this));
    if (InputHandle() != window)
        SetWindowSubclass(InputHandle(), Subclass, 0, reinterpret_cast<DWORD_PTR>(this));
    // Containers lie below the controls they hold.
    if (IsContainer(mControl))
        SetWindowPos(window, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (mControl.Kind() == ControlKind::ListView)
        SendMessageW(window, CCM_SETVERSION, 5, 0);
    if (mControl.Kind() == ControlKind::Toolbar)
        SendMessageW(window, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    ApplyFont();
    ApplyStyle();
    ApplyItems();
    ApplyText();
    ApplyValue();
    ApplySelection();
    ApplyColors();
    Place();
    ApplyEnabled();
    ApplyVisible();
}

HWND ControlWindow::InputHandle() const noexcept {
    if (mControl.Kind() == ControlKind::ComboBox && mWindow) {
        COMBOBOXINFO info{};
        info.cbSize = sizeof(info);
        if (GetComboBoxInfo(mWindow.get(), &info) && info.hwndItem)
            return info.hwndItem;
    }
    return mWindow.get();
}

HWND ControlWindow::ToolTips() const noexcept {
    if (mControl.Kind() != ControlKind::Toolbar || !mWindow)
        return nullptr;
    return reinterpret_cast<HWND>(SendMessageW(mWindow.get(), TB_GETTOOLTIPS, 0, 0));
}

std::wstring ControlWindow::ToolTipOf(UINT_PTR commandId) const {
    if (mControl.Kind() != ControlKind::Toolbar)
        return {};
    const auto& toolbar = static_cast<const Toolbar&>(mControl);
    const auto index = static_cast<int32_t>(commandId) - FirstButtonId + 1;
    if (index < 1 || index > toolbar.ButtonCount())
        return {};
    return Widen(toolbar.Button(index).ToolTipText());
}

void ControlWindow::PropertyChanged(Property property) {
    if (!mWindow)
        return;
    switch (property) {
    case Property::Text:
        ApplyText();
        break;
    case Property::Enabled:
        ApplyEnabled();
        break;
    case Property::Visible:
        ApplyVisible();
        break;
    case Property::Geometry:
        Place();
        break;
    case Property::Font:
        ApplyFont();
        break;
    case Property::Colors:
        ApplyColors();
        break;
    case Property::Value:
        ApplyValue();
        break;
    case Property::Items:
        ApplyItems();
        break;
    case Property::Selection:
        ApplySelection();
        break;
    case Property::Style:
        ApplyStyle();
        break;
    case Property::Focus:
        break;
    }
    if (IsContainer(mControl) &&
        (property == Property::Geometry || property == Property::Visible || property == Property::Enabled))
        mForm.RefreshControls();
}

void ControlWindow::Place() {
    if (!mWindow)
        return;
    int32_t left = mControl.Left();
    int32_t top = mControl.Top();
    for (const Control* c = mControl.Container(); c; c = c->Container()) {
        left += c->Left();
        top += c->Top();
    }
    Gdi& gdi = mForm.System().Graphics();
    int height = gdi.Pixels(mControl.Height());
    if (mControl.Kind() == ControlKind::ComboBox)
        height += ComboDropHeight;
    SetWindowPos(mWindow.get(), nullptr, gdi.Pixels(left), gdi.Pixels(top), gdi.Pixels(mControl.Width()),
                 height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void ControlWindow::ApplyEnabled() {
    bool enabled = true;
    for (const Control* c = &mControl; c; c = c->Container())
        enabled = enabled && c->Enabled();
    if (mWindow && (IsWindowEnabled(mWindow.get()) != FALSE) != enabled)
        EnableWindow(mWindow.get(), enabled);
}

void ControlWindow::ApplyVisible() {
    if (mWindow)
        ShowWindow(mWindow.get(), mControl.IsShown() ? SW_SHOWNA : SW_HIDE);
}

void ControlWindow::ApplyFont() {
    SendMessageW(mWindow.get(), WM_SETFONT,
                 reinterpret_cast<WPARAM>(mForm.System().Graphics().FontOf(mControl.Font())), TRUE);
}

void ControlWindow::ApplyColors() {
    if (mControl.Kind() == ControlKind::ListView) {
        const COLORREF back = Gdi::ColorOf(mControl.BackColor());
        SendMessageW(mWindow.get(), LVM_SETBKCOLOR, 0, static_cast<LPARAM>(back));
        SendMessageW(mWindow.get(), LVM_SETTEXTBKCOLOR, 0, static_cast<LPARAM>(back));
        SendMessageW(mWindow.get(), LVM_SETTEXTCOLOR, 0,
                     static_cast<LPARAM>(Gdi::ColorOf(mControl.ForeColor())));
    }
    InvalidateRect(mWindow.get(), nullptr, TRUE);
}

HBRUSH ControlWindow::OnColor(HDC dc) {
    SetTextColor(dc, Gdi::ColorOf(mControl.ForeColor()));
    SetBkColor(dc, Gdi::ColorOf(mControl.BackColor()));
    return mForm.System().Graphics().BrushOf(mControl.BackColor());
}

void ControlWindow::ApplyText() {
    mPushing = true;
    switch (mControl.Kind()) {
    case ControlKind::TextBox:
        SetTextIfDiffers(mWindow.get(), static_cast<TextBox&>(mControl).Text());
        break;
    case ControlKind::ComboBox:
        if (static_cast<ComboBox&>(mControl).Style() == combostyle::DropDownCombo)
            SetTextIfDiffers(mWindow.get(), static_cast<ComboBox&>(mControl).Text());
        break;
    case ControlKind::Label:
    case ControlKind::CommandButton:
    case ControlKind::OptionButton:
    case ControlKind::CheckBox:
    case ControlKind::Frame:
        SetTextIfDiffers(mWindow.get(), mControl.DisplayText());
        break;
    default:
        break;
    }
    mPushing = false;
    if (mControl.Kind() == ControlKind::TextBox)
        ApplySelection();
}

void ControlWindow::ApplyValue() {
    HWND window = mWindow.get();
    switch (mControl.Kind()) {
    case ControlKind::OptionButton:
        SendMessageW(window, BM_SETCHECK,
                     static_cast<OptionButton&>(mControl).Value() ? BST_CHECKED : BST_UNCHECKED, 0);
        break;
    case ControlKind::CheckBox: {
        const int16_t value = static_cast<CheckBox&>(mControl).Value();
        SendMessageW(window, BM_SETCHECK,
                     value == check::Checked  ? BST_CHECKED
                     : value == check::Grayed ? BST_INDETERMINATE
                                              : BST_UNCHECKED,
                     0);
        break;
    }
    case ControlKind::VScrollBar: {
        const auto& bar = static_cast<VScrollBar&>(mControl);
        SCROLLINFO info{};
        info.cbSize = sizeof(info);
        info.fMask = SIF_RANGE | SIF_POS | SIF_PAGE;
        info.nMin = std::min(bar.Min(), bar.Max());
        info.nMax = std::max(bar.Min(), bar.Max());
        info.nPos = BarPosition(bar, bar.Value());
        SetScrollInfo(window, SB_CTL, &info, TRUE);
        break;
    }
    case ControlKind::PictureBox:
    case ControlKind::Image: {
        const std::string& picture = mControl.Kind() == ControlKind::Image
                                         ? static_cast<Image&>(mControl).Picture()
                                         : static_cast<PictureBox&>(mControl).Picture();
        mBitmap.reset(LoadPicture(PictureFilePath(picture), GetSysColor(COLOR_BTNFACE)));
        SendMessageW(window, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(mBitmap.get()));
        break;
    }
    default:
        break;
    }
}

HIMAGELIST ControlWindow::ImagesOf(const std::string& imageListName, int size) {
    Control* found = imageListName.empty() ? nullptr : mControl.Parent().FindControl(imageListName);
    if (!found || found->Kind() != ControlKind::ImageList) {
        mImages.reset();
        mImagesLoaded.clear();
        return nullptr;
    }
    auto& list = static_cast<ImageList&>(*found);
    // Rows and buttons are pushed again on every change; the pictures are loaded again only when the
    // image list itself changed.
    std::string loaded = imageListName + '\n' + std::to_string(size);
    for (int32_t i = 1; i <= list.Count(); ++i)
        loaded.append("\n").append(list.KeyAt(i)).append("\t").append(list.Picture(list.KeyAt(i)));
    if (mImages && loaded == mImagesLoaded)
        return mImages.get();
    mImagesLoaded = std::move(loaded);
    mImages.reset(ImageList_Create(size, size, ILC_COLOR24 | ILC_MASK, list.Count(), 0));
    ScreenDc screen;
    for (int32_t i = 1; i <= list.Count(); ++i) {
        const std::string& key = list.KeyAt(i);
        UniqueBitmap bitmap(
            static_cast<HBITMAP>(LoadImageW(nullptr, PictureFilePath(list.Picture(key)).wstring().c_str(),
                                            IMAGE_BITMAP, size, size, LR_LOADFROMFILE)));
        if (!bitmap) {
            // No picture file: a solid square in a colour of the key, drawn with GDI.
            bitmap.reset(CreateCompatibleBitmap(screen.Get(), size, size));
            HDC dc = CreateCompatibleDC(screen.Get());
            {
                Selection selected(dc, bitmap.get());
                const auto hash = static_cast<uint32_t>(std::hash<std::string>{}(key));
                UniqueBrush fill(
                    CreateSolidBrush(RGB(64 + hash % 160, 64 + (hash >> 8) % 160, 64 + (hash >> 16) % 160)));
                RECT rect{0, 0, size, size};
                FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
                InflateRect(&rect, -2, -2);
                FillRect(dc, &rect, fill.get());
            }
            DeleteDC(dc);
        }
        ImageList_AddMasked(mImages.get(), bitmap.get(), PictureKeyColour);
    }
    return mImages.get();
}

namespace {
int ImageIndex(const Form& form, const std::string& imageListName, const std::string& key) {
    Control* found = imageListName.empty() || key.empty() ? nullptr : form.FindControl(imageListName);
    if (!found || found->Kind() != ControlKind::ImageList)
        return -1;
    const auto& list = static_cast<const ImageList&>(*found);
    for (int32_t i = 1; i <= list.Count(); ++i)
        if (list.KeyAt(i) == key)
            return i - 1;
    return -1;
}
} // namespace

void ControlWindow::ApplyItems() {
    HWND window = mWindow.get();
    mPushing = true;
    switch (mControl.Kind()) {
    case ControlKind::ComboBox: {
        const auto& combo = static_cast<ComboBox&>(mControl);
        SendMessageW(window, CB_RESETCONTENT, 0, 0);
        for (int32_t i = 0; i < combo.ListCount(); ++i)
            SendMessageW(window, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(combo.List(i)).c_str()));
        break;
    }
    case ControlKind::ListView: {
        auto& lv = static_cast<ListView&>(mControl);
        SendMessageW(window, LVM_DELETEALLITEMS, 0, 0);
        while (SendMessageW(window, LVM_DELETECOLUMN, 0, 0))
            continue;
        Gdi& gdi = mForm.System().Graphics();
        for (int32_t c = 1; c <= lv.ColumnCount(); ++c) {
            const ColumnHeader& header = lv.Column(c);
            std::wstring text = Widen(header.Text);
            LVCOLUMNW column{};
            column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
            column.fmt = header.Alignment == align::Right    ? LVCFMT_RIGHT
                         : header.Alignment == align::Center ? LVCFMT_CENTER
                                                             : LVCFMT_LEFT;
            column.cx = gdi.Pixels(header.Width);
            column.pszText = text.data();
            SendMessageW(window, LVM_INSERTCOLUMNW, static_cast<WPARAM>(c - 1),
                         reinterpret_cast<LPARAM>(&column));
        }
        SendMessageW(window, LVM_SETIMAGELIST, LVSIL_SMALL,
                     reinterpret_cast<LPARAM>(ImagesOf(lv.SmallIcons(), GetSystemMetrics(SM_CXSMICON))));
        for (int32_t r = 1; r <= lv.ItemCount(); ++r) {
            const ListItem& item = lv.Item(r);
            std::wstring text = Widen(item.Text());
            LVITEMW row{};
            row.mask = LVIF_TEXT | LVIF_IMAGE;
            row.iItem = r - 1;
            row.iImage = ImageIndex(lv.Parent(), lv.SmallIcons(), item.SmallIcon());
            row.pszText = text.data();
            SendMessageW(window, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&row));
            for (int32_t s = 1; s < lv.ColumnCount(); ++s) {
                std::wstring sub = Widen(item.SubItem(s));
                LVITEMW cell{};
                cell.iSubItem = s;
                cell.pszText = sub.data();
                SendMessageW(window, LVM_SETITEMTEXTW, static_cast<WPARAM>(r - 1),
                             reinterpret_cast<LPARAM>(&cell));
            }
        }
        break;
    }
    case ControlKind::TabStrip: {
        const auto& tabs = static_cast<TabStrip&>(mControl);
        SendMessageW(window, TCM_DELETEALLITEMS, 0, 0);
        for (int32_t t = 1; t <= tabs.TabCount(); ++t) {
            std::wstring text = Widen(tabs.GetTab(t).Caption());
            TCITEMW tab{};
            tab.mask = TCIF_TEXT;
            tab.pszText = text.data();
            SendMessageW(window, TCM_INSERTITEMW, static_cast<WPARAM>(t - 1), reinterpret_cast<LPARAM>(&tab));
        }
        break;
    }
    case ControlKind::Toolbar: {
        const auto& toolbar = static_cast<Toolbar&>(mControl);
        while (SendMessageW(window, TB_DELETEBUTTON, 0, 0))
            continue;
        Gdi& gdi = mForm.System().Graphics();
        SendMessageW(window, TB_SETIMAGELIST, 0,
                     reinterpret_cast<LPARAM>(ImagesOf(toolbar.ImageList(), GetSystemMetrics(SM_CXSMICON))));
        for (int32_t b = 1; b <= toolbar.ButtonCount(); ++b) {
            const ToolbarButton& button = toolbar.Button(b);
            std::wstring caption = Widen(button.Caption());
            TBBUTTON entry{};
            const int image = ImageIndex(toolbar.Parent(), toolbar.ImageList(), button.Image());
            entry.iBitmap = image >= 0 ? image : I_IMAGENONE;
            entry.idCommand = FirstButtonId + b - 1;
            entry.fsState = static_cast<BYTE>((button.Enabled() ? TBSTATE_ENABLED : 0) |
                                              (button.Visible() ? 0 : TBSTATE_HIDDEN));
            entry.fsStyle = BTNS_BUTTON;
            entry.iString = caption.empty() ? -1 : reinterpret_cast<INT_PTR>(caption.c_str());
            SendMessageW(window, TB_ADDBUTTONSW, 1, reinterpret_cast<LPARAM>(&entry));
        }
        SendMessageW(window, TB_SETBUTTONSIZE, 0,
                     MAKELPARAM(gdi.Pixels(toolbar.ButtonWidth()), gdi.Pixels(toolbar.ButtonHeight())));
        break;
    }
    default:
        break;
    }
    mPushing = false;
    ApplySelection();
}

void ControlWindow::ApplySelection() {
    HWND window = mWindow.get();
    mPushing = true;
    switch (mControl.Kind()) {
    case ControlKind::TextBox: {
        const auto& box = static_cast<TextBox&>(mControl);
        const std::wstring text = TextOf(window);
        const int start = UnitsOfChars(text, box.SelStart());
        const int end = UnitsOfChars(text, box.SelStart() + box.SelLength());
        DWORD current = 0;
        DWORD currentEnd = 0;
        SendMessageW(window, EM_GETSEL, reinterpret_cast<WPARAM>(&current),
                     reinterpret_cast<LPARAM>(&currentEnd));
        if (static_cast<int>(current) != start || static_cast<int>(currentEnd) != end)
            SendMessageW(window, EM_SETSEL, static_cast<WPARAM>(start), end);
        break;
    }
    case ControlKind::ComboBox: {
        const auto& combo = static_cast<ComboBox&>(mControl);
        if (SendMessageW(window, CB_GETCURSEL, 0, 0) != combo.ListIndex()) {
            SendMessageW(window, CB_SETCURSEL, static_cast<WPARAM>(combo.ListIndex()), 0);
            if (combo.Style() == combostyle::DropDownCombo)
                SetTextIfDiffers(window, combo.Text());
        }
        break;
    }
    case ControlKind::ListView: {
        const auto& lv = static_cast<ListView&>(mControl);
        for (int32_t r = 1; r <= lv.ItemCount(); ++r) {
            const ListItem& item = lv.Item(r);
            const UINT wanted =
                (item.Selected() ? LVIS_SELECTED : 0) | (lv.SelectedItem() == &item ? LVIS_FOCUSED : 0);
            const auto state = static_cast<UINT>(SendMessageW(
                window, LVM_GETITEMSTATE, static_cast<WPARAM>(r - 1), LVIS_SELECTED | LVIS_FOCUSED));
            if (state != wanted) {
                LVITEMW change{};
                change.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
                change.state = wanted;
                SendMessageW(window, LVM_SETITEMSTATE, static_cast<WPARAM>(r - 1),
                             reinterpret_cast<LPARAM>(&change));
            }
        }
        break;
    }
    case ControlKind::TabStrip: {
        const auto& tabs = static_cast<TabStrip&>(mControl);
        const int wanted = tabs.SelectedItem() ? tabs.SelectedItem()->Index() - 1 : -1;
        if (SendMessageW(window, TCM_GETCURSEL, 0, 0) != wanted)
            SendMessageW(window, TCM_SETCURSEL, static_cast<WPARAM>(wanted), 0);
        break;
    }
    default:
        break;
    }
    mPushing = false;
}

void ControlWindow::ApplyStyle() {
    HWND window = mWindow.get();
    switch (mControl.Kind()) {
    case ControlKind::Label: {
        const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
        const DWORD kept = style & (WS_CHILD | WS_VISIBLE | WS_DISABLED);
        SetWindowLongPtrW(window, GWL_STYLE,
                          static_cast<LONG_PTR>(kept | LabelStyle(static_cast<Label&>(mControl))));
        SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
        InvalidateRect(window, nullptr, TRUE);
        break;
    }
    case ControlKind::TextBox: {
        const auto& box = static_cast<TextBox&>(mControl);
        SendMessageW(window, EM_LIMITTEXT, static_cast<WPARAM>(box.MaxLength()), 0);
        SendMessageW(window, EM_SETREADONLY, box.Locked(), 0);
        const std::wstring password = Widen(box.PasswordChar());
        SendMessageW(window, EM_SETPASSWORDCHAR, password.empty() ? 0 : password.front(), 0);
        break;
    }
    case ControlKind::CommandButton:
        SendMessageW(window, BM_SETSTYLE,
                     BS_MULTILINE |
                         (static_cast<CommandButton&>(mControl).Default() ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON),
                     TRUE);
        break;
    case ControlKind::ListView: {
        const auto& lv = static_cast<ListView&>(mControl);
        auto style =
            static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)) & ~(LVS_SINGLESEL | LVS_NOCOLUMNHEADER);
        style |= (lv.MultiSelect() ? 0 : LVS_SINGLESEL) | (lv.HideColumnHeaders() ? LVS_NOCOLUMNHEADER : 0);
        SetWindowLongPtrW(window, GWL_STYLE, static_cast<LONG_PTR>(style));
        SendMessageW(window, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES,
                     (lv.FullRowSelect() ? LVS_EX_FULLROWSELECT : 0) |
                         (lv.GridLines() ? LVS_EX_GRIDLINES : 0));
        break;
    }
    default:
        break;
    }
}

void ControlWindow::ClickButton(Control& button) {
    // What the dialog manager does for Enter and Escape: the button's click notification, without a
    // mouse press or a focus change.
    if (ControlWindow* peer = Win32WindowSystem::WindowOf(button))
        SendMessageW(mForm.Handle(), WM_COMMAND, MAKEWPARAM(peer->Id(), BN_CLICKED),
                     reinterpret_cast<LPARAM>(peer->Handle()));
}

bool ControlWindow::DialogKey(WPARAM key) {
    Form& form = mControl.Parent();
    if (key == VK_RETURN) {
        Control* active = form.ActiveControl();
        if (active && active->Kind() == ControlKind::CommandButton) {
            ClickButton(*active);
            return true;
        }
        if (CommandButton* button = form.DefaultButton(); button && button->IsReachable()) {
            ClickButton(*button);
            return true;
        }
    } else if (key == VK_ESCAPE) {
        if (CommandButton* button = form.CancelButton(); button && button->IsReachable()) {
            ClickButton(*button);
            return true;
        }
    } else if (key == VK_TAB) {
        form.FocusNext(GetKeyState(VK_SHIFT) < 0);
        return true;
    }
    return false;
}

void ControlWindow::OnCommand(WORD id, WORD code) {
    switch (mControl.Kind()) {
    case ControlKind::CommandButton:
    case ControlKind::OptionButton:
    case ControlKind::CheckBox:
        if (code == BN_CLICKED)
            mControl.OnClick();
        break;
    case ControlKind::Label:
    case ControlKind::PictureBox:
    case ControlKind::Image:
        if (code == STN_CLICKED)
            mControl.OnClick();
        break;
    case ControlKind::TextBox:
        if (code == EN_CHANGE && !mPushing) {
            auto& box = static_cast<TextBox&>(mControl);
            const std::weak_ptr<int> alive = mAlive;
            const std::wstring text = TextOf(mWindow.get());
            box.SetText(Narrow(text));
            if (alive.expired() || !box.Parent().IsLoaded())
                return;
            DWORD start = 0;
            DWORD end = 0;
            SendMessageW(mWindow.get(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                         reinterpret_cast<LPARAM>(&end));
            box.SetSelStart(CharsOfUnits(text, static_cast<int>(start)));
            box.SetSelLength(CharsOfUnits(text, static_cast<int>(end)) -
                             CharsOfUnits(text, static_cast<int>(start)));
        }
        break;
    case ControlKind::ComboBox: {
        auto& combo = static_cast<ComboBox&>(mControl);
        if (mPushing)
            break;
        if (code == CBN_SELCHANGE)
            combo.SetListIndex(static_cast<int32_t>(SendMessageW(mWindow.get(), CB_GETCURSEL, 0, 0)));
        else if (code == CBN_EDITCHANGE)
            combo.SetText(Narrow(TextOf(mWindow.get())));
        break;
    }
    case ControlKind::Toolbar: {
        auto& toolbar = static_cast<Toolbar&>(mControl);
        const int32_t index = id - FirstButtonId + 1;
        if (index >= 1 && index <= toolbar.ButtonCount())
            toolbar.OnButtonClick(toolbar.Button(index));
        break;
    }
    default:
        break;
    }
}

LRESULT ControlWindow::OnNotify(const NMHDR& header) {
    if (mControl.Kind() == ControlKind::ListView) {
        auto& lv = static_cast<ListView&>(mControl);
        if (header.code == LVN_ITEMCHANGED && !mPushing) {
            const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
            if (change.iItem < 0 || !(change.uChanged & LVIF_STATE))
                return 0;
            const bool was = (change.uOldState & LVIS_SELECTED) != 0;
            const bool is = (change.uNewState & LVIS_SELECTED) != 0;
            ListItem& item = lv.Item(change.iItem + 1);
            if (is && !was) {
                mChangedRow = change.iItem;
                if (lv.MultiSelect())
                    item.SetSelected(true);
                else
                    lv.SetSelectedItem(&item);
                lv.ItemClick(item);
            } else if (was && !is && lv.MultiSelect()) {
                item.SetSelected(false);
            }
        } else if (header.code == NM_CLICK) {
            const auto& click = reinterpret_cast<const NMITEMACTIVATE&>(header);
            const int changed = mChangedRow;
            mChangedRow = -1;
            if (click.iItem < 0) {
                lv.OnItemClick(nullptr);
            } else if (changed != click.iItem) {
                // A click on the row that was already selected changes no state but is still an item click.
                lv.OnItemClick(&lv.Item(click.iItem + 1));
            } else {
                lv.OnClick();
            }
        }
        return 0;
    }
    if (mControl.Kind() == ControlKind::TabStrip && header.code == TCN_SELCHANGE && !mPushing) {
        auto& tabs = static_cast<TabStrip&>(mControl);
        const auto chosen = static_cast<int32_t>(SendMessageW(mWindow.get(), TCM_GETCURSEL, 0, 0));
        const std::weak_ptr<int> alive = mAlive;
        // The tab strip has changed already; the control decides (BeforeClick may refuse) and the
        // window follows it.
        if (chosen >= 0 && chosen < tabs.TabCount() && !tabs.SetSelectedItem(tabs.GetTab(chosen + 1)) &&
            !alive.expired())
            ApplySelection();
    }
    return 0;
}

void ControlWindow::OnScroll(WORD code, int position) {
    if (mControl.Kind() != ControlKind::VScrollBar)
        return;
    auto& bar = static_cast<VScrollBar&>(mControl);
    const int direction = bar.Min() <= bar.Max() ? 1 : -1;
    switch (code) {
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        bar.OnScroll(static_cast<int16_t>(BarPosition(bar, position)));
        break;
    case SB_LINEUP:
    case SB_LINEDOWN:
        bar.Step((code == SB_LINEUP ? -1 : 1) * bar.SmallChange() * direction * direction);
        break;
    case SB_PAGEUP:
    case SB_PAGEDOWN:
        bar.Step((code == SB_PAGEUP ? -1 : 1) * bar.LargeChange());
        break;
    case SB_TOP:
        bar.SetValue(bar.Min());
        break;
    case SB_BOTTOM:
        bar.SetValue(bar.Max());
        break;
    default:
        break;
    }
}

LRESULT CALLBACK ControlWindow::Subclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                         DWORD_PTR self) {
    auto* control = reinterpret_cast<ControlWindow*>(self);
    bool handled = false;
    const LRESULT result = control->Input(window, message, wParam, lParam, handled);
    return handled ? result : DefSubclassProc(window, message, wParam, lParam);
}

LRESULT ControlWindow::Input(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    const std::weak_ptr<int> alive = mAlive;
    Form& form = mControl.Parent();
    // After an event handler unloaded the form, the window is gone: nothing more may reach it.
    const auto gone = [&] { return alive.expired() || !form.IsLoaded(); };
    const ControlKind kind = mControl.Kind();
    const bool isButton = kind == ControlKind::CommandButton || kind == ControlKind::OptionButton ||
                          kind == ControlKind::CheckBox;
    switch (message) {
    case WM_ERASEBKGND:
        // A group box paints only its border and caption; the form clips its children, so nothing
        // else would paint the inside of a frame.
        if (kind != ControlKind::Frame)
            break;
        {
            RECT rect;
            GetClientRect(window, &rect);
            FillRect(reinterpret_cast<HDC>(wParam), &rect,
                     mForm.System().Graphics().BrushOf(mControl.BackColor()));
        }
        handled = true;
        return 1;
    case WM_SETFOCUS:
        if (mControl.IsFocusable())
            form.OnFocus(&mControl);
        handled = gone();
        return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN: {
        mChangedRow = -1;
        if (mControl.IsFocusable() && !mControl.HasFocus())
            form.OnFocus(&mControl);
        if (gone())
            break;
        Gdi& gdi = mForm.System().Graphics();
        const auto shift = static_cast<int16_t>(((wParam & MK_SHIFT) ? shift::Shift : 0) |
                                                ((wParam & MK_CONTROL) ? shift::Ctrl : 0));
        mControl.OnMouseDown(message == WM_LBUTTONDOWN ? LeftButton : 2, shift,
                             gdi.Twips(static_cast<short>(LOWORD(lParam))),
                             gdi.Twips(static_cast<short>(HIWORD(lParam))));
        handled = gone();
        return 0;
    }
    case WM_LBUTTONDBLCLK:
        mControl.OnDblClick();
        // A button or list would take the second press as another click.
        handled = gone() || isButton || kind == ControlKind::ListView;
        return 0;
    case WM_KEYDOWN: {
        if (wParam == VK_RETURN || wParam == VK_ESCAPE || wParam == VK_TAB) {
            if (DialogKey(wParam)) {
                if (!gone()) {
                    mSwallowChar = true;
                    mSwallowKeyUp = true;
                }
                handled = true;
                return 0;
            }
        }
        auto code = static_cast<int16_t>(wParam);
        mControl.OnKeyDown(code, ShiftState());
        handled = gone() || code == 0;
        if (!handled)
            return DefSubclassProc(window, message, static_cast<WPARAM>(code), lParam);
        handled = true;
        return 0;
    }
    case WM_CHAR: {
        if (mSwallowChar && (wParam == VK_RETURN || wParam == VK_ESCAPE || wParam == VK_TAB)) {
            mSwallowChar = false;
            handled = true;
            return 0;
        }
        auto ascii = static_cast<int16_t>(std::min<WPARAM>(wParam, 0x7FFF));
        mControl.OnKeyPress(ascii);
        handled = true;
        if (gone() || ascii == 0)
            return 0;
        return DefSubclassProc(window, message, static_cast<WPARAM>(static_cast<uint16_t>(ascii)), lParam);
    }
    case WM_KEYUP: {
        if (mSwallowKeyUp && (wParam == VK_RETURN || wParam == VK_ESCAPE || wParam == VK_TAB)) {
            mSwallowKeyUp = false;
            handled = true;
            return 0;
        }
        mChangedRow = -1;
        auto code = static_cast<int16_t>(wParam);
        mControl.OnKeyUp(code, ShiftState());
        handled = gone() || code == 0;
        if (!handled)
            return DefSubclassProc(window, message, static_cast<WPARAM>(code), lParam);
        handled = true;
        return 0;
    }
    default:
        break;
    }
    return 0;
}

} // namespace tolvane::forms::win32
