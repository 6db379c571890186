#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <system_error>
#include <utility>

#include "platform/Registry.h"
#include "platform/StringTables.h"
#include "platform/System.h"
#include "platform/portable/PortableStringTables.h"
#ifdef TOLVANE_SUPPORT_WIN32_READER
#include "platform/win32/Win32StringTables.h"
#endif

#include "common/TempFolder.h"

namespace tolvane::test {

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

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

// The system with an executable folder the test chooses; files are the real ones.
class FakeSystem final : public platform::System {
public:
    explicit FakeSystem(std::filesystem::path executableFolder) : mFolder(std::move(executableFolder)) {}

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
