#include "dialogs/RelationDialog.h"

#include <algorithm>

#include "dialogs/RelationGeometry.h"
#include "forms/GrowToText.h"
#include "platform/Screen.h"
#include "platform/Services.h"
#include "support/StringRes.h"
#include "support/TextNumbers.h"
#include "support/Utilities.h"
#include "support/WindowUtilities.h"

// The frame's load step: common texts, scaling and the layout of slots, main frame and buttons.
namespace tolvane {

namespace {

constexpr int32_t ViewingPlaneText = 116005;
// Captions of optViewingPlane(0) to (3): none (3-D), XY, YZ, ZX.
constexpr int32_t PlaneOptionTexts[] = {116009, 116006, 116007, 116008};
constexpr int32_t NoFeatureTextNumber = 116012;

constexpr double InstructionFontSize = 14;
// Slot labels of the dialogs without a tolerance box: 30 twips per point of the font, plus 30.
constexpr int32_t SlotHeightPerPoint = 30;
constexpr int32_t SlotHeightMargin = 30;
constexpr int32_t TitleGap = 60;
constexpr int32_t InstructionGap = 120;
constexpr int32_t FrameBottomGap = 210;
constexpr int32_t ButtonRowGap = 180;
constexpr int32_t ButtonGap = 120;
constexpr int32_t FormBottomGap = 120;

} // namespace

void RelationDialog::DesignHead(int32_t mainWidth, int32_t mainHeight) {
    using namespace geometry;
    Image1.Move(Margin, Margin, IconSize, IconSize);
    lblInstruct.Move(InstructionLeft, Margin, mainWidth - InstructionLeft + Margin, InstructionHeight);
    picMain.Move(Margin, MainTop, mainWidth, mainHeight);
    SetScaleWidth(mainWidth + 2 * Margin);
}

void RelationDialog::DesignViewingPlane() {
    using namespace geometry;
    fraViewingPlane->Move(Margin, Margin, picMain.Width() - 2 * Margin, PlaneFrameHeight);
    for (int16_t option = 0; option < 4; ++option)
        optViewingPlane(option).Move(Margin + PlaneOptionWidth * option, PlaneOptionTop,
                                     PlaneOptionWidth - Margin, TitleHeight);
}

void RelationDialog::LayOutToleranceAndDatum(forms::Image& picture, forms::TextBox& tolerance,
                                             forms::Label& planeCode) {
    const int32_t h = tolerance.Height();
    const int32_t pixel = static_cast<int32_t>(platform::Service<platform::Screen>().TwipsPerPixelX());
    planeCode.SetHeight(h);
    planeCode.SetTop(lblFeature(0).Top());
    cmdFeature(1).Move(planeCode.Left() - h + 2 * pixel, lblFeature(1).Top(), h, h);
    lblFeature(1).SetWidth(cmdFeature(1).Left() - lblFeature(1).Left());
    tolerance.SetTop(lblFeature(0).Top());
    picture.SetTop(tolerance.Top() + (h - picture.Height()) / 2);
}

int32_t RelationDialog::SlotTop(int16_t slot) {
    const forms::Label& title = SlotTitle(slot);
    return title.Top() + title.Height() + TitleGap;
}

int32_t RelationDialog::SlotHeight() {
    return static_cast<int32_t>(SlotHeightPerPoint * lblFeature(0).Font().Size + SlotHeightMargin);
}

int32_t RelationDialog::ContentBottom() {
    int32_t bottom = 0;
    for (int16_t slot = 0; slot < mDesign.slotCount; ++slot)
        bottom = std::max(bottom, lblFeature(slot).Top() + lblFeature(slot).Height());
    return bottom;
}

void RelationDialog::OnLoad() {
    modUtilities::ApplySystemFont(*this);
    LocalizeTexts();
    mScreenRes.SetAllLabels(*this);
    mScreenRes.SetAllCommands(*this);
    lblInstruct.SetFontSize(InstructionFontSize);
    LayOutFrame();
    SetHelpContextID(mDesign.helpContext);
    FillSlotsAtLoad();
}

void RelationDialog::LocalizeTexts() {
    using modStringRes::ResString;
    SetCaption(ResString(mDesign.captionText));
    lblInstruct.SetCaption(ResString(mDesign.instructionText));
    if (fraViewingPlane) {
        fraViewingPlane->SetCaption(ResString(ViewingPlaneText));
        for (int16_t option = 0; option < 4; ++option)
            optViewingPlane(option).SetCaption(ResString(PlaneOptionTexts[option]));
    }
    cmdOK.SetCaption(ResString(texts::Ok));
    cmdCancel.SetCaption(ResString(texts::Cancel));
    cmdHelp.SetCaption(ResString(texts::Help));
    mSlots.SetNoFeatureText(ResString(NoFeatureTextNumber));
    LocalizeRelationTexts();
}

void RelationDialog::LayOutFrame() {
    // Large fonts and long translations: the designed titles, boxes and options grow to their texts
    // before the rules below derive the slots' rows from them. The square feature buttons carry the
    // slot labels' font, so that their ellipsis fits the row.
    forms::GrowToText(*this, picMain);
    for (int16_t slot = 0; slot < mDesign.slotCount; ++slot)
        cmdFeature(slot).SetFontSize(lblFeature(slot).Font().Size);
    const int32_t slotHeight = SlotHeight();
    for (int16_t slot = 0; slot < mDesign.slotCount; ++slot) {
        forms::Label& label = lblFeature(slot);
        label.SetHeight(slotHeight);
        label.SetTop(SlotTop(slot));
        cmdFeature(slot).Move(label.Left() + label.Width(), label.Top(), slotHeight, slotHeight);
    }
    LayOutRelation();
    // What the rules left too small grows too, and the buttons to the widest of their captions.
    forms::GrowToText(*this, picMain);
    const int32_t buttonWidth = forms::GrowToWidest({&cmdOK, &cmdCancel, &cmdHelp});
    picMain.SetWidth(std::max(picMain.Width(), 3 * buttonWidth + 2 * ButtonGap));

    // The instruction at 14 points may wrap to more lines than designed: keep picMain below it.
    lblInstruct.SetWidth(picMain.Left() + picMain.Width() - lblInstruct.Left());
    const int32_t instructionHeight = forms::CurrentWindowSystem().WrappedTextHeight(
        lblInstruct.Font(), lblInstruct.Caption(), lblInstruct.Width());
    lblInstruct.SetHeight(std::max(lblInstruct.Height(), instructionHeight));
    picMain.SetTop(std::max(picMain.Top(), lblInstruct.Top() + lblInstruct.Height() + InstructionGap));
    picMain.SetHeight(ContentBottom() + FrameBottomGap);

    const int32_t buttonTop = picMain.Top() + picMain.Height() + ButtonRowGap;
    cmdHelp.Move(picMain.Left() + picMain.Width() - cmdHelp.Width(), buttonTop, cmdHelp.Width(),
                 cmdHelp.Height());
    cmdCancel.Move(cmdHelp.Left() - ButtonGap - cmdCancel.Width(), buttonTop, cmdCancel.Width(),
                   cmdCancel.Height());
    cmdOK.Move(cmdCancel.Left() - ButtonGap - cmdOK.Width(), buttonTop, cmdOK.Width(), cmdOK.Height());

    SetScaleWidth(std::max(ScaleWidth(), picMain.Left() + picMain.Width() + picMain.Left()));
    const int32_t frameHeight = Height() - ScaleHeight();
    SetHeight(cmdHelp.Top() + cmdHelp.Height() + FormBottomGap + frameHeight);
    // A quarter of the free screen from the top left, not centred.
    const platform::Screen& screen = platform::Service<platform::Screen>();
    SetLeft((screen.WidthTwips() - Width()) / 4);
    SetTop((screen.HeightTwips() - Height()) / 4);
    modUtilities::KeepInWorkArea(*this);
}

} // namespace tolvane
