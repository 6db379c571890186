#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "platform/Registry.h"
#include "platform/StringTables.h"
#include "platform/portable/PortableStringTables.h"
#ifdef TOLVANE_SUPPORT_WIN32_READER
#include "platform/win32/Win32StringTables.h"
#endif

#include "common/FileText.h"
#include "common/TempFolder.h"
#include "common/TestSystem.h"

namespace tolvane::test {

// The built text libraries and the lookup tests' own libraries (see CMakeLists.txt).
inline std::filesystem::path TextDll(const std::string& name) {
    return std::filesystem::path(TOLVANE_SUPPORT_TEXT_DLLS) / name;
}
inline std::filesystem::path FixtureDll(const std::string& name) {
    return std::filesystem::path(TOLVANE_SUPPORT_FIXTURE_DLLS) / name;
}
inline void CopyInto(const std::filesystem::path& source, const std::filesystem::path& target) {
    std::filesystem::create_directories(target.parent_path());
    std::filesystem::copy_file(source, target, std::filesystem::copy_options::overwrite_existing);
}

// The real module reader (the system's loader where the build asks for it), counting the modules it
// loaded and those still loaded.
class CountingStringTables final : public platform::StringTables {
public:
    struct Counts {
        int loads = 0;
        int live = 0;
    };

    std::unique_ptr<platform::StringTableModule> LoadModule(const std::filesystem::path& path) override {
        auto module = mReader.LoadModule(path);
        if (!module) {
            return nullptr;
        }
        ++mCounts->loads;
        return std::make_unique<Counted>(std::move(module), mCounts);
    }

    // Shared with the modules, so that it stays readable after the service is gone.
    std::shared_ptr<const Counts> GetCounts() const { return mCounts; }

private:
    class Counted final : public platform::StringTableModule {
    public:
        Counted(std::unique_ptr<platform::StringTableModule> inner, std::shared_ptr<Counts> counts)
            : mInner(std::move(inner)), mCounts(std::move(counts)) {
            ++mCounts->live;
        }
        ~Counted() override { --mCounts->live; }
        std::optional<std::string> ReadString(uint32_t id) const override { return mInner->ReadString(id); }

    private:
        std::unique_ptr<platform::StringTableModule> mInner;
        std::shared_ptr<Counts> mCounts;
    };

#ifdef TOLVANE_SUPPORT_WIN32_READER
    platform::win32::Win32StringTables mReader;
#else
    platform::portable::PortableStringTables mReader;
#endif
    std::shared_ptr<Counts> mCounts = std::make_shared<Counts>();
};

} // namespace tolvane::test
