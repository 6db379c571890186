#include "dialogs/RegisterRelationDialogs.h"

#include "agent/RelationDialogs.h"
#include "dialogs/AngularityDialog.h"
#include "dialogs/ConcCoaxDialog.h"
#include "dialogs/PositionDialog.h"
#include "dialogs/RunoutDialog.h"

namespace tolvane {

namespace {

void RegisterRunout(const RunoutKind& kind) {
    RegisterRelationDialog(std::string(kind.formName), [&kind] {
        Ref<RunoutDialog> dialog = MakeRef<RunoutDialog>(kind);
        dialog->EndDesign();
        return RoleRef<AgentDialog>(dialog);
    });
}

template <class Dialog> void Register(const std::string& formName) {
    RegisterRelationDialog(formName, [] {
        Ref<Dialog> dialog = MakeRef<Dialog>();
        dialog->EndDesign();
        return RoleRef<AgentDialog>(dialog);
    });
}

} // namespace

void RegisterRelationDialogs() {
    RegisterRunout(TotalRunout());
    RegisterRunout(CircularRunout());
    Register<AngularityDialog>("FormAngularity");
    Register<PositionDialog>("FormPosition");
    Register<ConcCoaxDialog>("FormConcCoax");
}

} // namespace tolvane
