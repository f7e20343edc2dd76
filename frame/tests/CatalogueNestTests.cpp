// The catalogue's fittings nested by the automatic nesting run of a new installation (its options, stock
// sheets of one size), every placed part built as NC output cuts it (every copy, turned and mirrored) and
// written as WKT for shapely (catalogue_nest_check.py): inside the sheet less its edge margin and apart from
// every other part by the part gap. The run's own checks answer here too: bounding boxes of the layouts and
// the report's used size within the sheet.

#include "frame/tests/FrameTestKit.h"

#include "database/Database.h"
#include "database/Setup.h"
#include "database/Units.h"
#include "foundation/File.h"
#include "foundation/ProgramPaths.h"
#include "foundation/tests/TestKit.h"
#include "geometry/ElementIterator.h"
#include "geometry/Island.h"
#include "geometry/Part.h"
#include "geometry/PathElement.h"
#include "jobs/Job.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "nesting/AutoNestEngine.h"
#include "nesting/NestLayout.h"
#include "nesting/NestOptions.h"
#include "nesting/Sheet.h"
#include "tables/materials/Gauge.h"
#include "tables/materials/MaterialTable.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace cataloguenest {

using testkit::ScratchFolder;

const char* const Catalogue = BINARY_DIR "/new-installation/catalogue/";

// An island's contour as a WKT ring, arcs as chords within the tolerance.
std::string WktRing(Island& island, double tolerance)
{
    std::vector<Point3> points;
    ElementIterator it(MaskContour, &island);
    if (it.isValid()) {
        points.push_back(it.element()->startPoint());
        do {
            PathElement* element = it.element();
            DynPtrArray<PathElement> chords(true);
            if (element->isCircular() && element->polygonise(tolerance, chords) > 0) {
                for (PathElement* chord : chords)
                    points.push_back(chord->endPoint());
            } else {
                CursorList<Point3> own;
                element->appendPoints(own);
                for (const Point3& p : own)
                    points.push_back(p);
            }
        } while (!it.advance());
    }
    if (points.size() < 3)
        return "";
    if (points.front().distanceTo(points.back()) > 1e-9)
        points.push_back(points.front());
    std::ostringstream out;
    out.precision(10);
    out << "((";
    for (size_t i = 0; i < points.size(); ++i)
        out << (i ? ", " : "") << points[i].x << " " << points[i].y;
    out << "))";
    return out.str();
}

// What one run of the nest left, as the check reads it: a line per sheet, then per placed part one line of
// its outer islands and one of its holes (MULTIPOLYGON), all fields tab-separated.
struct NestOutcome {
    std::string lines;
    std::vector<std::string> failures;
    int sheets = 0;
    int parts = 0;
    int leftOut = 0;
};

std::string PartLabel(const NestLayout& layout)
{
    const JobPart* part = const_cast<NestLayout&>(layout).part();
    std::string label = part && part->owner ? part->owner->itemName.c_str() : "?";
    label += " / part " + std::to_string(part ? part->number : 0);
    if (part && part->geometry && !part->geometry->name.isEmpty())
        label += std::string(" ") + part->geometry->name.c_str();
    std::replace(label.begin(), label.end(), '\t', ' ');
    return label;
}

class CatalogueNest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedWorking = StartOnNewInstallation(folder.path, BINARY_DIR);
        ProgramPaths& paths = TheProgramPaths();
        paths.reset();
        paths.addPath(PathDatabase, (folder / "database").c_str());
        paths.loaded = 1;
        SetCurrentDatabase(&database);
        database.loadAll(0);
        ASSERT_NE(MaterialsOf(database), nullptr);
    }
    void TearDown() override
    {
        SetCurrentDatabase(nullptr);
        EndOnNewInstallation(savedWorking);
    }

    // Every gauge of every material stocks sheets of the one size.
    void stockSheets(double width, double height)
    {
        MaterialTable* table = MaterialsOf(database);
        for (int m = 0; m < table->materialCount(); ++m)
            for (int g = 0; table->gauge(m, g); ++g) {
                table->gauge(m, g)->sheetSizes = {Size(width, height)};
                table->gauge(m, g)->selectedSheet = 0;
            }
    }

    // The item files (relative to the catalogue) in a job of their own, one of each at its defaults, nested
    // on sheets of the size; what the nest left, under the run's name.
    NestOutcome nest(const std::string& name, const std::vector<std::string>& files, double width, double height)
    {
        NestOutcome outcome;
        stockSheets(width, height);
        Job job;
        job.lockingEnabled = 0;
        for (const std::string& file : files) {
            auto* item = new JobItem;
            // As the catalogue's Open and Add bring it: one, developed in the first material's third gauge.
            if (!item->loadFromFile((std::string(Catalogue) + file).c_str(), 0, 3, false) || !item->item) {
                outcome.failures.push_back(name + ": " + file + " does not load");
                delete item;
                continue;
            }
            item->quantity = 1;
            item->changeMaterial(0, 2);
            if (item->rebuild() != 1)
                outcome.failures.push_back(name + ": " + file + " does not develop");
            job.setDefaultsFromItem(item);
            job.addItem(item, true, true);
            item->itemName = FileNamePart(file.c_str(), false).c_str();
        }
        NestOptions& options = InstalledNestOptions();
        AutoNestEngine engine(&job, &options);
        std::atomic<int> stop{0};
        engine.reset();
        // The options sheet's OK, as the window confirms it before every run.
        EXPECT_TRUE(engine.confirmOptions()) << name;
        if (engine.start(nullptr))
            engine.work(&stop);
        else
            outcome.failures.push_back(name + ": the run does not start");
        engine.finish(false);

        const double tolerance = CurrentUnits().isMetric() ? 0.01 : 0.0005;
        for (JobSheet* jobSheet : job.sheets) {
            auto* sheet = dynamic_cast<Sheet*>(jobSheet);
            if (!sheet || sheet->layouts.count() == 0)
                continue;
            ++outcome.sheets;
            const std::string sheetName = name + " sheet " + std::to_string(outcome.sheets);
            const Extent whole = sheet->extent(false);
            const Extent inner = sheet->extent(true);
            std::ostringstream head;
            head.precision(10);
            head << "sheet\t" << sheetName << "\t" << whole.minX() << "\t" << whole.minY() << "\t" << whole.maxX()
                 << "\t" << whole.maxY() << "\t" << options.edgeMargin << "\t" << options.partGap << "\n";
            outcome.lines += head.str();
            const Size used = sheet->usedSize();
            if (used.width() > whole.width() + tolerance || used.height() > whole.height() + tolerance) {
                char text[160];
                std::snprintf(text, sizeof text, ": the report's used size %.1f x %.1f exceeds the sheet's %.1f x %.1f",
                              used.width(), used.height(), whole.width(), whole.height());
                outcome.failures.push_back(sheetName + text);
            }
            for (NestLayout* layout : sheet->layouts.layouts) {
                std::unique_ptr<Part> built(layout->buildPart(OutputWithTools | LayoutModeAllCopies, nullptr, nullptr));
                if (!built)
                    continue;
                ++outcome.parts;
                const std::string label = PartLabel(*layout);
                std::string outers, holes;
                Extent box;
                for (Island* island : built->islands) {
                    if (!island || (island->kind != IslandOuter && island->kind != IslandInner))
                        continue;
                    const std::string ring = WktRing(*island, tolerance);
                    if (ring.empty())
                        continue;
                    std::string& target = island->kind == IslandOuter ? outers : holes;
                    target += (target.empty() ? "" : ", ") + ring;
                    if (island->kind == IslandOuter) {
                        Extent own;
                        island->extents(own, MaskContour);
                        box = box.united(own);
                    }
                }
                if (outers.empty())
                    continue;
                if (box.minX() < inner.minX() - tolerance || box.minY() < inner.minY() - tolerance ||
                    box.maxX() > inner.maxX() + tolerance || box.maxY() > inner.maxY() + tolerance) {
                    char text[200];
                    std::snprintf(text, sizeof text, " lies at (%.3f, %.3f)-(%.3f, %.3f), outside the working area",
                                  box.minX(), box.minY(), box.maxX(), box.maxY());
                    outcome.failures.push_back(sheetName + ": " + label + text);
                }
                outcome.lines += "part\t" + sheetName + "\t" + label + "\tMULTIPOLYGON (" + outers + ")\t" +
                                 (holes.empty() ? "MULTIPOLYGON EMPTY" : "MULTIPOLYGON (" + holes + ")") + "\n";
            }
        }
        for (JobItem* item : job.items)
            if (item)
                for (JobPart* part : item->parts)
                    if (part && part->remaining > 0)
                        outcome.leftOut += part->remaining;
        return outcome;
    }

    ScratchFolder folder;
    String savedWorking;
    Database database;
};

void WriteOutcome(const char* file, const std::string& lines)
{
    CreateDirectoryA(BINARY_DIR "/frame", nullptr);
    std::ofstream(std::string(BINARY_DIR "/frame/") + file) << lines;
}

} // namespace cataloguenest

using cataloguenest::CatalogueNest;
using cataloguenest::NestOutcome;

// The duct shop's most common fitting, the rectangular bend at its catalogue defaults, with a round straight
// beside it, then alone: on a new installation's options and sheets of 1250 x 2500 each part lies on the
// sheet, and the outlines go to the shapely check.
TEST_F(CatalogueNest, TheBendAndTheStraightLieOnTheSheet)
{
    struct Run {
        const char* name;
        std::vector<std::string> files;
    } runs[] = {
        {"bend and straight", {"rectangular/Rectangular bend (1).ITM", "ducts/Round straight 78.ITM"}},
        {"bend alone", {"rectangular/Rectangular bend (1).ITM"}},
    };
    std::string lines;
    for (const Run& run : runs) {
        const NestOutcome outcome = nest(run.name, run.files, 1250, 2500);
        EXPECT_GT(outcome.sheets, 0) << run.name;
        EXPECT_EQ(outcome.leftOut, 0) << run.name;
        for (const std::string& failure : outcome.failures)
            ADD_FAILURE() << failure;
        lines += outcome.lines;
    }
    cataloguenest::WriteOutcome("catalogue-nest-bend.txt", lines);
}
