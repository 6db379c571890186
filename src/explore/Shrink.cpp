#include "explore/Shrink.h"

#include <algorithm>

namespace tolvane::explore {

std::vector<std::string> Shrink(std::vector<std::string> script, const StillFails& stillFails,
                                std::chrono::steady_clock::time_point until) {
    // The first chunk is half the removable lines: a 9-line script has 8 after its first line, so
    // chunks of 4, then 2, then 1.
    size_t chunk = std::max<size_t>(1, (script.size() - 1) / 2);
    while (script.size() > 1 && std::chrono::steady_clock::now() < until) {
        bool removed = false;
        for (size_t from = 1; from < script.size() && std::chrono::steady_clock::now() < until;) {
            std::vector<std::string> candidate(script.begin(),
                                               script.begin() + static_cast<std::ptrdiff_t>(from));
            candidate.insert(candidate.end(),
                             script.begin() +
                                 static_cast<std::ptrdiff_t>(std::min(from + chunk, script.size())),
                             script.end());
            // On success `from` stays put, because the lines that follow have moved into that
            // position.
            if (std::optional<std::vector<std::string>> played = stillFails(candidate)) {
                script = std::move(*played);
                removed = true;
            } else {
                from += chunk;
            }
        }
        if (!removed) {
            if (chunk == 1)
                break;
            chunk = std::max<size_t>(1, chunk / 2);
        }
    }
    return script;
}

} // namespace tolvane::explore
