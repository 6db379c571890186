#include "platform/win32/Win32ProfileFiles.h"

#include "platform/Text.h"
#include "platform/win32/WideText.h"

#include <windows.h>
// windows.h maps this name to the ANSI function of the older profile API.
#undef WriteProfileString

#include <system_error>

namespace tolvane::platform::win32 {

namespace {

bool HasBreakingCharacter(std::string_view text) {
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

bool IsValidSection(std::string_view section) {
    return !section.empty() && !HasBreakingCharacter(section) && section.find(']') == std::string_view::npos;
}

bool IsValidKey(std::string_view key) {
    return !key.empty() && !HasBreakingCharacter(key) && key.find('=') == std::string_view::npos &&
           key.front() != '[' && key.front() != ';';
}

std::wstring AbsolutePath(const std::filesystem::path& file) {
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(file, ec);
    return ec ? file.wstring() : absolute.wstring();
}

// The entry's value, or what the call returns for a missing entry: the default given to it.
std::wstring ReadWithDefault(const std::wstring& file, const std::wstring& section, const std::wstring& key,
                             const wchar_t* defaultValue) {
    std::wstring buffer(256, L'\0');
    while (true) {
        const DWORD length =
            GetPrivateProfileStringW(section.c_str(), key.c_str(), defaultValue, buffer.data(),
                                     static_cast<DWORD>(buffer.size()), file.c_str());
        // A full buffer (size - 1 characters) may mean the value was cut.
        if (length + 1 < buffer.size()) {
            buffer.resize(length);
            return buffer;
        }
        buffer.resize(buffer.size() * 2);
    }
}

} // namespace

std::string Win32ProfileFiles::ReadProfileString(const std::filesystem::path& file, std::string_view section,
                                                 std::string_view key, std::string_view defaultValue) {
    section = TrimBlanks(section);
    key = TrimBlanks(key);
    // A name that could not be written cannot be read either: a ";" line is a comment, not an entry.
    if (!IsValidSection(section) || !IsValidKey(key)) {
        return std::string(defaultValue);
    }
    const std::wstring path = AbsolutePath(file);
    const std::wstring wideSection = ToWide(section);
    const std::wstring wideKey = ToWide(key);
    const std::wstring value = ReadWithDefault(path, wideSection, wideKey, L"");
    if (!value.empty()) {
        return ToUtf8(value);
    }
    // Empty: an empty entry or none. A second read with a default no entry can hide behind tells them
    // apart (an entry holding that default would have shown in the first read).
    const std::wstring probe = ReadWithDefault(path, wideSection, wideKey, L"\x1");
    return probe == L"\x1" ? std::string(defaultValue) : std::string();
}

bool Win32ProfileFiles::WriteProfileString(const std::filesystem::path& file, std::string_view section,
                                           std::optional<std::string_view> key,
                                           std::optional<std::string_view> value) {
    section = TrimBlanks(section);
    if (key) {
        key = TrimBlanks(*key);
    }
    if (!IsValidSection(section) || (key && !IsValidKey(*key)) || (value && HasBreakingCharacter(*value))) {
        return false;
    }
    const std::wstring path = AbsolutePath(file);
    // Deleting from a file that is not there has nothing to do and must not create it.
    if (!(key && value) && GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES &&
        GetLastError() == ERROR_FILE_NOT_FOUND) {
        return true;
    }
    const std::wstring wideSection = ToWide(section);
    const std::wstring wideKey = key ? ToWide(*key) : std::wstring();
    // A missing key deletes the section, a missing value the key; both ignore the value.
    const std::wstring wideValue = key && value ? ToWide(*value) : std::wstring();
    return WritePrivateProfileStringW(wideSection.c_str(), key ? wideKey.c_str() : nullptr,
                                      key && value ? wideValue.c_str() : nullptr, path.c_str()) != 0;
}

} // namespace tolvane::platform::win32
