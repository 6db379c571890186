/*
 * Runs the shared key scenarios on the headless window system.
 */
#include "ReportKeyScenarios.h"

namespace tolvane::test {

INSTANTIATE_TYPED_TEST_SUITE_P(Headless, ReportKeys, ::testing::Types<forms::headless::HeadlessWindowSystem>);

} // namespace tolvane::test
