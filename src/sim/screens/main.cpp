// tolvane-screens: shows every form of the product in turn on real windows, so that a script can take a
// picture of each (scripts/screenshots.sh). Usage: tolvane-screens OUTPUT_FOLDER [REPORT_WORLD]
// REPORT_WORLD: a world whose registry text holds the report defaults (examples/worlds/report-group.json);
// with it the distance dialog and its inspection report are shown too. The relation dialogs and the
// report are shown in English and German, at normal and at large format: the pictures' names end in
// nothing, "-deu", "-large" and "-deu-large".
#include <filesystem>
#include <functional>
#include <iostream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "agent/AgentClasses.h"
#include "agent/RelationAgent.h"
#include "automation/Error.h"
#include "dialogs/RegisterRelationDialogs.h"
#include "forms/OperatorScript.h"
#include "forms/demo/DemoForms.h"
#include "forms/win32/Win32WindowSystem.h"
#include "platform/Registry.h"
#include "platform/Services.h"
#include "report/dialog/FormInspectionRpt.h"
#include "sim/SimHost.h"
#include "sim/WorldLoader.h"
#include "sim/runner/RegistryText.h"
#include "sim/screens/Handshake.h"
#include "support/StringRes.h"
#include "support/TextNumbers.h"
#include "ui/FormKeyboard.h"
#include "ui/FormKeypad.h"
#include "ui/MessageBox.h"
#include "ui/PictureResolver.h"

using namespace tolvane;

namespace {

class Screens {
public:
    Screens(forms::win32::Win32WindowSystem& windows, std::filesystem::path folder)
        : mWindows(windows), mFolder(std::move(folder)) {}

    // Queues a picture of whatever the operator faces when the script reaches it.
    forms::OperatorScript Shot(const std::string& name) {
        return mWindows.Script().Do("picture " + name, [this, name](forms::OperatorDriver&) {
            screens::AwaitPicture(mWindows, mFolder, name);
            std::cout << name << '\n';
        });
    }

    // Runs the queued actions of a form that is not modal until the last of them has run.
    void RunQueued() {
        bool done = false;
        mWindows.Script().Do("done", [&done](forms::OperatorDriver&) { done = true; });
        mWindows.WaitUntil([&done] { return done; });
    }

    void MessageBoxes() {
        Shot("message-question").Click("cmdButton(2)");
        modMessageBox::ShowMessage("Overwrite the existing result DIST12?", 4 + 256 + 32,
                                   std::string("Report"));
        Shot("message-critical-long").Press("Escape");
        modMessageBox::ShowMessage(
            "The host did not complete the command. The relation was not evaluated, and nothing was recorded "
            "into the part program. Check that the features still exist, that the machine is ready and that "
            "no other program holds the host, then try the evaluation again.",
            16 + 1, std::string("Command failed"));
        Shot("message-exclamation-three").Click("cmdButton(3)");
        modMessageBox::ShowMessage("Save the changes to the report defaults?", 3 + 48 + 512);
        modMessageBox::gbTouch = true;
        Shot("message-touch-information").Click("cmdButton(1)");
        modMessageBox::ShowMessage("The tolerance was stored.", 64);
        modMessageBox::gbTouch = false;
    }

    void Keypad() {
        mWindows.Script().Click("cmdOne").Click("cmdTwo").Click("cmdPeriod").Click("cmdFive");
        Shot("keypad").Click("cmdEnter");
        forms::NewForm<FormKeypad>()->GetDouble("Upper tolerance", 0.05);
    }

    void Keyboard() {
        Shot("keyboard").Click("cmdKey(46)");
        Shot("keyboard-shift").Click("cmdKey(48)");
        forms::NewForm<FormKeyboard>()->InputString("Feature name", "PLANE_1");
    }

    // Creates the agent on the simulated host and initialises it: its dialog opens.
    Ref<RelationAgent> StartAgent(sim::SimHost& host, std::string_view progId) {
        Ref<RelationAgent> agent = MakeRef<RelationAgent>(*FindAgentClass(progId));
        host.SetAgent(agent);
        Variant context(host.Context()), line("");
        if (agent->Initialize(context, line) != VbTrue)
            throw std::runtime_error("the agent did not start: " + std::string(progId));
        return agent;
    }

    void EndAgent(sim::SimHost& host, RelationAgent& agent) {
        agent.Terminate();
        host.SetAgent(ObjectRef());
        mWindows.DoEvents();
    }

    // A relation dialog on the simulated host's default world, then its feature selection on both tabs.
    void RelationDialog(sim::SimHost& host, std::string_view progId, const std::string& name) {
        Ref<RelationAgent> agent = StartAgent(host, progId);
        mWindows.Script().Type("txtTolerance", "0.02").Type("txtAngle", "30");
        Shot(name).Click("cmdFeature(1)");
        Shot(name + "-select-features").Do("second tab", [this, name](forms::OperatorDriver& op) {
            const auto* tabs = op.ActiveForm().FindControl("TabStrip1");
            const auto& strip = dynamic_cast<const forms::TabStrip&>(*tabs);
            if (strip.TabCount() < 2)
                return;
            op.Pick("TabStrip1", strip.GetTab(2).Caption());
            screens::AwaitPicture(mWindows, mFolder, name + "-select-frame");
            std::cout << name << "-select-frame\n";
        });
        mWindows.Script().Click("cmdCancel");
        RunQueued();
        EndAgent(host, *agent);
    }

    // A dialog as it opens.
    void OpeningDialog(sim::SimHost& host, std::string_view progId, const std::string& name) {
        Ref<RelationAgent> agent = StartAgent(host, progId);
        Shot(name);
        RunQueued();
        EndAgent(host, *agent);
    }

    // The position dialog in 3-D with the cylinder CY1, whose nominal orientation is asked for, and in
    // XY with the circle CIR1: the Z box disabled and no orientation.
    void Position(sim::SimHost& host, const std::string& suffix) {
        Ref<RelationAgent> agent = StartAgent(host, "Tolvane.PositionAgent");
        const auto pick = [this](const std::string& feature) {
            mWindows.Script().Click("cmdFeature(0)").Pick("lvFeatures", feature).Click("cmdOK");
        };
        mWindows.Script().Click("optViewingPlane(0)");
        pick("CY1");
        mWindows.Script()
            .Type("txtXNominal", "10")
            .Type("txtYNominal", "20")
            .Type("txtZNominal", "-5")
            .Type("txtINominal", "0")
            .Type("txtJNominal", "0")
            .Type("txtKNominal", "1")
            .Type("txtTolerance", "0.02");
        Shot("position-3d" + suffix).Click("optViewingPlane(1)");
        pick("CIR1");
        Shot("position-xy" + suffix);
        RunQueued();
        EndAgent(host, *agent);
    }

    // The concentricity dialog with the cylinder CY1 about the line LN1 (in space: the planes disabled)
    // and with the circle CIR1 (in XY: the plane code beside the datum), then the circle's datum on the
    // reference frame page (the datum point and the Z axis only).
    void Concentricity(sim::SimHost& host, const std::string& suffix) {
        Ref<RelationAgent> agent = StartAgent(host, "Tolvane.ConcCoaxAgent");
        const auto pick = [this](const std::string& feature) {
            mWindows.Script().Click("cmdFeature(0)").Pick("lvFeatures", feature).Click("cmdOK");
        };
        pick("CY1");
        mWindows.Script()
            .Click("cmdFeature(1)")
            .Pick("lvFeatures", "LN1")
            .Click("cmdOK")
            .Type("txtTolerance", "0.02");
        Shot("concentricity-cylinder" + suffix);
        pick("CIR1");
        Shot("concentricity-circle" + suffix).Click("cmdFeature(1)");
        mWindows.Script().Do("reference frame page", [](forms::OperatorDriver& op) {
            op.Pick("TabStrip1", modStringRes::ResString(texts::ReferenceFrameTab));
        });
        Shot("concentricity-circle-select-frame" + suffix).Click("cmdCancel");
        RunQueued();
        EndAgent(host, *agent);
    }

    // The parallelism or perpendicularity dialog in its two modes: Unit/Unit, then Zone with a
    // tolerance and the plane code beside the datum.
    void OrientationDialog(sim::SimHost& host, std::string_view progId, const std::string& name) {
        Ref<RelationAgent> agent = StartAgent(host, progId);
        Shot(name + "-unit-unit").Click("optZone").Type("txtTolerance", "0.02");
        Shot(name + "-zone");
        RunQueued();
        EndAgent(host, *agent);
    }

    // The distance between LN2 and CY1 in XY on a world with report defaults, then the inspection report
    // it opens on its format page and on its nominals page. The world's host replaces the default one.
    void DistanceWithReport(sim::World world, const std::string& suffix) {
        const platform::ScopedService<platform::Registry> registry(
            sim::RegistryFromText(world.registry, "world.registry"));
        sim::SimHost host(
            world, [this](std::function<void()> task) { mWindows.Post(std::move(task)); }, mFolder);
        host.RegisterComponents();
        Ref<RelationAgent> agent = StartAgent(host, "Tolvane.DistanceAgent");
        mWindows.Script().Click("cmdFeature(0)").Pick("lvFeatures", "LN2").Click("cmdOK");
        Shot("distance" + suffix).Click("cmdOK");
        Shot("report-format" + suffix).Do("nominals page", [](forms::OperatorDriver& op) {
            op.Pick("tabReport", modStringRes::ResString(texts::NominalsTab));
        });
        Shot("report-nominals" + suffix).Click("cmdCancel");
        mWindows.Script().Click("cmdCancel");
        RunQueued();
        EndAgent(host, *agent);
    }

    // Every relation dialog and the report on `world` and `reportWorld`, in the language and format
    // given; the pictures' names end in `suffix`.
    void AllDialogs(const sim::World& world, const sim::World& reportWorld, const std::string& suffix) {
        sim::SimHost host(
            world, [this](std::function<void()> task) { mWindows.Post(std::move(task)); }, mFolder);
        host.RegisterComponents();
        RelationDialog(host, "Tolvane.TotalRunoutAgent", "total-runout" + suffix);
        RelationDialog(host, "Tolvane.CircularRunoutAgent", "circular-runout" + suffix);
        RelationDialog(host, "Tolvane.AngularityAgent", "angularity" + suffix);
        OpeningDialog(host, "Tolvane.AngleAgent", "angle" + suffix);
        Position(host, suffix);
        Concentricity(host, suffix);
        OrientationDialog(host, "Tolvane.ParallelismAgent", "parallelism" + suffix);
        OrientationDialog(host, "Tolvane.PerpendicularityAgent", "perpendicularity" + suffix);
        if (!reportWorld.registry.empty())
            DistanceWithReport(reportWorld, suffix);
    }

    void FormsDemo() {
        auto form = forms::NewForm<forms::demo::DemoForm>([](const std::string&) {});
        mWindows.Script()
            .Type("txtValue", "12.5")
            .Pick("optMode", "Precise")
            .Toggle("chkVerbose")
            .Pick("lvItems", "Beta");
        Shot("demo-form").Click("cmdOK");
        Shot("demo-confirm").Click("cmdYes");
        form->Show(true);
    }

private:
    forms::win32::Win32WindowSystem& mWindows;
    std::filesystem::path mFolder;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::cerr << "usage: tolvane-screens OUTPUT_FOLDER [REPORT_WORLD]\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    try {
        std::filesystem::create_directories(folder);
        pictures::UsePictureFiles();
        forms::win32::Win32WindowSystem windows;
        const forms::WindowSystemScope scope(windows);
        RegisterRelationDialogs();
        FormInspectionRpt::Register();
        modStringRes::InitResStrings();
        int32_t lcid = 1033;
        modStringRes::SetResLanguage(lcid);

        Screens screens(windows, folder);
        {
            sim::SimHost host(
                sim::DefaultWorld(),
                [&windows](std::function<void()> task) { windows.Post(std::move(task)); }, folder);
            host.RegisterComponents();
            screens.MessageBoxes();
            screens.Keypad();
            screens.Keyboard();
        }
        const sim::World reportWorld = argc == 3 ? sim::LoadWorldFile(argv[2]) : sim::World{};
        // English and German, at normal and at large format.
        const struct {
            int32_t language;
            bool large;
            const char* suffix;
        } formats[] = {
            {1033, false, ""}, {1031, false, "-deu"}, {1033, true, "-large"}, {1031, true, "-deu-large"}};
        for (const auto& format : formats) {
            sim::World world = sim::DefaultWorld();
            sim::World withReport = reportWorld;
            for (sim::World* w : {&world, &withReport}) {
                w->language = format.language;
                w->largeFormat = Variant(format.large);
            }
            screens.AllDialogs(world, withReport, format.suffix);
        }
        screens.FormsDemo();
        screens::Finish(folder, "ok");
        return 0;
    } catch (const Error& e) {
        screens::Finish(folder, "error " + std::to_string(e.Number()) + ": " + e.Description());
    } catch (const std::exception& e) {
        screens::Finish(folder, std::string("error: ") + e.what());
    }
    return 1;
}
