/*
 * Runs a suite once per unit system and compares points with a readable failure text. SetUp copies
 * the parameter into a static flag before it installs the hook that reads it; TearDown clears the
 * hook again.
 */
#pragma once
// Shared by the geometry tests: every table runs once in a metric and once in an imperial database, and
// points are compared to three decimals.

#include "foundation/Point3.h"
#include "geometry/GeometryHooks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

class UnitsTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        metric = GetParam();
        TheGeometryHooks().isMetric = [] { return metric; };
    }
    void TearDown() override { TheGeometryHooks().isMetric = nullptr; }

    // Static so that the captureless lambda in SetUp can read it without holding on to a fixture.
    inline static bool metric = true;
};

inline std::string UnitsName(const ::testing::TestParamInfo<bool>& info)
{
    return info.param ? "Metric" : "Imperial";
}

#define INSTANTIATE_UNITS(suite) INSTANTIATE_TEST_SUITE_P(Units, suite, ::testing::Values(true, false), UnitsName)

constexpr double PointTolerance = 0.001;

// Compares x and y, not z; a NaN coordinate fails, since no <= holds for it.
inline ::testing::AssertionResult PointNear(const char* pointText, const char* xText, const char* yText,
                                           const Point3& p, double x, double y)
{
    if (std::fabs(p.x - x) <= PointTolerance && std::fabs(p.y - y) <= PointTolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << pointText << " is (" << p.x << ", " << p.y << "), expected (" << xText
                                         << ", " << yText << ") = (" << x << ", " << y << ")";
}

#define EXPECT_POINT(p, x, y) EXPECT_PRED_FORMAT3(PointNear, p, x, y)
