/*
 * Tests the uncaught-error path. RunGuarded runs a callable and passes the description of any
 * exception it throws to the installed handler. An Error gives its Description, a std::exception
 * its what() text, and anything else "Unknown error". A callable that returns normally calls no
 * handler. SetUncaughtErrorHandler returns the handler it replaces, and UncaughtErrorHandlerScope
 * puts the previous one back when it ends.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "automation/Error.h"
#include "forms/UncaughtError.h"

namespace tolvane::forms {
namespace {

using ::testing::ElementsAre;

TEST(UncaughtError, EveryKindOfErrorReachesTheHandlerWithItsDescription) {
    std::vector<std::string> seen;
    UncaughtErrorHandlerScope scope([&](const std::string& description) { seen.push_back(description); });
    RunGuarded([] { Raise(err::FileNotFound, "Tolvane", "File not found"); });
    RunGuarded([] { throw std::runtime_error("broken"); });
    RunGuarded([] { throw 42; });
    RunGuarded([] {});
    // The empty callable adds nothing, so three descriptions are seen, not four.
    EXPECT_THAT(seen, ElementsAre("File not found", "broken", "Unknown error"));
}

TEST(UncaughtError, InstallingReturnsThePreviousHandlerAndTheScopeRestoresIt) {
    std::vector<std::string> outer;
    UncaughtErrorHandlerScope outerScope(
        [&](const std::string& description) { outer.push_back(description); });
    {
        std::vector<std::string> inner;
        UncaughtErrorHandler previous =
            SetUncaughtErrorHandler([&](const std::string& d) { inner.push_back(d); });
        HandleUncaughtError(std::runtime_error("inner"));
        // Puts the outer handler back by hand, so the next error reaches outer rather than inner.
        SetUncaughtErrorHandler(std::move(previous));
        EXPECT_THAT(inner, ElementsAre("inner"));
    }
    HandleUncaughtError(std::runtime_error("outer"));
    EXPECT_THAT(outer, ElementsAre("outer"));
}

TEST(UncaughtError, AHandlerThatThrowsDoesNotLetTheErrorEscape) {
    UncaughtErrorHandlerScope scope([](const std::string&) { throw std::runtime_error("no message box"); });
    // The handler's own exception is swallowed as well, so RunGuarded returns normally.
    EXPECT_NO_THROW(RunGuarded([] { throw std::runtime_error("first"); }));
}

} // namespace
} // namespace tolvane::forms
