#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "automation/Object.h"

namespace tolvane::capture {

// The host's components as the capture tells them apart.
enum class Component { Context, CoreData, FeatureLibrary, ContextServer };

// One line the server posted and how the host answered it.
struct PostedLine {
    std::string text;
    bool acknowledge = false;
    std::optional<std::string> raised;         // CommandPost failed with this description
    std::optional<int32_t> status;             // S0 as read after the line
    std::map<int, std::array<double, 6>> rows; // result rows the line changed
    std::string outcome = "never";             // "complete", "terminate" or "never"
    std::vector<std::string> calls;            // host calls on the agent while the line was pending
};

// What the host answered through its components, gathered into the simulated host's world: the first
// answer of each value is the world's value; a result value that a line changed is that line's.
class HostRecord {
public:
    // A call on a component that returned: the arguments as they went in and as they came back.
    void Answered(Component component, std::string_view member, InvokeKind kind,
                  const std::vector<Variant>& in, const std::vector<Variant>& out, const Variant& result);
    // The server posts a line (before CommandPost returns); Refused when CommandPost failed.
    void Posting(std::string_view line, bool acknowledge);
    void Refused(const std::string& description);
    // The host called the agent: CommandComplete, Terminate, ShowSelf, PostDisable or PostEnable.
    // False when no line was waiting for it (an operator-script line of the host's own).
    bool HostCalled(std::string_view member);
    // The registry value as the server first read it; a value the server wrote before is not the host's.
    void RegistryRead(const std::string& keyPath, const std::string& name,
                      const std::optional<std::string>& data);
    void RegistryWritten(const std::string& keyPath, const std::string& name);
    // The world as JSON text.
    std::string WorldJson() const;

    const std::vector<PostedLine>& Lines() const noexcept { return mLines; }

private:
    void ContextAnswered(std::string_view member, const std::vector<Variant>& in,
                         const std::vector<Variant>& out, const Variant& result);
    void CoreDataAnswered(std::string_view member, InvokeKind kind, const std::vector<Variant>& in,
                          const Variant& result);
    void LibraryAnswered(std::string_view member, const std::vector<Variant>& out, const Variant& result);
    void MergeFeatures(const std::vector<std::pair<std::string, int16_t>>& found);
    // The features in an order that keeps the order of every answer.
    std::vector<std::pair<std::string, int16_t>> FeatureOrder() const;
    void Keep(const std::string& key, const Variant& value);
    void ResultRead(int row, int kind, double value);
    PostedLine* Pending();

    std::map<std::string, Variant> mValues;                 // world key path -> first answer
    std::vector<std::pair<std::string, int16_t>> mFeatures; // in the order first seen
    std::set<std::pair<size_t, size_t>> mBefore;            // feature indexes: first came before second
    std::array<std::array<double, 6>, 18> mResults{};
    std::array<std::array<bool, 6>, 18> mResultKnown{};
    std::array<std::array<double, 6>, 18> mInitial{}; // result values as first read from the host
    std::array<bool, 18> mInitialSeen{};
    std::vector<std::string> mContexts;
    std::optional<std::pair<std::string, std::string>> mInformationFile;                // name, content
    std::map<std::string, std::map<std::string, std::optional<std::string>>> mRegistry; // key -> name -> data
    std::map<std::string, bool> mRegistryWritten;
    std::vector<PostedLine> mLines;
    std::optional<size_t> mPending; // the acknowledged line the agent waits for
};

} // namespace tolvane::capture
