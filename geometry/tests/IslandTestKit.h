#pragma once
// Builders shared by the island, path, iterator and query tests: contours from corner lists, a stand-in
// connector element, the stored-class registrations, the lead shaper hook and small file helpers.

#include "foundation/Archive.h"
#include "foundation/CursorList.h"
#include "foundation/TypeRegistry.h"
#include "geometry/ArcElement.h"
#include "geometry/CircleElement.h"
#include "geometry/EllipseArcElement.h"
#include "geometry/EllipseElement.h"
#include "geometry/GapSet.h"
#include "geometry/GeometryClasses.h"
#include "geometry/ContourPoints.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/Lead.h"
#include "geometry/LeadBuilder.h"
#include "geometry/LineElement.h"
#include "geometry/MarkElement.h"
#include "geometry/NotchElement.h"
#include "geometry/Part.h"
#include "geometry/PointElement.h"
#include "geometry/tests/GeometryTestSupport.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// The connector element belongs to the component tables; the tests need only its kind, ends and text.
class TestConnector : public PathElement {
public:
    TestConnector(const Point3& start, const Point3& end, const char* text) : start(start), end(end), text(text)
    {
        kind = KindConnector;
        clearFlag(ElementZeroLength);
    }
    PathElement* clone() const override { return new TestConnector(start, end, text.c_str()); }
    Point3 startPoint() const override { return start; }
    Point3 endPoint() const override { return end; }
    Point3 midPoint() const override { return Point3((start.x + end.x) / 2, (start.y + end.y) / 2); }
    Point3 closestPoint(const Point3&) const override { return start; }
    const char* connectorText() const override { return text.c_str(); }

    Point3 start;
    Point3 end;
    String text;
};

// The stored classes, registered once for the whole test program.
inline void RegisterIslandTypes()
{
    static bool done = false;
    if (!done)
        RegisterGeometryClasses();
    done = true;
}

// The lead builder as the islands' lead shaper while a test runs; the lead hooks a test installs go with it.
struct LeadShaperInstalled {
    LeadShaperInstalled() { TheGeometryHooks().shapeLeads = &LeadBuilder::shapeIsland; }
    ~LeadShaperInstalled()
    {
        TheGeometryHooks().shapeLeads = nullptr;
        TheGeometryHooks().layerLead = nullptr;
    }
    LeadShaperInstalled(const LeadShaperInstalled&) = delete;
    LeadShaperInstalled& operator=(const LeadShaperInstalled&) = delete;
};

// Lines through the corners in order; closed: back to the first.
inline IslandPath* LinePath(const std::vector<Point3>& corners, bool closed, const char* name = "CT",
                            int32_t directionCode = 0)
{
    auto* path = new IslandPath(name, directionCode);
    size_t n = corners.size();
    for (size_t i = 0; i + 1 < n + (closed ? 1 : 0); ++i)
        path->append(LineElement::fromPoints(corners[i], corners[(i + 1) % n]));
    return path;
}

inline Island* PolygonIsland(int32_t kind, const std::vector<Point3>& corners, int32_t directionCode = 0)
{
    auto* island = new Island(kind);
    island->appendPath(LinePath(corners, true, "CT", directionCode));
    return island;
}

// Corners of an axis-parallel square, clockwise or counter-clockwise from the lower left.
inline std::vector<Point3> SquareCorners(double x, double y, double size, bool clockwise)
{
    if (clockwise)
        return {Point3(x, y), Point3(x, y + size), Point3(x + size, y + size), Point3(x + size, y)};
    return {Point3(x, y), Point3(x + size, y), Point3(x + size, y + size), Point3(x, y + size)};
}

inline std::vector<Point3> ChainPoints(IslandPath& path)
{
    std::vector<Point3> points;
    for (PathElement* element : path.elements) {
        points.push_back(element->startPoint());
        points.push_back(element->endPoint());
    }
    return points;
}

// The round hole and the slot of the sample parts: a circle on its own path, and two lines closed by
// half circles.
inline Island* RoundHoleIsland()
{
    auto* hole = new Island(IslandInner);
    auto* round = new IslandPath("PT");
    round->append(new CircleElement(50, 50, 10, 0, 0));
    hole->appendPath(round);
    return hole;
}

inline Island* SlotIsland()
{
    auto* slot = new Island(IslandInner);
    auto* path = new IslandPath("MT");
    path->append(new LineElement(20, 20, 40, 20));
    path->append(new ArcElement(40, 25, 5, 270, 90, 0));
    path->append(new LineElement(40, 30, 20, 30));
    path->append(new ArcElement(20, 25, 5, 90, 270, 0));
    slot->appendPath(path);
    return slot;
}

// The island's contour as the outside checks read it: the point count on the line, then one "x y" line
// per point of the linearised ring, from the start of its first contour element.
inline CursorList<Point3> RingPoints(Island& island)
{
    CursorList<Point3> points;
    ElementIterator it(MaskContour, &island);
    if (it.isValid()) {
        points.insertAt(it.element()->startPoint(), -1);
        do
            it.element()->appendPoints(points);
        while (!it.advance());
    }
    return points;
}

inline void WriteRingPoints(std::ostream& out, Island& island)
{
    CursorList<Point3> points = RingPoints(island);
    out << points.count() << "\n";
    for (const Point3& p : points)
        out << p.x << " " << p.y << "\n";
}

// The same, with arcs and circles as chords within the tolerance, for area comparisons finer than the
// 9 degree steps of the element polylines.
inline void WriteFineRing(std::ostream& out, Island& island, double tolerance)
{
    const std::vector<Point3> points = ContourPoints(island, tolerance);
    out << points.size() << "\n";
    for (const Point3& p : points)
        out << p.x << " " << p.y << "\n";
}

// A scratch folder per test, removed afterwards.
class RecordFolder {
public:
    RecordFolder()
    {
        auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = std::filesystem::temp_directory_path() /
                 (std::string("islandrecords-") + info->test_suite_name() + "-" + info->name());
        std::filesystem::create_directories(folder);
    }
    ~RecordFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::string path(const char* name) const { return (folder / name).string(); }

    std::filesystem::path folder;
};

inline std::vector<uint8_t> FileBytes(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline bool WriteRecord(const std::string& file, Persistent* object)
{
    Archive archive(file.c_str(), ArchiveWrite);
    if (archive.error())
        return false;
    archive.writeObject(object);
    return archive.close() == 1 && !archive.error();
}

// The object read back, and the archive's error bits.
template <class T> T* ReadRecord(const std::string& file, int& error)
{
    Archive archive(file.c_str(), ArchiveRead, 0, ArchiveIgnoreAll);
    T* object = archive.readObjectAs<T>();
    error = archive.errorBits();
    return object;
}

// A part that owns the islands given.
inline std::unique_ptr<Part> PartOf(std::initializer_list<Island*> islands)
{
    auto part = std::make_unique<Part>();
    for (Island* island : islands)
        part->appendIsland(island);
    return part;
}

// The part's box under the mask.
inline Extent PartBox(Part& part, uint32_t mask = MaskContour)
{
    Extent box;
    part.extents(box, mask);
    return box;
}
