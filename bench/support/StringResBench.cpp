#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "platform/Services.h"
#include "platform/System.h"
#include "support/StringRes.h"

namespace {

using namespace tolvane;

// The executable's folder is the build's text library folder.
class TextLibrarySystem final : public platform::System {
public:
    void Beep() override {}
    std::filesystem::path ExecutableFolder() const override { return TOLVANE_SUPPORT_TEXT_DLLS; }
    bool FileExists(const std::filesystem::path& path) const override {
        return std::filesystem::exists(path);
    }
    uint64_t Milliseconds() const override { return 0; }
};

void StartTexts() {
    platform::InstallService<platform::System>(std::make_unique<TextLibrarySystem>());
    modStringRes::InitResStrings();
    int32_t lcid = 1033;
    modStringRes::SetResLanguage(lcid);
}

// A text of a block whose library is already loaded: one search of the cache and one table read.
void CachedLookup(benchmark::State& state) {
    StartTexts();
    if (modStringRes::ResString(110004) != "OK") {
        state.SkipWithError("text libraries not found");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(modStringRes::ResString(110005));
    }
}
BENCHMARK(CachedLookup);

// The first text of a block: finding, loading and parsing its library.
void FirstLookupOfABlock(benchmark::State& state) {
    StartTexts();
    for (auto _ : state) {
        state.PauseTiming();
        modStringRes::InitResStrings();
        state.ResumeTiming();
        benchmark::DoNotOptimize(modStringRes::ResString(116038));
    }
}
BENCHMARK(FirstLookupOfABlock);

} // namespace
