#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>
#include <utility>

#include "common/FileText.h"
#include "platform/Services.h"
#include "platform/System.h"

namespace tolvane::test {

// The system of a test: the executable's folder is the one the test names, files are the real ones,
// and beeps are counted instead of sounded.
class TestSystem final : public platform::System {
public:
    explicit TestSystem(std::filesystem::path executableFolder) : mFolder(std::move(executableFolder)) {}

    void Beep() override { ++mBeeps; }
    std::filesystem::path ExecutableFolder() const override { return mFolder; }
    bool FileExists(const std::filesystem::path& path) const override {
        std::error_code ec;
        return !path.empty() && std::filesystem::exists(path, ec) && !ec;
    }
    uint64_t Milliseconds() const override { return 0; }

    int Beeps() const noexcept { return mBeeps; }

private:
    std::filesystem::path mFolder;
    int mBeeps = 0;
};

// A TestSystem installed for the scope's lifetime; the system installed before comes back at its end.
class TestSystemScope {
public:
    explicit TestSystemScope(std::filesystem::path executableFolder) {
        auto system = std::make_unique<TestSystem>(std::move(executableFolder));
        mSystem = system.get();
        mScope.emplace(std::move(system));
    }

    int Beeps() const noexcept { return mSystem->Beeps(); }

private:
    TestSystem* mSystem = nullptr;
    std::optional<platform::ScopedService<platform::System>> mScope;
};

// Makes `folder` an executable's folder as the server sees it: the built text libraries (from the
// folder of the system installed now) beside an English help file, so that an agent starts without
// the missing-help message.
inline void MakeProgramFolder(const std::filesystem::path& folder) {
    const std::filesystem::path bin = platform::Service<platform::System>().ExecutableFolder();
    for (const auto& entry : std::filesystem::directory_iterator(bin))
        if (entry.path().extension() == ".DLL")
            std::filesystem::copy_file(entry.path(), folder / entry.path().filename());
    WriteFileBytes(folder / "ENUQX.chm", "help");
}

} // namespace tolvane::test
