/*
 * Runs the text service. InitResStrings enables it and routes error descriptions to ResString.
 * SetResLanguage picks the language code that names the libraries, ResString and ResStringFormat
 * read numbered texts, and ReleaseResStrings frees everything and disables lookups. All of them
 * share ResStringState, and while the service is disabled every lookup gives "".
 */
#include "support/StringRes.h"

#include <charconv>

#include "automation/Error.h"
#include "platform/Text.h"
#include "support/RegistryRead.h"
#include "support/ResState.h"

namespace tolvane::modStringRes {

namespace {

constexpr int32_t DefaultLcid = 1033;

// The registry's "DefaultLanguage" as an LCID; empty or unreadable text means US English.
int32_t DefaultLanguage() {
    const std::string text = ReadRegistryString("Common", "DefaultLanguage");
    int32_t lcid = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), lcid);
    // Text such as "1031x" falls back too, because the whole text must parse as a number.
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) {
        return DefaultLcid;
    }
    return lcid;
}

} // namespace

void InitResStrings() {
    ResState& state = ResStringState();
    state.gResLibraries.clear();
    state.giResLibraryLast = -1;
    state.gbResEnabled = true;
    // From here on, error descriptions are read through ResString.
    SetErrorTextLookup([](int32_t textNumber) { return ResString(textNumber); });
}

bool SetResLanguage(int32_t& lcid) {
    // Zero is replaced in the caller's variable, so the caller learns which language was taken.
    if (lcid == 0) {
        lcid = DefaultLanguage();
    }
    std::string code = GetLanguageCode(lcid);
    ResState& state = ResStringState();
    // Libraries are freed only when the code changes, so two LCIDs with the same code keep the
    // cache.
    if (code != state.gsResLanguage) {
        FreeResLibraries();
        state.gsResLanguage = std::move(code);
        state.gbResEnabled = true;
    }
    return true;
}

std::string ResString(int32_t n) {
    if (!ResStringState().gbResEnabled) {
        return {};
    }
    const platform::StringTableModule* library = LoadResLibrary(n);
    if (library == nullptr) {
        return std::string(ResourceFileNotFound);
    }
    const std::optional<std::string> text = library->ReadString(static_cast<uint32_t>(n));
    if (text && !text->empty()) {
        const std::string_view read = CutToCharacters(*text, MaxTextLength);
        // Text after an embedded NUL is dropped.
        return std::string(read.substr(0, read.find('\0')));
    }
    // Missing text falls back to the block's base text with the number filled in: 12345 gives
    // ResString(12000) with "12345" as value 0. A missing base text ends at ResourceFileNotFound,
    // so this recurses at most once.
    if (n % 1000 != 0) {
        return ResStringFormat(ResBlockBase(n), {Variant(std::to_string(n))});
    }
    return std::string(ResourceFileNotFound);
}

std::string ResStringFormat(int32_t n, std::span<const Variant> values) {
    if (values.size() > MaxFormatValues) {
        Raise(err::WrongArgumentCount, "modStringRes.ResStringFormat");
    }
    if (!ResStringState().gbResEnabled) {
        return {};
    }
    const std::string text = ResString(n);
    // Every slot is filled, unused ones with Missing. ReplacePlaceholders skips those, so their
    // markers stay in the text.
    SafeArray arguments = SafeArray::Vector(0, static_cast<int32_t>(MaxFormatValues) - 1);
    for (std::size_t i = 0; i < MaxFormatValues; ++i) {
        arguments.Set(static_cast<int32_t>(i), i < values.size() ? values[i] : Variant::Missing());
    }
    return ReplacePlaceholders(text, arguments);
}

std::string ResStringFormat(int32_t n, std::initializer_list<Variant> values) {
    return ResStringFormat(n, std::span<const Variant>(values.begin(), values.size()));
}

void ReleaseResStrings() {
    // Libraries are freed while the service is still enabled, since FreeResLibraries does nothing
    // once it is disabled.
    FreeResLibraries();
    ResState& state = ResStringState();
    state.gsResLanguage.clear();
    state.gbResEnabled = false;
}

} // namespace tolvane::modStringRes
