/*
 * Opens a resource module by absolute path and wraps it in a LoadedModule, whose ReadString
 * fetches texts from its string table. LoadModule separates a missing file (nullptr) from an
 * unreadable path or a folder (PlatformError) before loading. The OwnedModule keeps the module
 * loaded for as long as the returned object lives.
 */
#include "platform/win32/Win32StringTables.h"

#include "platform/PlatformError.h"
#include "platform/win32/Owned.h"
#include "platform/win32/SystemErrorText.h"
#include "platform/win32/WideText.h"

#include <windows.h>

#include <system_error>

namespace tolvane::platform::win32 {

namespace {

class LoadedModule final : public StringTableModule {
public:
    explicit LoadedModule(OwnedModule module) : mModule(std::move(module)) {}

    std::optional<std::string> ReadString(uint32_t id) const override {
        // With a buffer size of 0 LoadStringW hands out a pointer to the text inside the module.
        const wchar_t* text = nullptr;
        const int length =
            LoadStringW(mModule.get(), static_cast<UINT>(id & 0xFFFF), reinterpret_cast<LPWSTR>(&text), 0);
        if (length <= 0 || text == nullptr) {
            return std::nullopt;
        }
        // The text inside the module is not NUL-terminated, so the returned length bounds it.
        return ToUtf8(std::wstring_view(text, static_cast<size_t>(length)));
    }

private:
    OwnedModule mModule;
};

} // namespace

std::unique_ptr<StringTableModule> Win32StringTables::LoadModule(const std::filesystem::path& path) {
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    // A path that cannot be made absolute is used as given.
    const std::wstring widePath = ec ? path.wstring() : absolute.wstring();
    const DWORD attributes = GetFileAttributesW(widePath.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
            return nullptr;
        }
        throw PlatformError("cannot read the module " + ToUtf8(widePath) + ": " + SystemErrorText(error));
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        throw PlatformError("cannot read the module " + ToUtf8(widePath) + ": it is a folder");
    }
    OwnedModule module(
        LoadLibraryExW(widePath.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
    if (!module) {
        throw PlatformError(ToUtf8(widePath) + ": not a usable module: " + SystemErrorText(GetLastError()));
    }
    return std::make_unique<LoadedModule>(std::move(module));
}

} // namespace tolvane::platform::win32
