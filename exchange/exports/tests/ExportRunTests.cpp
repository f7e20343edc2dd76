// Export definitions and their runs: the written files byte for byte for each kind of record, the quoting
// that keeps every row's column count, the rows a revision or a selection picks, the repeat counts of a
// layout, the definition file in its current and older forms and the output paths of both modes.

#include "exchange/exports/tests/ExportTestKit.h"

#include "foundation/tests/ArchiveTestKit.h"
#include "jobs/Job.h"

#include <functional>
#include <string>
#include <vector>

namespace exporttest {
namespace {

using archivetest::Block;
using archivetest::Bytes;

// Where the outside checks find the files the runs wrote.
String KeptOutputFolder()
{
    String folder(BINARY_DIR "/exchange/exports/out/");
    File(folder.c_str()).createFolder();
    return folder;
}

// The checker reads the delimiter from the file's name: "<name>.<code of the separator>.txt".
void KeepForOutsideCheck(const String& written, const char* name)
{
    Bytes copy;
    const std::vector<uint8_t> bytes = archivetest::ReadFileBytes(written.c_str());
    copy.raw(bytes.data(), bytes.size());
    archivetest::WriteFileBytes(KeptOutputFolder().plus(name).c_str(), copy);
}

struct RowCase {
    const char* name;
    char separator;
    std::vector<int> fields;
    std::function<void(ExportSettings&)> adjust;   // may be null
    const char* description;
    std::string expected;
};

class ExportRowTest : public ExportTest {};

TEST_F(ExportRowTest, ItemRowsAreWrittenByteForByte)
{
    const std::vector<RowCase> cases = {
        {"no columns", ',', {}, nullptr, "", "\r\n\r\n\r\n"},
        {"three numbers", ';', {ItemQuantity, ItemQuantity, ItemQuantity}, nullptr, "",
         "\"Quantity\";\"Quantity\";\"Quantity\";\r\n2;2;2;\r\n5;5;5;\r\n"},
        {"two lines joined", ',', {ItemText}, nullptr, "first\r\nsecond",
         "\"Description\",\r\n\"first | second\",\r\n\"first | second\",\r\n"},
        {"zero left empty", ',', {ItemName, ItemZero, ItemQuantity},
         [](ExportSettings& s) { s.columns.columns.at(1)->showZero = 0; }, "",
         "\"Name\",\"Zero\",\"Quantity\",\r\n\"A\",,2,\r\n\"B\",,5,\r\n"},
        {"zero asked for", ',', {ItemZero}, nullptr, "", "\"Zero\",\r\n0,\r\n0,\r\n"},
        {"quotes doubled", '\t', {ItemText, ItemName}, nullptr, "12\" \"round\"",
         "\"Description\"\t\"Name\"\t\r\n\"12\"\" \"\"round\"\"\"\t\"A\"\t\r\n\"12\"\" \"\"round\"\"\"\t\"B\"\t\r\n"},
    };
    addItem("A", 2);
    addItem("B", 5);
    for (const RowCase& c : cases) {
        for (JobItem* item : job.items)
            item->extraText = c.description;
        ExportSettings settings(ExportKindItem, c.name);
        settings.separator = c.separator;
        for (int id : c.fields)
            column(settings, id);
        if (c.adjust)
            c.adjust(settings);
        settings.setOutputFile(folder.path.plus("OUT.TXT").c_str());
        EXPECT_EQ(RunExport(settings, &job), 2) << c.name;
        EXPECT_EQ(read(folder.path.plus("OUT.TXT")), c.expected) << c.name;
        String kept;
        kept.format("rows-%s.%d.txt", c.name, int(c.separator));
        for (int i = 1; i <= kept.length(); ++i)
            if (*kept.at(i) == ' ')
                *kept.at(i) = '-';
        KeepForOutsideCheck(folder.path.plus("OUT.TXT"), kept.c_str());
    }
}

// With a comma as decimal separator and as column separator a number stays one column.
TEST_F(ExportRowTest, NumberHoldingTheSeparatorIsQuoted)
{
    TheLocaleChars().decimal = ',';
    TheLocaleChars().thousands = '.';
    addItem("A", 3);
    addItem("B", 2001);
    ExportSettings settings(ExportKindItem, "decimals");
    column(settings, ItemHalf)->record()->minDecimals = 1;
    column(settings, ItemName);
    settings.setOutputFile(folder.path.plus("OUT.TXT").c_str());
    ASSERT_EQ(RunExport(settings, &job), 2);
    // No grouping either: 1000,5 and never 1.000,5.
    EXPECT_EQ(read(folder.path.plus("OUT.TXT")), "\"Half\",\"Name\",\r\n\"1,5\",\"A\",\r\n\"1000,5\",\"B\",\r\n");
    EXPECT_EQ(TheLocaleChars().thousands, '.');
    KeepForOutsideCheck(folder.path.plus("OUT.TXT"), "decimals.44.txt");
}

TEST_F(ExportRowTest, RevisionAndSelectionChooseTheItems)
{
    addItem("KEPT", 1);
    addItem("GONE", 1)->recordRemoval(0, 0, 0);
    addItem("LAST", 1);
    ExportSettings settings(ExportKindItem, "revision");
    column(settings, ItemName);
    settings.setOutputFile(folder.path.plus("OUT.TXT").c_str());
    ASSERT_EQ(RunExport(settings, &job), 2);
    EXPECT_EQ(read(folder.path.plus("OUT.TXT")), "\"Name\",\r\n\"KEPT\",\r\n\"LAST\",\r\n");
    const std::vector<int> selection = {2, 1};
    ASSERT_EQ(RunExport(settings, &job, &selection), 2);
    EXPECT_EQ(read(folder.path.plus("OUT.TXT")), "\"Name\",\r\n\"LAST\",\r\n\"GONE\",\r\n");
}

TEST_F(ExportRowTest, NestAndPartRowsFollowTheSheets)
{
    addSheet("S1", 2, 3, 2);
    addSheet("S2", 1, 3, 0);
    ExportSettings nests(ExportKindNest, "nests");
    column(nests, SheetName);
    column(nests, SheetLayouts);
    nests.setOutputFile(folder.path.plus("NEST.TXT").c_str());
    ASSERT_EQ(RunExport(nests, &job), 2);
    EXPECT_EQ(read(folder.path.plus("NEST.TXT")), "\"Sheet\",\"Layouts\",\r\n\"S1\",2,\r\n\"S2\",1,\r\n");

    // Repeats of mode 2 give a row per copy; the other sheet's layout one row.
    ExportSettings parts(ExportKindPart, "parts");
    column(parts, SheetName);
    column(parts, PlacedPart);
    parts.setOutputFile(folder.path.plus("PART.TXT").c_str());
    ASSERT_EQ(RunExport(parts, &job), 7);
    EXPECT_EQ(read(folder.path.plus("PART.TXT")),
              "\"Sheet\",\"Part\",\r\n\"S1\",\"L0/0\",\r\n\"S1\",\"L0/1\",\r\n\"S1\",\"L0/2\",\r\n"
              "\"S1\",\"L1/0\",\r\n\"S1\",\"L1/1\",\r\n\"S1\",\"L1/2\",\r\n\"S2\",\"L0/0\",\r\n");
    const std::vector<int> second = {1};
    EXPECT_EQ(RunExport(parts, &job, &second), 1);
    KeepForOutsideCheck(folder.path.plus("PART.TXT"), "parts.44.txt");
}

TEST_F(ExportRowTest, RipShearSheetIsWrittenPlacementByPlacement)
{
    Sheet* sheet = addSheet("RIP", 2, 1, 0);
    sheet->kind = Sheet::KindRipShear;
    auto* cut = new NestAnnotation();
    cut->index = 1;
    sheet->annotations.insertAt(cut);
    ExportSettings parts(ExportKindPart, "rip");
    column(parts, PlacedPart);
    parts.setOutputFile(folder.path.plus("RIP.TXT").c_str());
    ASSERT_EQ(RunExport(parts, &job), 2);
    EXPECT_EQ(read(folder.path.plus("RIP.TXT")), "\"Part\",\r\n\"P0\",\r\n\"P1+cut\",\r\n");
}

// One row: sheet numbers summed over the sheets, item numbers over the present items, job values once.
TEST_F(ExportRowTest, JobTotalsSumEachLevel)
{
    addItem("A", 2);
    addItem("B", 5);
    addItem("C", 100)->recordRemoval(0, 0, 0);
    addSheet("S1", 2, 1, 0);  // adds two items of quantity 1
    ExportSettings totals(ExportKindJob, "totals");
    column(totals, JobName);
    column(totals, 29);       // an item-level id of the job catalogue, answered by the quantity field below
    column(totals, 95);       // a sheet-level id
    GetTableRegistry().add(new ContextField(29, "Pieces", FieldKindPlainNumber | FieldNumeric, nullptr,
                                            [](const RecordContext& c) {
                                                return ItemOf(c) ? double(ItemOf(c)->quantity) : 0.0;
                                            }));
    GetTableRegistry().add(new ContextField(95, "Layouts", FieldKindPlainNumber | FieldNumeric, nullptr,
                                            [](const RecordContext& c) {
                                                return c.sheet ? double(c.sheet->count()) : 0.0;
                                            }));
    totals.setOutputFile(folder.path.plus("JOB.TXT").c_str());
    EXPECT_EQ(RunExport(totals, &job), 1);
    EXPECT_EQ(read(folder.path.plus("JOB.TXT")), "\"Job\",\"Pieces\",\"Layouts\",\r\n\"JOB1\",9,2,\r\n");
    EXPECT_EQ(ExportColumnLevel(ExportKindJob, 29), ExportLevelItem);
    EXPECT_EQ(ExportColumnLevel(ExportKindJob, 95), ExportLevelSheet);
    EXPECT_EQ(ExportColumnLevel(ExportKindJob, 1), ExportLevelJob);
}

TEST_F(ExportRowTest, OutputThatCannotBeMadeWritesNothing)
{
    addItem("A", 1);
    ExportSettings settings(ExportKindItem, "nowhere");
    column(settings, ItemName);
    settings.setOutputFile(folder.path.plus("missing/folder/OUT.TXT").c_str());
    bool written = true;
    EXPECT_EQ(RunExport(settings, &job, nullptr, &written), 0);
    EXPECT_FALSE(written);
    EXPECT_FALSE(settings.running);
}

// ------------------------------------------------------------------------------------------------
// Definitions and paths

class ExportDefinitionTest : public ExportTest {};

TEST_F(ExportDefinitionTest, SavedDefinitionReadsBackWithItsColumns)
{
    ExportSettings saved(ExportKindNest, "NESTS");
    saved.separator = ';';
    column(saved, SheetName);
    column(saved, SheetLayouts)->showZero = 0;
    saved.setOutputFolder(folder.path.plus("exports").c_str(), " csv ");
    ASSERT_EQ(saved.save(), 1);
    String path = reports.plus("NESTS.NEX");
    ASSERT_TRUE(FileExists(path.c_str()));

    String asked = reports.plus("nests.nex");
    ExportSettings loaded(asked);
    EXPECT_EQ(loaded.kind, ExportKindNest);
    EXPECT_STREQ(asked.c_str(), reports.plus("nests.NEX").c_str());
    EXPECT_STREQ(loaded.name.c_str(), "nests");
    EXPECT_EQ(loaded.separator, ';');
    EXPECT_EQ(loaded.folderMode, 1);
    EXPECT_STREQ(loaded.outputExtension.c_str(), "csv");
    ASSERT_EQ(loaded.columns.columns.count(), 2);
    EXPECT_EQ(loaded.columns.columns.at(1)->fieldId, SheetLayouts);
    EXPECT_EQ(loaded.columns.columns.at(1)->showZero, 0);

    // Written again, the file is the same.
    loaded.name = "NESTS";
    const std::vector<uint8_t> first = archivetest::ReadFileBytes(path.c_str());
    ASSERT_EQ(loaded.save(), 1);
    EXPECT_EQ(archivetest::ReadFileBytes(path.c_str()), first);

    ExportSettings missing(ExportKindItem, "NONE");
    EXPECT_EQ(missing.load(), 0);
    String damaged = folder.path.plus("BAD.IEX");
    archivetest::WriteFileBytes(damaged.c_str(), Bytes().i32(2).i32(0x7FFF));
    ExportSettings bad(damaged);
    EXPECT_EQ(bad.kind, ExportKindNone);
    // A list passes over it without a box.
    const size_t shown = messages.count();
    ExportSettings listed(ExportKindItem);
    EXPECT_EQ(listed.load(damaged.c_str(), true), 0);
    EXPECT_EQ(messages.count(), shown);
}

// An older file: its kind from the stored name, its output put back to the default file.
TEST_F(ExportDefinitionTest, OlderDefinitionTakesItsKindFromTheStoredName)
{
    Bytes columns = Bytes().i32(0);
    const String path = folder.path.plus("OLD.IEX");
    archivetest::WriteFileBytes(
        path.c_str(),
        archivetest::Header(1).add(Block(ExportSettings::TypeId,
                                         {Bytes().str("PARTS.pex"), Block(SelectionSet::TypeId, {columns}),
                                          Bytes().byte(';'), Bytes().i32(0), Bytes().i32(0), Bytes().str("X.CSV"),
                                          Bytes().str("C:/OUT/"), Bytes().str("CSV"), Bytes().i32(1)})));
    String asked(path);
    ExportSettings loaded(asked);
    EXPECT_EQ(loaded.kind, ExportKindPart);
    EXPECT_EQ(loaded.folderMode, 0);
    EXPECT_STREQ(loaded.outputFile.c_str(), "OUTPUT.TXT");
    EXPECT_STREQ(loaded.name.c_str(), "OLD");
    EXPECT_STREQ(asked.c_str(), folder.path.plus("OLD.PEX").c_str());
}

TEST_F(ExportDefinitionTest, OutputPathsOfBothModes)
{
    ExportSettings settings(ExportKindItem, "paths");
    const String working(WorkingFolder());
    settings.setOutputFile(working.plus("ITEMS.TXT").c_str());
    EXPECT_TRUE(settings.outputFolder.isEmpty());
    EXPECT_STREQ(settings.outputPath(&job).c_str(), working.plus("ITEMS.TXT").c_str());
    String backslashed(working);
    for (int i = 1; i <= backslashed.length(); ++i)
        if (*backslashed.at(i) == '/')
            *backslashed.at(i) = '\\';
    settings.setOutputFolder(backslashed.c_str(), ".TXT");
    EXPECT_TRUE(settings.outputFolder.isEmpty());

    struct Case {
        const char* jobName;
        const char* extension;
        const char* file;
    };
    const Case cases[] = {
        {"JOB", "TXT", "JOB.TXT"},
        {"JOB", ".TXT", "JOB.TXT"},
        {"JOB", "  TXT ", "JOB.TXT"},
        {"JOB", "", "JOB"},
        {"..\\..\\EVIL", "TXT", "###..#EVIL.TXT"},
        {"../up", "TXT", "###up.TXT"},
        {"..", "", "##"},
        {".hidden", "TXT", "#hidden.TXT"},
    };
    const String out = folder.path.plus("out/");
    for (const Case& c : cases) {
        job.header.name = c.jobName;
        settings.setOutputFolder(out.c_str(), c.extension);
        EXPECT_STREQ(settings.outputPath(&job).c_str(), out.plus(c.file).c_str()) << c.jobName;
    }
    settings.setOutputFolder(out.c_str(), "TXT");
    EXPECT_STREQ(settings.outputPath(nullptr).c_str(), out.plus(".TXT").c_str());

    // A job name that climbs out writes inside the folder all the same.
    File(out.c_str()).createFolder();
    job.header.name = "..\\ESCAPED";
    addItem("A", 1);
    column(settings, ItemName);
    settings.setOutputFolder(out.c_str(), "TXT");
    EXPECT_EQ(RunExport(settings, &job), 1);
    EXPECT_TRUE(FileExists(out.plus("###ESCAPED.TXT").c_str()));
    EXPECT_FALSE(FileExists(folder.path.plus("ESCAPED.TXT").c_str()));
}

// The names of a folder's files and folders, to see that nothing was written anywhere.
std::vector<std::string> FolderNames(const String& path)
{
    CursorList<String> names;
    ListFolder(path.c_str(), "*", ListFiles | ListFolders, names);
    std::vector<std::string> out;
    for (int i = 0; i < names.count(); ++i)
        out.push_back(names.at(i).c_str());
    return out;
}

// A stored definition in its current form, writing one file per job into folder with that extension.
Bytes FolderModeDefinition(const Bytes& folderText, const Bytes& extensionText)
{
    return archivetest::Header(ExportSettings::FileType)
        .add(Block(ExportSettings::TypeId,
                   {Bytes().str("HOSTILE"), Block(SelectionSet::TypeId, {Bytes().i32(0)}), Bytes().byte(','),
                    Bytes().i32(ExportKindItem), Bytes().i32(0), Bytes().str("OUTPUT.TXT"), folderText, extensionText,
                    Bytes().i32(1)}));
}

// A definition is outside input too: its extension stays an extension, and a text cut short by a zero byte
// (which sent the export to the working folder) is a damaged file. Both are refused on loading, with the file
// named, and nothing is written anywhere.
TEST_F(ExportDefinitionTest, AHostileExtensionOrACutTextRefusesTheDefinition)
{
    const String exports = folder.path.plus("top/a/b/exports/");
    ASSERT_TRUE(File(exports.c_str()).createFolder());
    const char cut[] = "\0../../ELSEWHERE/";
    Bytes cutFolder;
    cutFolder.i32(int32_t(sizeof cut)).raw(cut, sizeof cut);
    struct Case {
        const char* what;
        Bytes folderText;
        Bytes extensionText;
        const char* told;
    } cases[] = {
        {"escaping extension", Bytes().str(exports.c_str()), Bytes().str("CSV\\..\\..\\..\\ESCAPED-EXT"), "ESCAPED-EXT"},
        {"forward slashes", Bytes().str(exports.c_str()), Bytes().str("CSV/../../X"), "CSV/../../X"},
        {"second dot", Bytes().str(exports.c_str()), Bytes().str(".TXT.BAT"), ".TXT.BAT"},
        {"drive", Bytes().str(exports.c_str()), Bytes().str("C:X"), "C:X"},
        {"device", Bytes().str(exports.c_str()), Bytes().str("NUL"), "NUL"},
        {"zero byte in the folder", cutFolder, Bytes().str("TXT"), "damaged"},
    };
    addItem("A", 1);
    job.header.name = "JOB";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages.shown().clear();
        const String path = reports.plus("HOSTILE.IEX");
        archivetest::WriteFileBytes(path.c_str(), FolderModeDefinition(c.folderText, c.extensionText));
        const std::vector<std::string> top = FolderNames(folder.path), inside = FolderNames(exports);
        ExportSettings definition(ExportKindItem, "HOSTILE");
        EXPECT_EQ(definition.load(), 0);
        ASSERT_EQ(messages.count(), 1u);
        EXPECT_NE(messages[0].text.find(path.c_str()), std::string::npos) << messages[0].text;
        EXPECT_NE(messages[0].text.find(c.told), std::string::npos) << messages[0].text;
        EXPECT_EQ(FolderNames(folder.path), top);
        EXPECT_EQ(FolderNames(exports), inside);
    }
    // However an extension came to be held, the path never leaves the folder.
    ExportSettings held(ExportKindItem, "HELD");
    column(held, ItemName);
    held.setOutputFolder(exports.c_str(), "TXT");
    held.outputExtension = "CSV\\..\\..\\..\\ESCAPED-EXT";
    EXPECT_STREQ(held.outputPath(&job).c_str(), exports.plus("JOB").c_str());
    for (const char* plain : {"", "TXT", ".csv", "B3", "X-1"})
        EXPECT_TRUE(ExportSettings::isPlainExtension(plain)) << plain;
    for (const char* bad : {"..", "a.b", "a\\b", "a/b", "a:b", "a*", "a?", "a\"", "<a>", "a|b", "CON", "com1", "a ", "a\x01"})
        EXPECT_FALSE(ExportSettings::isPlainExtension(bad)) << bad;
}

// A job named as a device, with a control character or too long for a path wrote nothing and answered 0 with
// nothing shown; nothing is written still (no device is opened), and the caller names the file.
TEST_F(ExportDefinitionTest, AJobNameThatNamesNoFileWritesNothingAndTheFileIsNamed)
{
    const String out = folder.path.plus("out/");
    ASSERT_TRUE(File(out.c_str()).createFolder());
    addItem("A", 1);
    ExportSettings settings(ExportKindItem, "NAMES");
    column(settings, ItemName);
    const std::string longName(300, 'x');
    for (const char* name : {"CON", "NUL", "COM1", "AUX.txt", "COM\xB9", "A\x01B", longName.c_str()}) {
        SCOPED_TRACE(name);
        job.header.name = name;
        settings.setOutputFolder(out.c_str(), "TXT");
        bool written = true;
        EXPECT_EQ(RunExport(settings, &job, nullptr, &written), 0);
        EXPECT_FALSE(written);
        EXPECT_TRUE(FolderNames(out).empty());
    }
    // The job stage's export says which file it could not write.
    ASSERT_EQ(settings.save(reports.plus("NAMES.IEX").c_str()), 1);
    job.header.name = "CON";
    messages.shown().clear();
    ASSERT_TRUE(Job::stageExport());
    EXPECT_EQ(Job::stageExport()(job, String("NAMES.IEX")), 0);
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_NE(messages[0].text.find(DictionaryText(8300)), std::string::npos) << messages[0].text;
    EXPECT_NE(messages[0].text.find(out.plus("CON.TXT").c_str()), std::string::npos) << messages[0].text;
}

TEST_F(ExportDefinitionTest, KindsAndTheirExtensions)
{
    const char* extensions[] = {".IEX", ".JEX", ".NEX", ".PEX", ".AEX"};
    for (int kind = 0; kind <= 4; ++kind) {
        EXPECT_STREQ(ExportSettings::kindExtension(kind).c_str(), extensions[kind]);
        String lower(extensions[kind]);
        lower.toLower();
        EXPECT_EQ(ExportSettings::kindOfExtension(String("A").plusString(lower).c_str()), kind);
    }
    EXPECT_TRUE(ExportSettings::kindExtension(5).isEmpty());
    EXPECT_TRUE(ExportSettings::kindExtension(-1).isEmpty());
    EXPECT_EQ(ExportSettings::kindOfExtension("A.TXT"), ExportKindNone);
    // Every kind's catalogue knows the item and job names it offers.
    EXPECT_EQ(ExportColumnLevel(ExportKindItem, 43), ExportLevelItem);
    EXPECT_EQ(ExportColumnLevel(ExportKindPart, 94), ExportLevelPart);
    EXPECT_EQ(ExportColumnLevel(ExportKindAex, 472), ExportLevelItem);
    const auto& jobGroup = ExportColumnCatalogue(ExportKindJob).front().fieldIds;
    auto at = [&](int id) { return std::find(jobGroup.begin(), jobGroup.end(), id) - jobGroup.begin(); };
    EXPECT_EQ(at(459) + 1, at(388));
}

} // namespace
} // namespace exporttest
