/*
 * Runs a dialog in which the operator picks one feature from the parent's feature query, several
 * in multi-select mode, or a reference frame element on a second tab. Invoke fills the list from
 * the parent, shows the form and, once Show returns with result 1, passes the choice back: a name
 * and code through SetFeature, or a name/code table into vFeatures. Each row's tag holds its state
 * as G or S followed by the type code, and both the chosen rows and the returned codes are read
 * from the tags. The measure buttons send a command to the host and may close the dialog on the
 * newly measured feature.
 */
#include "features/FormSelectFeature.h"
#include "platform/Text.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "automation/Conversions.h"
#include "features/FeatureIcons.h"
#include "features/FeatureTypes.h"
#include "features/SelectionSources.h"
#include "forms/ModalGuard.h"
#include "host/CoreData.h"
#include "platform/Diagnostics.h"
#include "platform/ScopeExit.h"
#include "platform/Screen.h"
#include "platform/Services.h"
#include "roles/DialogAgent.h"
#include "support/StringRes.h"
#include "support/TextNumbers.h"
#include "support/Utilities.h"
#include "support/WindowUtilities.h"
#include "ui/MessageBox.h"

namespace tolvane {

namespace {

using forms::ListItem;
using modStringRes::ResString;

constexpr int32_t MeasureFailedText = 121069;

// A value as text; Null and Empty are "".
std::string TextOf(const Variant& v) {
    // Missing values also give "", so absent cells compare as empty names.
    return v.IsNull() || v.IsEmpty() || v.IsMissing() ? std::string() : CStr(v);
}

// The code a row's tag carries after its first letter; nothing for "FNULL" and other codeless tags.
std::optional<int16_t> TagCode(std::string_view tag) {
    // A tag needs a letter and at least one digit: "G12" gives 12, while "S" and "FNULL" give
    // nothing because "NULL" does not parse.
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
    // "SNULL", the tag of a preselected unlisted row, has no code and so never counts as chosen.
    return !tag.empty() && tag.front() == 'S' && TagCode(tag).has_value();
}

// True when row 0 of the feature table (or element 0 of a single feature) holds `name`.
bool HoldsName(const Variant& features, const std::string& name) {
    // The incoming list may be a single feature (a 1-D array with the name at its lower bound) or
    // a table laid out as OnOK builds it, with names across the first row.
    if (!features.IsArray())
        return false;
    const SafeArray& table = features.Array();
    if (!table.IsAllocated())
        return false;
    if (table.Dims() == 1)
        return TextOf(table.Get(table.LBound())) == name;
    // Cells are compared untrimmed with a trimmed name, so a stored name with padding does not
    // match.
    for (int32_t column = table.LBound(2); column <= table.UBound(2); ++column)
        if (TextOf(table.Get(table.LBound(1), column)) == name)
            return true;
    return false;
}

} // namespace

void FormSelectFeature::SetMeasure(int16_t iIndex, bool bValue) {
    tbMeasure.Button(iIndex).SetEnabled(bValue);
}

void FormSelectFeature::SetDatumFeature(int16_t iIndex, bool bValue) {
    optRefFrame(iIndex).SetEnabled(bValue);
}

void FormSelectFeature::DisableRefFrameFeatures() {
    // Walks backwards so that removing a tab does not shift the tabs still to be checked.
    for (int32_t i = TabStrip1.TabCount(); i >= 1; --i)
        if (TabStrip1.GetTab(i).Key() == RefFrameTab)
            TabStrip1.RemoveTab(i);
}

int16_t FormSelectFeature::Invoke(int16_t, RoleRef<SelectParent> dlgParent, std::string sMeasure,
                                  const Variant& vMultiSelect, Variant* vFeatures) {
    // Holds a reference so the form outlives Invoke even if it is unloaded while shown.
    const Ref<FormSelectFeature> self(this);
    // The parent is released however Invoke ends.
    const ScopeExit release([this] { mParent.Reset(); });
    mParent = std::move(dlgParent);
    mMeasureAgent = std::move(sMeasure);
    if (!vMultiSelect.IsMissing()) {
        // A count such as 3 requires three chosen rows; True gives -1, which is raised to 1.
        mMultiSelect = CBool(vMultiSelect);
        // True reads as -1: at least one row must still be chosen.
        if (mMultiSelect)
            mMinSelect = std::max<int16_t>(1, CInt(vMultiSelect));
    }
    if (mMultiSelect) {
        lblFeatSel.SetVisible(true);
        lblFeatSelCount.SetVisible(true);
        // Multi-select returns only features, so the reference frame tab goes, and OK waits until
        // enough rows are chosen.
        DisableRefFrameFeatures();
        cmdOK.SetEnabled(false);
    }
    // Names must be loaded before AddRow, which reads mTypeNames for the kind column.
    modFeatureTypes::LoadFeatureTypeNames(mTypeNames);

    const int16_t count = mParent->FeatureCount();
    for (int16_t i = 0; i < count; ++i) {
        const int32_t code = CLng(mParent->Feature(1, i));
        const std::string name = std::string(TrimSpaces(TextOf(mParent->Feature(0, i))));
        const bool preselected = vFeatures && HoldsName(*vFeatures, name);
        // In multi-select a preselected row is marked by its S tag; in single mode it becomes the
        // list's selected row instead.
        ListItem& row = AddRow(name, code, mMultiSelect && preselected);
        if (!mMultiSelect && preselected)
            lvFeatures.SetSelectedItem(&row);
    }
    UpdateSelectionState();

    // While the agent has a CAD path command file, every measure button is disabled.
    if (!ParentAgent().CADPathCommandFile().empty())
        for (int32_t i = 1; i <= tbMeasure.ButtonCount(); ++i)
            tbMeasure.Button(i).SetEnabled(false);

    Show(true);
    // mParent is checked because Terminate and a failed measure reset it, and then nothing is
    // written back.
    if (mResult == 1 && mParent) {
        if (mMultiSelect) {
            if (vFeatures)
                *vFeatures = Variant(mSelection);
        } else {
            mParent->SetFeature(mFeatureName, mFeatureType);
        }
    }
    return mResult;
}

// Gives result 2 without writing anything back; the parent is released first so that Invoke sees
// no parent.
void FormSelectFeature::Terminate() {
    mParent.Reset();
    mResult = 2;
    CloseDialog();
}

// Closing the window any other way counts as cancel; CloseDialog sets mClosing so the result it
// set survives.
void FormSelectFeature::OnUnload() {
    if (!mClosing)
        mResult = 2;
}

bool FormSelectFeature::OnFeaturesTab() const {
    const forms::Tab* tab = TabStrip1.SelectedItem();
    // With no tab selected the features tab is assumed.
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
    // Switching to the reference frame tab checks the first enabled option; OK stays disabled when
    // no option is enabled.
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
    // Cleared by OnItemClick, so a Click that arrives with this still set had no row under the
    // press.
    mPressPending = true;
}

void FormSelectFeature::OnListClick() {
    if (!mPressPending) {
        UpdateSelectionState();
        return;
    }
    // A press that no row answered landed on empty space: nothing is chosen any more.
    mPressPending = false;
    // In multi-select the row tags are left alone; only the count and the OK button are reset
    // until the next update.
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
        // Flips the first letter: "G4" becomes "S4" and back; "FNULL" becomes "SNULL", which has
        // no picture.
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
    // Multi-select counts S-tagged rows that carry a code and enables OK once that count reaches
    // mMinSelect; single mode needs a selected row.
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
            // Rows are collected in list order, which sets the column order of the returned table.
            std::vector<const ListItem*> chosen;
            for (int32_t i = 1; i <= lvFeatures.ItemCount(); ++i)
                if (IsChosenTag(lvFeatures.Item(i).Tag()))
                    chosen.push_back(&lvFeatures.Item(i));
            if (static_cast<int32_t>(chosen.size()) < mMinSelect)
                return;
            // Row 0 holds each chosen name and row 1 its code, one column per chosen row.
            mSelection = SafeArray(VarType::Variant, {{0, 2}, {0, static_cast<int32_t>(chosen.size())}});
            for (size_t c = 0; c < chosen.size(); ++c) {
                mSelection.Set(0, static_cast<int32_t>(c), Variant(chosen[c]->Text()));
                // The code is present because IsChosenTag accepted the tag.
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
        // The checked option's index is used directly as a position in RefFrameElements, so option
        // indexes must match element positions.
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
    modUtilities::ShowFormHelp(*this);
}

void FormSelectFeature::OnMeasure(const std::string& key) {
    // The guard lasts through the host call, which can reenter the form, and tells afterwards
    // whether the form is still loaded.
    const forms::ModalGuard modal(*this);
    if (!mParent)
        return;
    // The command is "AG", the agent given to Invoke and the button key, separated by spaces.
    std::string line = "AG ";
    line.append(mMeasureAgent).append(" ").append(key);
    const bool sent = ParentAgent().InternalSendCommand(line, false);
    // The host calls back while the command runs: the parent may have terminated this dialog meanwhile.
    // Then the host is ending the agent and no operator waits for message 121069; a message box now
    // would only hold the teardown up, so the end goes to the diagnostic log instead.
    if (!modal.OwnerLoaded()) {
        platform::Diagnose("FormSelectFeature measure", "terminated while the host measured; message " +
                                                            std::to_string(MeasureFailedText) + " not shown");
        return;
    }
    if (!sent) {
        modMessageBox::ShowMessage(ResString(MeasureFailedText), 0, ResString(texts::MessageTitle));
        // A failed send closes the dialog as cancelled and drops the parent, so Invoke writes
        // nothing back.
        mResult = 2;
        mParent.Reset();
        CloseDialog();
        return;
    }
    // Only when S0 of the parent's core data reads 0 is the new feature taken: multi-select adds
    // new rows and stays open, single mode closes with the parent's last feature.
    if (host::CoreData(mParent->VOK()).S0() == 0) {
        if (mMultiSelect) {
            AddNewFeatures();
            return;
        }
        Variant last;
        if (mParent->GetLastFeature(last) && last.IsArray()) {
            const SafeArray& feature = last.Array();
            mFeatureName = std::string(TrimSpaces(TextOf(feature.Get(feature.LBound()))));
            mFeatureType = CInt(feature.Get(feature.LBound() + 1));
            mResult = 1;
            CloseDialog();
            return;
        }
    }
    // Otherwise the dialog stays open and is brought back in front of the host.
    modUtilities::BringToFront(*this);
    modUtilities::FlashTopmost(*this);
}

void FormSelectFeature::AddNewFeatures() {
    mParent->RefreshFeatureQuery();
    const int16_t count = mParent->FeatureCount();
    // Walking backwards and inserting each new row at position 1 puts the new features at the top
    // in query order; rows are matched by exact trimmed name and are added unchosen.
    for (int16_t i = static_cast<int16_t>(count - 1); i >= 0; --i) {
        const std::string name = std::string(TrimSpaces(TextOf(mParent->Feature(0, i))));
        bool listed = false;
        for (int32_t r = 1; r <= lvFeatures.ItemCount() && !listed; ++r)
            listed = lvFeatures.Item(r).Text() == name;
        if (!listed)
            AddRow(name, CLng(mParent->Feature(1, i)), false, 1);
    }
    UpdateSelectionState();
}

ListItem& FormSelectFeature::AddRow(const std::string& name, int32_t code, bool selected, int32_t index) {
    std::string key = modFeatureTypes::ListIconKey(code);
    // A preselected unlisted row gets "SNULL", which falls back to the FNULL picture and, having
    // no code, never counts as chosen.
    if (selected)
        key.front() = 'S';
    // "SNULL" (a preselected row of an unlisted kind) has no picture of its own.
    const std::string icon = imlFeatures.Contains(key) ? key : std::string(modFeatureTypes::UnlistedIcon);
    ListItem& row = lvFeatures.AddItem(name, {}, icon, index);
    row.SetSubItem(1, modFeatureTypes::ListTypeName(mTypeNames, code));
    row.SetTag(key);
    return row;
}

DialogAgent& FormSelectFeature::ParentAgent() const {
    DialogAgent* agent = mParent->Agent();
    // A parent without an agent raises ObjectNotSet, because measure commands and the CAD path
    // check need an agent.
    if (!agent)
        Raise(err::ObjectNotSet, "FormSelectFeature.Agent");
    return *agent;
}

void FormSelectFeature::CloseDialog() {
    // mClosing is set only while the form unloads, so OnUnload keeps the result already set.
    mClosing = true;
    UnloadForm();
    mClosing = false;
}

// Only Error is caught and shown in a message box; any other exception passes to the caller.
void FormSelectFeature::Trap(const std::function<void()>& action) {
    try {
        action();
    } catch (const Error& e) {
        modMessageBox::ShowError(e);
    }
}

} // namespace tolvane
