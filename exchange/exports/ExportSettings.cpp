/*
 * Exports a job to a delimited text file under the control of a stored definition, and keeps the
 * catalogue of columns each kind of export offers. A definition is read by load(), written by
 * save() and turned into a target path by outputPath(). RunExport() refuses or opens that path,
 * binds the columns to a record context and lets an ExportRun build the whole text in memory
 * before one write and commit. The context is the shared state: each row method points it at an
 * item, sheet, layout or ancillary first, and the columns are then evaluated against it. The job
 * kind writes a single row of totals, and the catalogue's level decides over which records each of
 * its columns is summed.
 */
#include "exchange/exports/ExportSettings.h"

#include "costing/ReferenceCosts.h"
#include "database/FilterTerm.h"
#include "database/ReportField.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/Hooks.h"
#include "foundation/ProgramPaths.h"
#include "foundation/TypeRegistry.h"
#include "jobs/Job.h"
#include "jobs/JobItem.h"
#include "jobs/JobSheet.h"
#include "nesting/NestLayout.h"
#include "nesting/Sheet.h"
#include "tables/components/Ancillary.h"

#include <algorithm>
#include <cstring>
#include <string>

// ------------------------------------------------------------------------------------------------
// The column catalogue

namespace {

using Ids = std::vector<int>;

// The named lists are shared between catalogues, so an id added here turns up in more than one
// kind of export: ItemFields serves the item and ancillary kinds, JobFields and CustomerFields
// serve all five.
const Ids ItemFields = {43, 80, 40, 480, 20, 286, 39, 107, 6, 3, 41, 23, 22, 28, 29, 8, 30, 257, 448, 550, 142,
    143, 144, 163, 164, 145, 146, 147, 161, 162, 420, 5027, 174, 9, 175, 176, 178, 177, 179, 330, 433, 229, 341,
    359, 387, 230, 19, 300, 236, 241, 76, 77, 260, 261, 281, 17, 133, 31, 218, 403, 220, 219, 395, 331, 438, 5019,
    5025, 5026};
const Ids JobFields = {1, 2, 59, 4, 15, 13, 335, 336, 337, 338, 339, 340, 388, 459, 439, 450, 457, 449, 453, 454,
    455, 456, 5001, 5013, 5002, 5011};
const Ids CustomerFields = {83, 237, 109};
const Ids CostFieldsA = {1056, 1057, 1058, 1059, 1061, 1065, 1067, 1068, 1062, 1063, 1064, 1066, 1069, 1070};
const Ids CostFieldsB = {1024, 1025, 1026, 1027, 1029, 1033, 1035, 1036, 1030, 1031, 1032, 1034, 1037, 1038};
const Ids CostFieldsC = {1088, 1089, 1090, 1091, 1093, 1097, 1099, 1100, 1094, 1095, 1096, 1098, 1101, 1102};
const Ids ItemSheetFields = {344, 345, 350, 351, 353, 357, 440};
const Ids NestFields = {45, 409, 377, 378, 65, 64, 48, 49, 50, 51, 435, 299, 68, 52, 53, 58, 55, 56, 57, 69, 70, 95,
    296, 297, 105, 106, 130, 131, 185, 184, 62, 82, 256, 412};
const Ids NestToolFields = {362, 363, 364, 365, 366, 367, 368, 369, 370, 371, 372, 373, 374, 375, 376, 390, 461};

// The list with one id moved to stand before another.
Ids MovedBefore(Ids ids, int moved, int before)
{
    // The list comes in by value, so the shared constant stays as it is. MovedBefore(JobFields,
    // 459, 388) turns 340, 388, 459, 439 into 340, 459, 388, 439. If the id to stand before is
    // absent, the moved one goes to the end; if the moved one was absent, it is added all the
    // same.
    std::erase(ids, moved);
    auto at = std::find(ids.begin(), ids.end(), before);
    ids.insert(at, moved);
    return ids;
}

Ids Without(Ids ids, int dropped)
{
    // Works on its own copy of the list; an id that is not there leaves the copy unchanged.
    std::erase(ids, dropped);
    return ids;
}

std::vector<ExportColumnGroup> ItemCatalogue()
{
    return {
        {239, ExportLevelItem, ItemFields},
        {4732, ExportLevelItem, {5022, 5021, 5024, 5023}},
        {1860, ExportLevelJob, CustomerFields},
        {864, ExportLevelJob, JobFields},
        {865, ExportLevelJob, CostFieldsA},
        {866, ExportLevelJob, CostFieldsB},
        {4421, ExportLevelJob, CostFieldsC},
        {1917, ExportLevelItem, ItemSheetFields},
        {1864, ExportLevelItem, {905, 901, 906, 900, 902, 907, 903, 904, 908, 909, 910, 911}},
        {132, ExportLevelItem, {33, 34, 35, 36, 37, 99, 98, 287, 100, 298, 101, 116, 118, 117, 267, 268, 269, 270,
                                393, 482, 394, 416, 417, 419}},
        {1380, ExportLevelItem, {209, 210, 211, 212, 213, 214, 215, 216, 217, 239, 240}},
        {1583, ExportLevelItem, {119, 120, 121, 310, 314, 309, 122, 311, 312, 313, 315, 277, 278, 279, 280}},
        {1528, ExportLevelItem, {123, 124, 125, 126, 127, 128, 320, 321}},
        {25, ExportLevelItem, {187, 5004, 188, 5014, 189, 402}},
        {2393, ExportLevelItem, {155, 156, 157, 158, 159, 160}},
        {2681, ExportLevelItem, {243, 244, 245, 246, 342, 247, 248, 249, 343, 250, 251, 252, 253, 254, 273, 274, 275,
                                 276, 316, 317, 318, 319}},
        {187, ExportLevelItem, {466, 467, 468, 469, 470, 471}},
        {1412, ExportLevelItem, {396, 397, 398, 399, 400}},
        {3487, ExportLevelItem, {379, 380, 381, 382, 383, 384}},
        {2265, ExportLevelItem, {134, 135, 136, 137, 600, 601, 602, 603, 604, 605, 606, 607, 608, 609, 610, 611, 612,
                                 698, 699}},
        {4653, ExportLevelItem, {5006, 5007, 5008, 5005}},
    };
}

// The levels here decide how RunExport adds up a job: totalsRow() sums the item-level ids over the
// items present, the sheet-level ids 95, 296 and 297 over the sheets, and takes the job-level ones
// once. Moving an id to a group of another level changes its total, not just its place in the
// list.
std::vector<ExportColumnGroup> JobCatalogue()
{
    return {
        {864, ExportLevelJob, MovedBefore(JobFields, 459, 388)},
        {1860, ExportLevelJob, CustomerFields},
        {865, ExportLevelJob, CostFieldsA},
        {866, ExportLevelJob, CostFieldsB},
        {4421, ExportLevelJob, CostFieldsC},
        {239, ExportLevelItem, {29, 140, 139, 231, 32, 141, 223, 224, 222, 225, 221, 226, 260, 261}},
        {768, ExportLevelSheet, {95, 296, 297}},
    };
}

std::vector<ExportColumnGroup> NestCatalogue()
{
    return {
        {768, ExportLevelSheet, NestFields},
        {865, ExportLevelJob, CostFieldsA},
        {866, ExportLevelJob, CostFieldsB},
        {4421, ExportLevelJob, CostFieldsC},
        {1917, ExportLevelSheet, NestToolFields},
        {1860, ExportLevelJob, CustomerFields},
        {864, ExportLevelJob, MovedBefore(JobFields, 459, 388)},
    };
}

std::vector<ExportColumnGroup> PartCatalogue()
{
    return {
        {766, ExportLevelPart, {94, 75, 108, 73, 74, 61, 72, 93, 81, 21, 63, 444, 132, 186, 180, 181, 182, 183, 255,
                                360, 410, 441, 414, 415, 421, 422, 423, 424, 425}},
        {1864, ExportLevelPart, {430, 432, 431}},
        {3968, ExportLevelPart, {800, 801, 802}},
        {239, ExportLevelItem, {43, 40, 480, 20, 19, 286, 39, 107, 3, 41, 23, 22, 26, 27, 29, 8, 30, 31, 133, 76, 77,
                                78, 80, 6, 174, 284, 238, 285, 9, 175, 176, 178, 177, 179, 229, 341, 359, 387, 230,
                                300, 236, 281, 17, 385, 438, 5019, 5025, 5026}},
        {768, ExportLevelSheet, NestFields},
        {1917, ExportLevelSheet, MovedBefore(NestToolFields, 461, 390)},
        {1860, ExportLevelJob, CustomerFields},
        {864, ExportLevelJob, MovedBefore(JobFields, 459, 388)},
    };
}

std::vector<ExportColumnGroup> AncillaryCatalogue()
{
    return {
        {1416, ExportLevelItem, {472, 473, 474, 475, 476, 477, 478, 479}},
        {239, ExportLevelItem, Without(ItemFields, 331)},
        {1860, ExportLevelJob, CustomerFields},
        {864, ExportLevelJob, JobFields},
        {1917, ExportLevelItem, ItemSheetFields},
    };
}

} // namespace

const std::vector<ExportColumnGroup>& ExportColumnCatalogue(int kind)
{
    // Built on the first call and kept, so the returned reference stays valid while the program
    // runs. The order must follow the kind values 0 to 4, the same index that picks from
    // KindExtensions.
    static const std::vector<ExportColumnGroup> catalogues[5] = {ItemCatalogue(), JobCatalogue(), NestCatalogue(),
                                                                 PartCatalogue(), AncillaryCatalogue()};
    // A kind outside 0 to 4 gets the job catalogue instead of reading past the array.
    return catalogues[kind >= 0 && kind <= 4 ? kind : ExportKindJob];
}

int ExportKindTitle(int kind)
{
    switch (kind) {
    case ExportKindItem: return 8301;
    case ExportKindJob: return 3341;
    case ExportKindNest: return 3864;
    case ExportKindPart: return 4267;
    case ExportKindAex: return 4439;
    default: return 251;
    }
}

int ExportColumnLevel(int kind, int fieldId)
{
    // The same id can have different levels under different kinds, so the search stays within the
    // kind's own catalogue and the first group holding the id decides. Id 95 is sheet level for
    // the job kind, while the item catalogue does not list it and the answer falls back to item
    // level.
    for (const ExportColumnGroup& group : ExportColumnCatalogue(kind))
        if (std::find(group.fieldIds.begin(), group.fieldIds.end(), fieldId) != group.fieldIds.end())
            return group.level;
    return ExportLevelItem;
}

// ------------------------------------------------------------------------------------------------
// ExportSettings

namespace {

constexpr const char* KindExtensions[5] = {".IEX", ".JEX", ".NEX", ".PEX", ".AEX"};

enum : int { TextExportNotWritten = 8300, TextDefinitionTitle = 9610, TextExtensionRefused = 9611 };

// The platform's longest path; a longer one could not be opened.
constexpr int LongestPath = 259;

// A job's name becomes the file's name: one the platform takes for a device (CON, AUX.txt, COM1), one
// with a control character or a path past the platform's length is refused before anything is opened.
bool IsWritableExportPath(const String& path)
{
    const String name = FileNamePart(path.c_str(), false);
    if (name.isEmpty() || path.length() > LongestPath || IsDeviceName(name.c_str()))
        return false;
    // String positions run from 1 to length(). The cast matters where char is signed: a letter
    // such as 0xD8 would otherwise be -40, count as below 32 and have the name refused.
    for (int i = 1; i <= name.length(); ++i)
        if (static_cast<unsigned char>(*name.at(i)) < 32)
            return false;
    return true;
}

String WorkingFolderText()
{
    // An empty working folder stays empty; adding a slash to it would turn a relative path into
    // one from the root.
    String folder(WorkingFolder());
    if (!folder.isEmpty() && folder.lastChar() != '/' && folder.lastChar() != '\\')
        folder.appendChar('/');
    return folder;
}

bool IsWorkingFolder(const String& folder)
{
    // Both sides lose their trailing separators before the comparison, so "D:/work" and
    // "D:/work//" count as the same folder. The length test leaves one character standing, which
    // keeps a bare "/" from becoming empty. An empty folder is never the working folder here.
    String own = WorkingFolderText();
    String given(folder);
    while (given.length() > 1 && (given.lastChar() == '/' || given.lastChar() == '\\'))
        given.dropRight(1);
    while (own.length() > 1 && (own.lastChar() == '/' || own.lastChar() == '\\'))
        own.dropRight(1);
    return !given.isEmpty() && given.comparePath(own.c_str()) == 0;
}

} // namespace

ExportSettings::ExportSettings(int kind, const char* name) : kind(kind), name(name ? name : "") {}

// The path is both input and output. After a successful load its extension is replaced by the one
// belonging to the loaded kind; after a failure it is left alone, and callers recognise the
// failure by kind being ExportKindNone.
ExportSettings::ExportSettings(String& path) : kind(ExportKindNone)
{
    if (!load(path.c_str())) {
        // Needed although kind started out as none: load() can fail after the stored kind has
        // already been read into it.
        kind = ExportKindNone;
        return;
    }
    CutExtension(path);
    path.appendString(kindExtension());
}

String ExportSettings::kindExtension(int kind)
{
    return kind >= 0 && kind <= 4 ? String(KindExtensions[kind]) : String();
}

int ExportSettings::kindOfExtension(const char* path)
{
    // Case does not matter, so "list.nex" and "LIST.NEX" give the same kind. The result is the
    // index into KindExtensions, or ExportKindNone if nothing matches.
    const String extension = FileExtension(path);
    for (int kind = 0; kind <= 4; ++kind)
        if (extension.equalsNoCase(KindExtensions[kind]))
            return kind;
    return ExportKindNone;
}

String ExportSettings::definitionPath(const String& name, int kind)
{
    // With a kind of 0 to 4 the extension is added: the name "Steel" and kind 3 give "Steel.PEX"
    // in the reports folder. A negative kind adds nothing, for a name that already carries its
    // extension, as in RunStageExport(). The name is appended as given.
    String path;
    ProgramPaths::pathString(path, PathReports);
    if (!path.isEmpty() && path.lastChar() != '/')
        path.appendChar('/');
    path.appendString(name);
    if (kind >= 0)
        path.appendString(kindExtension(kind));
    return path;
}

int ExportSettings::io(Archive& archive)
{
    // One method serves both directions, so the order of these calls is the file layout. Swapping
    // two of them, or putting a new field in the middle, would make stored definitions read into
    // the wrong members.
    archive.ioString(name);
    archive.endFixedPart();
    archive.ioObject(&columns);
    archive.endFixedPart();
    archive.ioByte(separator);
    archive.endFixedPart();
    archive.ioInt(kind);
    archive.endFixedPart();
    archive.ioInt(outputFormat);
    archive.endFixedPart();
    archive.ioString(outputFile);
    archive.endFixedPart();
    archive.ioString(outputFolder);
    archive.endFixedPart();
    archive.ioString(outputExtension);
    archive.endFixedPart();
    archive.ioInt(folderMode);
    return archive.endBlock();
}

int ExportSettings::load(const char* path, bool quiet)
{
    // Without a path the definition is looked up by the object's own name and kind. This is
    // settled first, since reading the archive replaces both.
    const String file = path ? String(path) : definitionPath(name, kind);
    // The output members are cleared before the existence test, so even a missing file leaves no
    // target from an earlier definition behind.
    outputFile = "";
    outputFolder = "";
    outputExtension = "";
    folderMode = 0;
    if (!FileExists(file.c_str()))
        return 0;
    static const int olderTypes[] = {0, 1, -1};
    // An object of a class this program lacks is no failure: the rest of the definition still holds.
    Archive archive(file.c_str(), ArchiveRead, FileType, quiet ? ArchiveIgnoreAll : ArchiveEndOfFile, olderTypes);
    // The end-of-file bit is masked out: a definition that stops before the last fields still
    // counts as loaded, while any other error bit makes the load fail.
    auto failure = [&] { return archive.errorBits() & ~ArchiveEndOfFile; };
    if (failure())
        return 0;
    const int storedType = archive.fileType();
    // Its texts become paths: one cut short by a zero byte would quietly send the export elsewhere.
    archive.refuseCutTexts();
    archive.ioObject(this);
    const int failed = failure();
    archive.close();
    if (failed)
        return 0;
    // The extension will be joined to a job name in outputPath(), so one with a separator or a
    // further dot rejects the whole definition. It is also emptied, so a caller that goes on after
    // the 0 does not carry it along. By now the other members already hold what the file said.
    if (!isPlainExtension(outputExtension.c_str())) {
        if (!quiet) {
            String text;
            text.format("%s\n\n%s \"%s\"", file.c_str(), DictionaryText(TextExtensionRefused),
                        outputExtension.c_str());
            FoundationMessage(text.c_str(), DictionaryText(TextDefinitionTitle), HookOk | HookIconWarning);
        }
        outputExtension = "";
        return 0;
    }
    // Files of types 0 and 1 get their kind from the extension of the stored name: "LIST.NEX"
    // gives the nest kind, a plain "LIST" the job kind. This has to come before the name is
    // replaced below, because that step cuts the extension off.
    if (storedType == 0 || storedType == 1) {
        kind = kindOfExtension(name.c_str());
        if (kind == ExportKindNone)
            kind = ExportKindJob;
        folderMode = 0;
        outputFormat = 0;
        outputFile = "OUTPUT.TXT";
    }
    // A definition loaded by path takes the name of its file, not the stored one, so a copied or
    // renamed file goes by its new name and a later save() without a path uses that name too.
    if (path) {
        name = FileNamePart(path, false);
        CutExtension(name);
    }
    return 1;
}

int ExportSettings::save()
{
    return save(definitionPath(name, kind).c_str());
}

int ExportSettings::save(const char* path)
{
    if (!path)
        return 0;
    Archive archive(path, ArchiveWrite, FileType);
    if (archive.error())
        return 0;
    const int written = archive.ioObject(this);
    // The order matters: close() runs whether or not the object was written, and error() is asked
    // after it, so a failure that shows up only on closing also gives 0.
    return archive.close() == 1 && written == 1 && archive.error() == 0 ? 1 : 0;
}

String ExportSettings::outputPath(const Job* job) const
{
    // An empty outputFolder stands for the working folder at the time of the call. With folder
    // mode 0 the fixed outputFile is appended; otherwise the file is named after the job, so the
    // folder "D:/out/", the job "4711" and the extension "csv" give "D:/out/4711.csv".
    String path = outputFolder.isEmpty() ? WorkingFolderText() : outputFolder;
    if (!path.isEmpty() && path.lastChar() != '/' && path.lastChar() != '\\')
        path.appendChar('/');
    if (folderMode == 0) {
        // A stored name is a file name: a folder part in it would write elsewhere.
        String file = FileNamePart(outputFile.c_str(), false);
        path.appendString(file);
        return path;
    }
    // The job's name makes a file name of the folder: no separator or parent step may lead out of it.
    path.appendString(ExportFileName(job ? job->header.name : String()));
    // Checked again here because setOutputFolder() stores an extension without testing it. One
    // that fails is left off and the file gets the bare job name. The dot is added only if
    // missing, so "csv" and ".csv" end the same.
    if (!outputExtension.isEmpty() && isPlainExtension(outputExtension.c_str())) {
        if (*outputExtension.at(1) != '.')
            path.appendChar('.');
        path.appendString(outputExtension);
    }
    return path;
}

bool ExportSettings::isPlainExtension(const char* extension)
{
    // One leading dot is allowed and skipped; null, "" and "." pass as no extension at all.
    // Because a dot is in the refused set, "tar.gz" fails, as do "a/b" and "x:y".
    const char* text = extension ? extension : "";
    if (*text == '.')
        ++text;
    if (!*text)
        return true;
    for (const char* c = text; *c; ++c)
        if (static_cast<unsigned char>(*c) < 32 || std::strchr("./\\:*?\"<>|", *c))
            return false;
    // Reading the last character is in bounds because the empty text has already returned. A
    // trailing space is refused since Windows drops it from file names, so the file would not bear
    // the name asked for.
    const char last = text[std::strlen(text) - 1];
    return last != ' ' && !IsDeviceName(text);
}

void ExportSettings::setOutputFile(const char* path)
{
    folderMode = 0;
    outputFolder = FolderPart(path, false);
    outputFile = FileNamePart(path, false);
    // The working folder is stored as an empty text, so the definition follows whatever working
    // folder is in force when the export runs instead of pinning today's.
    if (IsWorkingFolder(outputFolder))
        outputFolder = "";
}

void ExportSettings::setOutputFolder(const char* folder, const char* extension)
{
    folderMode = 1;
    outputFolder = folder ? folder : "";
    // Backslashes become slashes first, so the ending test below needs to look for one separator
    // only. Then the working folder is reduced to an empty text, as in setOutputFile().
    for (int i = 1; i <= outputFolder.length(); ++i)
        if (*outputFolder.at(i) == '\\')
            *outputFolder.at(i) = '/';
    if (!outputFolder.isEmpty() && outputFolder.lastChar() != '/')
        outputFolder.appendChar('/');
    if (IsWorkingFolder(outputFolder))
        outputFolder = "";
    outputExtension = extension ? extension : "";
    outputExtension.trim(0);
}

// ------------------------------------------------------------------------------------------------
// RunExport

void AppendExportField(std::string& out, const String& value, bool numeric, char separator)
{
    const char* text = value.c_str();
    // Text is quoted in every case, a number only if its characters would break the row. With ';'
    // as separator 12,5 goes out bare; with ',' it becomes "12,5" in quotes, otherwise it would
    // read as two fields.
    bool quoted = !numeric;
    if (numeric)
        for (const char* c = text; *c && !quoted; ++c)
            quoted = *c == separator || *c == '"' || *c == '\r' || *c == '\n';
    if (quoted)
        out.push_back('"');
    for (const char* c = text; *c; ++c) {
        // A line break inside a value would start a new row, so CR, LF or the pair CR LF each
        // become one " | ". The pair is skipped as a unit; otherwise it would give two bars. A
        // quote inside a quoted field is doubled, so a"b followed by CR LF and c is written as
        // "a""b | c".
        if (*c == '\r' || *c == '\n') {
            if (*c == '\r' && c[1] == '\n')
                ++c;
            out.append(" | ");
        } else if (*c == '"' && quoted) {
            out.append("\"\"");
        } else
            out.push_back(*c);
    }
    if (quoted)
        out.push_back('"');
    // The separator follows every field, the last one included, so a row of two columns ends with
    // a separator before its line end.
    out.push_back(separator);
}

namespace {

// The locale's digit grouping off while one column is written.
class NoGroupingScope {
public:
    // The grouping character is shared by the whole program, so it is put back by the destructor,
    // also when a loop leaves by continue. Without the scope 1234.5 could be written as 1,234.5,
    // which a reader may take for two fields. Copying is forbidden because each copy would restore
    // the character again.
    NoGroupingScope() : kept(TheLocaleChars().thousands) { TheLocaleChars().thousands = 0; }
    ~NoGroupingScope() { TheLocaleChars().thousands = kept; }
    NoGroupingScope(const NoGroupingScope&) = delete;
    NoGroupingScope& operator=(const NoGroupingScope&) = delete;

private:
    char kept;
};

// Collects the text of one run in out and counts the data rows; the header is not counted. It
// refers to the settings and their columns instead of owning them, so the settings must outlive
// it. The caller of row() has to set the context first.
class ExportRun {
public:
    ExportRun(ExportSettings& settings, Job* job) : settings(settings), job(job), columns(settings.columns.columns) {}

    void header()
    {
        // A null column still gets an empty quoted heading, which keeps the headings in step with
        // the rows, where it gets an empty field.
        for (FilterTerm* column : columns)
            AppendExportField(out, column ? column->displayText() : String(), false, settings.separator);
        out.append("\r\n");
    }

    void row()
    {
        for (FilterTerm* column : columns) {
            // Must be in force during evaluate(), since that call produces the text written below.
            NoGroupingScope grouping;
            // A column that is null or cannot be evaluated leaves just its separator, so the
            // fields after it stay under their headings.
            if (!column || !column->evaluate(std::max(0, column->entryIndex()), nullptr, false, false)) {
                out.push_back(settings.separator);
                continue;
            }
            ReportField* field = column->table();
            AppendExportField(out, column->text, field && field->hasValueKind(), settings.separator);
        }
        out.append("\r\n");
        ++rows;
    }

    bool present(const JobItem* item) const { return item && !item->isAbsentInRevision(job->currentRevision); }

    // Item indices: the selection's, or every item present in the current revision.
    std::vector<JobItem*> items(const std::vector<int>* selection) const
    {
        // A null selection means the whole job; an empty one means no items at all. Selected items
        // are taken even if absent in the current revision, since that test applies only to the
        // whole job.
        std::vector<JobItem*> list;
        if (selection) {
            for (int index : *selection)
                if (JobItem* item = job->itemAt(index))
                    list.push_back(item);
            return list;
        }
        for (JobItem* item : job->items)
            if (present(item))
                list.push_back(item);
        return list;
    }

    std::vector<Sheet*> sheets(const std::vector<int>* selection) const
    {
        std::vector<Sheet*> list;
        auto add = [&](JobSheet* entry) {
            // The cast also drops null entries and job sheets that are not of class Sheet, so the
            // callers can use each pointer without a test.
            if (auto* sheet = dynamic_cast<Sheet*>(entry))
                list.push_back(sheet);
        };
        if (selection) {
            for (int index : *selection)
                add(job->sheets.at(index));
        } else
            for (JobSheet* entry : job->sheets)
                add(entry);
        return list;
    }

    void itemRows(const std::vector<int>* selection)
    {
        for (JobItem* item : items(selection)) {
            context().setRecord(item);
            row();
        }
    }

    void ancillaryRows(const std::vector<int>* selection)
    {
        for (JobItem* item : items(selection)) {
            // The ancillaries are totalled per item and each total becomes a row of its own, so an
            // item with three different ones gives three rows and an item with none gives no row.
            AncillaryTotals totals;
            CollectAncillaries(*item, totals);
            context().setRecord(item);
            for (const AncillaryTotal& total : totals.all()) {
                AncillaryUse use;
                use.kind = total.kind;
                use.ancillaryIndex = total.index;
                use.quantity = total.count;
                use.length = total.length;
                use.cost = total.price;
                use.weight = total.weight;
                use.firstTime = total.timeA;
                use.secondTime = total.timeB;
                context().ancillaryUse = &use;
                row();
            }
            // The context was pointing at a local of the loop above, which is gone by now, so the
            // pointer must be cleared before another column evaluation could follow it.
            context().ancillaryUse = nullptr;
        }
    }

    void sheetRows(const std::vector<int>* selection)
    {
        for (Sheet* sheet : sheets(selection)) {
            context().setSheet(sheet);
            row();
        }
    }

    void partRows(const std::vector<int>* selection)
    {
        for (Sheet* sheet : sheets(selection)) {
            context().setSheet(sheet);
            // Paired with releasePartList() at the end of the loop body; a way out added in
            // between would have to release the list as well.
            sheet->acquirePartList(3);
            if (sheet->kindWord() == Sheet::KindRipShear) {
                for (int i = 0; i < sheet->layouts.count(); ++i) {
                    Placement placement;
                    placement.layoutIndex = i;
                    // The cut belonging to a layout is found by its index. With several matches
                    // the last one stays; with none the row is still written.
                    for (const NestAnnotation* cut : sheet->annotations)
                        if (cut && cut->index == i)
                            placement.cut = cut;
                    context().setPlacement(&placement);
                    row();
                }
                // The placement was a local of the loop, so the context may not keep its address.
                context().placement = nullptr;
            } else {
                // In layout mode a layout gives one row per copy, otherwise one row. Layouts with
                // copies 3 and 0 give 3 + 1 = 4 rows in that mode, because a count below 1 is
                // raised to 1, and 2 rows outside it. A null layout also gives one row.
                const bool repeats = sheet->stripSettings.isLayoutMode();
                for (int i = 0; i < sheet->layouts.count(); ++i) {
                    NestLayout* layout = sheet->layoutAt(i);
                    const int count = repeats && layout ? std::max(1, int(layout->copies)) : 1;
                    for (int copy = 0; copy < count; ++copy) {
                        context().setLayout(layout, copy);
                        // The index is known here, whoever answers the context's sheet questions.
                        context().layoutIndex = i;
                        row();
                    }
                }
            }
            sheet->releasePartList();
        }
    }

    void totalsRow()
    {
        const int kind = settings.kind;
        // The sums live in the columns, which outlast the run, so they are set to zero here or a
        // second export would add to the first.
        for (FilterTerm* column : columns)
            if (column) {
                column->total = 1;
                column->totalSum = 0;
            }
        // Adds the current record to the columns of one level. Each column has a single level, so
        // a job-wide amount is not counted again for every sheet and item.
        auto add = [&](int level) {
            for (FilterTerm* column : columns) {
                if (!column || ExportColumnLevel(kind, column->fieldId) != level)
                    continue;
                ReportField* field = column->table();
                if (!field || !field->hasValueKind())
                    continue; // a text column keeps the text it holds
                NoGroupingScope grouping;
                column->evaluate(std::max(0, column->entryIndex()), nullptr, false, false);
                column->addToTotal();
            }
        };
        for (Sheet* sheet : sheets(nullptr)) {
            context().setSheet(sheet);
            add(ExportLevelSheet);
        }
        // Takes the last sheet out of the context before the items are evaluated; the same is done
        // after the items, for the job-level columns.
        context().reset(job);
        for (JobItem* item : job->items)
            if (present(item)) {
                context().setRecord(item);
                add(ExportLevelItem);
            }
        context().reset(job);
        // These are evaluated once for the whole job. Unlike in add(), text columns are included,
        // so a customer or job text is filled in here.
        for (FilterTerm* column : columns) {
            if (!column || ExportColumnLevel(kind, column->fieldId) != ExportLevelJob)
                continue;
            NoGroupingScope grouping;
            column->evaluate(std::max(0, column->entryIndex()), nullptr, false, false);
            column->addToTotal();
        }
        for (FilterTerm* column : columns) {
            NoGroupingScope grouping;
            ReportField* field = column ? column->table() : nullptr;
            // As in row(), a column without a field leaves an empty place so the rest stay
            // aligned.
            if (!field) {
                out.push_back(settings.separator);
                continue;
            }
            if (field->hasValueKind())
                AppendExportField(out, column->formatValue(column->totalSum, false), true, settings.separator);
            else
                AppendExportField(out, column->text, false, settings.separator);
        }
        out.append("\r\n");
        rows = 1;
    }

    RecordContext& context() { return settings.columns.context; }

    ExportSettings& settings;
    Job* job;
    DynPtrArray<FilterTerm>& columns;
    std::string out;
    int rows = 0;
};

} // namespace

int RunExport(ExportSettings& settings, Job* job, const std::vector<int>* selection, bool* written)
{
    // Set before the first way out, so the caller's flag is false on every early return. The flag
    // is what tells failure from emptiness: an item export of a job without items returns 0 rows
    // but still writes its header and sets the flag.
    if (written)
        *written = false;
    if (!job)
        return 0;
    settings.running = true;
    const String path = settings.outputPath(job);
    File file(path.c_str());
    // The path test stands first, so a refused name never reaches openReplacing().
    if (!IsWritableExportPath(path) || !file.openReplacing(FileWrite)) {
        settings.running = false;
        return 0;
    }
    ExportRun run(settings, job);
    settings.columns.context.reset(job);
    settings.columns.bind();
    settings.columns.context.reset(job);
    run.header();
    switch (settings.kind) {
    case ExportKindItem: run.itemRows(selection); break;
    case ExportKindNest: run.sheetRows(selection); break;
    case ExportKindPart: run.partRows(selection); break;
    case ExportKindAex: run.ancillaryRows(selection); break;
    // The totals always cover the whole job; the selection is not used here.
    default: run.totalsRow(); break;
    }
    settings.running = false;
    // The text goes out in a single write, and commit() is reached only if every byte was taken,
    // so a short write is never committed.
    const bool good = file.write(run.out.data(), int(run.out.size())) == int(run.out.size()) && file.commit() == 1;
    if (written)
        *written = good;
    return good ? run.rows : 0;
}

void TellExportNotWritten(const String& path)
{
    String text;
    text.format("%s\n\n%s", DictionaryText(TextExportNotWritten), path.c_str());
    FoundationMessage(text.c_str(), DictionaryText(TextDefinitionTitle), HookOk | HookIconError);
}

String ExportFileName(const String& name)
{
    String safe(name);
    safe.replaceFileChars();
    // Only the leading run of dots is changed: ".." becomes "##" and can no longer mean the parent
    // folder, while "4711.A" keeps its dot.
    for (int i = 1; i <= safe.length() && *safe.at(i) == '.'; ++i)
        *safe.at(i) = '#';
    return safe;
}

namespace {
// A job stage's export: the definition file of that name in the reports folder, run over the whole job.
int RunStageExport(Job& job, const String& definitionName)
{
    // The definition name brings its own extension, hence the -1. It is cleaned first, so it names
    // a file in the reports folder and does not lead out of it.
    String path = ExportSettings::definitionPath(ExportFileName(definitionName), -1);
    ExportSettings definition(path);
    if (definition.kind == ExportKindNone)
        return 0;
    // Success is judged by this flag and not by the row count, since an export with no data rows
    // is still a written file. A definition that cannot be loaded returned 0 above without the
    // message.
    bool written = false;
    RunExport(definition, &job, nullptr, &written);
    if (!written)
        TellExportNotWritten(definition.outputPath(&job));
    return written ? 1 : 0;
}
}  // namespace

void RegisterExportClasses()
{
    RegisterType<ExportSettings>(ExportSettings::TypeId);
    // Job calls stage exports through this hook, so the job code needs no knowledge of the export
    // module; the hook is set only once this function has run.
    Job::stageExport() = &RunStageExport;
}
