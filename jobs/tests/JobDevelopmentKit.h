#pragma once
// What the tests of job item development share: the job record fixture with a material table of two
// sheet materials (GALV with gauges 0.8 and 1.0, ALU with 1.0), every gauge stocking 1250 x 2500 and
// 1500 x 3000 sheets, a seam table whose first seam has allowances 8 and 12, and a panel item that hands
// over whatever parts a test gives it.

#include "database/TakeoffSettings.h"
#include "geometry/Part.h"
#include "items/model/Item.h"
#include "jobs/tests/JobRecordKit.h"
#include "tables/components/Seam.h"
#include "tables/materials/tests/MaterialTestKit.h"

namespace jobtest {

// Rectangles of parameter 0 x parameter 1 as its finished parts; its category, kind, splitter and air turn
// sets as the test sets them; two rectangular ends.
class PanelItem : public Item {
public:
    static constexpr int32_t TypeId = 99401;

    PanelItem()
    {
        addParameter(new Parameter(0, 600));
        addParameter(new Parameter(1, 400));
        patternNumber = 2;
    }
    int32_t classId() const override { return TypeId; }
    int category() override { return categoryBits; }
    int kind() override { return 1; }
    int splitterSetCount() override { return splitterSets; }
    int airturnSetCount() override { return airturnSets; }
    int redeclaresAttachments() override { return 1; }
    void declareConnectors() override
    {
        declareConnector(0, 1, 1, 0, "Inlet", 1);
        declareConnector(0, 1, 1, 0, "Outlet", 1);
        declareSeam(2, 1, "Long");
    }
    void developFlatPattern() override
    {
        resetParts(1);
        for (int k = 0; k < panels; ++k)
            parts.insertAt(RectanglePart(parameterValue(0), parameterValue(1), "Panel"));
    }

    int32_t categoryBits = 0x2;
    int splitterSets = 0;
    int airturnSets = 0;
    int panels = 1;
};

class JobDevelopmentTest : public JobRecordTest {
protected:
    enum : int { Galv = 0, Alu = 1, Gauge08 = 0, Gauge10 = 1 };
    static constexpr double FixtureSeamM = 8;
    static constexpr double FixtureSeamF = 12;

    void SetUp() override
    {
        JobRecordTest::SetUp();
        db->loaded = 1;
        materialtest::Fill(*MaterialsOf(*db), {materialtest::MakeMaterial("GALV", {{0.8}, {1.0}}),
                                               materialtest::MakeMaterial("ALU", {{1.0}})});
        for (int m = 0; m < 2; ++m)
            for (int g = 0; g < 2; ++g)
                if (Gauge* sheet = MaterialsOf(*db)->gauge(m, g)) {
                    sheet->sheetSizes = {Size(1250, 2500), Size(1500, 3000)};
                    sheet->selectedSheet = 1;
                }
        SeamsOf(*db)->add(new Seam("Fixture", FixtureSeamM, FixtureSeamF));
        job.material = Galv;
        job.gauge = Gauge08;
        job.quantity = 3;
        job.itemType = 1;
    }
    TakeoffSettings& takeoff() { return db->takeoff(); }
    // A panel item held by the job item.
    PanelItem* holdPanel()
    {
        auto* panel = new PanelItem;
        panel->ensureCalculated();
        job.setItem(panel);
        return panel;
    }

    JobItem job;
};

// Writes each island of the part as one "x y" ring per line, for shapely.
inline void WriteOutline(std::FILE* out, Part& part)
{
    for (Island* island : part.islands) {
        if (!island)
            continue;
        ElementIterator it(MaskContour, island);
        if (!it.isValid())
            continue;
        const Point3 start = it.element()->startPoint();
        std::fprintf(out, "%.9f %.9f", start.x, start.y);
        do {
            CursorList<Point3> points;
            it.element()->appendPoints(points);
            for (const Point3& p : points)
                std::fprintf(out, " %.9f %.9f", p.x, p.y);
        } while (!it.advance());
        std::fprintf(out, "\n");
    }
}

} // namespace jobtest
