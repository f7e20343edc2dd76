// The dimension-driven part item: the job part copied less its empty paths and islands, the order in which
// dimensions are applied, the value a special value drives with, the bounded between-island passes, a
// rebuild that changes nothing the second time, arcs into the model by their direction, and the stored
// record with its dimensions.

#include "items/nonduct/tests/NonDuctTestKit.h"

#include "geometry/tests/IslandTestKit.h"
#include "items/model/Def3DEllipse.h"
#include "items/model/Pattern3d.h"
#include "items/nonduct/ItemClass1998.h"

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The owner whose first job part is the test's part.
class DrivenOwner : public itemtest::TestOwner {
public:
    // The pointer is non-owning: the fixture's unique_ptr holds the part, and useSource keeps the
    // two in step. Until useSource has run, the item is offered null as its job part.
    Part* firstJobPartGeometry() const override { return source; }
    Part* source = nullptr;
};

// n counts from 0 along the island's mask contour. A fresh iterator stands on the first element,
// and seek moves it from there, so 0 in the tests means the first line drawn.
ElementIterator DrivenAt(Part& part, int island, int n)
{
    ElementIterator at(MaskContour, part.island(island));
    at.seek(n);
    return at;
}

// A rectangle 100 x 50 whose first line runs from (x + 100, y) to (x, y).
Island* DrivenRectangle(double x, double y, double height = 50)
{
    // The corner order fixes the element numbers the tests rely on: element 0 is the bottom from
    // right to left, 1 the left side upwards, 2 the top from left to right. So the left end of the
    // bottom line is its end point, not its start point.
    return PolygonIsland(IslandOuter, {Point3(x + 100, y), Point3(x, y), Point3(x, y + height), Point3(x + 100, y + height)});
}

// Every element's end points, island by island: what a rebuild leaves.
std::string DrivenOutline(const Part& part)
{
    std::ostringstream out;
    // Twelve significant digits let a small shift of a corner show up when two of these texts are
    // compared.
    out.precision(12);
    for (int i = 0; i < part.islandCount(); ++i) {
        out << "island " << i << ":";
        ElementIterator at(MaskContour, part.island(i));
        // advance() answers true when there is no further element, hence the negation. The first
        // test keeps an island without elements from being dereferenced; such an island leaves
        // just its heading in the text.
        for (bool more = at.element() != nullptr; more; more = !at.advance()) {
            const Point3 a = at.element()->startPoint(), b = at.element()->endPoint();
            out << " (" << a.x << "," << a.y << ")-(" << b.x << "," << b.y << ")";
        }
        out << "\n";
    }
    return out.str();
}

class DimensionDrivenTest : public nonducttest::NonDuctItemTest {
protected:
    void SetUp() override
    {
        NonDuctItemTest::SetUp();
        RegisterIslandTypes();
        item->setOwner(&driven);
    }
    // A dimension between two anchors of the source part.
    PartDimension* between(int kind, int islandA, int elementA, int32_t pointA, int islandB, int elementB,
                           int32_t pointB)
    {
        // The dimension comes back as a raw pointer, which the tests hand straight to
        // addDimensionParameter and do not delete themselves.
        auto* d = new PartDimension(source.get(), kind);
        DimensionAnchor a(source.get(), DrivenAt(*source, islandA, elementA), pointA, 0);
        DimensionAnchor b(source.get(), DrivenAt(*source, islandB, elementB), pointB, 0);
        // EXPECT is used because the ASSERT macros need a function returning void. A failed
        // definition is therefore reported, but the half-defined dimension is still returned and
        // the test runs on.
        EXPECT_EQ(d->defineFromAnchors(&a, &b, Point3(50, -20), 0), 1);
        return d;
    }
    PartDimension* onElement(int kind, int island, int n)
    {
        auto* d = new PartDimension(source.get(), kind);
        EXPECT_EQ(d->defineFromElement(DrivenAt(*source, island, n), Point3(50, 25), 0), 1);
        return d;
    }
    // Call this before between or onElement, which dereference source. The owner's raw pointer has
    // to be set again with each new part, or it would point at the one just released.
    void useSource(std::unique_ptr<Part> part)
    {
        source = std::move(part);
        driven.source = source.get();
    }

    // Members are destroyed in reverse order, so the item goes first, while the owner it was given
    // and the part its dimensions were made on still exist. Keep item last.
    DrivenOwner driven;
    std::unique_ptr<Part> source;
    std::unique_ptr<ItemClass1998> item = std::make_unique<ItemClass1998>(ItemClass1998::RegistryPattern);
};

TEST_F(DimensionDrivenTest, TheRegistryMakesItWithItsPatternAndItDeclaresNothing)
{
    std::unique_ptr<Item> made(MakeItemOfClass(ItemClass1998::TypeId, ItemClass1998::RegistryPattern));
    ASSERT_NE(dynamic_cast<ItemClass1998*>(made.get()), nullptr);
    EXPECT_EQ(made->patternNumber, 888);
    EXPECT_EQ(made->parameters.count(), 0);
    EXPECT_EQ(made->category(), CategoryNonDuct);
    EXPECT_EQ(made->redeclaresAttachments(), 0);
    EXPECT_EQ(ItemClass1998(0).patternNumber, 0);
}

TEST_F(DimensionDrivenTest, WithoutParametersTheJobPartComesLessItsEmptyPathsAndIslands)
{
    auto* withEmptyPath = DrivenRectangle(0, 0);
    // Three cases in one part: a rectangle with an extra empty path, an island holding nothing but
    // an empty path, and an ordinary hole. The copy should keep the first with one path, drop the
    // second and keep the third, which makes two islands.
    withEmptyPath->appendPath(new IslandPath("MT"));
    auto* empty = new Island(IslandOuter);
    empty->appendPath(new IslandPath("CT"));
    useSource(PartOf({withEmptyPath, empty, RoundHoleIsland()}));
    const std::string before = DrivenOutline(*source);

    item->developFlatPattern();
    ASSERT_EQ(item->parts.count(), 1);
    Part& part = *item->parts.at(0);
    EXPECT_NE(&part, source.get());
    ASSERT_EQ(part.islandCount(), 2);
    EXPECT_EQ(part.island(0)->pathCount(), 1);
    EXPECT_EQ(source->islandCount(), 3) << "the job part itself is left alone";
    EXPECT_EQ(DrivenOutline(*source), before);

    // Without an owner nothing is rebuilt and the parts stay empty.
    ItemClass1998 loose(888);
    loose.developFlatPattern();
    EXPECT_EQ(loose.parts.count(), 0);
}

TEST_F(DimensionDrivenTest, AWithinIslandDimensionReshapesACopyAndASecondRebuildChangesNothing)
{
    useSource(PartOf({DrivenRectangle(0, 0)}));
    // The bottom line runs from x = 100 to x = 0, so measuring from its end point to its start
    // point goes left to right and gives the nominal 100.
    item->addDimensionParameter(0, between(PartDimension::Horizontal, 0, 0, DimensionAnchor::EndPointKind, 0, 0,
                                           DimensionAnchor::StartPointKind),
                                "Width", 100);
    Parameter* p = item->lastParameter();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->label, 0);
    EXPECT_STREQ(p->text.c_str(), "Width");
    EXPECT_EQ(p->unitKind, UnitKindLength);
    // Changing the value after the dimension is defined is what makes the rebuild do work: the
    // width has to go from 100 to 110 in the copy, while the source stays at 100.
    p->value = 110;

    item->developFlatPattern();
    EXPECT_EQ(item->lastApplied(), (std::vector<int>{0}));
    ASSERT_EQ(item->parts.count(), 1);
    EXPECT_NEAR(item->dimensionOf(0)->measure(), 110, 1e-9);
    Extent box = PartBox(*item->parts.at(0));
    EXPECT_NEAR(box.maxX() - box.minX(), 110, 1e-9);
    EXPECT_NEAR(PartBox(*source).maxX() - PartBox(*source).minX(), 100, 1e-9);
    const std::vector<uint8_t> first = stored("first.bin", item->parts.at(0));
    item->developFlatPattern();
    EXPECT_EQ(stored("second.bin", item->parts.at(0)), first) << "byte for byte";
    EXPECT_FALSE(item->capturedPoints().empty());
}

TEST_F(DimensionDrivenTest, RadialDimensionsComeFirstTheSmallerFirst)
{
    useSource(PartOf({SlotIsland()}));
    item->addDimensionParameter(0, between(PartDimension::Horizontal, 0, 0, DimensionAnchor::StartPointKind, 0, 0,
                                           DimensionAnchor::EndPointKind),
                                "Length", 20);
    item->addDimensionParameter(0, onElement(PartDimension::Radial, 0, 1), "R1", 5);
    item->addDimensionParameter(0, onElement(PartDimension::Radial, 0, 3), "R2", 5);
    // The measures the editor recorded order the radial pair.
    item->dimensionOf(1)->value = 9;
    item->dimensionOf(2)->value = 5;
    item->orderDimensions();
    // Both radial parameters hold 5, so the order must come from the dimensions' own values:
    // parameter 2 with 5, then parameter 1 with 9. The linear dimension comes last although it was
    // added first.
    ASSERT_EQ(item->orderedDimensions().size(), 3u);
    EXPECT_EQ(item->orderedDimensions()[0], item->parameter(2));
    EXPECT_EQ(item->orderedDimensions()[1], item->parameter(1));
    EXPECT_EQ(item->orderedDimensions()[2], item->parameter(0));
    item->rebuild(false);
    EXPECT_EQ(item->lastApplied(), (std::vector<int>{2, 1, 0}));
}

TEST_F(DimensionDrivenTest, SpecialValuesDriveWithMinusOneAndAThousandth)
{
    useSource(PartOf({DrivenRectangle(0, 0)}));
    item->addDimensionParameter(0, nullptr, "A", 40);
    EXPECT_EQ(item->parameterValueForDimension(0), 40);
    // The list of special values ends at -1, which is a terminator and not a third choice.
    const int32_t specials[] = {553, 554, -1};
    item->parameter(0)->setSpecialValues(specials);
    for (const auto& [value, drives] : {std::pair{SpecialValueBase, -1.0}, std::pair{SpecialValueBase + 1, 0.001},
                                        std::pair{75.0, 75.0}}) {
        item->parameter(0)->value = value;
        EXPECT_EQ(item->parameterValueForDimension(0), drives) << value;
    }
    // Index 5 lies beyond the single parameter and answers 0 instead of failing.
    EXPECT_EQ(item->parameterValueForDimension(5), 0);
}

TEST_F(DimensionDrivenTest, FightingDimensionsBetweenIslandsStopAfterTwentyFivePasses)
{
    useSource(PartOf({PolygonIsland(IslandOuter, SquareCorners(0, 0, 50, true)), DrivenRectangle(200, 0, 20)}));
    for (double value : {150.0, 160.0}) {
        // Both dimensions join the same two anchors, one asking for 150 and the other for 160.
        // Each undoes what the other has just set, so no pass ends without a change and the limit
        // has to stop the loop.
        item->addDimensionParameter(0, between(PartDimension::Horizontal, 0, 2, DimensionAnchor::StartPointKind, 1,
                                               1, DimensionAnchor::StartPointKind),
                                    "Gap", value);
    }
    item->developFlatPattern();
    EXPECT_EQ(item->lastPassCount(), ItemClass1998::MostPasses);
    // Each pass applies both dimensions and records each application, hence two entries a pass.
    EXPECT_EQ(item->lastApplied().size(), size_t(2 * ItemClass1998::MostPasses));
    ASSERT_EQ(item->parts.count(), 1);
    EXPECT_EQ(item->parts.at(0)->islandCount(), 2);

    // One of them alone settles in the second pass.
    item->parameters.removeAt(1, true);
    item->parameter(0)->value = 170;
    item->developFlatPattern();
    // The first pass sets the gap to 170; the second finds nothing left to change and ends the
    // loop.
    EXPECT_EQ(item->lastPassCount(), 2);
    EXPECT_NEAR(item->dimensionOf(0)->measure(), 170, 1e-9);
}

TEST_F(DimensionDrivenTest, ArcsGoIntoTheModelByTheirDirection)
{
    auto* island = new Island(IslandOuter);
    auto* path = new IslandPath("CT");
    // The two arcs share radius and angles and differ in centre and in the last argument, the
    // direction, so a difference in the model's angles can come from that alone.
    path->append(new ArcElement(0, 0, 10, 30, 120, 1));
    path->append(new ArcElement(50, 0, 10, 30, 120, 0));
    path->append(new LineElement(0, 40, 50, 40));
    island->appendPath(path);
    useSource(PartOf({island}));
    ASSERT_EQ(item->buildModel(0, 1), 1);
    ASSERT_NE(item->model, nullptr);
    std::vector<std::pair<double, double>> arcs;
    int lines = 0;
    for (Def3D* entity : item->model->entities) {
        if (auto* arc = dynamic_cast<Def3DArc*>(entity))
            arcs.push_back({arc->startAngle, arc->endAngle});
        else
            ++lines;
    }
    ASSERT_EQ(arcs.size(), 2u);
    EXPECT_EQ(arcs[0], (std::pair<double, double>{120, 30})) << "the clockwise arc from its end angle";
    EXPECT_EQ(arcs[1], (std::pair<double, double>{30, 120}));
    EXPECT_EQ(lines, 1);
}

TEST_F(DimensionDrivenTest, TheRecordWithTwoDimensionsRoundTripsByteForByte)
{
    useSource(PartOf({DrivenRectangle(0, 0)}));
    item->addDimensionParameter(0, between(PartDimension::Horizontal, 0, 0, DimensionAnchor::EndPointKind, 0, 0,
                                           DimensionAnchor::StartPointKind),
                                "Width", 120);
    // Element 1 is the left side, 50 high, while the parameter asks for 60. Nothing is rebuilt
    // before storing, so the record carries requested values that differ from the drawn sizes.
    item->addDimensionParameter(0, between(PartDimension::Vertical, 0, 1, DimensionAnchor::StartPointKind, 0, 1,
                                           DimensionAnchor::EndPointKind),
                                "Height", 60);
    const std::vector<uint8_t> first = stored("driven.bin", item.get());
    String file = path("driven.bin");
    std::unique_ptr<Item> back;
    {
        Archive archive(file.c_str(), ArchiveRead);
        // The archive returns a raw object, which back takes over. The block closes the file
        // before the item is examined and stored again.
        back.reset(archive.readObjectAs<Item>());
    }
    auto* read = dynamic_cast<ItemClass1998*>(back.get());
    ASSERT_NE(read, nullptr);
    // The second dimension is checked because a reader that lost its place after the first would
    // fail here.
    ASSERT_NE(read->dimensionOf(1), nullptr);
    EXPECT_EQ(read->dimensionOf(1)->kind, PartDimension::Vertical);
    EXPECT_STREQ(read->parameter(1)->text.c_str(), "Height");
    EXPECT_EQ(stored("again.bin", back.get()), first);

    // A clone carries its own copies of the dimensions.
    std::unique_ptr<Item> copy(item->clone());
    auto* cloned = dynamic_cast<ItemClass1998*>(copy.get());
    ASSERT_NE(cloned, nullptr);
    ASSERT_NE(cloned->dimensionOf(0), nullptr);
    // Different pointers show that the dimension is not shared, and the equal bytes below show
    // that the copy is complete.
    EXPECT_NE(cloned->dimensionOf(0), item->dimensionOf(0));
    EXPECT_EQ(stored("clone.bin", copy.get()), first);
}

} // namespace
