#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tolvane::explore {

// The explorer's one source of chance: the same seed draws the same sessions on every platform and
// standard library (the library's distributions may differ between them; this does not).
class Random {
public:
    explicit Random(uint64_t seed) : mState(seed) {}

    uint64_t Next() {
        uint64_t z = (mState += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // 0 to n - 1 (0 when n is not positive).
    int Below(int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<uint64_t>(n)); }
    int Between(int low, int high) { return low + Below(high - low + 1); }
    bool Chance(int percent) { return Below(100) < percent; }
    template <class T> const T& Pick(const std::vector<T>& items) {
        return items[static_cast<size_t>(Below(static_cast<int>(items.size())))];
    }

private:
    uint64_t mState;
};

// The seed of session `index` of a run started with `seed`.
inline uint64_t SessionSeed(uint64_t seed, uint64_t index) {
    Random mix(seed ^ (index * 0xD1B54A32D192ED03ULL));
    return mix.Next();
}

} // namespace tolvane::explore
