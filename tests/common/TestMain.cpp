// The main of every test executable: the diagnostic log goes to standard error, and an error that
// reaches an event boundary fails the running test.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "forms/UncaughtError.h"
#include "platform/Diagnostics.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (!std::getenv("TOLVANE_DIAGNOSTICS"))
        tolvane::platform::SetDiagnosticsTarget("stderr");
    tolvane::forms::SetUncaughtErrorHandler([](const std::string& description) {
        ADD_FAILURE() << "Error escaped to an event boundary: " << description;
    });
    return RUN_ALL_TESTS();
}
