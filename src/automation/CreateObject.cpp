/*
 * Turns ProgIDs into new objects. An installed ObjectCreator takes every request. Otherwise a
 * process-wide table of class factories, keyed without regard to case, is searched. A ProgID with
 * no entry, or a factory that yields no object, raises error 429.
 */
#include "automation/CreateObject.h"

#include <map>

namespace tolvane {

namespace {

struct NoCaseLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const noexcept {
        const size_t n = std::min(a.size(), b.size());
        for (size_t i = 0; i < n; ++i) {
            // Only ASCII A–Z are folded, and bytes compare unsigned. "Tolvane.X" and "TOLVANE.x"
            // are therefore one key. is_transparent allows lookups by string_view.
            const auto x = static_cast<unsigned char>(a[i] >= 'A' && a[i] <= 'Z' ? a[i] - 'A' + 'a' : a[i]);
            const auto y = static_cast<unsigned char>(b[i] >= 'A' && b[i] <= 'Z' ? b[i] - 'A' + 'a' : b[i]);
            if (x != y)
                return x < y;
        }
        return a.size() < b.size();
    }
};

std::map<std::string, ClassFactory, NoCaseLess>& Factories() {
    static std::map<std::string, ClassFactory, NoCaseLess> factories;
    return factories;
}

ObjectCreator& Creator() {
    static ObjectCreator creator;
    return creator;
}

} // namespace

ObjectRef CreateObject(std::string_view progId) {
    // A non-empty creator bypasses the table entirely, even for ProgIDs registered there.
    if (const ObjectCreator& creator = Creator())
        return creator(progId);
    auto& factories = Factories();
    const auto it = factories.find(progId);
    if (it == factories.end())
        Raise(err::CannotCreateObject);
    ObjectRef object = it->second();
    // A factory may return an empty reference, and that too is reported as error 429.
    if (!object)
        Raise(err::CannotCreateObject);
    return object;
}

void RegisterClassFactory(std::string progId, ClassFactory factory) {
    Factories().insert_or_assign(std::move(progId), std::move(factory));
}

void UnregisterClassFactory(std::string_view progId) {
    auto& factories = Factories();
    if (const auto it = factories.find(progId); it != factories.end())
        factories.erase(it);
}

void SetObjectCreator(ObjectCreator creator) {
    Creator() = std::move(creator);
}

} // namespace tolvane
