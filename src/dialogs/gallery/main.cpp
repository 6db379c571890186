// Draws each relation dialog of this folder, as it opens on the simulated host's default world, to SVG
// files in the folder named on the command line, for a person to review.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "agent/AgentClasses.h"
#include "agent/RelationAgent.h"
#include "dialogs/RegisterRelationDialogs.h"
#include "forms/Form.h"
#include "forms/headless/HeadlessWindowSystem.h"
#include "forms/headless/SvgDrawing.h"
#include "sim/SimHost.h"
#include "sim/WorldLoader.h"

using namespace tolvane;

namespace {

// Opens the agent's dialog, types a few values and draws the dialog as the operator sees it.
void Draw(forms::headless::HeadlessWindowSystem& windows, const std::filesystem::path& folder,
          std::string_view progId, std::string_view formName) {
    sim::World world = sim::DefaultWorld();
    sim::SimHost host(
        std::move(world), [&windows](std::function<void()> task) { windows.Post(std::move(task)); }, folder);
    host.RegisterComponents();
    Ref<RelationAgent> agent = MakeRef<RelationAgent>(*FindAgentClass(progId));
    host.SetAgent(agent);
    // Without a help file beside the program the agent says so once: the operator answers it.
    windows.Script().Click("cmdButton(1)");
    Variant context(host.Context()), line("");
    if (agent->Initialize(context, line) != VbTrue)
        throw std::runtime_error("the agent did not start: " + std::string(progId));
    windows.ClearScript();
    forms::Form& form = *windows.FindForm(formName);
    // The values of the boxes the dialog shows.
    for (const auto& [box, value] : {std::pair{"txtTolerance", "0.02"}, std::pair{"txtAngle", "30"}})
        if (const forms::Control* control = form.FindControl(box); control && control->Visible())
            windows.Driver().Type(box, value);
    const std::filesystem::path file = folder / (std::string(formName) + ".svg");
    std::ofstream(file, std::ios::binary | std::ios::trunc) << forms::headless::DrawSvg(form);
    std::cout << file.string() << '\n';
    agent->Terminate();
    windows.DoEvents();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: tolvane-dialogs-gallery OUTPUT_FOLDER\n";
        return 2;
    }
    try {
        const std::filesystem::path folder = argv[1];
        std::filesystem::create_directories(folder);
        forms::headless::HeadlessWindowSystem windows;
        const forms::WindowSystemScope scope(windows);
        RegisterRelationDialogs();
        Draw(windows, folder, "Tolvane.TotalRunoutAgent", "FormTotalRunout");
        Draw(windows, folder, "Tolvane.CircularRunoutAgent", "FormCircularRunout");
        Draw(windows, folder, "Tolvane.AngularityAgent", "FormAngularity");
        Draw(windows, folder, "Tolvane.ConcCoaxAgent", "FormConcCoax");
        Draw(windows, folder, "Tolvane.DistanceAgent", "FormDistance");
        Draw(windows, folder, "Tolvane.AngleAgent", "FormAngle");
        Draw(windows, folder, "Tolvane.ParallelismAgent", "FormParallelism");
        Draw(windows, folder, "Tolvane.PerpendicularityAgent", "FormPerpendicularity");
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "tolvane-dialogs-gallery: " << e.what() << '\n';
        return 1;
    }
}
