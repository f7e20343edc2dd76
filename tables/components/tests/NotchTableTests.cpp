// The notch table: the built-in notches and the records' geometry, the file against bytes built from its
// layout, the older pair of files from the generator, and a damaged file that must survive.

#include "ComponentTestKit.h"

#include "foundation/Trig.h"
#include "geometry/ElementIterator.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/NotchElement.h"

#include <cmath>

using namespace componenttest;
using dbtest::ReadBytes;
using dbtest::WriteBytes;
using seamtest::MakeSeam;

namespace {

Bytes NotchBlock(int32_t kind, const std::vector<Point3>& m, const std::vector<Point3>& f, const char* name,
                 const char* origin, int32_t seam, double angleM, double angleF, int32_t optionM, int32_t optionF)
{
    Bytes profiles;
    for (const std::vector<Point3>* side : {&m, &f}) {
        profiles.i32(int32_t(side->size()));
        for (const Point3& p : *side)
            profiles.f64(p.x).f64(p.y).f64(p.z);
    }
    return Block(Notch::TypeId, {Bytes().i32(kind), profiles, Bytes().str(name).str(origin),
                                 Bytes().i32(seam).f64(angleM).f64(angleF).i32(optionM).i32(optionF)});
}

std::vector<std::string> Names(const NotchTable& table)
{
    std::vector<std::string> names;
    for (int i = 1; i <= table.count(true); ++i)
        names.push_back(table.recordOrNull(i) ? table.recordOrNull(i)->name.c_str() : "");
    return names;
}

Notch* Profile(const char* name, std::vector<Point3> m, std::vector<Point3> f = {})
{
    Notch* notch = new Notch(name, NotchProfile, 0, 90, 90);
    notch->profileM = std::move(m);
    notch->profileF = std::move(f);
    return notch;
}

class NotchRecords : public ComponentFolderTest {};

} // namespace

TEST_F(NotchRecords, BuiltInNotchesAnswerTheirFourIndices)
{
    NotchTable fresh;
    EXPECT_EQ(fresh.recordOrNull(32001), nullptr) << "an empty slot before the built-ins are made";
    EXPECT_EQ(fresh.record(32001).kind, NotchNone);

    notches().add(Profile("Mine", {{1, 0}}));
    struct Case {
        int index;
        int kind;
        const char* name;
    } cases[] = {{0, NotchNone, "None"}, {32000, NotchKindOne, "Slit"}, {32001, NotchKindThree, "Corner relief"},
                 {32002, NotchKindFour, "Corner notch"}, {1, NotchProfile, "Mine"}, {2, NotchNone, "None*"},
                 {31999, NotchNone, "None*"}};
    for (const Case& c : cases) {
        const Notch& notch = notches().record(c.index);
        EXPECT_EQ(notch.kind, c.kind) << c.index;
        EXPECT_STREQ(notch.name.c_str(), c.name) << c.index;
        int expected = c.index == 2 || c.index == 31999 ? 0 : c.index;
        EXPECT_EQ(notches().indexOf(&notch), expected) << c.index;
    }
    Notch stranger;
    EXPECT_EQ(notches().indexOf(&stranger), 0) << "the same answer as the built-in at 0";
    EXPECT_EQ(notches().firstUsedIndex(), 1);

    // The geometry names a notch record by its index, both ways.
    const Notch& corner = notches().record(32002);
    NamedNotchElement named(0, &corner, 5);
    EXPECT_EQ(named.notchIndex, 32002);
    EXPECT_EQ(named.notchRecord(nullptr), &corner);
}

TEST_F(NotchRecords, ComparisonGeometryAndSides)
{
    Notch* three = Profile("P", {{1, 0}, {0, 1}, {1, 1}});
    Notch* four = Profile("p", {{1, 0}, {0, 1}, {1, 1}, {2, 2}});
    EXPECT_FALSE(three->sameAs(four, 1)) << "3 and 4 steps";
    EXPECT_TRUE(three->sameAs(four, 0)) << "names only, any case";
    four->profileM.pop_back();
    four->optionM = 2;
    four->seam = 3;
    four->origin = "JOB1";
    EXPECT_TRUE(three->sameAs(four, 1)) << "options, seam and origin never count";
    four->angleF = 60;
    EXPECT_FALSE(three->sameAs(four, 1));
    Notch kindThree("P", NotchKindThree);
    EXPECT_FALSE(three->sameAs(&kindThree, 0)) << "another kind";
    EXPECT_FALSE(three->sameAs(nullptr, 0));

    std::unique_ptr<Seam> seam(MakeSeam("S", 10, 4));
    struct Lead {
        double angle;
        int side;
        double length, usedAngle;
    } leads[] = {{0, 0, 10 / std::sin(Pi / 180), 1}, {30, 0, 20, 30}, {90, 0, 10, 90}, {90, 1, 4, 90},
                 {180, 1, 4 / std::sin(Pi / 180), 179}, {NAN, 0, 10 / std::sin(Pi / 180), 1}};
    Notch lead("L", NotchProfile);
    for (const Lead& c : leads) {
        lead.angleM = lead.angleF = c.angle;
        PolarVector v = lead.leadVector(seam.get(), c.side);
        EXPECT_NEAR(v.length, c.length, 1e-9) << c.angle;
        EXPECT_DOUBLE_EQ(v.angle, c.usedAngle) << c.angle;
    }
    EXPECT_EQ(lead.leadVector(nullptr, 0).length, 0);

    Notch bare("B", NotchProfile);
    Extent none = bare.extent(nullptr, 0);
    EXPECT_EQ(none.minX(), 0);
    EXPECT_EQ(none.maxX(), 0);
    EXPECT_EQ(none.minY(), 0);
    EXPECT_EQ(none.maxY(), 0);
    Notch stepped("S", NotchProfile);
    stepped.profileM = {{-5, 0}, {0, 3}, {20, -1}};
    Extent box = stepped.extent(seam.get(), 0);   // lead straight up by 10, then the steps
    EXPECT_NEAR(box.minX(), -5, 1e-9);
    EXPECT_NEAR(box.maxX(), 15, 1e-9);
    EXPECT_NEAR(box.minY(), 0, 1e-9);
    EXPECT_NEAR(box.maxY(), 13, 1e-9);
    EXPECT_NEAR(stepped.endPoint(seam.get(), 0).x, 15, 1e-9);
    EXPECT_NEAR(stepped.endPoint(seam.get(), 0).y, 12, 1e-9);
    EXPECT_EQ(stepped.point(3, 0).x, 0) << "out of range: the origin";
    EXPECT_EQ(stepped.angle(2), 0);
    EXPECT_EQ(stepped.pointCount(2), 0);

    struct Side {
        int kind, optionM, optionF;
        bool steps;
        bool marksM, marksF, shapesM;
    } sides[] = {{NotchKindThree, 0, 0, false, false, true, false}, {NotchKindOne, 0, 0, false, true, true, false},
                 {NotchProfile, 0, 1, true, false, true, true}, {NotchNone, 2, 0, false, true, false, true},
                 {NotchNone, 0, 0, true, false, false, false}};
    for (const Side& c : sides) {
        Notch n("N", c.kind);
        n.optionM = c.optionM;
        n.optionF = c.optionF;
        if (c.steps)
            n.profileM = {{1, 0}};
        EXPECT_EQ(n.marksSide(true), c.marksM) << c.kind;
        EXPECT_EQ(n.marksSide(false), c.marksF) << c.kind;
        EXPECT_EQ(n.shapesSide(true), c.shapesM) << c.kind;
    }
    delete three;
    delete four;
}

TEST_F(NotchRecords, NotchFileKeepsItsTrailingEmptySlotsByteForByte)
{
    db->loaded = 1;
    Notch* first = Profile("Corner", {{1.5, 0}, {0, 2}}, {{-1, 0}});
    first->seam = 4;
    first->angleM = 45;
    first->angleF = 60;
    first->optionM = 1;
    first->optionF = 2;
    Notch* second = Profile("Merged", {});
    second->origin = "JOB1";
    notches().add(first);
    notches().add(Profile("Gone", {}));
    notches().add(second);
    notches().add(Profile("Tail 1", {}));
    notches().add(Profile("Tail 2", {}));
    for (int index : {2, 5, 4})
        EXPECT_TRUE(notches().remove(index));
    EXPECT_EQ(notches().count(true), 5) << "removing keeps the empty slots at the end";

    Bytes a = NotchBlock(NotchProfile, {{1.5, 0}, {0, 2}}, {{-1, 0}}, "Corner", "", 4, 45, 60, 1, 2);
    Bytes b = NotchBlock(NotchProfile, {}, {}, "Merged", "JOB1", 0, 90, 90, 0, 0);
    Bytes golden = TableFile(3, NotchTable::TypeId, {&a, nullptr, &b, nullptr, nullptr});
    ASSERT_TRUE(notches().save());
    EXPECT_EQ(ReadBytes(path("Notches.BRX").c_str()), AsString(golden));

    WriteBytes(GoldenPath("notches", ".golden").c_str(), AsString(golden));
    NotchTable again;
    ASSERT_TRUE(again.load(1));
    EXPECT_EQ(Names(again), (std::vector<std::string>{"Corner", "", "Merged", "", ""}));
    EXPECT_DOUBLE_EQ(again.record(1).point(1, 0).y, 2);
    ASSERT_TRUE(again.save());
    std::string rewritten = ReadBytes(path("Notches.BRX").c_str());
    WriteBytes(GoldenPath("notches", ".rewritten").c_str(), rewritten);
    EXPECT_EQ(rewritten, AsString(golden));
}

TEST_F(NotchRecords, OlderFilesLandAtTheirNumbersLessTen)
{
    db->loaded = 1;
    copyFixture("Notch2.inf");
    copyFixture("SNotch2.inf");
    EXPECT_TRUE(notches().load(1));
    std::vector<std::string> expected = {"Corner A", "New 0", "", "Zero pairs", "New 1", std::string(30, 'L'),
                                         "Corner A", "Damaged", "", "", "", "", "", "", "Last"};
    EXPECT_EQ(Names(notches()), expected) << "number k in slot k - 10; the holes after the last go";
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_EQ(messages[0].text, "8 notches were imported from the older notch files");
    EXPECT_EQ(messages[0].caption, "Notch table");

    const Notch& first = notches().record(1);
    EXPECT_EQ(first.kind, NotchProfile);
    EXPECT_EQ(first.seam, 2);
    EXPECT_EQ(first.angleM, 45);
    EXPECT_EQ(first.angleF, 60);
    ASSERT_EQ(first.pointCount(0), 2);
    EXPECT_NEAR(first.point(1, 0).y, 5, 1e-6);
    ASSERT_EQ(first.pointCount(1), 1) << "a zero pair adds nothing";
    EXPECT_NEAR(first.point(0, 1).x, -4, 1e-6);
    EXPECT_EQ(notches().record(4).pointCount(0) + notches().record(4).pointCount(1), 0)
        << "pairs below the tolerance are no steps";
    EXPECT_EQ(notches().record(5).seam, 3);
    ASSERT_EQ(notches().record(8).pointCount(0), 1) << "NaN and infinite pairs are skipped";
    EXPECT_NEAR(notches().record(8).point(0, 0).x, 6, 1e-6);

    NotchTable saved;
    ASSERT_TRUE(saved.load(0)) << "the import was saved";
    EXPECT_EQ(Names(saved), expected);

    // A short file imports nothing and changes nothing.
    NotchTable table;
    table.add(Profile("Kept", {}));
    copyFixture("SNotch2.inf", "short/");
    EXPECT_EQ(table.importInf(), 0);
    EXPECT_EQ(Names(table), std::vector<std::string>{"Kept"});
}

TEST_F(NotchRecords, ADamagedNotchFileIsSetAsideNotImportedOver)
{
    db->loaded = 1;
    copyFixture("Notch2.inf");
    copyFixture("SNotch2.inf");
    notches().add(Profile("Shop's own", {{1, 1}}));
    ASSERT_TRUE(notches().save());
    std::string damaged = ReadBytes(path("Notches.BRX").c_str());
    damaged.resize(damaged.size() - 5);
    WriteBytes(path("Notches.BRX").c_str(), damaged);

    size_t before = messages.count();
    EXPECT_FALSE(notches().load(1));
    EXPECT_EQ(notches().count(true), 0) << "not the older files' notches";
    ASSERT_EQ(messages.count(), before + 1) << "the damaged file is reported once";
    EXPECT_EQ(messages[before].text.find("notches were imported"), std::string::npos);
    ASSERT_TRUE(db->saveAll());
    EXPECT_EQ(ReadBytes(path("Notches.BAD").c_str()), damaged);
}

TEST_F(NotchRecords, ANamedNotchOfAConnectorPathTakesTheConnectorsNotch)
{
    notches().add(Profile("Connector's", {{1, 0}}));
    RectangularConnector* flange = new RectangularConnector("Flange");
    flange->tnNotch = 1;
    flange->ntnNotch = 32001;
    flange->allowanceW = 7;
    flange->allowanceD = 9;
    connectors().add(flange);

    Island island(IslandOuter);
    IslandPath* path = new IslandPath("CT");
    path->setConnectorTag(1, 1, 1, 0, 1, false);
    NamedNotchElement* notch = new NamedNotchElement(0, 0, 1, 0);
    path->append(notch);
    island.appendPath(path);
    ElementIterator at(MaskAll, &island);
    EXPECT_EQ(notch->notchRecord(&at), &notches().record(1)) << "end selector set: the first notch";
    notch->endSelector = 0;
    EXPECT_EQ(notch->notchRecord(&at), &notches().record(32001));
    EXPECT_EQ(notch->notchRecord(nullptr), nullptr);

    EXPECT_EQ(path->connectorRecord(), flange);
    EXPECT_DOUBLE_EQ(path->allowance(false), 9) << "the allowance of end 1";
    path->pathValue = 1;
    EXPECT_DOUBLE_EQ(path->allowance(true), 10);
    path->useConnectorAllowanceB = 1;
    EXPECT_DOUBLE_EQ(path->connectorAllowanceB(), 9);
    EXPECT_DOUBLE_EQ(path->connectorAllowanceC(), 0);
    path->setConnectorTag(5, 0, 1, 0, 1, false);
    EXPECT_STREQ(path->connectorRecord()->name.c_str(), "None*");
    EXPECT_EQ(path->connectorNotchRecord(notch), &notches().record(0)) << "the none connector's none notch";
}
