/*
 * A task queue stands in for the host's message loop: the poster it hands out only appends work,
 * and nothing runs until the test calls Drain, which runs tasks first in, first out. A fake agent
 * records every host call it receives as a text line in calls, so tests can compare the order and
 * arguments of callbacks. If a recorded call starts with failOn, the call raises after it has been
 * recorded.
 */
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "automation/Object.h"
#include "sim/HostState.h"

#include "common/ErrorOf.h"
#include "common/TempFolder.h"

namespace tolvane::simtest {

// Stands in for the message loop: posted tasks wait until the test drains them.
class TaskQueue {
public:
    sim::Poster Poster() {
        // The poster captures this, so the queue must outlive any host that was given it.
        return [this](std::function<void()> task) { mTasks.push_back(std::move(task)); };
    }
    size_t Pending() const { return mTasks.size(); }
    void Drain() {
        while (!mTasks.empty()) {
            // The task is moved out and popped before it runs, so a task that posts more work does
            // not disturb the deque; the loop keeps going until those new tasks have run too.
            std::function<void()> task = std::move(mTasks.front());
            mTasks.pop_front();
            task();
        }
    }

private:
    std::deque<std::function<void()>> mTasks;
};

// An agent that records the host's calls; `failOn` names a member that raises error 5.
class FakeAgent : public NativeObject<FakeAgent> {
public:
    std::vector<std::string> calls;
    std::string failOn;

    // The table is a function-local static, built once and shared by every FakeAgent.
    static std::span<const Member<FakeAgent>> Members() {
        static const Member<FakeAgent> members[] = {
            {"CommandComplete", InvokeKind::Method, 1, 1,
             [](FakeAgent& a, Args args) {
                 // The completed line's id is recorded as CLng gives it, so the test compares
                 // plain decimal text.
                 return a.Record("CommandComplete " + std::to_string(CLng(args[0])));
             }},
            {"Terminate", InvokeKind::Method, 0, 0, [](FakeAgent& a, Args) { return a.Record("Terminate"); }},
            {"PostDisable", InvokeKind::Method, 0, 0,
             [](FakeAgent& a, Args) { return a.Record("PostDisable"); }},
            {"PostEnable", InvokeKind::Method, 0, 0,
             [](FakeAgent& a, Args) { return a.Record("PostEnable"); }},
            {"ShowSelf", InvokeKind::Method, 0, 0, [](FakeAgent& a, Args) { return a.Record("ShowSelf"); }},
        };
        return members;
    }

private:
    Variant Record(std::string call) {
        // This is a prefix test, so a failOn of "Post" would fail both PostDisable and PostEnable;
        // an empty failOn never fails a call.
        const bool fail = !failOn.empty() && call.rfind(failOn, 0) == 0;
        // The call is pushed before the raise, so a call that fails still shows up in calls.
        calls.push_back(std::move(call));
        if (fail)
            Raise(err::InvalidCall, "FakeAgent");
        return Variant();
    }
};

using tolvane::test::ErrorOf;
using tolvane::test::TempFolder;

} // namespace tolvane::simtest
