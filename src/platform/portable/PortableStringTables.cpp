/*
 * Loads a resource module by reading the whole file and parsing all its string tables at once,
 * then answers each lookup from the resulting map.
 */
#include "platform/portable/PortableStringTables.h"

#include "platform/PlatformError.h"
#include "platform/FileAccess.h"
#include "platform/portable/PeStringTables.h"

#include <map>

namespace tolvane::platform::portable {

namespace {

class LoadedModule final : public StringTableModule {
public:
    explicit LoadedModule(std::map<uint16_t, std::string> strings) : mStrings(std::move(strings)) {}

    std::optional<std::string> ReadString(uint32_t id) const override {
        // Only the low 16 bits select the text: ids 0x10005 and 5 find the same entry.
        const auto it = mStrings.find(static_cast<uint16_t>(id & 0xFFFF));
        if (it == mStrings.end()) {
            return std::nullopt;
        }
        return it->second;
    }

private:
    std::map<uint16_t, std::string> mStrings;
};

} // namespace

std::unique_ptr<StringTableModule> PortableStringTables::LoadModule(const std::filesystem::path& path) {
    const FileText content = ReadFileText(path);
    // A missing module gives null rather than an error; an unreadable one throws.
    if (content.status == FileText::Status::Missing) {
        return nullptr;
    }
    if (content.status == FileText::Status::Unreadable) {
        throw PlatformError("cannot read the module " + path.string());
    }
    // The span views content.text, which lives until ReadPeStringTables has returned a map that
    // holds its own strings.
    const std::span bytes(reinterpret_cast<const uint8_t*>(content.text.data()), content.text.size());
    return std::make_unique<LoadedModule>(ReadPeStringTables(bytes, path.string()));
}

} // namespace tolvane::platform::portable
