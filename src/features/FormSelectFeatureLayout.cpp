/*
 * Builds and lays out the select feature dialog. The constructor creates every control as a member
 * and runs Design, which places the controls at design sizes, gives them bracketed placeholder
 * texts and connects their events, most of them through Trap. Create then ends the design phase.
 * When the form loads, OnLoad applies the system font and the screen scaling that Initialize set
 * up, replaces the placeholders with resource texts, and fits the buttons and the form to the
 * result. OnLoad and OnActivate both post a click to the hidden cmdResize, so RelayGallery runs
 * only after the events already queued.
 */
#include "features/FormSelectFeature.h"

#include "forms/GrowToText.h"

#include "features/FeatureIcons.h"
#include "features/SelectionSources.h"
#include "platform/Screen.h"
#include "platform/Services.h"
#include "support/StringRes.h"
#include "support/TextNumbers.h"
#include "support/Utilities.h"
#include "support/WindowUtilities.h"

// The select feature dialog's controls, pictures, texts and layout.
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

// The gap between neighbouring buttons, between the selection count and the OK button, and between
// the tab strip and the button row.
constexpr int32_t ButtonGap = 120;
constexpr int32_t MarginBelowButtons = 120;

} // namespace

Ref<FormSelectFeature> FormSelectFeature::Create() {
    Ref<FormSelectFeature> form = MakeRef<FormSelectFeature>();
    form->EndDesign();
    return form;
}

// The initializers run in the order the members are declared, and this list follows that order.
// picSelectFeature.Add(0) creates page 0 while lvFeatures is added, so fraMeasure can look it up.
// Add(1) creates page 1 for fraRefFramePoint before the axis and plane frames use it. Reordering
// the member declarations would ask for pages before they are added.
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
    // Design needs every control reference bound, so it runs in the body and not among the
    // initializers.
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
    // Keyboard order: the list is 0, the tab strip 1, then OK, Cancel and Help 2 to 4.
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
    // cmdResize is never seen or reached by Tab; it only receives the clicks posted from OnLoad
    // and OnActivate, which run RelayGallery.
    cmdResize.SetVisible(false);
    cmdResize.SetTabStop(false);

    LoadImages();

    // Load, Activate, Unload, the option clicks, the list's MouseDown and Cancel call their
    // handlers directly. Every other handler goes through Trap, so a run-time failure there is
    // shown and the dialog stays open.
    Load = [this] { OnLoad(); };
    Activate = [this] { OnActivate(); };
    Unload = [this](int16_t&) { OnUnload(); };
    TabStrip1.Click = [this] { Trap([this] { OnTabClick(); }); };
    // DesignRefFramePage has already added all seven options. Each handler captures its own index
    // by value, so a click reports which of options 0 to 6 was chosen.
    for (int16_t i : optRefFrame.Indexes())
        optRefFrame(i).Click = [this, i] { OnRefFrameClick(i); };
    lvFeatures.MouseDown = [this](int16_t, int16_t, int32_t, int32_t) { OnListMouseDown(); };
    lvFeatures.Click = [this] { Trap([this] { OnListClick(); }); };
    lvFeatures.ItemClick = [this](ListItem& item) { Trap([this, &item] { OnItemClick(item); }); };
    lvFeatures.KeyUp = [this](int16_t&, int16_t) { Trap([this] { UpdateSelectionState(); }); };
    lvFeatures.DblClick = [this] { Trap([this] { OnListDblClick(); }); };
    // The key is copied into a local first, because the trapped lambda captures it by reference;
    // the local lives until Trap returns.
    tbMeasure.ButtonClick = [this](forms::ToolbarButton& button) {
        const std::string key = button.Key();
        Trap([this, &key] { OnMeasure(key); });
    };
    cmdOK.Click = [this] { Trap([this] { OnOK(); }); };
    cmdCancel.Click = [this] { OnCancel(); };
    cmdHelp.Click = [this] { Trap([this] { OnHelp(); }); };
    Help = [this] { Trap([this] { OnHelp(); }); };
    cmdResize.Click = [this] { Trap([this] { RelayGallery(); }); };
}

// Page 1 starts hidden, and OnLoad later moves it onto page 0's rectangle.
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
        // Rows restart in each frame. Option 0 takes row 0 of the point frame, options 1 to 3 take
        // rows 0 to 2 of the axis frame, and options 4 to 6 take rows 0 to 2 of the plane frame.
        // Option 6 has row (6 - 1) % 3 = 2, top 330 + 2 * 390 = 1110 and bottom 1410, inside the
        // frame's 1500.
        const int16_t row = i == 0 ? 0 : static_cast<int16_t>((i - 1) % 3);
        OptionButton& option = optRefFrame.Add(i, &frame);
        option.Move(240, 330 + row * 390, 2520, 300);
        // The caption is a placeholder such as "[DP]" until LocalizeTexts sets the resource text.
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
    // Images and buttons are added in GalleryButtons order under the same key, so toolbar button i
    // + 1 is entry i, as LocalizeTexts assumes.
    for (const selectionsources::GalleryButton& b : selectionsources::GalleryButtons()) {
        imlMeasure.AddImage(std::string(b.key), featureicons::IconFile(folder, b.key).string());
        tbMeasure.AddButton(std::string(b.key), {}, std::string(b.key));
    }
    tbMeasure.SetImageList("imlMeasure");
}

// The screen width in twips and the twips per pixel set the scaling that OnLoad applies; bLarge
// goes to SetTouchScreen.
void FormSelectFeature::Initialize(bool bLarge) {
    const platform::Screen& screen = platform::Service<platform::Screen>();
    mScreenRes.Initialize(screen.WidthTwips(), static_cast<int16_t>(screen.TwipsPerPixelX()));
    mScreenRes.SetTouchScreen(bLarge);
}

// Order matters here: the system font comes first and the resource texts come before LayOut,
// because LayOut sizes the buttons to their captions as they then stand.
void FormSelectFeature::OnLoad() {
    modUtilities::ApplySystemFont(*this);
    PictureBox& page0 = picSelectFeature(0);
    // Page 1 takes page 0's position and size, so both pages cover the same area of the tab strip.
    picSelectFeature(1).Move(page0.Left(), page0.Top(), page0.Width(), page0.Height());
    mScreenRes.SetLabel(TabStrip1);
    mScreenRes.SetLabel(lvFeatures);
    mScreenRes.SetAllLabels(*this);
    mScreenRes.SetAllCommands(*this);
    LocalizeTexts();
    LayOut();
    page0.SetVisible(true);
    picSelectFeature(1).SetVisible(false);
    SetHelpContextID(HelpContext);
    // The posted click runs RelayGallery after Load has returned and the queued events are
    // handled.
    modUtilities::PostButtonClick(cmdResize);
    UpdateSelectionState();
}

void FormSelectFeature::LayOut() {
    // Large fonts and long translations: the buttons grow to the widest caption, and the tab strip
    // grows when the row of the selection count and the buttons needs more room.
    const int32_t buttonWidth = forms::GrowToWidest({&cmdOK, &cmdCancel, &cmdHelp});
    // With the design sizes and buttons still 1200 twips wide: 1380 + 600 + 120 + 3600 + 240 - 120
    // = 5820. That is below the tab strip's 6375, so the tab strip keeps its width. The row counts
    // one gap after the count label and two between the buttons, measured from the tab strip's
    // left edge.
    const int32_t rowWidth = lblFeatSelCount.Left() + lblFeatSelCount.Width() + ButtonGap + 3 * buttonWidth +
                             2 * ButtonGap - TabStrip1.Left();
    TabStrip1.SetWidth(std::max(TabStrip1.Width(), rowWidth));
    // The buttons are placed right to left from the tab strip's right edge. With that edge at 120
    // + 6375 = 6495, Help lands at 5295, Cancel at 3975 and OK at 2655, all at top 120 + 4575 +
    // 120 = 4815.
    const int32_t right = TabStrip1.Left() + TabStrip1.Width();
    const int32_t top = TabStrip1.Top() + TabStrip1.Height() + ButtonGap;
    cmdHelp.Move(right - cmdHelp.Width(), top, cmdHelp.Width(), cmdHelp.Height());
    cmdCancel.Move(cmdHelp.Left() - ButtonGap - cmdCancel.Width(), top, cmdCancel.Width(),
                   cmdCancel.Height());
    cmdOK.Move(cmdCancel.Left() - ButtonGap - cmdOK.Width(), top, cmdOK.Width(), cmdOK.Height());
    // The labels are centred on the button row: 4815 + (360 - 300) / 2 = 4845.
    const int32_t labelTop = top + (cmdOK.Height() - lblFeatSel.Height()) / 2;
    lblFeatSel.SetTop(labelTop);
    lblFeatSelCount.SetTop(labelTop);
    // The right margin repeats the tab strip's left one, giving 120 + 6375 + 120 = 6615 wide and
    // 4815 + 360 + 120 = 5295 high.
    SetScaleWidth(TabStrip1.Left() + TabStrip1.Width() + TabStrip1.Left());
    SetScaleHeight(cmdHelp.Top() + cmdHelp.Height() + MarginBelowButtons);
    modUtilities::CentreForm(*this);
}

void FormSelectFeature::LocalizeTexts() {
    SetCaption(ResString(121022));
    // Tabs are numbered from 1 and are recognised by key, not by position.
    for (int32_t i = 1; i <= TabStrip1.TabCount(); ++i) {
        forms::Tab& tab = TabStrip1.GetTab(i);
        tab.SetCaption(ResString(tab.Key() == FeaturesTab ? 121023 : texts::ReferenceFrameTab));
    }
    // The columns are rebuilt rather than renamed, each 2160 twips wide as in Design.
    lvFeatures.ClearColumns();
    lvFeatures.AddColumn(ResString(texts::FeatureNameColumn), 2160);
    lvFeatures.AddColumn(ResString(texts::FeatureTypeColumn), 2160);
    fraMeasure.SetCaption(ResString(121025));
    const auto buttons = selectionsources::GalleryButtons();
    // Toolbar buttons are numbered from 1, the gallery entries from 0.
    for (size_t i = 0; i < buttons.size(); ++i)
        tbMeasure.Button(static_cast<int32_t>(i) + 1).SetToolTipText(ResString(buttons[i].toolTipText));
    fraRefFramePoint.SetCaption(ResString(121027));
    fraRefFrameAxis.SetCaption(ResString(121028));
    fraRefFramePlane.SetCaption(ResString(121029));
    const auto elements = selectionsources::RefFrameElements();
    for (size_t i = 0; i < elements.size(); ++i)
        optRefFrame(static_cast<int16_t>(i)).SetCaption(ResString(elements[i].captionText));
    lblFeatSel.SetCaption(ResString(121026));
    cmdOK.SetCaption(ResString(texts::Ok));
    cmdCancel.SetCaption(ResString(texts::Cancel));
    cmdHelp.SetCaption(ResString(texts::Help));
}

// Each activation posts another click, so the gallery is laid out again whenever the dialog comes
// forward.
void FormSelectFeature::OnActivate() {
    modUtilities::PostButtonClick(cmdResize);
}

void FormSelectFeature::RelayGallery() {
    // The reference keeps the dialog alive through DoEvents, where queued events may unload and
    // release it.
    const Ref<FormSelectFeature> self(this);
    forms::CurrentWindowSystem().DoEvents();
    // The pending events may have closed the dialog; if so, the toolbar is left alone.
    if (!IsLoaded())
        return;
    // GalleryHeight makes the buttons wrap into columns; the second DoEvents handles what the
    // resize queues before returning.
    tbMeasure.SetHeight(GalleryHeight);
    forms::CurrentWindowSystem().DoEvents();
}

} // namespace tolvane
