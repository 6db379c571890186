#include "capture/CaptureHub.h"

#include <algorithm>

#include "capture/CaptureSession.h"
#include "capture/CapturingRegistry.h"
#include "forms/InputObserver.h"
#include "platform/Services.h"

namespace tolvane::capture {

namespace {

// The hub's message observer: a type of its own, so that the hub can tell it from another one.
struct HubObserver {
    CaptureHub* hub;
    void operator()(const std::string& title, const std::string& text) const {
        hub->MessageShown(title, text);
    }
};

} // namespace

CaptureHub& CaptureHub::Instance() {
    static CaptureHub hub;
    return hub;
}

CaptureSession* CaptureHub::Newest() const {
    for (auto it = mSessions.rbegin(); it != mSessions.rend(); ++it)
        if (const std::shared_ptr<CaptureSession> session = it->lock())
            return session.get(); // the agent's recorder holds it while the session lives
    return nullptr;
}

void CaptureHub::Started(const std::shared_ptr<CaptureSession>& session) {
    std::erase_if(mSessions, [](const auto& s) { return s.expired(); });
    if (mSessions.empty())
        Install();
    mSessions.push_back(session);
}

void CaptureHub::Ended(const std::shared_ptr<CaptureSession>& session) {
    std::erase_if(mSessions, [&](const auto& s) { return s.expired() || s.lock() == session; });
    if (mSessions.empty())
        Uninstall();
}

void CaptureHub::MessageShown(const std::string& title, const std::string& text) {
    if (CaptureSession* session = Newest())
        session->Transcript("message " + title + " | " + text);
    if (mPreviousObserver)
        mPreviousObserver(title, text);
}

void CaptureHub::Install() {
    forms::SetInputObserver([this](const forms::Input& input) {
        if (CaptureSession* session = Newest())
            session->Script().Operator(input);
    });
    mPreviousObserver = modMessageBox::SetMessageObserver(HubObserver{this});
    platform::Service<platform::Registry>(); // the default store exists before it is wrapped
    auto registry = std::make_unique<CapturingRegistry>(platform::InstallService<platform::Registry>(nullptr),
                                                        [this]() -> HostRecord* {
                                                            CaptureSession* session = Newest();
                                                            return session ? &session->Host() : nullptr;
                                                        });
    mRegistry = registry.get();
    platform::InstallService<platform::Registry>(std::move(registry));
}

void CaptureHub::Uninstall() {
    forms::SetInputObserver({});
    // Put the observer before back, unless its owner has replaced the hub's meanwhile (and may be gone).
    modMessageBox::MessageObserver current = modMessageBox::SetMessageObserver(std::move(mPreviousObserver));
    if (!current.target<HubObserver>())
        modMessageBox::SetMessageObserver(std::move(current));
    mPreviousObserver = {};
    // Put the wrapped registry back, unless another service has replaced the recorder meanwhile.
    if (mRegistry && &platform::Service<platform::Registry>() == mRegistry) {
        std::unique_ptr<platform::Registry> recorder = platform::InstallService<platform::Registry>(nullptr);
        platform::InstallService<platform::Registry>(mRegistry->TakeInner());
    }
    mRegistry = nullptr;
}

} // namespace tolvane::capture
