#pragma once

#include <memory>
#include <utility>

namespace tolvane::platform {

class Registry;
class ProfileFiles;
class StringTables;
class Screen;
class System;
class HelpViewer;

// The process-wide platform services, one per interface (Registry, ProfileFiles, StringTables, Screen,
// System, HelpViewer). Each starts as the portable implementation on first use; the portable registry
// is backed by the REGEDIT4 file named by the environment variable TOLVANE_REGISTRY, or memory only
// when it is unset (a malformed file makes the first call throw PlatformError). An executable installs its
// platform's implementations at start-up, before any service is used; services are used from the one main
// thread.
template <class Interface> Interface& Service();

// Installs service (nullptr: the portable default again on next use); returns the previous one.
template <class Interface> std::unique_ptr<Interface> InstallService(std::unique_ptr<Interface> service);

// Installs a service for the lifetime of the object and puts the previous one back (tests).
template <class Interface> class ScopedService {
public:
    explicit ScopedService(std::unique_ptr<Interface> service)
        : mPrevious(InstallService<Interface>(std::move(service))) {}
    ~ScopedService() { InstallService<Interface>(std::move(mPrevious)); }
    ScopedService(const ScopedService&) = delete;
    ScopedService& operator=(const ScopedService&) = delete;

private:
    std::unique_ptr<Interface> mPrevious;
};

extern template Registry& Service<Registry>();
extern template ProfileFiles& Service<ProfileFiles>();
extern template StringTables& Service<StringTables>();
extern template Screen& Service<Screen>();
extern template System& Service<System>();
extern template HelpViewer& Service<HelpViewer>();
extern template std::unique_ptr<Registry> InstallService<Registry>(std::unique_ptr<Registry>);
extern template std::unique_ptr<ProfileFiles> InstallService<ProfileFiles>(std::unique_ptr<ProfileFiles>);
extern template std::unique_ptr<StringTables> InstallService<StringTables>(std::unique_ptr<StringTables>);
extern template std::unique_ptr<Screen> InstallService<Screen>(std::unique_ptr<Screen>);
extern template std::unique_ptr<System> InstallService<System>(std::unique_ptr<System>);
extern template std::unique_ptr<HelpViewer> InstallService<HelpViewer>(std::unique_ptr<HelpViewer>);

} // namespace tolvane::platform
