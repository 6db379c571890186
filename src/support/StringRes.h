#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "automation/SafeArray.h"
#include "automation/Variant.h"

namespace tolvane::platform {
class StringTableModule;
}

// Numbered texts read from per-language resource libraries: one library per language and block of
// 1000 numbers (\ENU116000.DLL holds 116000 to 116999 in US English), searched in the executable's
// folder and then in the installation's Bin folder, and kept loaded until the language changes. The
// state is process-wide (see ResState.h): a release by one agent switches lookups off for all.
namespace tolvane::modStringRes {

// The text shown for a block whose library cannot be loaded.
inline constexpr std::string_view ResourceFileNotFound = "Error: Resource File Not Found";
// A text longer than this many characters is cut, as the string table reader's buffer holds 1024
// characters including the terminating NUL.
inline constexpr std::size_t MaxTextLength = 1023;
// ResStringFormat takes values for the markers %0% to %9%.
inline constexpr std::size_t MaxFormatValues = 10;

// Enables lookups and empties the cache.
void InitResStrings();
// Selects the language of lcid; 0 takes the registry's "DefaultLanguage" (written back into lcid).
// A new language frees the cached libraries and enables lookups. Always true.
bool SetResLanguage(int32_t& lcid);
// The text numbered n; "" while lookups are disabled.
std::string ResString(int32_t n);
// The text numbered n with %0% ... %9% replaced by the values; Variant::Missing() (or a value left
// out at the end) keeps its marker. More than ten values raise error 450.
std::string ResStringFormat(int32_t n, std::span<const Variant> values);
std::string ResStringFormat(int32_t n, std::initializer_list<Variant> values = {});
// Frees every library and disables lookups.
void ReleaseResStrings();
// The three-letter language code of lcid; "ENU" for every LCID without its own code.
std::string GetLanguageCode(int32_t lcid);

// Building blocks of the lookup.

// n rounded down to its block of 1000 (toward zero, as integer division does).
int32_t ResBlockBase(int32_t n);
// The library file name of n's block in the current language: "\" + code + base (5 digits at
// least) + ".DLL".
std::string ResLibraryFileName(int32_t n);
// The library of n's block, loaded on first use; nullptr when lookups are disabled or no usable
// library is found (a damaged file counts as none). A failure is not remembered.
const platform::StringTableModule* LoadResLibrary(int32_t n);
// Index of the cached library with exactly this file name, or -1.
int32_t FindResLibrary(std::string_view fileName);
// Frees every cached library; false when lookups are disabled or nothing was cached.
bool FreeResLibraries();
// Replaces every %i% marker, i from the array's lower to its upper bound, by values(i) as text.
// Omitted values and values without a text form keep their markers.
std::string ReplacePlaceholders(std::string_view text, const SafeArray& values);
// Replaces every occurrence of search from the left; replaced text is never searched again.
std::string ReplaceAll(std::string_view text, std::string_view search, std::string_view replacement);

} // namespace tolvane::modStringRes
