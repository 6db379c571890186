// Shows a demonstration form through the headless window system, drives it with scripted operator
// actions, prints every event and optionally writes an SVG drawing of each form as it is shown.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string>

#include "automation/Error.h"
#include "forms/demo/DemoForms.h"
#include "forms/headless/HeadlessWindowSystem.h"
#include "forms/headless/SvgDrawing.h"

using namespace tolvane::forms;

int main(int argc, char** argv) {
    std::filesystem::path svgDir;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--svg") == 0 && i + 1 < argc) {
            svgDir = argv[++i];
        } else {
            std::cerr << "usage: tolvane-forms-demo [--svg DIR]\n";
            return 2;
        }
    }
    headless::HeadlessWindowSystem ws;
    WindowSystemScope scope(ws);
    const auto log = [](const std::string& line) { std::cout << "  " << line << "\n"; };
    try {
        auto form = NewForm<demo::DemoForm>(log);
        std::set<std::string> drawn;
        // Each form is drawn once, when the operator first sees it; the final state is drawn below.
        form->OnFormShown = [&](Form& shown) {
            if (svgDir.empty() || !drawn.insert(shown.Name()).second)
                return;
            ws.Post([&svgDir, &shown] {
                std::filesystem::create_directories(svgDir);
                std::ofstream(svgDir / (shown.Name() + ".svg")) << headless::DrawSvg(shown);
            });
        };
        ws.Script()
            .Type("txtValue", "12a.5")
            .Pick("optMode", "Precise")
            .Toggle("chkVerbose")
            .Pick("lvItems", "Beta")
            .Click("cmdOK")
            .Press("Escape")
            .Press("Enter")
            .Click("cmdYes");
        std::cout << "events:\n";
        form->Show(true);
        std::cout << "operator actions:\n";
        for (const std::string& action : ws.PerformedActions())
            std::cout << "  " << action << "\n";
        std::cout << "result: " << (form->Summary().empty() ? "cancelled" : form->Summary()) << "\n";
        if (!svgDir.empty())
            std::cout << "drawings written to " << svgDir.string() << "\n";
    } catch (const tolvane::Error& e) {
        std::cerr << "error " << e.Number() << ": " << e.Description() << "\n";
        return 1;
    }
    return 0;
}
