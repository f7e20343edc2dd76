// The support, damper, air turn and splitter lists' printouts, the diameter sizes page's and a long specification's in the
// print window, with the seam and connector lists', printed on the test printer: each paginates with every text in its column and reaches the printer's file as PostScript pages.
// The files stay in the build (layouts/printed-further) for check_printed_further.sh, which reads them
// back through ghostscript and poppler.

#include "layouts/PrintoutPanel.h"
#include "layouts/TablePrintList.h"
#include "layouts/TablePrintoutWindow.h"
#include "layouts/tests/TablePrintListFixture.h"
#include "layouts/tests/TestPrinter.h"
#include "tables/further/tests/FurtherTablesTestKit.h"

#include "controls/tests/ControlHost.h"
#include "database/TablePrintout.h"
#include "foundation/Dictionary.h"
#include "foundation/tests/TestKit.h"
#include "tables/components/Splitter.h"
#include "tables/components/SplitterTable.h"
#include "tables/components/ConnectorTable.h"
#include "tables/components/NotchTableDialog.h"
#include "tables/components/SeamTable.h"
#include "tables/further/ComponentEditors.h"
#include "tables/further/DiameterEditors.h"
#include "tables/further/DiameterTable.h"
#include "tables/further/FurtherEditors.h"
#include "tables/further/SpecRows.h"
#include "tables/further/SpecTable.h"
#include "tables/further/SplitterEditors.h"
#include "tables/materials/Material.h"
#include "tables/materials/MaterialTable.h"
#include "tables/materials/ParameterSet.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

int PostScriptPages(const std::string& postscript)
{
    int pages = 0;
    for (size_t at = postscript.find("%%Page:"); at != std::string::npos; at = postscript.find("%%Page:", at + 1))
        ++pages;
    return pages;
}

class FurtherTablePrintoutsOnScreen : public TablePrintListOnScreen {
protected:
    // The printout in a print window of its own, printed into the test printer's file; answers the pages
    // the file holds.
    int printed(const TablePrintout& out, const char* fileName, int& shownPages, int& problems)
    {
        auto* window = new TablePrintList(host.get(), printer.get());
        FillTablePrintList(*window, out);
        window->run(false, false);
        PumpMessages(10);
        shownPages = window->printout()->pageCount();
        problems = window->printout()->lastProblems();
        CreateDirectoryA(BINARY_DIR "/layouts/printed-further", nullptr);
        const std::string file = std::string(BINARY_DIR "/layouts/printed-further/") + fileName;
        // A longer file of page marks where the printout goes: printing must make the file anew.
        std::string stale;
        for (int i = 0; i < 20000; ++i)
            stale += "%%Page: 0 0\n";
        testkit::WriteBytes(file.c_str(), stale);
        window->printout()->outputFile = file.c_str();
        EXPECT_EQ(window->printout()->print(out.title.c_str()), 1) << fileName;
        return PostScriptPages(testkit::ReadBytes(file.c_str()));
    }
};

TEST_F(FurtherTablePrintoutsOnScreen, EachListsPrintoutReachesThePrinter)
{
    static const bool registered = (RegisterParameterSetClasses(), true);
    (void)registered;
    SupportTable supports;
    DamperTable dampers;
    AirturnTable airturns;
    SplitterTable splitters;
    for (int i = 1; i <= 3; ++i) {
        auto* s = new SupportRecord;
        s->name.format("Hanger %d", i);
        s->type = i;
        s->firstAllowance = 25 * i;
        supports.add(s);
        auto* d = new Damper;
        d->name.format("Blade %d", i);
        d->firstHoleSize = i == 1 ? HoleSizeNone : 8.5;
        dampers.add(d);
        auto* a = new Airturn;
        a->name.format("Vanes %d", i);
        a->sectionWidth = 400;
        airturns.add(a);
        auto* p = new Splitter(nullptr);
        p->name.format("Split %d", i);
        furthertest::AddBladeRow(*p->positions, 600, 2, {33.3, 66.6});
        splitters.add(p);
    }
    const IntRect place(10, 10, 500, 300);
    SupportListView supportList(host.get(), LayoutRule::constructWithRect(place), 401, supports, 0);
    DamperListView damperList(host.get(), LayoutRule::constructWithRect(place), 402, dampers);
    AirturnListView airturnList(host.get(), LayoutRule::constructWithRect(place), 403, airturns, 0);
    SplitterEditListView splitterList(host.get(), LayoutRule::constructWithRect(place), 404, splitters, 0);
    struct Case {
        ListView* list;
        int title;
        std::function<void(TablePrintout&)> fill;
        const char* file;
    };
    const Case cases[] = {
        {&supportList, supportList.titleMessage(), [&](TablePrintout& out) { supportList.fillPrintout(out, false); },
         "supports.ps"},
        {&damperList, damperList.titleMessage(), [&](TablePrintout& out) { damperList.fillPrintout(out, false); },
         "dampers.ps"},
        {&airturnList, airturnList.titleMessage(), [&](TablePrintout& out) { airturnList.fillPrintout(out, false); },
         "airturns.ps"},
        {&splitterList, splitterList.titleMessage(),
         [&](TablePrintout& out) { splitterList.fillPrintout(out, false); }, "splitters.ps"},
    };
    // The sizes page prints its working copy's rows; it needs no window for that.
    DiameterSizesPage sizes(static_cast<PropertySheet*>(nullptr));
    for (double diameter : {100.0, 125.0, 160.0}) {
        ParameterList* row = sizes.copy().sizeRows->insertList(-1);
        row->value(1001) = diameter;
        row->value(16384) = diameter - 1;
    }
    TablePrintout diameters(TheDictionary().text(148));
    diameters.record(sizes.printout());
    int shownSizes = 0, sizeProblems = -1;
    EXPECT_EQ(printed(diameters, "diameters.ps", shownSizes, sizeProblems), 1);
    EXPECT_EQ(shownSizes, 1);
    EXPECT_EQ(sizeProblems, 0);

    for (const Case& c : cases) {
        c.list->refill();
        TablePrintout out(TheDictionary().text(c.title));
        c.fill(out);
        int shown = 0, problems = -1;
        const int pages = printed(out, c.file, shown, problems);
        EXPECT_GE(shown, 1) << c.file;
        EXPECT_EQ(problems, 0) << c.file << ": every text fits its column";
        EXPECT_EQ(pages, shown) << c.file << ": the printer's file holds every page";
    }
    Screenshot("further-tables-print");
}

}  // namespace

namespace {

// The seam and connector lists' printouts: one block per record with a preferred break after it, so forty
// records take several pages, all of which reach the printer's file.
TEST_F(FurtherTablePrintoutsOnScreen, TheSeamAndConnectorPrintoutsReachThePrinter)
{
    static const bool registered = (RegisterParameterSetClasses(), true);
    (void)registered;
    SeamTable seams;
    ConnectorTable connectors;
    for (int i = 1; i <= 40; ++i) {
        String name;
        name.format("Seam %d", i);
        auto* seam = new Seam(name.c_str(), i, i / 2.0);
        seam->notchValueM = i % 3 ? 0 : SeamNotchValueOfAllowance;
        seams.add(seam);
        name.format("Flange %d", i);
        auto* flange = new RectangularConnector(name.c_str());
        flange->sizeB = 20 + i;
        flange->group = i % 2 ? "Odd" : "";
        connectors.add(flange);
    }
    const IntRect place(10, 10, 500, 300);
    SeamListView seamList(host.get(), LayoutRule::constructWithRect(place), 405, seams, 0, SeamModeValues);
    ConnectorListView connectorList(host.get(), LayoutRule::constructWithRect(place), 406, connectors,
                                    ConnectorRectangular, ConnectorPageDimensions);
    seamList.refill();
    connectorList.fill();
    TablePrintout seamOut(TheDictionary().text(seamList.titleMessage()));
    seamList.fillPrintout(seamOut, false);
    TablePrintout connectorOut(TheDictionary().text(186));
    connectorList.fillPrintout(connectorOut, false);
    int allowanceCells = 0;
    for (const TablePrintPiece& piece : seamOut.pieces)
        for (const std::vector<String>& row : piece.grid.rows)
            allowanceCells += row.size() > 1 && row[1].equals(String(TheDictionary().text(1148))) ? 1 : 0;
    EXPECT_EQ(allowanceCells, 13) << "every third seam's notch value M is the allowance";
    // Notches print with their picture, drawn on the printer by the routine the previews use.
    TablePrintout notchOut(TheDictionary().text(1163));
    for (int i = 1; i <= 4; ++i) {
        Notch notch("", NotchProfile, 0, 45 + 10 * i, 90);
        notch.name.format("Step %d", i);
        notch.profileM = {Point3(5.0 * i, 0, 0), Point3(0, 8, 0)};
        notch.profileF = {Point3(-4, 2, 0)};
        PrintNotch(notchOut, notch, nullptr);
    }
    size_t pictures = 0;
    for (const TablePrintPiece& piece : notchOut.pieces)
        pictures += piece.kind == TablePrintPiece::Picture ? 1 : 0;
    EXPECT_EQ(pictures, 4u);
    for (auto [out, file] : {std::pair{&seamOut, "seams.ps"}, std::pair{&connectorOut, "connectors.ps"},
                             std::pair{&notchOut, "notches.ps"}}) {
        int shown = 0, problems = -1;
        const int pages = printed(*out, file, shown, problems);
        EXPECT_GE(shown, 2) << file << ": the records take more than a page";
        EXPECT_EQ(problems, 0) << file << ": every text fits its column";
        EXPECT_EQ(pages, shown) << file << ": the printer's file holds every page";
    }
}

}  // namespace

namespace {

// A specification of 200 rows (two shapes, two classes, sizes in steps) printed through the print window:
// its sections take several pages, every one of which reaches the printer's file.
TEST_F(FurtherTablePrintoutsOnScreen, ALongSpecificationReachesThePrinter)
{
    SpecTable table;
    auto* spec = new ParameterSet(0, "Spec 200");
    spec->mode = 1;
    for (int r = 0; r < 200; ++r) {
        ParameterList* row = spec->insertList(-1);
        row->value(1000) = r % 4 < 2 ? 2 : 4;
        row->value(3000) = r % 2;
        row->value(1001) = 100 + 50 * (r / 4);
        row->value(1003) = 100 + 25 * (r % 7);
        row->value(3001) = r % 2;
        row->value(2000) = 1;
    }
    table.add(spec);
    MaterialTable materials;
    for (const char* name : {"Galvanised", "Steel"}) {
        auto* m = new Material;
        m->name = name;
        m->gauges.insertAt(new Gauge(0.8, 0), -1);
        materials.addMaterial(m);
    }
    SpecRowTables tables = SpecRowTables::current();
    tables.materials = &materials;
    TablePrintout out("Specifications");
    PrintSpecifications(out, table, {1}, tables);
    int shown = 0, problems = -1;
    const int pages = printed(out, "specification.ps", shown, problems);
    EXPECT_GT(shown, 1) << "200 rows take more than a page";
    EXPECT_EQ(problems, 0) << "every text fits its column";
    EXPECT_EQ(pages, shown) << "the printer's file holds every page";
}

}  // namespace
