#pragma once
// A job item for the price and time look-ups: its measures are set by the test.

#include "tables/materials/CostedItem.h"

#include <vector>

namespace materialtest {

// A job item whose measures the test sets.
struct TestItem : CostedItem {
    double width = 0, depth = 0, length = 0, area = 0, weight = 0;
    std::vector<double> parameters;
    std::vector<double> connections;   // two per connection
    int material = -1, gauge = -1;
    bool boughtIn = false;
    double metal = 0;

    void largestConnectionSize(double& w, double& d) const override { w = width; d = depth; }
    int connectionShapeKind() const override { return 0; }
    double itemMeasure() const override { return length; }
    double areaMeasure() const override { return area; }
    double weightMeasure() const override { return weight; }
    double metalWeight() const override { return metal; }
    double copiedParameter(int n) const override
    {
        return n >= 1 && size_t(n) <= parameters.size() ? parameters[size_t(n - 1)] : 0.0;
    }
    bool connectionSizes(int n, double& a, double& b) const override
    {
        if (n < 1 || size_t(2 * n) > connections.size())
            return false;
        a = connections[size_t(2 * n - 2)];
        b = connections[size_t(2 * n - 1)];
        return true;
    }
    double secondLength() const override { return -1000000.0; }
    bool appliesTo(int code) const override { return code == 3 || code == (boughtIn ? 2 : 1); }
    int costedMaterial() const override { return material; }
    int costedGauge() const override { return gauge; }
};

} // namespace materialtest
