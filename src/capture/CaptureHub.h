#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/MessageBox.h"

namespace tolvane::capture {

class CaptureSession;
class CapturingRegistry;

// What the sessions of a process share: while at least one is live, the operator's inputs, the
// messages shown and the registry values read go to the newest live session.
class CaptureHub {
public:
    static CaptureHub& Instance();

    void Started(const std::shared_ptr<CaptureSession>& session);
    void Ended(const std::shared_ptr<CaptureSession>& session);
    // The newest live session, or nullptr.
    CaptureSession* Newest() const;
    // A message box is shown: its line goes to the newest session's transcript.
    void MessageShown(const std::string& title, const std::string& text);

private:
    void Install();
    void Uninstall();

    std::vector<std::weak_ptr<CaptureSession>> mSessions;
    modMessageBox::MessageObserver mPreviousObserver;
    CapturingRegistry* mRegistry = nullptr; // installed as the registry service while sessions live
};

} // namespace tolvane::capture
