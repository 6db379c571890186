#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace tolvane::forms::headless {

// Tasks posted from other threads (a host that runs beside the dialogs in real time). The message
// loop takes them over on its own thread; while a source is open, a wait with nothing else pending
// blocks on the inbox instead of reporting that no message can ever arrive.
class ExternalInbox {
public:
    void OpenSource();
    void CloseSource();
    bool HasSources() const;
    // Thread-safe.
    void Post(std::function<void()> task);
    // Moves every waiting task to `out`; cheap when there is none.
    void TakeAll(std::deque<std::function<void()>>& out);
    // Blocks until a task arrives or the last source closes.
    void Wait();

private:
    mutable std::mutex mMutex;
    std::condition_variable mArrived;
    std::deque<std::function<void()>> mTasks;
    std::atomic<bool> mNonEmpty{false};
    int mSources = 0;
};

// Keeps a source open for its lifetime.
class ExternalSource {
public:
    explicit ExternalSource(ExternalInbox& inbox) : mInbox(inbox) { mInbox.OpenSource(); }
    ~ExternalSource() { mInbox.CloseSource(); }
    ExternalSource(const ExternalSource&) = delete;
    ExternalSource& operator=(const ExternalSource&) = delete;
    void Post(std::function<void()> task) { mInbox.Post(std::move(task)); }

private:
    ExternalInbox& mInbox;
};

} // namespace tolvane::forms::headless
