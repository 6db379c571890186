// Help in the real HTML Help viewer (hhctrl) under the window system: each context number the product
// passes opens the viewer on its help file, owned by the window that asked. Wine's viewer cannot render
// the pages here (no HTML engine), so what is checked is what it decides: the window it returns, its
// title and owner, and that a number missing from the file's context map opens nothing.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/TempFolder.h"
#include "platform/win32/Owned.h"
#include "platform/win32/WideText.h"
#include "platform/win32/Win32HelpViewer.h"

namespace tolvane::servertest {
namespace {

namespace fs = std::filesystem;
using platform::win32::OwnedWindow;

fs::path ProgramFolder() {
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    return fs::path(self).parent_path();
}

struct OwnedSearch {
    HWND owner;
    std::vector<std::wstring> titles;
};

BOOL CALLBACK CollectOwned(HWND window, LPARAM lParam) {
    auto& search = *reinterpret_cast<OwnedSearch*>(lParam);
    if (IsWindowVisible(window) && GetWindow(window, GW_OWNER) == search.owner) {
        wchar_t title[256] = {};
        GetWindowTextW(window, title, 256);
        search.titles.emplace_back(title);
    }
    return TRUE;
}

// Titles of the visible windows that `owner` owns.
std::vector<std::wstring> OwnedWindows(HWND owner) {
    OwnedSearch search{owner, {}};
    EnumWindows(&CollectOwned, reinterpret_cast<LPARAM>(&search));
    return search.titles;
}

void PumpMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// The context numbers the dialogs pass (the relations, the select feature dialog, the inspection
// report), in both languages' help files, also after the file was moved to another folder.
TEST(RealHelpViewer, EveryContextNumberOpensTheViewerOwnedByTheAskingWindow) {
    const unsigned contexts[] = {17000, 17001, 17002, 17003, 17004, 17005, 17006, 17007, 17008, 7009, 12000};
    const struct {
        const char* file;
        const wchar_t* title;
    } languages[] = {
        {"ENUQX.chm", L"Geometric Relations Help"},
        {"DEUQX.chm", L"Hilfe zu geometrischen Beziehungen"},
    };
    const test::TempFolder moved("tolvane-help-moved");
    for (const auto& language : languages) {
        fs::copy_file(ProgramFolder() / language.file, moved.Path() / language.file);
        for (const fs::path& file : {ProgramFolder() / language.file, moved.Path() / language.file}) {
            SCOPED_TRACE(file.string());
            const OwnedWindow owner(CreateWindowExW(0, L"STATIC", L"Dialog", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                                    0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr));
            ASSERT_TRUE(owner);
            platform::win32::Win32HelpViewer viewer;
            for (const unsigned context : contexts) {
                SCOPED_TRACE(context);
                EXPECT_TRUE(viewer.ShowHelp(file.string(), platform::HelpCommand::HtmlHelpContext, context,
                                            reinterpret_cast<std::uintptr_t>(owner.get())));
                PumpMessages();
                EXPECT_EQ(OwnedWindows(owner.get()), std::vector<std::wstring>{language.title});
            }
            // Numbers next to the product's, which the context map does not hold.
            for (const unsigned context : {16999u, 17009u, 7008u, 7010u, 12001u})
                EXPECT_FALSE(viewer.ShowHelp(file.string(), platform::HelpCommand::HtmlHelpContext, context,
                                             reinterpret_cast<std::uintptr_t>(owner.get())))
                    << context;
        }
    }
}

} // namespace
} // namespace tolvane::servertest
