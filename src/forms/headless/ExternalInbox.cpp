/*
 * Hands tasks from other threads to the message loop's thread. Post appends under the mutex and
 * wakes any waiter, TakeAll drains every waiting task in one go, and Wait blocks until a task
 * arrives or the count of open sources falls to zero.
 */
#include "forms/headless/ExternalInbox.h"

namespace tolvane::forms::headless {

void ExternalInbox::OpenSource() {
    std::lock_guard lock(mMutex);
    ++mSources;
}

void ExternalInbox::CloseSource() {
    {
        std::lock_guard lock(mMutex);
        --mSources;
    }
    mArrived.notify_all();
}

bool ExternalInbox::HasSources() const {
    std::lock_guard lock(mMutex);
    return mSources > 0;
}

void ExternalInbox::Post(std::function<void()> task) {
    {
        std::lock_guard lock(mMutex);
        mTasks.push_back(std::move(task));
        mNonEmpty.store(true, std::memory_order_release);
    }
    mArrived.notify_all();
}

// The atomic flag lets the loop skip the mutex on each pass when nothing was posted; Post sets it
// under the same lock after pushing, so a task is never left behind with the flag false.
void ExternalInbox::TakeAll(std::deque<std::function<void()>>& out) {
    if (!mNonEmpty.load(std::memory_order_acquire))
        return;
    std::lock_guard lock(mMutex);
    while (!mTasks.empty()) {
        out.push_back(std::move(mTasks.front()));
        mTasks.pop_front();
    }
    mNonEmpty.store(false, std::memory_order_release);
}

void ExternalInbox::Wait() {
    std::unique_lock lock(mMutex);
    mArrived.wait(lock, [this] { return !mTasks.empty() || mSources == 0; });
}

} // namespace tolvane::forms::headless
