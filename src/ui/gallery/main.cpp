// Draws each form of the operator input and display folder through the headless window system, as
// SVG files in the folder named on the command line, for a person to review.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "automation/CreateObject.h"
#include "automation/Object.h"
#include "automation/Ref.h"
#include "forms/OperatorScript.h"
#include "forms/headless/HeadlessWindowSystem.h"
#include "forms/headless/Operator.h"
#include "forms/headless/SvgDrawing.h"
#include "host/HostNames.h"
#include "platform/Services.h"
#include "platform/System.h"
#include "support/StringRes.h"
#include "ui/FormKeyboard.h"
#include "ui/FormKeypad.h"
#include "ui/MessageBox.h"

using namespace tolvane;

namespace {

// A host without the sibling product: its context server knows no context.
class EmptyContextServer : public NativeObject<EmptyContextServer> {
public:
    static std::span<const Member<EmptyContextServer>> Members() {
        static const Member<EmptyContextServer> members[] = {
            {host::contextserver::GetContext, InvokeKind::Method, 1, 1,
             [](EmptyContextServer&, Args) { return Variant(ObjectRef()); }},
        };
        return members;
    }
};

// The real system's services, with the text libraries' folder as the program folder.
class GallerySystem final : public platform::System {
public:
    explicit GallerySystem(std::filesystem::path folder) : mFolder(std::move(folder)) {}
    void Beep() override {}
    std::filesystem::path ExecutableFolder() const override { return mFolder; }
    bool FileExists(const std::filesystem::path& path) const override {
        std::error_code ec;
        return !path.empty() && std::filesystem::exists(path, ec) && !ec;
    }
    uint64_t Milliseconds() const override { return 0; }

private:
    std::filesystem::path mFolder;
};

class Gallery {
public:
    Gallery(forms::headless::HeadlessWindowSystem& ws, std::filesystem::path folder)
        : mWs(ws), mFolder(std::move(folder)) {}

    // Queues a drawing of the form that is active when the script reaches it.
    forms::OperatorScript Draw(const std::string& name) {
        return mWs.Script().Do("draw " + name, [this, name](forms::OperatorDriver& op) {
            std::ofstream out(mFolder / (name + ".svg"), std::ios::binary | std::ios::trunc);
            out << forms::headless::DrawSvg(op.ActiveForm());
            std::cout << (mFolder / (name + ".svg")).string() << '\n';
        });
    }

private:
    forms::headless::HeadlessWindowSystem& mWs;
    std::filesystem::path mFolder;
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: tolvane-ui-gallery OUTPUT_FOLDER [TEXT_LIBRARY_FOLDER]\n";
        return 2;
    }
    try {
        const std::filesystem::path output = argv[1];
        std::filesystem::create_directories(output);
        platform::InstallService<platform::System>(
            std::make_unique<GallerySystem>(argc == 3 ? argv[2] : TOLVANE_RESOURCE_DIR));
        RegisterClassFactory(std::string(host::progid::ContextServer),
                             [] { return ObjectRef(MakeRef<EmptyContextServer>().Get()); });
        forms::headless::HeadlessWindowSystem ws;
        forms::WindowSystemScope scope(ws);
        modStringRes::InitResStrings();
        int32_t lcid = 1033;
        modStringRes::SetResLanguage(lcid);
        Gallery gallery(ws, output);

        gallery.Draw("message-question").Click("cmdButton(2)");
        modMessageBox::ShowMessage("Overwrite the existing result DIST12?", 4 + 256 + 32,
                                   std::string("Report"));
        gallery.Draw("message-ok").Click("cmdButton(1)");
        modMessageBox::ShowMessage("Done.");
        gallery.Draw("message-critical-long").Press("Escape");
        modMessageBox::ShowMessage(
            "The host did not complete the command. The relation was not evaluated, and nothing was recorded "
            "into the part program. Check that the features still exist, that the machine is ready and that "
            "no other program holds the host, then try the evaluation again. If the failure remains, note "
            "the "
            "command line shown in the host's status window and tell the person who looks after this "
            "machine.",
            16 + 1, std::string("Command failed"));
        gallery.Draw("message-exclamation-three").Click("cmdButton(3)");
        modMessageBox::ShowMessage("Save the changes to the report defaults?", 3 + 48 + 512);
        modMessageBox::gbTouch = true;
        gallery.Draw("message-touch-information").Click("cmdButton(1)");
        modMessageBox::ShowMessage("The tolerance was stored.", 64);
        modMessageBox::gbTouch = false;

        gallery.Draw("keypad").Click("cmdOne").Click("cmdTwo").Click("cmdPeriod").Click("cmdFive");
        gallery.Draw("keypad-typed").Click("cmdEnter");
        forms::NewForm<FormKeypad>()->GetDouble("Upper tolerance", 0.05);
        gallery.Draw("keypad-whole-number").Click("cmdCancel");
        forms::NewForm<FormKeypad>()->GetUnsignedLong("Number of points");

        gallery.Draw("keyboard").Click("cmdKey(46)");
        gallery.Draw("keyboard-shift").Click("cmdKey(48)");
        forms::NewForm<FormKeyboard>()->InputString("Feature name", "PLANE_1");
        return 0;
    } catch (const Error& e) {
        std::cerr << "error " << e.Number() << ": " << e.Description() << '\n';
        return 1;
    }
}
