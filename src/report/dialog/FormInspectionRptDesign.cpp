/*
 * Builds the inspection report dialog in code and then sizes it to its texts. Design places each
 * control at its designed twip position with bracketed placeholder captions, DesignGrid builds the
 * title, row-title and cell arrays on three panels, and BindEvents wires control events to
 * handlers, most of them run through Trap. On load, OnLoad captures the design so it can be
 * restored, scales fonts for the screen, puts in the resource texts and lays out the button row
 * under the tab strip. FitToTexts later widens the grid, the pages, the tab strip and the buttons
 * to what their texts need and lays out again. If the large format then does not fit the work
 * area, it goes back to the normal sizes.
 */
#include "report/dialog/FormInspectionRpt.h"

#include <algorithm>

#include "forms/GrowToText.h"
#include "forms/TextFit.h"
#include "platform/Screen.h"
#include "platform/Services.h"
#include "support/StringRes.h"
#include "support/TextNumbers.h"
#include "support/WindowUtilities.h"

namespace tolvane {

namespace {

using modStringRes::ResString;

// The designed layout, in twips.
constexpr int32_t TabLeft = 90, TabTop = 90, TabWidth = 9105, TabHeight = 6915;
// The pages sit inside the tab strip, 120 twips in from its left and 540 down from its top, below
// the tab captions.
constexpr int32_t PageLeft = 210, PageTop = 630, PageWidth = 8865, PageHeight = 6195;
constexpr int32_t ButtonGap = 120;
constexpr int32_t MarginBelowButtons = 120;
// Repeat lines up with the tab strip's left edge; LayOut keeps this left and only sets its top.
constexpr int32_t RepeatLeft = TabLeft;
// Extra width that Scale gives Remeasure when its font size is above LargeButtonFont.
constexpr int32_t WideRemeasure = 500;
constexpr double LargeButtonFont = 10;
// The identification box lies over the combo's edit field.
constexpr int32_t OverlayInset = 30;
// The text box is 30 below the combo's top and 30 above its bottom, so a 315-high combo gives a
// 255-high box.
constexpr int32_t OverlayHeightLess = 60;
// Width left free at the combo's right for its drop-down button: 6300 - 360 = 5940.
constexpr int32_t IDButtonWidth = 360;
// The grid: four rows of cells, six column slots.
constexpr int32_t CellWidth = 1150, CellHeight = 345, TitleHeight = 315;
constexpr int32_t RowTitleWidth = 1035;
// With the design values, GridTop = 1860 + 315 + 45 = 2220.
constexpr int32_t GridLeft = 1200, TitlesTop = 1860, GridTop = TitlesTop + TitleHeight + 45;
// The data panel is this much wider than its columns, so the scroll bar can sit right of the last
// column.
constexpr int32_t ScrollBarWidth = 255;
// The row picker is this much wider than a row title, so its drop-down button lies outside the
// title's width.
constexpr int32_t PickerButtonWidth = 240;
// The tab strip's margins right of and below the pages.
constexpr int32_t PageMarginRight = TabLeft + TabWidth - PageLeft - PageWidth;
constexpr int32_t PageMarginBottom = TabTop + TabHeight - PageTop - PageHeight;
constexpr int16_t FirstCaptionTab = 0;
// Resource ids of the class entries, added in this order; PreselectedCharClass 2 selects the
// third, 110159.
constexpr int32_t CharClassItems[] = {110157, 110158, 110159, 110160, 110161};
constexpr int32_t PreselectedCharClass = 2;

} // namespace

// The bracketed captions are placeholders that LocalizeTexts replaces from resources on load.
void FormInspectionRpt::Design() {
    SetCaption("[Inspection Report]");
    SetBorderStyle(forms::border::FixedDialog);
    SetControlBox(false);
    SetMinButton(false);
    SetMaxButton(false);
    SetShowInTaskbar(false);
    // The outer size here is provisional: LayOut sets the client size from the tab strip and the
    // button row.
    Move(0, 0, 9300, 7965);

    tabReport.Move(TabLeft, TabTop, TabWidth, TabHeight);
    tabReport.AddTab("Format", "[Format]");
    tabReport.AddTab("Nominals", "[Nominals and Tolerances]");
    tabReport.SetTabIndex(FirstCaptionTab);
    // Page 0 is Format and page 1 is Nominals; tab indices are one-based, so OnTabClick subtracts
    // one.
    for (int16_t page = 0; page < 2; ++page) {
        forms::PictureBox& panel = picAgent(page);
        panel.Move(PageLeft, PageTop, PageWidth, PageHeight);
        panel.SetBorderStyle(forms::border::None);
        panel.SetTabStop(false);
    }

    chkFeatureName.Move(120, 105, 2175, 315);
    chkFeatureName.SetCaption("[Feature Name]");
    txtFeatureName.Move(2400, 90, 2655, 345);
    chkSeqNum.Move(120, 525, 2175, 315);
    chkSeqNum.SetCaption("[Sequence Number]");
    lblSeqNum.Move(2400, 555, 1200, 285);
    chkFeatureType.Move(120, 945, 2175, 315);
    chkFeatureType.SetCaption("[Feature Type]");
    lblFeatureType.Move(2400, 975, 2655, 285);
    chkCharClass.Move(5400, 105, 3300, 315);
    chkCharClass.SetCaption("Characteristic Class");
    cboCharClass.Move(5400, 465, 3300, 315);
    cboCharClass.SetStyle(forms::combostyle::DropDownList);
    lblCharClass.Move(5400, 945, 3300, 285);
    lblCharClass.SetVisible(false);
    chkIDData.Move(120, 1365, 2175, 315);
    chkIDData.SetCaption("[Identification]");
    cboIDData.Move(2400, 1350, 6300, 315);
    // Over the combo's edit field, leaving its drop-down button free.
    txtID.Move(2430, 1380, 6300 - IDButtonWidth, 255);
    txtID.SetBorderStyle(forms::border::None);
    // The grid comes before BindEvents, which indexes the control arrays that DesignGrid creates.
    DesignGrid();
    chkShowValues.Move(120, 3900, 2400, 315);
    chkShowValues.SetCaption("[Show Values]");
    chkColHead.Move(2640, 3900, 2400, 315);
    chkColHead.SetCaption("[Column Headings]");
    chkShowGraph.Move(5160, 3900, 1920, 315);
    chkShowGraph.SetCaption("[Show Graph]");
    chkShowForm.Move(7200, 3900, 1560, 315);
    chkShowForm.SetCaption("[Show Form]");
    picGraphic.Move(120, 4320, 8625, 1755);
    picGraphic.SetBorderStyle(forms::border::None);
    picGraphic.SetTabStop(false);
    lblHeading.Move(120, 120, 8625, 600);
    lblHeading.SetWordWrap(true);
    lblHeading.SetCaption("[Heading]");

    cmdOK.SetCaption("[OK]");
    cmdOK.SetDefault(true);
    cmdCancel.SetCaption("[Cancel]");
    cmdCancel.SetCancel(true);
    cmdHelp.SetCaption("[Help]");
    cmdRepeat.SetCaption("[Repeat]");
    // Only Repeat gets a left here; LayOut places OK, Cancel and Help from the right and Remeasure
    // beside Repeat.
    cmdRepeat.SetLeft(RepeatLeft);
    cmdRemeasure.SetCaption("[Remeasure]");
    cboFeatures.SetVisible(false);
    Timer1.SetEnabled(false);
    // Bound last, once every control and array element it refers to exists.
    BindEvents();
}

// Lays the grid out at the design cell size; FitGrid later moves every element to the measured
// size. Cells are numbered row by row: row r, slot s is r * GridColumns + s.
void FormInspectionRpt::DesignGrid() {
    picCols.Move(GridLeft, TitlesTop, CellWidth * report::GridColumns, TitleHeight);
    picRows.Move(120, GridTop, RowTitleWidth, CellHeight * report::GridRows);
    picData.Move(GridLeft, GridTop, CellWidth * report::GridColumns + ScrollBarWidth,
                 CellHeight * report::GridRows);
    for (forms::PictureBox* panel : {&picCols, &picRows, &picData}) {
        panel->SetBorderStyle(forms::border::None);
    }
    for (int16_t slot = 0; slot < report::GridColumns; ++slot) {
        // Each element is created inside its panel, so its position is relative to that panel.
        forms::TextBox& title = txtColTitle.Add(slot, &picCols);
        title.Move(slot * CellWidth, 0, CellWidth, TitleHeight);
        title.SetLocked(true);
        title.SetBorderStyle(forms::border::None);
        title.SetAlignment(forms::align::Center);
        // The up-arrow marks a title as a place to pick from; ShowPage switches it to the arrow
        // while the pickers are locked.
        title.SetMousePointer(forms::mousepointer::UpArrow);
    }
    for (int16_t row = 0; row < report::GridRows; ++row) {
        forms::TextBox& title = txtRowTitle.Add(row, &picRows);
        title.Move(0, row * CellHeight, RowTitleWidth, CellHeight);
        title.SetLocked(true);
        title.SetBorderStyle(forms::border::None);
        title.SetMousePointer(forms::mousepointer::UpArrow);
        for (int16_t slot = 0; slot < report::GridColumns; ++slot) {
            forms::TextBox& cell =
                txtData.Add(static_cast<int16_t>(row * report::GridColumns + slot), &picData);
            cell.Move(slot * CellWidth, row * CellHeight, CellWidth, CellHeight);
            cell.SetAlignment(forms::align::Right);
        }
    }
    // The scroll bar sits in the data panel, in the extra ScrollBarWidth right of the last column.
    vsResults.Move(CellWidth * report::GridColumns, 0, ScrollBarWidth, CellHeight * report::GridRows);
    vsResults.SetLargeChange(4);
    // Maximum 0 until SetScrollRange takes the range from the grid model.
    vsResults.SetMax(0);
    cboColTitle.SetStyle(forms::combostyle::DropDownList);
    // The pickers start hidden at the origin; the title focus handlers move them over the chosen
    // title before showing them.
    cboColTitle.Move(0, 0, CellWidth, TitleHeight);
    cboColTitle.SetVisible(false);
    cboRowTitle.SetStyle(forms::combostyle::DropDownList);
    cboRowTitle.Move(0, 0, RowTitleWidth + PickerButtonWidth, CellHeight);
    cboRowTitle.SetVisible(false);
}

// Handlers that only set a flag, hide a picker or filter a key are called directly; the rest go
// through Trap.
void FormInspectionRpt::BindEvents() {
    Load = [this] { OnLoad(); };
    Activate = [this] { Trap([this] { OnActivate(); }); };
    QueryUnload = [this](int16_t& cancel, int16_t mode) { OnQueryUnload(cancel, mode); };
    Unload = [this](int16_t&) { OnUnload(); };
    chkIDData.Click = [this] { OnIDCheck(); };
    // Both a pick and typing copy the combo's text into the overlay box, so txtID shows either.
    cboIDData.Click = [this] { txtID.SetText(cboIDData.Text()); };
    cboIDData.Change = [this] { txtID.SetText(cboIDData.Text()); };
    txtID.Change = [this] { OnIDText(); };
    // On a touch screen with a caller, a press on the box opens the touch keyboard, prompting with
    // the check box caption.
    txtID.MouseDown = [this](int16_t, int16_t, int32_t, int32_t) {
        if (mTouch && mCaller) {
            Trap([this] { mCaller->TouchKeyboard(chkIDData.Caption(), txtID); });
        }
    };
    chkShowValues.Click = [this] { OnValuesCheck(); };
    txtFeatureName.KeyPress = [this](int16_t& keyAscii) { OnNameKey(keyAscii); };
    txtFeatureName.GotFocus = [this] { modUtilities::SelectOnFocus(txtFeatureName, true); };
    txtFeatureName.LostFocus = [this] { modUtilities::SelectOnFocus(txtFeatureName, false); };
    txtFeatureName.MouseDown = [this](int16_t, int16_t, int32_t, int32_t) {
        Trap([this] { OnNameMouseDown(); });
    };
    chkFeatureName.GotFocus = [this] { Trap([this] { OnFeatureNameFocus(); }); };
    cmdOK.Click = [this] { Trap([this] { Accept(ResultOK); }); };
    cmdRepeat.Click = [this] { Trap([this] { Accept(ResultRepeat); }); };
    // Set on the press, before Click, so cell and picker LostFocus handlers that fire as Cancel
    // takes the focus skip committing.
    cmdCancel.MouseDown = [this](int16_t, int16_t, int32_t, int32_t) { mCancelling = true; };
    // A press released away from Cancel clicks nothing and leaves the focus on it: whatever the
    // operator does next takes the focus from Cancel first, and must act.
    cmdCancel.LostFocus = [this] { mCancelling = false; };
    cmdCancel.Click = [this] { Trap([this] { OnCancel(); }); };
    cmdHelp.Click = [this] { Trap([this] { OnHelp(); }); };
    Help = [this] { Trap([this] { OnHelp(); }); };
    // BeforeClick hides the current page and marks a change pending; Click then shows the chosen
    // page.
    tabReport.BeforeClick = [this](int16_t&) { OnTabBeforeClick(); };
    tabReport.Click = [this] { Trap([this] { OnTabClick(); }); };
    vsResults.Change = [this] { Trap([this] { OnScroll(); }); };
    vsResults.Scroll = [this] { Trap([this] { OnScroll(); }); };
    cboColTitle.Click = [this] { Trap([this] { OnColPicked(); }); };
    cboRowTitle.Click = [this] { Trap([this] { OnRowPicked(); }); };
    cboColTitle.GotFocus = [this] { mPickers.Focused(report::Picker::Column); };
    cboRowTitle.GotFocus = [this] { mPickers.Focused(report::Picker::Row); };
    cboColTitle.LostFocus = [this] { OnPickerLostFocus(report::Picker::Column); };
    cboRowTitle.LostFocus = [this] { OnPickerLostFocus(report::Picker::Row); };
    // Each lambda captures its own index by value, so every title reports its own slot.
    for (int16_t slot = 0; slot < report::GridColumns; ++slot) {
        txtColTitle(slot).GotFocus = [this, slot] { Trap([this, slot] { OnColTitleFocus(slot); }); };
    }
    for (int16_t row = 0; row < report::GridRows; ++row) {
        txtRowTitle(row).GotFocus = [this, row] { Trap([this, row] { OnRowTitleFocus(row); }); };
    }
    for (int16_t cell = 0; cell < report::GridCells; ++cell) {
        forms::TextBox& box = txtData(cell);
        box.LostFocus = [this, cell] { Trap([this, cell] { OnCellLostFocus(cell); }); };
        box.KeyDown = [this](int16_t& keyCode, int16_t) { OnCellKeyDown(keyCode); };
        box.KeyPress = [this, cell](int16_t& keyAscii) { OnCellKeyPress(cell, keyAscii); };
        // The key code is copied into the inner lambda by value.
        box.KeyUp = [this, cell](int16_t& keyCode, int16_t) {
            Trap([this, cell, keyCode] { OnCellKeyUp(cell, keyCode); });
        };
        box.GotFocus = [&box] { modUtilities::SelectOnFocus(box, true); };
        box.MouseDown = [this, cell](int16_t, int16_t, int32_t, int32_t) {
            Trap([this, cell] { OnCellMouseDown(cell); });
        };
    }
}

// The system font comes before the design is captured, so a later Restore returns to system-font
// sizes. Then Scale, texts and layout run in that order, since LayOut needs the scaled and
// captioned button sizes.
void FormInspectionRpt::OnLoad() {
    ShowPointer(forms::Pointer::Hourglass);
    modUtilities::ApplySystemFont(*this);
    mDesign.emplace(*this);
    const platform::Screen& screen = platform::Service<platform::Screen>();
    mScreenRes.Initialize(screen.WidthTwips(), static_cast<int16_t>(screen.TwipsPerPixelX()));
    Scale(mLarge);
    LocalizeTexts();
    LayOut();
    // Both pages are hidden; only ShowPage makes one visible.
    for (int16_t page = 0; page < 2; ++page) {
        picAgent(page).Move(PageLeft, PageTop, PageWidth, PageHeight);
        picAgent(page).SetVisible(false);
    }
    // Runs the same handler a click on chkIDData would, so the ID controls start matching the
    // check box.
    OnIDCheck();
    SetHelpContextID(HelpContext);
}

// Large turns touch-screen mode on for mScreenRes, which sets label, command and tab fonts.
void FormInspectionRpt::Scale(bool large) {
    mScreenRes.SetTouchScreen(large);
    mScreenRes.SetAllLabels(*this);
    mScreenRes.SetAllCommands(*this);
    mScreenRes.SetLabel(tabReport);
    if (cmdRemeasure.Font().Size > LargeButtonFont) {
        cmdRemeasure.SetWidth(cmdRemeasure.Width() + WideRemeasure);
    }
    // The overlay box is put back over the combo, whose height may have changed with its font.
    // With the design combo at (2400, 1350, height 315), this gives (2430, 1380, height 255), as
    // in Design.
    txtID.Move(cboIDData.Left() + OverlayInset, cboIDData.Top() + OverlayInset, txtID.Width(),
               cboIDData.Height() - OverlayHeightLess);
}

// Help sits at the tab strip's right edge, then Cancel and OK leftward with 120-twip gaps, all
// ButtonGap below the strip; Remeasure follows Repeat. With the design values, right = 9195, top =
// 7125, and the client is 2 * 90 + 9105 = 9285 wide.
void FormInspectionRpt::LayOut() {
    const int32_t right = tabReport.Left() + tabReport.Width();
    const int32_t top = tabReport.Top() + tabReport.Height() + ButtonGap;
    cmdHelp.Move(right - cmdHelp.Width(), top, cmdHelp.Width(), cmdHelp.Height());
    cmdCancel.Move(cmdHelp.Left() - ButtonGap - cmdCancel.Width(), top, cmdCancel.Width(),
                   cmdCancel.Height());
    cmdOK.Move(cmdCancel.Left() - ButtonGap - cmdOK.Width(), top, cmdOK.Width(), cmdOK.Height());
    cmdRepeat.SetTop(top);
    cmdRemeasure.Move(cmdRepeat.Left() + cmdRepeat.Width() + ButtonGap, top, cmdRemeasure.Width(),
                      cmdRemeasure.Height());
    SetScaleWidth(2 * tabReport.Left() + tabReport.Width());
    SetScaleHeight(cmdHelp.Top() + cmdHelp.Height() + MarginBelowButtons);
    modUtilities::CentreForm(*this);
}

// FitGrid runs first so the pages are sized around the resized grid.
void FormInspectionRpt::FitToTexts() {
    FitGrid();
    for (int16_t page = 0; page < 2; ++page)
        forms::GrowToText(*this, picAgent(page));
    // Both pages take the size of the larger, and the tab strip holds them with its design margins.
    const int32_t width = std::max(picAgent(0).Width(), picAgent(1).Width());
    const int32_t height = std::max(picAgent(0).Height(), picAgent(1).Height());
    for (int16_t page = 0; page < 2; ++page)
        picAgent(page).Move(PageLeft, PageTop, width, height);
    // The tab strip only grows: a page width of 9000 needs 210 + 9000 + 120 - 90 = 9240.
    tabReport.SetWidth(std::max(tabReport.Width(), PageLeft + width + PageMarginRight - tabReport.Left()));
    tabReport.SetHeight(std::max(tabReport.Height(), PageTop + height + PageMarginBottom - tabReport.Top()));
    // The buttons grow to their captions and fit beside each other under the tab strip.
    forms::GrowToWidest({&cmdOK, &cmdCancel, &cmdHelp});
    cmdRepeat.SetWidth(std::max(cmdRepeat.Width(), forms::TextNeed(cmdRepeat).Width));
    cmdRemeasure.SetWidth(std::max(cmdRemeasure.Width(), forms::TextNeed(cmdRemeasure).Width));
    // The row spans from the strip's left to Repeat's right, plus the three right-hand buttons and
    // their gaps. Since Repeat sits at the strip's left, the first term is 0. The strip widens to
    // hold this row so Remeasure does not reach OK.
    int32_t rowWidth =
        cmdRepeat.Left() - tabReport.Left() + cmdRepeat.Width() + 3 * (ButtonGap + cmdOK.Width());
    if (cmdRemeasure.Visible())
        rowWidth += ButtonGap + cmdRemeasure.Width();
    tabReport.SetWidth(std::max({tabReport.Width(), rowWidth, forms::TextNeed(tabReport).Width}));
    LayOut();
    // Larger than the screen at large format: the normal sizes instead, from the design, so that no
    // button lies beyond the screen's edge.
    if (mScreenRes.TouchScreen() && !modUtilities::FitsWorkArea(*this)) {
        mDesign->Restore();
        Scale(false);
        FitToTexts();
    }
}

void FormInspectionRpt::FitGrid() {
    // Every column may show any of the model's column names; the cells show the values of the rows.
    // Measured from the grid before its controls show the texts: an edit window narrower than its
    // text scrolls it and keeps it scrolled when it grows.
    int32_t cellWidth = CellWidth, cellHeight = CellHeight, titleHeight = TitleHeight;
    int32_t rowTitleWidth = RowTitleWidth;
    // Grows a width and height pair to what the control needs for the text.
    const auto widen = [](int32_t& width, int32_t& height, const forms::Control& control,
                          std::string_view text) {
        const forms::TextExtent need = forms::TextNeed(control, text);
        width = std::max(width, need.Width);
        height = std::max(height, need.Height);
    };
    // Measured with element 0 of each array; column titles and cells share one width so the
    // columns line up.
    for (int16_t column = 0; column < mModel->ColCount(); ++column)
        widen(cellWidth, titleHeight, txtColTitle(0), mModel->GetColName(column));
    // The none text is measured too, since a column can show it.
    widen(cellWidth, titleHeight, txtColTitle(0), mNoneText);
    for (const report::GridRow& row : mGrid->Rows()) {
        widen(rowTitleWidth, cellHeight, txtRowTitle(0), row.title);
        for (const report::GridCell& cell : row.cells)
            widen(cellWidth, cellHeight, txtData(0), cell.text);
    }

    for (int16_t slot = 0; slot < report::GridColumns; ++slot)
        txtColTitle(slot).Move(slot * cellWidth, 0, cellWidth, titleHeight);
    for (int16_t row = 0; row < report::GridRows; ++row) {
        txtRowTitle(row).Move(0, row * cellHeight, rowTitleWidth, cellHeight);
        for (int16_t slot = 0; slot < report::GridColumns; ++slot)
            txtData(static_cast<int16_t>(row * report::GridColumns + slot))
                .Move(slot * cellWidth, row * cellHeight, cellWidth, cellHeight);
    }
    // The scroll bar moves to the right of the widened columns.
    vsResults.Move(cellWidth * report::GridColumns, 0, ScrollBarWidth, cellHeight * report::GridRows);
    cboColTitle.SetWidth(cellWidth);
    // The pickers keep matching the title widths, the row picker with room for its button.
    cboRowTitle.SetWidth(rowTitleWidth + PickerButtonWidth);
}

// The tab captions are set by one-based index.
void FormInspectionRpt::LocalizeTexts() {
    SetCaption(ResString(121001));
    tabReport.GetTab(1).SetCaption(ResString(121072));
    tabReport.GetTab(2).SetCaption(ResString(texts::NominalsTab));
    chkFeatureName.SetCaption(ResString(texts::FeatureNameColumn));
    chkSeqNum.SetCaption(ResString(121004));
    chkFeatureType.SetCaption(ResString(texts::FeatureTypeColumn));
    chkIDData.SetCaption(ResString(121005));
    chkShowValues.SetCaption(ResString(121070));
    chkColHead.SetCaption(ResString(121011));
    chkShowGraph.SetCaption(ResString(121071));
    chkShowForm.SetCaption(ResString(124013));
    lblHeading.SetCaption(ResString(121074));
    lblCharClass.SetCaption(ResString(110156));
    cmdOK.SetCaption(ResString(121016));
    cmdCancel.SetCaption(ResString(121017));
    cmdHelp.SetCaption(ResString(texts::Help));
    cmdRepeat.SetCaption(ResString(110012));
    cmdRemeasure.SetCaption(ResString(121014));
    // Cleared first, so repeated calls do not duplicate the entries.
    cboCharClass.Clear();
    for (const int32_t item : CharClassItems) {
        cboCharClass.AddItem(ResString(item));
    }
    cboCharClass.SetListIndex(PreselectedCharClass);
}

} // namespace tolvane
