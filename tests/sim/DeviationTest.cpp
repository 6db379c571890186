#include <gtest/gtest.h>

#include "sim/Deviation.h"

using namespace tolvane::sim;

TEST(Deviation, DeviationAndOutOfToleranceAmount) {
    const struct {
        ResultRow row; // actual, nominal, plus, minus
        bool limit;
        double deviation;
        double outOfTolerance;
    } cases[] = {
        {{10.05, 10, 0.1, 0.1}, false, 0.05, 0},  // inside
        {{10.1, 10, 0.1, 0.1}, false, 0.1, 0},    // on the upper limit
        {{10.3, 10, 0.1, 0.2}, false, 0.3, 0.2},  // above: excess over nominal + plus
        {{9.7, 10, 0.2, 0.1}, false, -0.3, -0.2}, // below: excess under nominal − minus, negative
        {{9.9, 10, 0.1, 0.1}, false, -0.1, 0},    // on the lower limit
        {{10, 10, 0, 0}, false, 0, 0},            // no tolerance, exact
        {{-5.06, -5, 0.05, 0.05}, false, -0.06, -0.01},
        {{10.3, 10, 10.1, 9.8}, true, 0.3, 0.2}, // limits: upper 10.1, lower 9.8
        {{9.7, 10, 10.1, 9.8}, true, -0.3, -0.1},
        {{10.0, 12, 10.1, 9.8}, true, -2, 0}, // inside the limits, away from the nominal
    };
    for (const auto& c : cases) {
        ResultRow row = c.row;
        row[4] = 99; // stale values are replaced
        row[5] = 99;
        RecomputeDeviation(row, c.limit);
        EXPECT_NEAR(row[4], c.deviation, 1e-12) << c.row[0] << " " << c.limit;
        EXPECT_NEAR(row[5], c.outOfTolerance, 1e-12) << c.row[0] << " " << c.limit;
        EXPECT_EQ(row[0], c.row[0]);
        EXPECT_EQ(row[2], c.row[2]);
    }
}
