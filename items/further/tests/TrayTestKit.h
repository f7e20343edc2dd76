#pragma once
// Helpers of the tray fitting tests: a fixture with the further fittings installed and a test owner, a
// model's end marks, the edges its faces share, and a search for one straight bar
// (a rung, a rail piece) among the faces.

#include "items/model/tests/ModelTestKit.h"

#include "items/further/FurtherItemClasses.h"
#include "items/model/Def3DBox.h"
#include "items/model/Pattern3d.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

namespace traytest {

using itemtest::FaceExtents;
using itemtest::Same;
using itemtest::TestOwner;

class TrayTest : public itemtest::ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        takeoff().modelSegments = 24;
        static bool installed = [] {
            InstallFurtherItemClasses();
            RegisterItemClasses();
            return true;
        }();
        (void)installed;
    }
    // A new item of the class, owned by the test owner and calculated.
    template <class T> std::unique_ptr<T> make(int pattern = 1)
    {
        auto item = std::make_unique<T>(pattern);
        item->setOwner(&owner);
        item->ensureCalculated();
        return item;
    }
    // The item's model after one build.
    static const Pattern3d& built(Item& item)
    {
        item.buildModel(0, 1);
        return *item.model;
    }

    TestOwner owner;
};

inline std::vector<const Def3DBox*> EndMarks(const Pattern3d& m)
{
    std::vector<const Def3DBox*> marks;
    for (const Def3D* e : m.entities)
        if (e->entityKind() == EntityConnectorMark)
            marks.push_back(static_cast<const Def3DBox*>(e));
    return marks;
}

using CornerKey = std::tuple<long long, long long, long long>;

inline CornerKey KeyOf(const Point3D& p)
{
    return {std::llround(p.x * 1e4), std::llround(p.y * 1e4), std::llround(p.z * 1e4)};
}

// The faces' corners in order, for comparing two models.
inline std::vector<CornerKey> Corners(const Pattern3d& m)
{
    std::vector<CornerKey> keys;
    for (const Def3DFace* f : m.faces)
        for (const Point3D& c : f->corners)
            keys.push_back(KeyOf(c));
    return keys;
}

// How many edges are used by one face, by two, and so on (a corner repeated makes no edge).
inline std::map<int, int> EdgesByUse(const Pattern3d& m)
{
    std::map<std::pair<CornerKey, CornerKey>, int> uses;
    for (const Def3DFace* f : m.faces)
        for (int i = 0; i < 4; ++i) {
            CornerKey a = KeyOf(f->corners[i]), b = KeyOf(f->corners[(i + 1) % 4]);
            if (a != b)
                ++uses[std::minmax(a, b)];
        }
    std::map<int, int> byUse;
    for (const auto& [edge, n] : uses)
        ++byUse[n];
    return byUse;
}

// A point in the frame of a bar from start turned by (ax, then ay, then az): the turns undone in reverse.
inline Point3D IntoBarFrame(const Point3D& p, const Point3D& start, double ax, double ay, double az)
{
    Point3D q(p.x - start.x, p.y - start.y, p.z - start.z);
    const double rz = -az * Pi / 180, ry = -ay * Pi / 180, rx = -ax * Pi / 180;
    q.set(q.x * std::cos(rz) - q.y * std::sin(rz), q.x * std::sin(rz) + q.y * std::cos(rz), q.z);
    q.set(q.x * std::cos(ry) + q.z * std::sin(ry), q.y, -q.x * std::sin(ry) + q.z * std::cos(ry));
    q.set(q.x, q.y * std::cos(rx) - q.z * std::sin(rx), q.y * std::sin(rx) + q.z * std::cos(rx));
    return q;
}

// True when the model holds a bar of that section and length from start, turned so: the faces lying
// within its box fill the box exactly.
inline bool HasBar(const Pattern3d& m, const Point3D& start, double length, double width, double height, double az,
                   double ay = 0, double ax = 0)
{
    const double tol = 1e-6;
    Point3D low(1e300, 1e300, 1e300), high(-1e300, -1e300, -1e300);
    int inside = 0;
    for (const Def3DFace* f : m.faces) {
        bool within = true;
        Point3D fl(1e300, 1e300, 1e300), fh(-1e300, -1e300, -1e300);
        for (const Point3D& c : f->corners) {
            const Point3D q = IntoBarFrame(c, start, ax, ay, az);
            within = within && q.x > -tol && q.x < length + tol && std::fabs(q.y) < width / 2 + tol &&
                     std::fabs(q.z) < height / 2 + tol;
            fl.set(std::min(fl.x, q.x), std::min(fl.y, q.y), std::min(fl.z, q.z));
            fh.set(std::max(fh.x, q.x), std::max(fh.y, q.y), std::max(fh.z, q.z));
        }
        if (!within)
            continue;
        ++inside;
        low.set(std::min(low.x, fl.x), std::min(low.y, fl.y), std::min(low.z, fl.z));
        high.set(std::max(high.x, fh.x), std::max(high.y, fh.y), std::max(high.z, fh.z));
    }
    return inside >= 4 && std::fabs(low.x) < tol && std::fabs(high.x - length) < tol &&
           std::fabs(low.y + width / 2) < tol && std::fabs(high.y - width / 2) < tol &&
           std::fabs(low.z + height / 2) < tol && std::fabs(high.z - height / 2) < tol;
}

} // namespace traytest
