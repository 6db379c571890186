/*
 * Finds a help file for a language, keeps its path in one process-wide string and opens topics
 * from it. FindHelpFile searches the program folder and then the install Bin folder, and stores
 * the first hit through SetHelpFile. ShowHelpTopic reads that stored path, so it does nothing
 * until a file has been found or set.
 */
#include "support/Utilities.h"

#include <array>

#include "automation/Error.h"
#include "platform/HelpViewer.h"
#include "platform/Services.h"
#include "platform/System.h"
#include "platform/Text.h"
#include "support/Paths.h"
#include "support/StringRes.h"

namespace tolvane::modUtilities {

namespace {

// A function-local static, built on first use and shared by every call in the process.
std::string& StoredHelpFile() {
    static std::string helpFile;
    return helpFile;
}

std::string FindHelpCandidate(int32_t lcid, std::string_view baseName) {
    const std::string programFolder = PathText(platform::Service<platform::System>().ExecutableFolder());
    const std::string binFolder = GetInstallBinFolder();
    const std::string code = modStringRes::GetLanguageCode(lcid);
    const std::string base(baseName);
    // The language's compiled help first, English as the fallback, classic help last.
    for (const char* extension : {".chm", ".hlp"}) {
        for (const std::string& language : {code, std::string("ENU")}) {
            // With code DEU, the search tries DEU + baseName + .chm in the program folder, then in
            // Bin, then the ENU name in both folders. After that it tries the .hlp names in the
            // same order.
            for (const std::string* folder : {&programFolder, &binFolder}) {
                std::string candidate = JoinPath(*folder, language + base + extension);
                if (FileExists(candidate)) {
                    return candidate;
                }
            }
        }
    }
    return {};
}

} // namespace

bool FindHelpFile(int32_t lcid, std::string_view baseName) {
    std::string found;
    try {
        found = FindHelpCandidate(lcid, baseName);
    } catch (const Error&) {
        return false;
    }
    if (found.empty()) {
        return false;
    }
    SetHelpFile(std::move(found));
    return true;
}

const std::string& HelpFile() {
    return StoredHelpFile();
}

void SetHelpFile(std::string path) {
    StoredHelpFile() = std::move(path);
}

int32_t ShowHelpTopic(std::uintptr_t window, int32_t contextId) {
    const std::string& file = StoredHelpFile();
    if (file.empty()) {
        return 0;
    }
    // The file's ending, in any case, picks compiled or classic help.
    const auto command = EndsWithIgnoringCase(file, ".CHM") ? platform::HelpCommand::HtmlHelpContext
                                                            : platform::HelpCommand::ClassicContext;
    const bool shown = platform::Service<platform::HelpViewer>().ShowHelp(
        PathText(ToNativePath(file)), command, static_cast<uint32_t>(contextId), window);
    return shown ? 1 : 0;
}

} // namespace tolvane::modUtilities
