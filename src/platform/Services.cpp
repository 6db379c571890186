/*
 * Keeps one process-wide instance per platform interface, each in its own function-local static
 * slot. Service fills an empty slot with the portable default on first use. InstallService swaps a
 * new instance in and hands back the old one without creating a default, so it can return nullptr.
 * The templates are defined only here and explicitly instantiated below for the six interfaces, so
 * no other interface links.
 */
#include "platform/Services.h"

#include "platform/HelpViewer.h"
#include "platform/ProfileFiles.h"
#include "platform/Registry.h"
#include "platform/Screen.h"
#include "platform/StringTables.h"
#include "platform/System.h"
#include "platform/portable/PortableHelpViewer.h"
#include "platform/portable/PortableProfileFiles.h"
#include "platform/portable/PortableRegistry.h"
#include "platform/portable/PortableScreen.h"
#include "platform/portable/PortableStringTables.h"
#include "platform/portable/PortableSystem.h"

namespace tolvane::platform {

namespace {

// Declared but never defined: only the specialisations below exist, so an interface can be used
// only when it has one.
template <class Interface> std::unique_ptr<Interface> MakeDefault();

template <> std::unique_ptr<Registry> MakeDefault<Registry>() {
    return portable::PortableRegistry::FromEnvironment();
}
template <> std::unique_ptr<ProfileFiles> MakeDefault<ProfileFiles>() {
    return std::make_unique<portable::PortableProfileFiles>();
}
template <> std::unique_ptr<StringTables> MakeDefault<StringTables>() {
    return std::make_unique<portable::PortableStringTables>();
}
template <> std::unique_ptr<Screen> MakeDefault<Screen>() {
    return std::make_unique<portable::PortableScreen>();
}
template <> std::unique_ptr<System> MakeDefault<System>() {
    return std::make_unique<portable::PortableSystem>();
}
template <> std::unique_ptr<HelpViewer> MakeDefault<HelpViewer>() {
    return std::make_unique<portable::PortableHelpViewer>();
}

// One slot per Interface type; it starts empty and lives until the process ends.
template <class Interface> std::unique_ptr<Interface>& Slot() {
    static std::unique_ptr<Interface> service;
    return service;
}

} // namespace

template <class Interface> Interface& Service() {
    auto& slot = Slot<Interface>();
    // If MakeDefault throws (a malformed registry file), the slot stays empty and the next call
    // tries again.
    if (!slot) {
        slot = MakeDefault<Interface>();
    }
    return *slot;
}

template <class Interface> std::unique_ptr<Interface> InstallService(std::unique_ptr<Interface> service) {
    return std::exchange(Slot<Interface>(), std::move(service));
}

// These explicit instantiations are the only definitions that the header's extern template
// declarations refer to.
template Registry& Service<Registry>();
template ProfileFiles& Service<ProfileFiles>();
template StringTables& Service<StringTables>();
template Screen& Service<Screen>();
template System& Service<System>();
template HelpViewer& Service<HelpViewer>();
template std::unique_ptr<Registry> InstallService<Registry>(std::unique_ptr<Registry>);
template std::unique_ptr<ProfileFiles> InstallService<ProfileFiles>(std::unique_ptr<ProfileFiles>);
template std::unique_ptr<StringTables> InstallService<StringTables>(std::unique_ptr<StringTables>);
template std::unique_ptr<Screen> InstallService<Screen>(std::unique_ptr<Screen>);
template std::unique_ptr<System> InstallService<System>(std::unique_ptr<System>);
template std::unique_ptr<HelpViewer> InstallService<HelpViewer>(std::unique_ptr<HelpViewer>);

} // namespace tolvane::platform
