#include "dialogs/RegisterRelationDialogs.h"

#include "agent/RelationDialogs.h"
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

} // namespace

void RegisterRelationDialogs() {
    RegisterRunout(TotalRunout());
    RegisterRunout(CircularRunout());
}

} // namespace tolvane
