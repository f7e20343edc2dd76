#pragma once
// Helpers of the 3D model tests: a comparison of points, an item whose model build is the test's, and the
// corners of a box as addBox takes them.

#include "items/model/tests/ItemTestKit.h"

#include "items/model/Pattern3d.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace itemtest {

inline ::testing::AssertionResult Same(const Point3D& p, double x, double y, double z, double tol = 1e-12)
{
    if (std::fabs(p.x - x) <= tol && std::fabs(p.y - y) <= tol && std::fabs(p.z - z) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << p.x << ", " << p.y << ", " << p.z << ") is not (" << x << ", " << y
                                         << ", " << z << ")";
}

// The extents of the faces alone.
inline void FaceExtents(const Pattern3d& m, Point3D& low, Point3D& high)
{
    low.set(1e300, 1e300, 1e300);
    high.set(-1e300, -1e300, -1e300);
    for (const Def3DFace* f : m.faces)
        for (const Point3D& c : f->corners) {
            low.set(std::min(low.x, c.x), std::min(low.y, c.y), std::min(low.z, c.z));
            high.set(std::max(high.x, c.x), std::max(high.y, c.y), std::max(high.z, c.z));
        }
}

// The test item with a model build of the test's own; it records the passes it was asked to fill.
class ModelItem : public TestItem {
public:
    using TestItem::TestItem;

    void fillModel(Pattern3d* target) override
    {
        fills.push_back({secondPass, adjustedPass, parameterValue(0)});
        if (build)
            build(*target);
    }
    int isRoundOrOval() override { return roundOrOval; }
    int modelDrawFlag() override { return fitsByDiagonal; }

    struct Fill {
        int secondPass;
        int adjustedPass;
        double width;   // parameter 0 as the pass saw it
    };
    std::function<void(Pattern3d&)> build;
    std::vector<Fill> fills;
    int roundOrOval = 0;
    int fitsByDiagonal = 0;
};

// A model item with an owner, and the switch that shows connectors as solids.
class ModelTest : public ItemTest {
protected:
    TestOwner owner;
    std::unique_ptr<ModelItem> item = std::make_unique<ModelItem>(210);

    void SetUp() override
    {
        ItemTest::SetUp();
        item->setOwner(&owner);
    }
    // The model's connector switch is bit value 2 of the item's stateBits.
    void showConnectorsAsSolids(bool on) { item->stateBits = on ? 2 : 0; }
};

// The eight corners of an axis-parallel box as addBox takes them: P0-P3 round the bottom, P5 over P0, P4
// over P1, P7 over P2, P6 over P3.
inline void BoxCorners(const Point3D& low, double sx, double sy, double sz, Point3D out[8])
{
    out[0] = low;
    out[1] = low.plusX(sx);
    out[2] = low.plus(sx, sy, 0);
    out[3] = low.plusY(sy);
    out[5] = out[0].plusZ(sz);
    out[4] = out[1].plusZ(sz);
    out[7] = out[2].plusZ(sz);
    out[6] = out[3].plusZ(sz);
}

// The corners the ezdxf check (check_model_dxf.py) expects of one face, a line each at seven decimals.
inline void WriteExpectedCorners(std::ostream& out, const Def3DFace& face)
{
    for (const Point3D& c : face.corners) {
        char text[128];
        std::snprintf(text, sizeof text, "%.7f %.7f %.7f\n", c.x, c.y, c.z);
        out << text;
    }
}

// One drawing for that check: its path and face count, then every face's corners in list order.
inline void WriteExpectedFaces(std::ostream& out, const std::string& path, const Pattern3d& model)
{
    out << path << " " << model.faces.count() << "\n";
    for (const Def3DFace* face : model.faces)
        WriteExpectedCorners(out, *face);
}

} // namespace itemtest
