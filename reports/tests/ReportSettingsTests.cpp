/*
 * Checks that report settings survive being read from a settings file, changed and written back.
 * Each test builds a fixture that owns a fresh folder, fills in template files and settings text,
 * and opens a settings object on them. The settings write their file when they are destroyed, so
 * several tests keep them in an inner block and read the text only after it closes. The fixture
 * also installs the template readers, so it has to outlive the settings opened under it.
 */
#include "foundation/File.h"
#include "foundation/Hooks.h"
#include "nesting/SheetPicture.h"
#include "reports/PictureElements.h"
#include "reports/ReportSettings.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {
// Everything lands under the build folder, where the outside checks read the settings file.
std::string PrintTestFolder(const char* name)
{
    // CreateDirectoryA makes one level at a time, so the parents come first; for a folder that
    // already exists it just fails, which is fine here. BINARY_DIR has to be a string literal for
    // the joining to compile.
    std::string folder = BINARY_DIR "/reports/print-setup/";
    CreateDirectoryA(BINARY_DIR "/reports", nullptr);
    CreateDirectoryA(folder.c_str(), nullptr);
    folder += name;
    // Files left by an earlier run would be picked up as templates or settings, so the folder is
    // emptied before it is made again.
    File::removeFolder(folder.c_str());
    CreateDirectoryA(folder.c_str(), nullptr);
    // The trailing slash lets callers append a file name directly.
    return folder + "/";
}

void WritePrintTestFile(const std::string& path, const std::string& text)
{
    // Binary mode keeps the "\r\n" in the text exactly as given. The temporary stream closes at
    // the end of the statement, so the file is complete before the settings open it.
    std::ofstream(path, std::ios::binary) << text;
}

std::string ReadPrintTestFile(const std::string& path)
{
    // A file that cannot be opened gives an empty string, not an error, so an absence check on the
    // text would pass too.
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// A template's report name is its first line here; the layouts read the real documents.
bool FirstLineReportName(const char* path, String& name)
{
    std::ifstream file(path, std::ios::binary);
    std::string line;
    // An empty file counts as unreadable and leaves name untouched; the round-trip test relies on
    // this with f.WZN. Only '\n' is stripped, so template files are written without '\r'.
    if (!std::getline(file, line) || line.empty())
        return false;
    name = line.c_str();
    return true;
}

struct PrintSetupFixture {
    // Declared first because reports and ini are built from it in the initialiser list.
    std::string folder;
    std::string reports;
    std::string ini;
    explicit PrintSetupFixture(const char* name)
        : folder(PrintTestFolder(name)), reports(folder + "mis/"), ini(folder + "PRINT96.INI")
    {
        CreateDirectoryA(reports.c_str(), nullptr);
        SetWorkingFolder(folder.c_str());
        // The readers are shared state outside the fixture, so they must be set before open()
        // lists any templates.
        TheReportTemplateReaders().reportName = &FirstLineReportName;
        TheReportTemplateReaders().worksheetName = &FirstLineReportName;
    }
    ~PrintSetupFixture()
    {
        // Locals are destroyed in reverse order, so settings declared after the fixture are gone
        // before the readers are cleared.
        TheReportTemplateReaders().reportName = nullptr;
        TheReportTemplateReaders().worksheetName = nullptr;
    }
    std::unique_ptr<ReportSettings> open()
    {
        // Every call reads the file afresh, and the caller owns the result. Letting it go writes
        // the file.
        return std::unique_ptr<ReportSettings>(PrintSetupIn(ini.c_str(), reports.c_str(), folder.c_str()));
    }
};
}

TEST(PrintSetup, ReadsWritesAndWritesAgainTheSame)
{
    PrintSetupFixture f("round-trip");
    // Both file order and plain text order would put Item 10 before Item 2, so the expected list
    // below can only come from sorting by number.
    WritePrintTestFile(f.reports + "a.IRP", "Item 10\n");
    WritePrintTestFile(f.reports + "b.IRP", "Item 2\n");
    WritePrintTestFile(f.reports + "c.PRP", "Parts\n");
    WritePrintTestFile(f.reports + "d.WZN", "Worksheet\n");
    WritePrintTestFile(f.reports + "e.PWN", "Part sheet\n");
    WritePrintTestFile(f.reports + "f.WZN", "");
    WritePrintTestFile(f.ini, "[NEST INFO]\r\nPRINTER=C:/x/NSTPRINT.PRD\r\n"
                              "[ACTIVE REPORTS]\r\nItem 2\r\nGhost\r\n"
                              "[REPORT FILTERS]\r\nItem 10 = Quantity=>2|Material=Steel\r\nGhost=Name=x\r\n"
                              "[LAST EDIT]\r\nLABEL TYPE=ITEM\r\n"
                              "[ITEM LABEL INFO]\r\nLABEL TYPE=custom\r\n");
    {
        auto setup = f.open();
        // Only the file name of the stored profile counts: C:/x/NSTPRINT.PRD is looked for in the
        // folder passed to PrintSetupIn.
        EXPECT_STREQ(setup->nestProfile.c_str(), (f.folder + "NSTPRINT.PRD").c_str());
        EXPECT_EQ(setup->currentLabelType, ReportTypeItemLabels);

        // Item reports sort by number within their type; worksheets list by their template names, and one
        // that does not read is left out.
        std::string names;
        for (const ReportKind* kind : setup->kinds)
            if (IsReportTemplateType(kind->typeCode) || IsWorksheetType(kind->typeCode))
                names += std::string(kind->name.c_str()) + ";";
        EXPECT_EQ(names, "Part sheet;Worksheet;Item 2;Item 10;Parts;");

        // The lower-case name shows that the lookup ignores case.
        const ReportKind* item2 = setup->findKind(ReportTypeItems, "item 2");
        ASSERT_NE(item2, nullptr);
        EXPECT_EQ(item2->active, 1);
        // The cast is unchecked and relies on kinds of this type being ReportTemplateKind; a null
        // result stays null, so the assertion below still catches a missing kind.
        const auto* item10 = static_cast<const ReportTemplateKind*>(setup->findKind(ReportTypeItems, "Item 10"));
        ASSERT_NE(item10, nullptr);
        EXPECT_STREQ(item10->filterText().c_str(), "Quantity=>2|Material=Steel");

        auto* labels = static_cast<LabelKind*>(setup->findKind(ReportTypeItemLabels));
        ASSERT_NE(labels, nullptr);
        setup->listReportTemplates(true);
        EXPECT_EQ(labels->custom, 1);
        // The settings text names no zone file or label printer, so this path and the profile
        // below are defaults.
        EXPECT_STREQ(labels->zoneFile.c_str(), (f.reports + "DEFAULT.IZN").c_str());
        EXPECT_STREQ(setup->printerProfile(*labels).c_str(), (f.folder + "LABPRINT.PRD").c_str());
    }
    // Read after the block, since the destructor of setup does the writing.
    const std::string written = ReadPrintTestFile(f.ini);
    // A name without a kind does not survive the save.
    EXPECT_EQ(written.find("Ghost"), std::string::npos) << written;
    EXPECT_NE(written.find("PRINTER=NSTPRINT.PRD"), std::string::npos) << written;
    EXPECT_NE(written.find("LABEL TYPE=CUSTOM"), std::string::npos) << written;
    EXPECT_NE(written.find("ZONE FILE=DEFAULT.IZN"), std::string::npos) << written;
    {
        // Opening and closing with no edits must give the same bytes, which also pins the order of
        // sections and entries.
        auto setup = f.open();
        setup->listReportTemplates(true);
    }
    EXPECT_EQ(ReadPrintTestFile(f.ini), written);
}

// A reports folder named with '\' (an installation's Windows path and "/mis", as a new installation is written)
// keeps its layouts by their names: the settings still find them once the folder is copied elsewhere.
TEST(PrintSetup, ALayoutInTheReportsFolderIsStoredByItsNameWhateverTheSeparators)
{
    PrintSetupFixture f("separators");
    std::string windows = f.folder;
    std::replace(windows.begin(), windows.end(), '/', '\\');
    // The result mixes both separators, ending in \separators\mis/, so a plain comparison with one
    // kind of slash is not enough to recognise the folder.
    const std::string reports = windows + "mis/";
    {
        // Opened directly because open() would pass the fixture's own path with forward slashes.
        std::unique_ptr<ReportSettings> setup(PrintSetupIn(f.ini.c_str(), reports.c_str(), f.folder.c_str()));
        setup->listReportTemplates(true);
        auto* labels = static_cast<LabelKind*>(setup->findKind(ReportTypePartLabels));
        ASSERT_NE(labels, nullptr);
        labels->zoneFile = (reports + "DEFAULT.LZN").c_str();
        ASSERT_TRUE(setup->save());
    }
    const std::string written = ReadPrintTestFile(f.ini);
    EXPECT_NE(written.find("ZONE FILE=DEFAULT.LZN"), std::string::npos) << written;
    // The folder must not appear anywhere in the file, or a copied installation would still point
    // at the old place.
    EXPECT_EQ(written.find("mis"), std::string::npos) << written;
}

TEST(PrintSetup, UnknownLabelTypeReadsAsNoneAndSavesEmpty)
{
    PrintSetupFixture f("label-type");
    WritePrintTestFile(f.ini, "[LAST EDIT]\r\nLABEL TYPE=BOGUS\r\n");
    {
        auto setup = f.open();
        EXPECT_EQ(setup->currentLabelType, 0);
    }
    const std::string written = ReadPrintTestFile(f.ini);
    // The line ending is part of the search, because "LABEL TYPE=" alone would also match a line
    // that still held BOGUS.
    EXPECT_NE(written.find("LABEL TYPE=\r\n"), std::string::npos) << written;
}

TEST(PrintSetup, FirstStartMakesTheReportsFolderFromTheWorkingFolder)
{
    PrintSetupFixture f("first-start");
    // The fixture has already made mis/, so a first start needs a folder that does not exist yet.
    const std::string fresh = f.folder + "new-mis/";
    // Extensions come in both cases, so a match on one case alone would miss some. Old.ARP and
    // Old.aex are the kinds that must stay behind.
    for (const char* name : {"Items.irp", "Parts.PRP", "Labels.lzn", "Export.iex", "Old.ARP", "Old.aex"})
        WritePrintTestFile(f.folder + name, "x\n");
    std::unique_ptr<ReportSettings> setup(PrintSetupIn(f.ini.c_str(), fresh.c_str(), f.folder.c_str()));
    ASSERT_NE(setup, nullptr);
    EXPECT_STREQ(setup->reportsFolder.c_str(), fresh.c_str());
    for (const char* name : {"Items.irp", "Parts.PRP", "Labels.lzn", "Export.iex"})
        EXPECT_TRUE(FileExists((fresh + name).c_str())) << name;
    for (const char* name : {"Old.ARP", "Old.aex"})
        EXPECT_FALSE(FileExists((fresh + name).c_str())) << name;
}

TEST(PrintSetup, CopiesWorkOnTheirOwnAndNeverWriteTheFile)
{
    PrintSetupFixture f("copies");
    WritePrintTestFile(f.reports + "a.IRP", "Item 2\n");
    WritePrintTestFile(f.ini, "[ACTIVE REPORTS]\r\nItem 2\r\n");
    auto setup = f.open();
    // Taken while setup is open. Its own write comes only at the end of the test, so a difference
    // found before then would come from the copies.
    const std::string before = ReadPrintTestFile(f.ini);
    {
        // With true the copy gets kinds of its own; with false, as below, it shares the pointers
        // of the main settings.
        ReportSettings owned(*setup, true);
        ASSERT_EQ(owned.kinds.count(), setup->kinds.count());
        ReportKind* kind = owned.findKind(ReportTypeItems, "Item 2");
        ASSERT_NE(kind, nullptr);
        EXPECT_NE(kind, setup->findKind(ReportTypeItems, "Item 2"));
        EXPECT_EQ(kind->active, 1);
        kind->active = 0;
        ReportSettings borrowed(*setup, false);
        EXPECT_EQ(borrowed.findKind(ReportTypeItems, "Item 2"), setup->findKind(ReportTypeItems, "Item 2"));
    }
    // Both copies are destroyed by now, so this also shows that the borrowing one did not free the
    // shared kinds.
    EXPECT_EQ(setup->findKind(ReportTypeItems, "Item 2")->active, 1) << "the main set-up's kinds are its own";
    EXPECT_EQ(ReadPrintTestFile(f.ini), before) << "copies declare no entries";
}

TEST(PrintSetup, TheNestReportsPictureOptionsAreKeptInItsSection)
{
    PrintSetupFixture f("nest-picture");
    auto nestKind = [](ReportSettings& setup) {
        setup.listReportTemplates(true);
        auto* kind = dynamic_cast<NestPrintoutKind*>(setup.findKind(ReportTypeNestPrintout));
        // The ASSERT macros return void and cannot be used in a lambda that returns a pointer, so
        // each caller asserts on the result.
        EXPECT_NE(kind, nullptr);
        return kind;
    };
    auto options = [](const SheetPictureElement& e) {
        // This order is the one the expected lists below follow; stitchesShown is the sixth value.
        return std::vector<int>{e.overlay, e.remnantShown, e.traversesShown, e.piercesShown, e.conditionalOverlays,
                                e.stitchesShown, e.arrowsShown, e.penIndex, e.filledMarks};
    };
    {
        // A file without the keys: no overlay, no remnant, stitches shown, pen 0; the face of the default font.
        auto setup = f.open();
        NestPrintoutKind* kind = nestKind(*setup);
        ASSERT_NE(kind, nullptr);
        EXPECT_EQ(options(*kind->picture), (std::vector<int>{0, 0, 0, 0, 0, 1, 0, 0, 0}));
        EXPECT_STREQ(kind->picture->face.c_str(), "Arial");
        SheetPictureElement& e = *kind->picture;
        // Every option moves away from its default, so one that is not written or not read back
        // shows up in the second pass.
        e.overlay = SheetOverlayRunningNumber;
        e.remnantShown = e.traversesShown = e.piercesShown = e.conditionalOverlays = e.arrowsShown = 1;
        e.stitchesShown = 0;
        e.penIndex = 4;
        e.filledMarks = 1;
        e.face = "Times New Roman";
        e.bold = 1;
    }
    const std::string written = ReadPrintTestFile(f.ini);
    // One field feeds two keys: stitchesShown at 0 gives NO for both SHOW STITCHES and SHOW RIPS.
    for (const char* line : {"OVERLAY=GLOBAL", "SHOW REMNANT=YES", "SHOW STITCHES=NO", "SHOW RIPS=NO", "SHOW ARROWS=YES",
                             "PEN=4", "FILLED MARKS=YES", "Times New Roman"})
        EXPECT_NE(written.find(line), std::string::npos) << line << " in\n" << written;
    {
        auto setup = f.open();
        NestPrintoutKind* kind = nestKind(*setup);
        ASSERT_NE(kind, nullptr);
        // The leading 3 is SheetOverlayRunningNumber, read back from OVERLAY=GLOBAL.
        EXPECT_EQ(options(*kind->picture), (std::vector<int>{3, 1, 1, 1, 1, 0, 1, 4, 1}));
        EXPECT_STREQ(kind->picture->face.c_str(), "Times New Roman");
        EXPECT_EQ(kind->picture->bold, 1);
        std::unique_ptr<NestPrintoutKind> copy(kind->clone(nullptr));
        EXPECT_EQ(options(*copy->picture), options(*kind->picture));
        // The clone must hold its own picture, or editing a copy would change the original.
        EXPECT_NE(copy->picture.get(), kind->picture.get());
    }
    EXPECT_EQ(ReadPrintTestFile(f.ini), written) << "read and written again the same";

    // Rips answer for the stitches after them, wherever the file has them; an overlay name is matched
    // without case, and one not known is no overlay.
    struct Case {
        const char* lines;
        // The cases put the two keys in opposite order. Letting the last key win would give 0 in
        // the first case, where 1 is expected; letting the first win would give 1 in the second,
        // where 0 is expected.
        int overlay, stitches;
    } const cases[] = {
        {"SHOW RIPS=YES\r\nSHOW STITCHES=NO\r\nOVERLAY=itemonly\r\n", SheetOverlayItemName, 1},
        {"SHOW STITCHES=YES\r\nSHOW RIPS=NO\r\nOVERLAY=SHEETS\r\n", SheetOverlayNone, 0},
    };
    PrintSetupFixture g("nest-picture-rips");
    for (const Case& c : cases) {
        // The settings from the previous pass have rewritten this file on closing, so it is
        // replaced whole each time.
        WritePrintTestFile(g.ini, std::string("[NEST INFO]\r\n") + c.lines);
        auto setup = g.open();
        NestPrintoutKind* kind = nestKind(*setup);
        ASSERT_NE(kind, nullptr);
        EXPECT_EQ(kind->picture->overlay, c.overlay) << c.lines;
        EXPECT_EQ(kind->picture->stitchesShown, c.stitches) << c.lines;
    }
}
