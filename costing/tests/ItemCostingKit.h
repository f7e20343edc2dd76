#pragma once
// What the costing tests share: the job development fixture (GALV 0.8 and 1.0, ALU 1.0) with densities
// and prices, a cost table with the rule settings cleared, the costing installed, and small job items
// built from rectangles.

#include "costing/ItemCostRun.h"
#include "database/CostLine.h"
#include "jobs/JobItemServices.h"
#include "jobs/tests/JobDevelopmentKit.h"
#include "tables/further/SupportTable.h"
#include "tables/materials/CostTable.h"
#include "tables/materials/Facing.h"
#include "tables/materials/TimeTable.h"

#include <cmath>
#include <memory>
#include <string>

namespace costtest {

class ItemCostingTest : public jobtest::JobDevelopmentTest {
protected:
    void SetUp() override
    {
        JobDevelopmentTest::SetUp();
        static const bool supports = (RegisterSupportTable(), true);
        (void)supports;
        InstallJobItemCosting();
        MaterialTable& materials = *MaterialsOf(*db);
        for (int m = 0; m < 2; ++m) {
            materials.materialSlot(m)->baseDensity = 8000;   // kg/m³
            for (int g = 0; g < 2; ++g)
                if (Gauge* gauge = materials.gauge(m, g))
                    gauge->price = 2.0;                      // per kg
        }
        costs().reset();
        costs().materialPricing = 0;
        costs().areaRule = 1;
        costs().areaRuleForStraights = 1;
        costs().weightBandIncludesExtras = 0;
        job.itemType = 1;
        job.quantity = 1;
    }
    void TearDown() override
    {
        TheJobItemServices() = JobItemServices();
        JobDevelopmentTest::TearDown();
    }
    CostTable& costs() { return *CostsOf(*db); }
    AttachmentParameter& slot(int n) { return job.attachmentParameters.slots[n]; }
    double amount(int n) { return job.attachmentParameters.slots[n].remaining; }
    // A checked w x h rectangle of the item's material and gauge, perItem per item.
    JobPart* addRectangle(double w, double h, int perItem = 1)
    {
        auto* part = new JobPart(&job, jobtest::RectanglePart(w, h), job.material, job.gauge, perItem, perItem * job.quantity, 0);
        part->number = ++job.partCount;
        part->check(false);   // an unchecked part has no area yet
        job.parts.insertAt(part);
        return part;
    }
    // A time record of one cell that every item's length finds, one layer per value.
    static TimeRecord* OneCellRecord(std::initializer_list<double> layers)
    {
        auto* record = new TimeRecord;
        record->rowKind = 1;   // the costing measure
        record->values.resize(1, 1, false);
        record->values.rowKey(0) = 1e9;
        int layer = 0;
        for (double v : layers) {
            if (layer > 0)
                record->values.addLayer(-1);
            record->values.cell(0, 0, layer++) = v;
        }
        return record;
    }
    // The line's children's titles, one per line of the text.
    static std::string Titles(const CostLine& line)
    {
        std::string out;
        for (int i = 0; i < line.childCount(); ++i)
            out += std::string(line.child(i)->title.c_str()) + "\n";
        return out;
    }
    static const CostLine* FindLine(const CostLine& root, const char* title)
    {
        if (root.title.equals(String(title)))
            return &root;
        for (int i = 0; i < root.childCount(); ++i)
            if (const CostLine* found = FindLine(*root.child(i), title))
                return found;
        return nullptr;
    }
    static int CountLines(const CostLine& root, const char* title)
    {
        int n = root.title.equals(String(title)) ? 1 : 0;
        for (int i = 0; i < root.childCount(); ++i)
            n += CountLines(*root.child(i), title);
        return n;
    }
    static bool AllFinite(const AttachmentParameters& record)
    {
        for (const AttachmentParameter& s : record.slots)
            if (!std::isfinite(s.value) || !std::isfinite(s.remaining))
                return false;
        return true;
    }
};

} // namespace costtest
