/*
 * Hands each relation dialog class to the agents' registry under its form name, with a factory
 * that builds, finishes and returns a fresh dialog each time it is called. A class that serves
 * several relations is registered once per kind.
 */
#include "dialogs/RegisterRelationDialogs.h"

#include "agent/RelationDialogs.h"
#include "dialogs/AngularityDialog.h"
#include "dialogs/ConcCoaxDialog.h"
#include "dialogs/DistanceAngleDialog.h"
#include "dialogs/ParallelPerpDialog.h"
#include "dialogs/PositionDialog.h"
#include "dialogs/RunoutDialog.h"

namespace tolvane {

namespace {

template <class Dialog, class... Arguments>
void Register(const std::string& formName, Arguments&... arguments) {
    // The factory constructs the dialog from the captured arguments, ends its design and exposes
    // only its AgentDialog role.
    RegisterRelationDialog(formName, [&arguments...] {
        Ref<Dialog> dialog = MakeRef<Dialog>(arguments...);
        dialog->EndDesign();
        return RoleRef<AgentDialog>(dialog);
    });
}

// A dialog class that serves several relations, each described by a kind with its form name.
template <class Dialog, class Kind> void RegisterKind(const Kind& kind) {
    // The kind gives the form name and is also the dialog's constructor argument.
    Register<Dialog>(std::string(kind.formName), kind);
}

} // namespace

void RegisterRelationDialogs() {
    RegisterKind<RunoutDialog>(TotalRunout());
    RegisterKind<RunoutDialog>(CircularRunout());
    Register<AngularityDialog>("FormAngularity");
    Register<PositionDialog>("FormPosition");
    Register<ConcCoaxDialog>("FormConcCoax");
    RegisterKind<DistanceAngleDialog>(Distance());
    RegisterKind<DistanceAngleDialog>(Angle());
    RegisterKind<ParallelPerpDialog>(Parallelism());
    RegisterKind<ParallelPerpDialog>(Perpendicularity());
}

} // namespace tolvane
