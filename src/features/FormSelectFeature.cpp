#include "features/FormSelectFeature.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "automation/Conversions.h"
#include "features/FeatureIcons.h"
#include "features/FeatureTypes.h"
#include "features/SelectionSources.h"
#include "platform/Screen.h"
#include "platform/Services.h"
#include "support/StringRes.h"
#include "support/Utilities.h"
#include "support/WindowUtilities.h"
#include "ui/MessageBox.h"

namespace tolvane {

namespace {

using forms::CommandButton;
using forms::Frame;
using forms::ImageList;
using forms::Label;
using forms::ListItem;
using forms::ListView;
using forms::OptionButton;
using forms::PictureBox;
using forms::TabStrip;
using forms::Toolbar;
using modStringRes::ResString;

constexpr std::string_view FeaturesTab = "Features";
constexpr std::string_view RefFrameTab = "RefFrame";
constexpr int32_t ButtonGap = 120;
constexpr int32_t MarginBelowButtons = 120;
constexpr int32_t MeasureFailedText = 121069;
constexpr int32_t MessageTitleText = 121049;

// Trims blanks (spaces only) at both ends, as the automation runtime's Trim does.
std::string TrimBlanks(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// A value as text; Null and Empty are "".
std::string TextOf(const Variant& v) {
    return v.IsNull() || v.IsEmpty() || v.IsMissing() ? std::string() : CStr(v);
}

// The code a row's tag carries after its first letter; nothing for "FNULL" and other codeless tags.
std::optional<int16_t> TagCode(std::string_view tag) {
    if (tag.size() < 2)
        return std::nullopt;
    int16_t code = 0;
    const char* first = tag.data() + 1;
    const char* last = tag.data() + tag.size();
    const auto [end, ec] = std::from_chars(first, last, code);
    if (ec != std::errc() || end != last)
        return std::nullopt;
    return code;
}

// A row counts as chosen in multi-select mode when its tag is "S" and a code.
bool IsChosenTag(std::string_view tag) {
    return !tag.empty() && tag.front() == 'S' && TagCode(tag).has_value();
}

// True when row 0 of the feature table (or element 0 of a single feature) holds `name`.
bool HoldsName(const Variant& features, const std::string& name) {
    if (!features.IsArray())
        return false;
    const SafeArray& table = features.Array();
    if (!table.IsAllocated())
        return false;
    if (table.Dims() == 1)
        return TextOf(table.Get(table.LBound())) == name;
    for (int32_t column = table.LBound(2); column <= table.UBound(2); ++column)
        if (TextOf(table.Get(table.LBound(1), column)) == name)
            return true;
    return false;
}

} // namespace

Ref<FormSelectFeature> FormSelectFeature::Create() {
    Ref<FormSelectFeature> form = MakeRef<FormSelectFeature>();
    form->EndDesign();
    return form;
}

FormSelectFeature::FormSelectFeature()
    : Form("FormSelectFeature"), imlFeatures(Add<ImageList>("imlFeatures")),
      imlMeasure(Add<ImageList>("imlMeasure")), TabStrip1(Add<TabStrip>("TabStrip1")),
      // Page 0 holds the list and the gallery, page 1 the reference frame.
      picSelectFeature(*this, "picSelectFeature"),
      lvFeatures(Add<ListView>("lvFeatures", -1, &picSelectFeature.Add(0))),
      fraMeasure(Add<Frame>("fraMeasure", picSelectFeature(0))),
      tbMeasure(Add<Toolbar>("tbMeasure", fraMeasure)),
      fraRefFramePoint(Add<Frame>("fraRefFramePoint", picSelectFeature.Add(1))),
      fraRefFrameAxis(Add<Frame>("fraRefFrameAxis", picSelectFeature(1))),
      fraRefFramePlane(Add<Frame>("fraRefFramePlane", picSelectFeature(1))),
      optRefFrame(*this, "optRefFrame"), lblFeatSel(Add<Label>("lblFeatSel")),
      lblFeatSelCount(Add<Label>("lblFeatSelCount")), cmdOK(Add<CommandButton>("cmdOK")),
      cmdCancel(Add<CommandButton>("cmdCancel")), cmdHelp(Add<CommandButton>("cmdHelp")),
      cmdResize(Add<CommandButton>("cmdResize")) {
    Design();
}

FormSelectFeature::~FormSelectFeature() = default;

void FormSelectFeature::Design() {
    SetCaption("[Select Feature]");
    SetBorderStyle(forms::border::FixedDialog);
    SetMinButton(false);
    SetMaxButton(false);
    SetShowInTaskbar(false);

    TabStrip1.Move(120, 120, 6375, 4575);
    TabStrip1.AddTab(std::string(FeaturesTab), "[Features]");
    TabStrip1.AddTab(std::string(RefFrameTab), "[Reference Frame]");
    TabStrip1.SetTabIndex(1);

    PictureBox& page0 = picSelectFeature(0);
    page0.Move(210, 570, 6195, 4035);
    page0.SetBorderStyle(forms::border::None);
    page0.SetTabStop(false);
    lvFeatures.Move(0, 0, 4395, 4035);
    lvFeatures.AddColumn("[Feature Name]", 2160);
    lvFeatures.AddColumn("[Feature Type]", 2160);
    lvFeatures.SetFullRowSelect(true);
    lvFeatures.SetTabIndex(0);

    fraMeasure.Move(4515, 0, 1680, 4035);
    fraMeasure.SetCaption("[Measure]");
    tbMeasure.Move(210, 300, 1260, 570);
    tbMeasure.SetButtonSize(630, 570);

    DesignRefFramePage(picSelectFeature(1));

    lblFeatSel.Move(120, 4875, 1200, 300);
    lblFeatSel.SetCaption("[Selected:]");
    lblFeatSel.SetVisible(false);
    lblFeatSelCount.Move(1380, 4875, 600, 300);
    lblFeatSelCount.SetCaption("0");
    lblFeatSelCount.SetVisible(false);

    cmdOK.Move(2655, 4815, 1200, 360);
    cmdOK.SetCaption("[OK]");
    cmdOK.SetDefault(true);
    cmdOK.SetEnabled(false);
    cmdOK.SetTabIndex(2);
    cmdCancel.Move(3975, 4815, 1200, 360);
    cmdCancel.SetCaption("[Cancel]");
    cmdCancel.SetCancel(true);
    cmdCancel.SetTabIndex(3);
    cmdHelp.Move(5295, 4815, 1200, 360);
    cmdHelp.SetCaption("[Help]");
    cmdHelp.SetTabIndex(4);
    cmdResize.SetVisible(false);
    cmdResize.SetTabStop(false);

    LoadImages();

    Load = [this] { OnLoad(); };
    Activate = [this] { OnActivate(); };
    Unload = [this](int16_t&) { OnUnload(); };
    TabStrip1.Click = [this] { Trap([this] { OnTabClick(); }); };
    for (int16_t i : optRefFrame.Indexes())
        optRefFrame(i).Click = [this, i] { OnRefFrameClick(i); };
    lvFeatures.MouseDown = [this](int16_t, int16_t, int32_t, int32_t) { OnListMouseDown(); };
    lvFeatures.Click = [this] { Trap([this] { OnListClick(); }); };
    lvFeatures.ItemClick = [this](ListItem& item) { Trap([this, &item] { OnItemClick(item); }); };
    lvFeatures.KeyUp = [this](int16_t&, int16_t) { Trap([this] { UpdateSelectionState(); }); };
    lvFeatures.DblClick = [this] { Trap([this] { OnListDblClick(); }); };
    tbMeasure.ButtonClick = [this](forms::ToolbarButton& button) {
        const std::string key = button.Key();
        Trap([this, &key] { OnMeasure(key); });
    };
    cmdOK.Click = [this] { Trap([this] { OnOK(); }); };
    cmdCancel.Click = [this] { OnCancel(); };
    cmdHelp.Click = [this] { Trap([this] { OnHelp(); }); };
    cmdResize.Click = [this] { Trap([this] { RelayGallery(); }); };
}

void FormSelectFeature::DesignRefFramePage(PictureBox& page) {
    page.Move(210, 570, 6195, 4035);
    page.SetBorderStyle(forms::border::None);
    page.SetTabStop(false);
    page.SetVisible(false);
    fraRefFramePoint.Move(120, 120, 2880, 780);
    fraRefFrameAxis.Move(120, 1020, 2880, 1500);
    fraRefFramePlane.Move(3195, 120, 2880, 1500);
    // Options 0 (datum point), 1 to 3 (axes), 4 to 6 (planes), each 390 twips below the one before.
    const auto elements = selectionsources::RefFrameElements();
    for (int16_t i = 0; i < static_cast<int16_t>(elements.size()); ++i) {
        Frame& frame = i == 0 ? fraRefFramePoint : i <= 3 ? fraRefFrameAxis : fraRefFramePlane;
        const int16_t row = i == 0 ? 0 : static_cast<int16_t>((i - 1) % 3);
        OptionButton& option = optRefFrame.Add(i, &frame);
        option.Move(240, 330 + row * 390, 2520, 300);
        std::string placeholder(1, '[');
        placeholder.append(elements[static_cast<size_t>(i)].name).push_back(']');
        option.SetCaption(std::move(placeholder));
    }
}

void FormSelectFeature::LoadImages() {
    const std::filesystem::path folder = featureicons::IconFolder();
    imlFeatures.SetImageSize(16, 16);
    for (const std::string& key : featureicons::ListIconKeys())
        imlFeatures.AddImage(key, featureicons::IconFile(folder, key).string());
    lvFeatures.SetSmallIcons("imlFeatures");
    imlMeasure.SetImageSize(32, 32);
    for (const selectionsources::GalleryButton& b : selectionsources::GalleryButtons()) {
        imlMeasure.AddImage(std::string(b.key), featureicons::IconFile(folder, b.key).string());
        tbMeasure.AddButton(std::string(b.key), {}, std::string(b.key));
    }
    tbMeasure.SetImageList("imlMeasure");
}

std::span<const Member<FormSelectFeature>> FormSelectFeature::Members() {
    using F = FormSelectFeature;
    static const Member<F> members[] = {
        {"Initialize", InvokeKind::Method, 1, 1,
         [](F& f, Args a) {
             f.Initialize(CBool(a[0]));
             return Variant();
         }},
        {"SetMeasure", InvokeKind::Method, 2, 2,
         [](F& f, Args a) {
             f.SetMeasure(CInt(a[0]), CBool(a[1]));
             return Variant();
         }},
        {"SetDatumFeature", InvokeKind::Method, 2, 2,
         [](F& f, Args a) {
             f.SetDatumFeature(CInt(a[0]), CBool(a[1]));
             return Variant();
         }},
        {"DisableRefFrameFeatures", InvokeKind::Method, 0, 0,
         [](F& f, Args) {
             f.DisableRefFrameFeatures();
             return Variant();
         }},
        {"Invoke", InvokeKind::Method, 3, 5,
         [](F& f, Args a) {
             const ObjectRef parent = a[1].Obj();
             return Variant(
                 f.Invoke(CInt(a[0]), parent, CStr(a[2]), a[3], a[4].IsMissing() ? nullptr : &a[4]));
         }},
        {"Terminate", InvokeKind::Method, 0, 0,
         [](F& f, Args) {
             f.Terminate();
             return Variant();
         }},
        // The parent disables and re-enables the open dialog around host commands and focuses it when
        // the host asks the parent to show itself.
        {"Enabled", InvokeKind::PropertyGet, 0, 0,
         [](F& f, Args) { return Variant(f.IsLoaded() && f.Enabled()); }},
        {"Enabled", InvokeKind::PropertyPut, 1, 1,
         [](F& f, Args a) {
             if (f.IsLoaded())
                 f.SetEnabled(CBool(a[0]));
             return Variant();
         }},
        {"SetFocus", InvokeKind::Method, 0, 0,
         [](F& f, Args) { return Variant(modUtilities::BringToFront(f)); }},
    };
    return members;
}

void FormSelectFeature::Initialize(bool bLarge) {
    const platform::Screen& screen = platform::Service<platform::Screen>();
    mScreenRes.Initialize(screen.WidthTwips(), static_cast<int16_t>(screen.TwipsPerPixelX()));
    mScreenRes.SetTouchScreen(bLarge);
}

void FormSelectFeature::SetMeasure(int16_t iIndex, bool bValue) {
    tbMeasure.Button(iIndex).SetEnabled(bValue);
}

void FormSelectFeature::SetDatumFeature(int16_t iIndex, bool bValue) {
    optRefFrame(iIndex).SetEnabled(bValue);
}

void FormSelectFeature::DisableRefFrameFeatures() {
    for (int32_t i = TabStrip1.TabCount(); i >= 1; --i)
        if (TabStrip1.GetTab(i).Key() == RefFrameTab)
            TabStrip1.RemoveTab(i);
}

int16_t FormSelectFeature::Invoke(int16_t, ObjectRef dlgParent, std::string sMeasure,
                                  const Variant& vMultiSelect, Variant* vFeatures) {
    const Ref<FormSelectFeature> self(this);
    // The parent is released however Invoke ends.
    struct ReleaseParent {
        ObjectRef& parent;
        ~ReleaseParent() { parent.Reset(); }
    } release{mParent};
    mParent = std::move(dlgParent);
    mMeasureAgent = std::move(sMeasure);
    if (!vMultiSelect.IsMissing()) {
        mMultiSelect = CBool(vMultiSelect);
        // True reads as -1: at least one row must still be chosen.
        if (mMultiSelect)
            mMinSelect = std::max<int16_t>(1, CInt(vMultiSelect));
    }
    if (mMultiSelect) {
        lblFeatSel.SetVisible(true);
        lblFeatSelCount.SetVisible(true);
        DisableRefFrameFeatures();
        cmdOK.SetEnabled(false);
    }
    modFeatureTypes::LoadFeatureTypeNames(mTypeNames);

    const int32_t count = CLng(mParent->Get("FeatureCount"));
    for (int32_t i = 0; i < count; ++i) {
        const int32_t code = CLng(mParent->Get("Feature", int16_t{1}, i));
        const std::string name = TrimBlanks(TextOf(mParent->Get("Feature", int16_t{0}, i)));
        const bool preselected = vFeatures && HoldsName(*vFeatures, name);
        ListItem& row = AddRow(name, code, mMultiSelect && preselected);
        if (!mMultiSelect && preselected)
            lvFeatures.SetSelectedItem(&row);
    }
    UpdateSelectionState();

    const ObjectRef agent = mParent->Get("Agent").Obj();
    if (!TextOf(agent->Get("CADPathCommandFile")).empty())
        for (int32_t i = 1; i <= tbMeasure.ButtonCount(); ++i)
            tbMeasure.Button(i).SetEnabled(false);

    Show(true);
    if (mResult == 1 && mParent) {
        if (mMultiSelect) {
            if (vFeatures)
                *vFeatures = Variant(mSelection);
        } else {
            mParent->Call("SetFeature", mFeatureName, mFeatureType);
        }
    }
    return mResult;
}

void FormSelectFeature::Terminate() {
    mParent.Reset();
    mResult = 2;
    CloseDialog();
}

void FormSelectFeature::OnLoad() {
    modUtilities::ApplySystemFont(*this);
    PictureBox& page0 = picSelectFeature(0);
    picSelectFeature(1).Move(page0.Left(), page0.Top(), page0.Width(), page0.Height());
    mScreenRes.SetLabel(TabStrip1);
    mScreenRes.SetLabel(lvFeatures);
    mScreenRes.SetAllLabels(*this);
    mScreenRes.SetAllCommands(*this);
    LayOut();
    page0.SetVisible(true);
    picSelectFeature(1).SetVisible(false);
    LocalizeTexts();
    SetHelpContextID(HelpContext);
    modUtilities::PostButtonClick(cmdResize);
    UpdateSelectionState();
}

void FormSelectFeature::LayOut() {
    const int32_t right = TabStrip1.Left() + TabStrip1.Width();
    const int32_t top = TabStrip1.Top() + TabStrip1.Height() + ButtonGap;
    cmdHelp.Move(right - cmdHelp.Width(), top, cmdHelp.Width(), cmdHelp.Height());
    cmdCancel.Move(cmdHelp.Left() - ButtonGap - cmdCancel.Width(), top, cmdCancel.Width(),
                   cmdCancel.Height());
    cmdOK.Move(cmdCancel.Left() - ButtonGap - cmdOK.Width(), top, cmdOK.Width(), cmdOK.Height());
    const int32_t labelTop = top + (cmdOK.Height() - lblFeatSel.Height()) / 2;
    lblFeatSel.SetTop(labelTop);
    lblFeatSelCount.SetTop(labelTop);
    SetScaleWidth(TabStrip1.Left() + TabStrip1.Width() + TabStrip1.Left());
    SetScaleHeight(cmdHelp.Top() + cmdHelp.Height() + MarginBelowButtons);
    modUtilities::CentreForm(*this);
}

void FormSelectFeature::LocalizeTexts() {
    SetCaption(ResString(121022));
    for (int32_t i = 1; i <= TabStrip1.TabCount(); ++i) {
        forms::Tab& tab = TabStrip1.GetTab(i);
        tab.SetCaption(ResString(tab.Key() == FeaturesTab ? 121023 : 121024));
    }
    lvFeatures.ClearColumns();
    lvFeatures.AddColumn(ResString(121002), 2160);
    lvFeatures.AddColumn(ResString(121003), 2160);
    fraMeasure.SetCaption(ResString(121025));
    const auto buttons = selectionsources::GalleryButtons();
    for (size_t i = 0; i < buttons.size(); ++i)
        tbMeasure.Button(static_cast<int32_t>(i) + 1).SetToolTipText(ResString(buttons[i].toolTipText));
    fraRefFramePoint.SetCaption(ResString(121027));
    fraRefFrameAxis.SetCaption(ResString(121028));
    fraRefFramePlane.SetCaption(ResString(121029));
    const auto elements = selectionsources::RefFrameElements();
    for (size_t i = 0; i < elements.size(); ++i)
        optRefFrame(static_cast<int16_t>(i)).SetCaption(ResString(elements[i].captionText));
    lblFeatSel.SetCaption(ResString(121026));
    cmdOK.SetCaption(ResString(110004));
    cmdCancel.SetCaption(ResString(110005));
    cmdHelp.SetCaption(ResString(110008));
}

void FormSelectFeature::OnActivate() {
    modUtilities::PostButtonClick(cmdResize);
}

void FormSelectFeature::RelayGallery() {
    const Ref<FormSelectFeature> self(this);
    forms::CurrentWindowSystem().DoEvents();
    if (!IsLoaded())
        return;
    tbMeasure.SetHeight(GalleryHeight);
    forms::CurrentWindowSystem().DoEvents();
}

void FormSelectFeature::OnUnload() {
    if (!mClosing)
        mResult = 2;
}

bool FormSelectFeature::OnFeaturesTab() const {
    const forms::Tab* tab = TabStrip1.SelectedItem();
    return !tab || tab->Key() == FeaturesTab;
}

void FormSelectFeature::OnTabClick() {
    const bool features = OnFeaturesTab();
    picSelectFeature(0).SetVisible(features);
    picSelectFeature(1).SetVisible(!features);
    if (features) {
        UpdateSelectionState();
        return;
    }
    bool checked = false;
    for (int16_t i : optRefFrame.Indexes()) {
        if (optRefFrame(i).Enabled()) {
            optRefFrame(i).SetValue(true);
            OnRefFrameClick(i);
            checked = true;
            break;
        }
    }
    cmdOK.SetEnabled(checked);
}

void FormSelectFeature::OnRefFrameClick(int16_t index) {
    // The options sit in three frames, so the runtime groups them in three; one is checked across all.
    for (int16_t i : optRefFrame.Indexes())
        if (i != index && optRefFrame(i).Value())
            optRefFrame(i).SetValue(false);
}

void FormSelectFeature::OnListMouseDown() {
    mPressPending = true;
}

void FormSelectFeature::OnListClick() {
    if (!mPressPending) {
        UpdateSelectionState();
        return;
    }
    // A press that no row answered landed on empty space: nothing is chosen any more.
    mPressPending = false;
    if (!mMultiSelect)
        lvFeatures.SetSelectedItem(nullptr);
    mSelCount = 0;
    cmdOK.SetEnabled(false);
    lblFeatSelCount.SetCaption("0");
}

void FormSelectFeature::OnItemClick(ListItem& item) {
    mPressPending = false;
    if (mMultiSelect) {
        const std::string& tag = item.Tag();
        std::string toggled(1, !tag.empty() && tag.front() == 'S' ? 'G' : 'S');
        if (!tag.empty())
            toggled.append(tag, 1);
        item.SetTag(toggled);
        // A row whose tag has no picture keeps the icon it shows.
        if (imlFeatures.Contains(toggled))
            item.SetSmallIcon(toggled);
    }
    UpdateSelectionState();
}

void FormSelectFeature::OnListDblClick() {
    if (cmdOK.Enabled() && lvFeatures.SelectedItem())
        OnOK();
}

void FormSelectFeature::UpdateSelectionState() {
    bool ok = false;
    if (mMultiSelect) {
        int16_t chosen = 0;
        for (int32_t i = 1; i <= lvFeatures.ItemCount(); ++i)
            if (IsChosenTag(lvFeatures.Item(i).Tag()))
                ++chosen;
        mSelCount = chosen;
        ok = mSelCount >= mMinSelect;
    } else {
        ok = lvFeatures.SelectedItem() != nullptr;
        mSelCount = ok ? 1 : 0;
    }
    cmdOK.SetEnabled(ok);
    lblFeatSelCount.SetCaption(std::to_string(mSelCount));
}

void FormSelectFeature::OnOK() {
    if (OnFeaturesTab()) {
        if (mMultiSelect) {
            std::vector<const ListItem*> chosen;
            for (int32_t i = 1; i <= lvFeatures.ItemCount(); ++i)
                if (IsChosenTag(lvFeatures.Item(i).Tag()))
                    chosen.push_back(&lvFeatures.Item(i));
            if (static_cast<int32_t>(chosen.size()) < mMinSelect)
                return;
            mSelection = SafeArray(VarType::Variant, {{0, 2}, {0, static_cast<int32_t>(chosen.size())}});
            for (size_t c = 0; c < chosen.size(); ++c) {
                mSelection.Set(0, static_cast<int32_t>(c), Variant(chosen[c]->Text()));
                mSelection.Set(1, static_cast<int32_t>(c), Variant(*TagCode(chosen[c]->Tag())));
            }
        } else {
            const ListItem* row = lvFeatures.SelectedItem();
            // A feature of a kind that the lists cannot show cannot be chosen.
            const std::optional<int16_t> code = row ? TagCode(row->Tag()) : std::nullopt;
            if (!code)
                return;
            mFeatureName = row->Text();
            mFeatureType = *code;
        }
    } else {
        const auto elements = selectionsources::RefFrameElements();
        const std::vector<int16_t> indexes = optRefFrame.Indexes();
        const auto checked = std::find_if(indexes.begin(), indexes.end(),
                                          [this](int16_t i) { return optRefFrame(i).Value(); });
        if (checked == indexes.end())
            return;
        mFeatureName = std::string(elements[static_cast<size_t>(*checked)].name);
        mFeatureType = elements[static_cast<size_t>(*checked)].code;
    }
    mResult = 1;
    CloseDialog();
}

void FormSelectFeature::OnCancel() {
    mResult = 2;
    CloseDialog();
}

void FormSelectFeature::OnHelp() {
    modUtilities::ShowHelpTopic(0, HelpContext);
}

void FormSelectFeature::OnMeasure(const std::string& key) {
    const Ref<FormSelectFeature> self(this);
    if (!mParent)
        return;
    std::string line = "AG ";
    line.append(mMeasureAgent).append(" ").append(key);
    const ObjectRef agent = mParent->Get("Agent").Obj();
    const bool sent = modUtilities::VariantToBoolean(agent->Call("InternalSendCommand", line, false));
    // The host calls back while the command runs: the parent may have terminated this dialog meanwhile.
    if (!IsLoaded() || !mParent)
        return;
    if (!sent) {
        modMessageBox::ShowMessage(ResString(MeasureFailedText), 0, ResString(MessageTitleText));
        mResult = 2;
        mParent.Reset();
        CloseDialog();
        return;
    }
    const ObjectRef vok = mParent->Get("VOK").Obj();
    if (CLng(vok->Get("S0")) == 0) {
        if (mMultiSelect) {
            AddNewFeatures();
            return;
        }
        Variant last[] = {Variant()};
        if (modUtilities::VariantToBoolean(mParent->Invoke("GetLastFeature", InvokeKind::Method, last)) &&
            last[0].IsArray()) {
            const SafeArray& feature = last[0].Array();
            mFeatureName = TrimBlanks(TextOf(feature.Get(feature.LBound())));
            mFeatureType = CInt(feature.Get(feature.LBound() + 1));
            mResult = 1;
            CloseDialog();
            return;
        }
    }
    modUtilities::BringToFront(*this);
    modUtilities::FlashTopmost(*this);
}

void FormSelectFeature::AddNewFeatures() {
    mParent->Call("RefreshFeatureQuery");
    const int32_t count = CLng(mParent->Get("FeatureCount"));
    for (int32_t i = count - 1; i >= 0; --i) {
        const std::string name = TrimBlanks(TextOf(mParent->Get("Feature", int16_t{0}, i)));
        bool listed = false;
        for (int32_t r = 1; r <= lvFeatures.ItemCount() && !listed; ++r)
            listed = lvFeatures.Item(r).Text() == name;
        if (!listed)
            AddRow(name, CLng(mParent->Get("Feature", int16_t{1}, i)), false, 1);
    }
    UpdateSelectionState();
}

ListItem& FormSelectFeature::AddRow(const std::string& name, int32_t code, bool selected, int32_t index) {
    std::string key = modFeatureTypes::ListIconKey(code);
    if (selected)
        key.front() = 'S';
    // "SNULL" (a preselected row of an unlisted kind) has no picture of its own.
    const std::string icon = imlFeatures.Contains(key) ? key : std::string(modFeatureTypes::UnlistedIcon);
    ListItem& row = lvFeatures.AddItem(name, {}, icon, index);
    row.SetSubItem(1, modFeatureTypes::ListTypeName(mTypeNames, code));
    row.SetTag(key);
    return row;
}

void FormSelectFeature::CloseDialog() {
    mClosing = true;
    UnloadForm();
    mClosing = false;
}

void FormSelectFeature::Trap(const std::function<void()>& action) {
    try {
        action();
    } catch (const Error& e) {
        modMessageBox::ShowError(e);
    }
}

} // namespace tolvane
