// The class table on its own: it depends on nothing else, so the generator of the installer's registry
// entries builds it for the build machine too.
#include "agent/AgentClasses.h"

namespace tolvane {

namespace {
// Each row gives the class name, ProgID, CLSID, interface name, IID, relation dialog class and the
// text-service flag. Only the AngleAgent row sets that flag, so tearing down any other agent
// releases the resource strings. The array has static storage duration, so the span and the row
// pointers handed out stay valid for the whole process.
constexpr AgentClass kClasses[] = {
    {"AngleAgent", "Tolvane.AngleAgent", "f36a2a0d-4397-4d76-97dd-486a172b9057", "_AngleAgent",
     "011eb1df-1b9c-4e28-8735-57137a35b894", "FormAngle", true},
    {"AngularityAgent", "Tolvane.AngularityAgent", "cf3a3a4e-ff1e-4299-ac25-0b5a5288c7b5", "_AngularityAgent",
     "28f279d2-0024-4eed-9bf1-15fc6f4459e3", "FormAngularity", false},
    {"CircularRunoutAgent", "Tolvane.CircularRunoutAgent", "c531a9b7-813a-466e-97d4-95a6f35ff13f",
     "_CircularRunoutAgent", "74a40555-9016-453e-9938-9720793e8ea6", "FormCircularRunout", false},
    {"ConcCoaxAgent", "Tolvane.ConcCoaxAgent", "d1c3ff4b-98b8-4ca9-be8b-86bb98d3a6bb", "_ConcCoaxAgent",
     "b90c7075-b08b-4a2c-a643-a70faaddd23a", "FormConcCoax", false},
    {"DistanceAgent", "Tolvane.DistanceAgent", "eab78e76-7b27-4008-ac79-118915bd129c", "_DistanceAgent",
     "3b9be8b2-e0a1-489a-a097-371187e3eb60", "FormDistance", false},
    {"ParallelismAgent", "Tolvane.ParallelismAgent", "a39df6f8-c0c9-4b25-8feb-dea568ed5ccf",
     "_ParallelismAgent", "6eb63410-b4a9-49f9-bdf5-57b1437a8ab2", "FormParallelism", false},
    {"PerpendicularityAgent", "Tolvane.PerpendicularityAgent", "b20dd7d5-ad95-4df3-8c77-c70756b2a7a8",
     "_PerpendicularityAgent", "3f0f2d91-ee60-4520-a813-1b41b9241a7d", "FormPerpendicularity", false},
    {"PositionAgent", "Tolvane.PositionAgent", "228e43e9-a8f6-4ff0-ba8c-7569c6984a41", "_PositionAgent",
     "3021696e-0826-4358-986b-2cfbf93ed6e5", "FormPosition", false},
    {"TotalRunoutAgent", "Tolvane.TotalRunoutAgent", "5da3228b-a7f9-4a18-9683-a7f1d6356679",
     "_TotalRunoutAgent", "2f16c1c1-80b0-4f87-a9d2-54a78a2d0249", "FormTotalRunout", false},
};
} // namespace

// The view covers every row in declaration order. FindAgentClass and RegisterAgentClasses walk it
// front to back, so the first row whose ProgID matches wins.
std::span<const AgentClass> AgentClasses() {
    return kClasses;
}

} // namespace tolvane
