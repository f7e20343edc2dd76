// The catalogue's fittings nested by the automatic nesting run of a new installation (its options, stock
// sheets of one size), every placed part built as NC output cuts it (every copy, turned and mirrored) and
// written as WKT for shapely (catalogue_nest_check.py): inside the sheet less its edge margin and apart from
// every other part by the part gap. The run's own checks answer here too: bounding boxes of the layouts and
// the report's used size within the sheet.

#include "frame/tests/FrameTestKit.h"
#include "nesting/tests/PlacedOutlineKit.h"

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
#include "items/model/Item.h"
#include "items/model/ItemClasses.h"
#include "jobs/Job.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "tables/components/SeamReference.h"
#include "nesting/AutoNestEngine.h"
#include "nesting/NestLayout.h"
#include "nesting/NestOptions.h"
#include "nesting/Sheet.h"
#include "nesting/SheetPlacementCheck.h"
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

using placedoutlines::PartLabel;
using testkit::ScratchFolder;

const char* const Catalogue = BINARY_DIR "/new-installation/catalogue/";

// What one run of the nest left, as the check reads it: a line per sheet, then per placed part one line of
// its outer islands and one of its holes (MULTIPOLYGON), all fields tab-separated.
struct NestOutcome {
    std::string lines;
    std::vector<std::string> failures;
    std::vector<std::string> notes;   // what is no fault of the nest (an item that does not develop)
    int sheets = 0;
    int parts = 0;
    int leftOut = 0;
};

// The parts whose own outlines are faulty (catalogue-nest-known.txt): a label, then after a tab why.
const std::vector<std::string>& KnownFaultyParts()
{
    static const std::vector<std::string> known = [] {
        std::vector<std::string> labels;
        std::ifstream in(SOURCE_DIR "/frame/tests/catalogue-nest-known.txt");
        for (std::string line; std::getline(in, line);)
            if (!line.empty() && line[0] != '#')
                labels.push_back(line.substr(0, line.find('\t')));
        return labels;
    }();
    return known;
}

bool IsKnownFaulty(const std::string& label)
{
    for (const std::string& known : KnownFaultyParts())
        if (label == known || label.rfind(known + " ", 0) == 0)
            return true;
    return false;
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
            // In inches the item is its class at the class's defaults, which an imperial database gives
            // in inches (the catalogue's files hold those defaults in millimetres).
            if (!CurrentUnits().isMetric()) {
                Item* inInches = MakeItemOfClass(item->item->classId(), item->item->patternNumber);
                if (!inInches) {
                    outcome.failures.push_back(name + ": " + file + " has no class to make in inches");
                    delete item;
                    continue;
                }
                inInches->ensureCalculated();
                item->setItem(inInches);
            }
            item->quantity = 1;
            item->changeMaterial(0, 2);
            // The installation's seams are in millimetres: in inches the pieces go without them.
            if (!CurrentUnits().isMetric()) {
                item->redeclareAttachments();
                for (int i = 0; item->seamRef(i, 0); ++i) {
                    item->seamRef(i, 0)->seamIndex = 0;
                    item->seamRef(i, 0)->chosenByUser = 1;
                }
            }
            if (item->rebuild() != 1)
                outcome.notes.push_back(name + ": " + file + " does not develop");
            job.setDefaultsFromItem(item);
            job.addItem(item, true, true);
            item->itemName = FileNamePart(file.c_str(), false).c_str();
        }
        NestOptions& options = InstalledNestOptions();
        const NestOptions installed = options;
        if (!CurrentUnits().isMetric()) {
            options.partGap /= 25.4;
            options.edgeMargin /= 25.4;
        }
        AutoNestEngine engine(&job, &options);
        std::atomic<int> stop{0};
        engine.reset();
        // The options sheet's OK, as the window confirms it before every run.
        EXPECT_TRUE(engine.confirmOptions()) << name;
        if (engine.start(nullptr))
            engine.work(&stop);

        engine.finish(false);
        // The run's own last look agrees with the outside check: no sheet to mend but those that hold a
        // known faulty part.
        std::string reported = engine.placementFaults.c_str();
        for (int s = 0; s < job.sheets.count(); ++s) {
            auto* sheet = dynamic_cast<Sheet*>(job.sheets.at(s));
            if (!sheet)
                continue;
            bool holdsKnown = false;
            for (NestLayout* layout : sheet->layouts.layouts)
                holdsKnown = holdsKnown || IsKnownFaulty(PartLabel(*layout));
            if (!holdsKnown)
                continue;
            const std::string prefix = std::string(SheetPlacementName(*sheet, s + 1).c_str()) + ":";
            std::string kept;
            std::istringstream lines(reported);
            for (std::string line; std::getline(lines, line);)
                if (line.rfind(prefix, 0) != 0)
                    kept += line + "\n";
            reported = kept;
        }
        if (!reported.empty())
            outcome.failures.push_back(name + ": the run reports\n" + reported);

        const double tolerance = CurrentUnits().isMetric() ? 0.01 : 0.0005;
        for (JobSheet* jobSheet : job.sheets) {
            auto* sheet = dynamic_cast<Sheet*>(jobSheet);
            if (!sheet || sheet->layouts.count() == 0)
                continue;
            ++outcome.sheets;
            const std::string sheetName = name + " sheet " + std::to_string(outcome.sheets);
            const Extent whole = sheet->extent(false);
            const Extent inner = sheet->extent(true);
            outcome.lines += placedoutlines::SheetLine(*sheet, sheetName, options.edgeMargin, options.partGap);
            // A known faulty part (a hole reaching out of its outline) widens the used size with it.
            bool holdsKnown = false;
            for (NestLayout* layout : sheet->layouts.layouts)
                holdsKnown = holdsKnown || IsKnownFaulty(PartLabel(*layout));
            const Size used = sheet->usedSize();
            if (!holdsKnown && (used.width() > whole.width() + tolerance || used.height() > whole.height() + tolerance)) {
                char text[160];
                std::snprintf(text, sizeof text, ": the report's used size %.1f x %.1f exceeds the sheet's %.1f x %.1f",
                              used.width(), used.height(), whole.width(), whole.height());
                outcome.failures.push_back(sheetName + text);
            }
            for (const placedoutlines::PlacedOutline& p : placedoutlines::PlacedOutlines(*sheet, sheetName, tolerance)) {
                ++outcome.parts;
                const Extent& box = p.box;
                const bool outside = box.minX() < inner.minX() - tolerance || box.minY() < inner.minY() - tolerance ||
                                     box.maxX() > inner.maxX() + tolerance || box.maxY() > inner.maxY() + tolerance;
                if (outside && !IsKnownFaulty(p.label)) {
                    char text[200];
                    std::snprintf(text, sizeof text, " lies at (%.3f, %.3f)-(%.3f, %.3f), outside the working area",
                                  box.minX(), box.minY(), box.maxX(), box.maxY());
                    outcome.failures.push_back(sheetName + ": " + p.label + text);
                }
                outcome.lines += p.line;
            }
        }
        for (JobItem* item : job.items)
            if (item)
                for (JobPart* part : item->parts)
                    if (part && part->remaining > 0)
                        outcome.leftOut += part->remaining;
        options = installed;
        return outcome;
    }

    ScratchFolder folder;
    String savedWorking;
    Database database;
};

// The item files of one folder of the catalogue, relative to the catalogue, sorted.
std::vector<std::string> FamilyFiles(const char* family)
{
    std::vector<std::string> files;
    CursorList<String> names;
    ListFolder((std::string(Catalogue) + family + "/").c_str(), "*.ITM", ListFiles, names);
    for (const String& name : names)
        files.push_back(std::string(family) + "/" + name.c_str());
    std::sort(files.begin(), files.end());
    return files;
}

class EveryCatalogueFitting : public CatalogueNest, public ::testing::WithParamInterface<const char*> {};

void WriteOutcome(const char* file, const std::string& lines)
{
    CreateDirectoryA(BINARY_DIR "/frame", nullptr);
    std::ofstream(std::string(BINARY_DIR "/frame/") + file) << lines;
}

} // namespace cataloguenest

using cataloguenest::CatalogueNest;
using cataloguenest::EveryCatalogueFitting;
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

// Every item file of the catalogue, each alone and then all of its family together, on sheets of
// 1250 x 2500 and 1500 x 3000 (48 x 96 and 60 x 120 in inches), in a metric and an imperial installation:
// every part lies on its sheet, and the report's used size within it. The outlines go to the shapely check.
TEST_P(EveryCatalogueFitting, EveryPartLiesOnItsSheet)
{
    const std::vector<std::string> files = cataloguenest::FamilyFiles(GetParam());
    ASSERT_FALSE(files.empty());
    struct Units {
        const char* name;
        int32_t system;
        double sheets[2][2];
    } units[] = {{"mm", 0, {{1250, 2500}, {1500, 3000}}}, {"in", 1, {{48, 96}, {60, 120}}}};
    std::string lines;
    int sheets = 0, runs = 0;
    for (const Units& u : units) {
        database.setup().unitSystem = u.system;
        // The default material's gauges follow the unit system they are made in.
        MaterialsOf(database)->createDefault();
        for (const auto& size : u.sheets) {
            char on[64];
            std::snprintf(on, sizeof on, " %s on %g x %g", u.name, size[0], size[1]);
            std::vector<std::pair<std::string, std::vector<std::string>>> jobs;
            for (const std::string& file : files)
                jobs.push_back({file + on, {file}});
            jobs.push_back({std::string(GetParam()) + " together" + on, files});
            for (const auto& [name, list] : jobs) {
                const NestOutcome outcome = nest(name, list, size[0], size[1]);
                for (const std::string& failure : outcome.failures)
                    ADD_FAILURE() << failure;
                for (const std::string& note : outcome.notes)
                    std::printf("note: %s\n", note.c_str());
                lines += outcome.lines;
                sheets += outcome.sheets;
                ++runs;
            }
        }
    }
    database.setup().unitSystem = 0;
    std::printf("%s: %zu fittings, %d runs, %d sheets\n", GetParam(), files.size(), runs, sheets);
    cataloguenest::WriteOutcome((std::string("catalogue-nest-") + GetParam() + ".txt").c_str(), lines);
}

INSTANTIATE_TEST_SUITE_P(Families, EveryCatalogueFitting,
                         ::testing::Values("ducts", "rectangular", "round", "transitions", "branches",
                                           "further fittings", "non-duct items"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });
