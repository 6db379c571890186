/*
 * Keeps one process-wide table of relation dialog factories, keyed by dialog class name, and
 * creates a dialog from it. A name with no factory raises error 429.
 */
#include "agent/RelationDialogs.h"

#include <map>

namespace tolvane {

namespace {
// A function-local static is built on first use, so registrations made during static
// initialisation in other files find it ready. std::less<> lets a string_view be looked up without
// building a std::string.
std::map<std::string, DialogFactory, std::less<>>& Factories() {
    static std::map<std::string, DialogFactory, std::less<>> factories;
    return factories;
}
} // namespace

void RegisterRelationDialog(std::string dialogName, DialogFactory factory) {
    Factories().insert_or_assign(std::move(dialogName), std::move(factory));
}

void UnregisterRelationDialog(std::string_view dialogName) {
    auto& factories = Factories();
    if (const auto it = factories.find(dialogName); it != factories.end())
        factories.erase(it);
}

RoleRef<AgentDialog> NewRelationDialog(std::string_view dialogName) {
    auto& factories = Factories();
    const auto it = factories.find(dialogName);
    if (it == factories.end()) {
        std::string description = "The dialog ";
        description.append(dialogName).append(" is not part of this server");
        // Raise does not return, so the factory call below runs only for a found entry. The error
        // names RelationAgent.Initialize as its source.
        Raise(err::CannotCreateObject, "RelationAgent.Initialize", std::move(description));
    }
    return it->second();
}

} // namespace tolvane
