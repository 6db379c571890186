/*
 * Diagnose writes one line per call, in the form context, number, source and description. A
 * DiagnosticCapture collects those lines so their exact text can be checked; an empty source still
 * leaves its colon.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "automation/DiagnoseError.h"
#include "platform/Diagnostics.h"

namespace tolvane {
namespace {

TEST(Error, DiagnoseWritesNumberSourceAndDescription) {
    platform::DiagnosticCapture capture;
    Diagnose("Unload", Error(53, "Tolvane.Runout", "File not found"));
    Diagnose("Terminate", Error(91, "", "Object variable not set"));
    EXPECT_THAT(capture.Lines(), ::testing::ElementsAre("Unload: 53 Tolvane.Runout: File not found",
                                                        "Terminate: 91 : Object variable not set"));
}

} // namespace
} // namespace tolvane
