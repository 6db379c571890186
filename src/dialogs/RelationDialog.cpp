#include "dialogs/RelationDialog.h"

#include <algorithm>

#include "automation/Conversions.h"
#include "features/FormSelectFeature.h"
#include "host/CoreData.h"
#include "host/HostContext.h"
#include "platform/Screen.h"
#include "platform/Services.h"
#include "support/StringRes.h"
#include "support/Utilities.h"
#include "support/WindowUtilities.h"
#include "ui/MessageBox.h"

namespace tolvane {

namespace {

constexpr int32_t OkText = 110004;
constexpr int32_t CancelText = 110005;
constexpr int32_t HelpText = 110008;
constexpr int32_t ViewingPlaneText = 116005;
// Captions of optViewingPlane(0) to (3): none (3-D), XY, YZ, ZX.
constexpr int32_t PlaneOptionTexts[] = {116009, 116006, 116007, 116008};
constexpr int32_t NoFeatureTextNumber = 116012;
constexpr int32_t MessageTitleText = 121049;
constexpr int32_t CoreDataUnavailableText = 121066;

constexpr int16_t PlaneTypeCode = 2;
constexpr double InstructionFontSize = 14;
constexpr int32_t TitleGap = 60;
constexpr int32_t InstructionGap = 120;
constexpr int32_t FrameBottomGap = 210;
constexpr int32_t ButtonRowGap = 180;
constexpr int32_t ButtonGap = 120;
constexpr int32_t FormBottomGap = 120;
constexpr int16_t PickMode = 1;

using D = RelationDialog;
constexpr auto Method = InvokeKind::Method;
constexpr auto Getter = InvokeKind::PropertyGet;

Variant Nothing() {
    return Variant();
}

ObjectRef NewSelectFeature() {
    return ObjectRef(FormSelectFeature::Create().Get());
}

forms::Form* AsForm(const ObjectRef& object) {
    return dynamic_cast<forms::Form*>(object.Get());
}

} // namespace

std::span<const Member<RelationDialog>> RelationDialog::Members() {
    static const Member<D> members[] = {
        {"Start", Method, 4, 4, [](D& d, Args a) { return d.Start(a[0], a[1], a[2], a[3]), Nothing(); }},
        {"ShowSelf", Method, 0, 0, [](D& d, Args) { return d.ShowSelf(), Nothing(); }},
        {"PostEnable", Method, 0, 0, [](D& d, Args) { return d.PostEnable(), Nothing(); }},
        {"PostDisable", Method, 0, 0, [](D& d, Args) { return d.PostDisable(), Nothing(); }},
        {"Terminate", Method, 0, 0, [](D& d, Args) { return d.Terminate(), Nothing(); }},
        {"TouchKeyboard", Method, 2, 2, [](D& d, Args a) { return d.TouchKeyboard(a[0], a[1]), Nothing(); }},
        {"GetLastFeature", Method, 1, 1, [](D& d, Args a) { return Variant(d.GetLastFeature(a[0])); }},
        {"RefreshFeatureQuery", Method, 0, 0, [](D& d, Args) { return d.RefreshFeatureQuery(), Nothing(); }},
        {"SetFeature", Method, 2, 2,
         [](D& d, Args a) { return d.SetFeature(CStr(a[0]), CInt(a[1])), Nothing(); }},
        {"Agent", Getter, 0, 0, [](D& d, Args) { return Variant(d.Agent()); }},
        {"Context", Getter, 0, 0, [](D& d, Args) { return Variant(d.Context()); }},
        {"Feature", Getter, 2, 2, [](D& d, Args a) { return d.Feature(CInt(a[0]), CInt(a[1])); }},
        {"FeatureCount", Getter, 0, 0, [](D& d, Args) { return Variant(d.FeatureCount()); }},
        {"VOK", Getter, 0, 0, [](D& d, Args) { return Variant(d.VOK()); }},
        {"DRAL", Getter, 0, 0, [](D& d, Args) { return Variant(d.DRAL()); }},
        {"InternalSendCommand", Method, 1, 2,
         [](D& d, Args a) { return Variant(d.InternalSendCommand(a[0], a[1])); }},
    };
    return members;
}

RelationDialog::RelationDialog(RelationDesign design)
    : forms::Form(design.formName), picMain(Add<forms::PictureBox>("picMain")),
      lblInstruct(Add<forms::Label>("lblInstruct")), Image1(Add<forms::Image>("Image1")),
      lblFeature(*this, "lblFeature"), cmdFeature(*this, "cmdFeature"),
      optViewingPlane(*this, "optViewingPlane"), cmdOK(Add<forms::CommandButton>("cmdOK")),
      cmdCancel(Add<forms::CommandButton>("cmdCancel")), cmdHelp(Add<forms::CommandButton>("cmdHelp")),
      mDesign(std::move(design)), mvSlots(VarType::Variant, {ArrayBound{0, 2}, ArrayBound{0, 2}}) {
    SetBorderStyle(forms::border::FixedDialog);
    SetMaxButton(false);
    SetMinButton(false);
    lblInstruct.SetAlignment(forms::align::Center);
    lblInstruct.SetWordWrap(true);
    for (int16_t slot = 0; slot < 2; ++slot) {
        forms::Label& label = lblFeature.Add(slot, &picMain);
        label.SetBorderStyle(forms::border::FixedSingle);
        label.SetBackColor(forms::SysWindowBackground);
        forms::CommandButton& button = cmdFeature.Add(slot, &picMain);
        button.SetCaption("...");
        button.Click = [this, slot] { PickFeature(slot); };
    }
    if (mDesign.viewingPlane) {
        fraViewingPlane = &Add<forms::Frame>("fraViewingPlane", picMain);
        for (int16_t option = 0; option < 4; ++option) {
            forms::OptionButton& button = optViewingPlane.Add(option, fraViewingPlane);
            button.Click = [this] { ApplyViewingPlane(); };
        }
        optViewingPlane(1).SetValue(true);
    }
    cmdOK.SetDefault(true);
    cmdOK.SetEnabled(false);
    cmdCancel.SetCancel(true);
    cmdOK.Click = [this] { OnOK(); };
    cmdCancel.Click = [this] { OnCancel(); };
    cmdHelp.Click = [this] { OnHelp(); };
    Load = [this] { OnLoad(); };
    QueryUnload = [this](int16_t& cancel, int16_t mode) { OnQueryUnload(cancel, mode); };
    Unload = [this](int16_t&) { OnUnload(); };
}

void RelationDialog::Start(const Variant& agent, const Variant& sMeasure, const Variant& bLarge,
                           const Variant& bTouch) {
    CreateHostObjects();
    mAgent = agent.Obj();
    msMeasure = CStr(sMeasure);
    mbTouch = CBool(bTouch);
    mbLarge = CBool(bLarge);
    const platform::Screen& screen = platform::Service<platform::Screen>();
    mScreenRes.Initialize(screen.WidthTwips(), static_cast<int16_t>(screen.TwipsPerPixelX()));
    // The large-format flag, not the touch flag, switches the enlarged layout.
    mScreenRes.SetTouchScreen(mbLarge);
    const std::vector<int16_t> types = StartLegalTypes();
    SetLegalTypes(types);
    miStartTypeCount = static_cast<int32_t>(types.size());
    if (InitializesCoreDataAtStart() && !VOK())
        return;
    Show();
    forms::Form::BringToFront();
}

void RelationDialog::CreateHostObjects() {
    mVok = host::CoreData::Create().Object();
}

ObjectRef RelationDialog::Context() const {
    return mAgent->Get("Context").Obj();
}

Variant RelationDialog::Feature(int16_t iFeature, int16_t iIndex) const {
    return mvFeatures.Array().Get(iFeature, iIndex);
}

ObjectRef RelationDialog::VOK() {
    if (mbVokReady)
        return mVok;
    const host::HostContext context(Context());
    if (host::CoreData(mVok).Initialize(context.CommonDataProcess(), context.CommonDataHandle())) {
        mbVokReady = true;
        return mVok;
    }
    modMessageBox::ShowMessage(modStringRes::ResString(CoreDataUnavailableText), 0,
                               modStringRes::ResString(MessageTitleText));
    return ObjectRef();
}

ObjectRef RelationDialog::DRAL() {
    Raise(err::MemberNotSupported, Name() + ".DRAL");
}

bool RelationDialog::InternalSendCommand(Variant&, Variant&) {
    Raise(err::MemberNotSupported, Name() + ".InternalSendCommand");
}

void RelationDialog::RefreshFeatureQuery() {
    try {
        miFeatureCount = host::HostContext(Context()).FeatureQuery(miLegalTypes, mvFeatures);
    } catch (const Error&) {
        if (QueryFailuresReachCaller())
            throw;
    }
}

int16_t RelationDialog::GetLastFeature(Variant& vFeature) {
    try {
        return host::HostContext(Context()).FeatureGetLast(LastFeatureTypes(), vFeature) ? VbTrue : VbFalse;
    } catch (const Error&) {
        if (QueryFailuresReachCaller())
            throw;
        return VbFalse;
    }
}

void RelationDialog::SetFeature(const std::string& sName, int16_t iType) {
    FillSlot(miSlot, sName, iType);
}

void RelationDialog::FillSlot(int16_t slot, const std::string& name, int16_t type) {
    lblFeature(slot).SetCaption(name);
    mvSlots.Set(0, slot, Variant(name));
    mvSlots.Set(1, slot, Variant(type));
}

std::string RelationDialog::QueriedName(int16_t index) const {
    return CStr(Feature(0, index));
}

int16_t RelationDialog::QueriedType(int16_t index) const {
    return CInt(Feature(1, index));
}

void RelationDialog::SetLegalTypes(std::span<const int16_t> types) {
    miLegalTypes = SafeArray(VarType::Integer);
    miLegalTypes.ReDim(0, static_cast<int32_t>(types.size()) - 1);
    for (size_t i = 0; i < types.size(); ++i)
        miLegalTypes.Set(static_cast<int32_t>(i), Variant(types[i]));
}

int16_t RelationDialog::ViewingPlane() const {
    for (int16_t option : optViewingPlane.Indexes())
        if (optViewingPlane(option).Value())
            return option;
    return 0;
}

std::string RelationDialog::HostVokVersion() const {
    return host::HostContext(Context()).HostVokVersion();
}

void RelationDialog::ApplyViewingPlane() {
    // Planes are legal only in 3-D; resizing keeps the surviving entries and fills new places with 0.
    if (ViewingPlane() == 0) {
        miLegalTypes.ReDimPreserve(miStartTypeCount);
        miLegalTypes.Set(miStartTypeCount, Variant(PlaneTypeCode));
    } else {
        miLegalTypes.ReDimPreserve(miStartTypeCount - 1);
    }
    RefreshFeatureQuery();
    if (miFeatureCount >= 1)
        FillSlot(0, QueriedName(0), QueriedType(0));
    else
        ShowNoFeature(0);
    if (miFeatureCount >= 2)
        FillSlot(1, QueriedName(1), QueriedType(1));
    else
        ShowNoFeature(1);
    UpdateOKButton();
}

void RelationDialog::UpdateOKButton() {
    cmdOK.SetEnabled(SlotShowsFeature(0) && SlotShowsFeature(1));
}

int32_t RelationDialog::SlotHeight() {
    return static_cast<int32_t>(30 * lblFeature(0).Font().Size + 30);
}

int32_t RelationDialog::ContentBottom() {
    const forms::Label& last = lblFeature(1);
    return std::max(last.Top() + last.Height(), lblFeature(0).Top() + lblFeature(0).Height());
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
    cmdOK.SetCaption(ResString(OkText));
    cmdCancel.SetCaption(ResString(CancelText));
    cmdHelp.SetCaption(ResString(HelpText));
    msNoFeature = ResString(NoFeatureTextNumber);
    LocalizeRelationTexts();
}

void RelationDialog::LayOutFrame() {
    // The instruction at 14 points may wrap to more lines than designed: keep picMain below it.
    const int32_t instructionHeight = forms::CurrentWindowSystem().WrappedTextHeight(
        lblInstruct.Font(), lblInstruct.Caption(), lblInstruct.Width());
    lblInstruct.SetHeight(std::max(lblInstruct.Height(), instructionHeight));
    picMain.SetTop(std::max(picMain.Top(), lblInstruct.Top() + lblInstruct.Height() + InstructionGap));

    const int32_t slotHeight = SlotHeight();
    for (int16_t slot = 0; slot < 2; ++slot) {
        forms::Label& label = lblFeature(slot);
        const forms::Label& title = SlotTitle(slot);
        label.SetHeight(slotHeight);
        label.SetTop(title.Top() + title.Height() + TitleGap);
        cmdFeature(slot).Move(label.Left() + label.Width(), label.Top(), slotHeight, slotHeight);
    }
    LayOutRelation();
    picMain.SetHeight(ContentBottom() + FrameBottomGap);

    const int32_t buttonTop = picMain.Top() + picMain.Height() + ButtonRowGap;
    cmdHelp.Move(picMain.Left() + picMain.Width() - cmdHelp.Width(), buttonTop, cmdHelp.Width(),
                 cmdHelp.Height());
    cmdCancel.Move(cmdHelp.Left() - ButtonGap - cmdCancel.Width(), buttonTop, cmdCancel.Width(),
                   cmdCancel.Height());
    cmdOK.Move(cmdCancel.Left() - ButtonGap - cmdOK.Width(), buttonTop, cmdOK.Width(), cmdOK.Height());

    const int32_t frameHeight = Height() - ScaleHeight();
    SetHeight(cmdHelp.Top() + cmdHelp.Height() + FormBottomGap + frameHeight);
    // A quarter of the free screen from the top left, not centred.
    const platform::Screen& screen = platform::Service<platform::Screen>();
    SetLeft((screen.WidthTwips() - Width()) / 4);
    SetTop((screen.HeightTwips() - Height()) / 4);
}

void RelationDialog::PickFeature(int16_t slot) {
    const KeepAlive alive(*this);
    try {
        mSelectFeature = NewSelectFeature();
        mSelectFeature->Call("Initialize", mbLarge);
        miSlot = slot;
        RestrictPick(*mSelectFeature, slot);
        const ObjectRef selectFeature = mSelectFeature;
        if (PreselectsSlot(slot) && SlotShowsFeature(slot)) {
            SafeArray current(VarType::Variant, {ArrayBound{0, 2}, ArrayBound{0, 1}});
            current.Set(0, 0, mvSlots.Get(0, slot));
            current.Set(1, 0, mvSlots.Get(1, slot));
            Variant args[] = {Variant(PickMode), Variant(ObjectRef(this)), Variant(msMeasure),
                              Variant::Missing(), Variant(std::move(current))};
            selectFeature->Invoke("Invoke", Method, args);
        } else {
            Variant args[] = {Variant(PickMode), Variant(ObjectRef(this)), Variant(msMeasure)};
            selectFeature->Invoke("Invoke", Method, args);
        }
        mSelectFeature.Reset();
        if (mbTerminated)
            return;
        UpdateOKButton();
        modUtilities::BringToFront(*this);
        modUtilities::FlashTopmost(*this);
    } catch (const Error& e) {
        modMessageBox::ShowError(e);
        mSelectFeature.Reset();
    }
}

void RelationDialog::ShowSelf() {
    try {
        if (forms::Form* selectFeature = AsForm(mSelectFeature))
            selectFeature->BringToFront();
        else if (forms::Form* report = OpenReport())
            report->BringToFront();
        else
            Show();
    } catch (const std::exception&) {
        // A notification from the host: nothing to report to it.
    }
}

void RelationDialog::PostDisable() {
    if (forms::Form* selectFeature = AsForm(mSelectFeature))
        selectFeature->SetEnabled(false);
    if (forms::Form* report = OpenReport())
        report->SetEnabled(false);
    SetEnabled(false);
}

void RelationDialog::PostEnable() {
    if (forms::Form* selectFeature = AsForm(mSelectFeature))
        selectFeature->SetEnabled(true);
    else
        forms::Form::BringToFront();
    if (forms::Form* report = OpenReport())
        report->SetEnabled(true);
    SetEnabled(true);
}

void RelationDialog::TouchKeyboard(Variant& sPrompt, Variant& ctrl) {
    Variant args[] = {sPrompt, ctrl};
    mAgent->Invoke("TouchKeyboard", Method, args);
    // Both arguments are by reference, as the agent's are.
    sPrompt = std::move(args[0]);
    ctrl = std::move(args[1]);
}

void RelationDialog::OnOK() {
    const KeepAlive alive(*this);
    if (!ValidateOK())
        return;
    Hide();
    const int16_t result = ExecuteRelation();
    if (result != 1 && !ClosesWhateverHappened()) {
        // A dialog that the host terminated meanwhile stays unloaded.
        if (!mbTerminated)
            Show();
        return;
    }
    miResult = 1;
    if (mAgent)
        mAgent->Call("InternalFormClose");
}

void RelationDialog::OnCancel() {
    miResult = 2;
    mAgent->Call("InternalFormClose");
}

void RelationDialog::OnHelp() {
    modUtilities::ShowHelpTopic(0, mDesign.helpContext);
}

void RelationDialog::OnQueryUnload(int16_t& cancel, int16_t mode) {
    if (mode != forms::unloadmode::CloseBox)
        return;
    OnCancel();
    cancel = 1;
}

void RelationDialog::OnUnload() {
    try {
        ReleaseOnUnload();
    } catch (const std::exception&) {
        // Unloading goes on whatever a release meets.
    }
}

void RelationDialog::ReleaseOnUnload() {
    ReleaseAgent();
    mVok.Reset();
}

void RelationDialog::Terminate() {
    const KeepAlive alive(*this);
    try {
        ReleaseOnTerminate();
        if (const ObjectRef selectFeature = mSelectFeature) {
            mSelectFeature.Reset();
            selectFeature->Call("Terminate");
        }
        TerminateReport();
        miResult = 2;
        mbTerminated = true;
        UnloadForm();
    } catch (const std::exception&) {
        // A notification from the host: nothing to report to it.
    }
}

RelationDialog::KeepAlive::~KeepAlive() {
    // The last reference may be this one: let it go only after the event that holds it has returned.
    try {
        forms::CurrentWindowSystem().Post([self = std::move(mSelf)] {});
    } catch (const std::exception&) {
        // Without a message loop the reference simply ends here.
    }
}

} // namespace tolvane
