/*
 * Loads a tagged-text file into trimmed lines, lets a TaggedTextParser turn them into plain
 * values, and applies those to a Job or JobItem, looking names up in the database tables. A
 * successful read comes first; without it the find and read methods do nothing or return false.
 * Each find method must succeed before its read method is called, as both share the parser's
 * position. A job path taken from the file is checked to lie under the PROJECT folder before the
 * job gets it. Problems gather in the parser until reportProblems shows and clears them.
 */
#include "jobs/TaggedTextReader.h"

#include "database/Database.h"
#include "database/Units.h"
#include "foundation/CommonTexts.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/Hooks.h"
#include "foundation/ProgramPaths.h"
#include "jobs/Job.h"
#include "jobs/JobItem.h"
#include "jobs/TaggedTextImporter.h"
#include "tables/components/ConnectorReference.h"
#include "tables/components/ConnectorTable.h"
#include "tables/components/SeamReference.h"
#include "tables/components/SeamTable.h"
#include "tables/components/SplitterReference.h"
#include "tables/components/SplitterTable.h"
#include "tables/further/SpecTable.h"
#include "tables/machines/RecordName.h"
#include "tables/materials/MaterialTable.h"

#include <windows.h>

namespace {

// Numbers of texts fetched with DictionaryText. Several of these texts are format strings, so the
// arguments at each format call have to fit the text in number, type and order.
enum : int {
    TextReaderMissingKeyword = 4256, TextReaderDefaultJobName = 8560, TextReaderDefaultJobNameTitle = 8561,
    TextReaderFieldNotANumber = 9604, TextReaderFieldOutOfRange = 9605, TextReaderSectionLine = 9606,
    TextReaderSectionNotClosedTitle = 9607, TextReaderEmptyJobName = 9608, TextReaderItemWithoutStart = 11030
};

// Gives the folder with forward slashes and a closing one, so levels can be appended directly:
// "C:\Work" becomes "C:/Work/". An empty setting stays empty, which SafeJobPath refuses.
String ProjectFolder()
{
    String project;
    ProgramPaths::pathString(project, PathProject);
    // Positions in a String count from 1 to length().
    for (int i = 1; i <= project.length(); ++i)
        if (*project.at(i) == '\\')
            *project.at(i) = '/';
    if (!project.isEmpty() && project.lastChar() != '/')
        project.appendChar('/');
    return project;
}

// What the header section asked for the job's place.
struct JobPlace {
    // One folder level an entry, from the outermost inwards, without slashes.
    std::vector<String> area;
    String name;
    // 1 gives the job file the extension .ESJ, 0 gives .BXJ.
    int archive = 0;
};

// PROJECT + area + name + extension when every level is plain and the result lies under PROJECT; empty
// otherwise.
String SafeJobPath(const JobPlace& place, const String& project)
{
    if (project.isEmpty() || !IsPlainPathLevel(place.name.c_str()))
        return String();
    String path(project);
    for (const String& level : place.area) {
        // One unusable level refuses the whole path; leaving it out would put the job in a folder
        // nobody asked for.
        if (!IsPlainPathLevel(level.c_str()))
            return String();
        path.appendString(level).appendChar('/');
    }
    // With the project "C:/Work/", the area North and Hall, the name Duct and archive 0 this gives
    // "C:/Work/North/Hall/Duct.BXJ".
    path.appendString(place.name).append(place.archive ? ".ESJ" : ".BXJ");
    // The platform's own limit: a longer path could not be saved, nor reach a file elsewhere.
    if (path.length() >= MAX_PATH || !PathLiesInside(path.c_str(), project.c_str()))
        return String();
    return path;
}

void TakeAddress(const TaggedTextAddress& from, Address& address)
{
    // Cleared first, so nothing of the former address is mixed with the new one.
    address.clear();
    address.name = from.name.c_str();
    address.postalAddress = from.postal.c_str();
}

// The header section into the job's header; the job is named from it afterwards.
void ApplyJobHeader(const TaggedTextJobHeader& text, Job& job, const String& fileName)
{
    JobHeader& header = job.header;
    JobPlace place;
    // The place starts from the job's present area, name and extension, and what the file gives
    // then replaces these one by one. Empty levels are dropped, so "North//Hall" gives North and
    // Hall.
    if (!header.projectArea.isEmpty()) {
        String rest(header.projectArea);
        while (!rest.isEmpty()) {
            String level = rest.takeField('/');
            if (!level.isEmpty())
                place.area.push_back(level);
        }
    }
    place.name = header.name.isEmpty() ? String(DictionaryText(TextNewRecord)) : header.name;
    // Has to be read before setName at the end gives the header its new path.
    const String currentExtension = FileExtension(header.path.c_str());
    place.archive = currentExtension.equalsNoCase(".ESJ") ? 1 : 0;

    // A name given as an empty line replaces the present name too; SafeJobPath then refuses it and
    // the job gets a default name.
    if (text.name)
        place.name = text.name->c_str();
    if (text.reference)
        header.reference = text.reference->c_str();
    if (text.date)
        header.date.parse(text.date->c_str());
    if (text.company)
        TakeAddress(*text.company, header.companyAddress);
    if (text.customer)
        TakeAddress(*text.customer, header.customerAddress);
    if (text.area) {
        // The file's area replaces the present one as a whole. An empty list puts the job directly
        // in the PROJECT folder, while an empty line among the levels makes SafeJobPath refuse the
        // path.
        place.area.clear();
        for (const std::string& level : *text.area)
            place.area.emplace_back(level.c_str());
    }
    if (text.archive)
        place.archive = *text.archive ? 1 : 0;
    if (text.field1)
        header.jobField1 = text.field1->c_str();
    if (text.field2)
        header.jobField2 = text.field2->c_str();
    if (text.process)
        header.process = text.process->c_str();

    const String project = ProjectFolder();
    String path = SafeJobPath(place, project);
    if (path.isEmpty()) {
        // The file asked for a place outside the PROJECT folder, a device or a name the platform would
        // change: the job stays in the PROJECT folder under a default name.
        const String name = MakeDefaultJobName(project.c_str(), nullptr);
        // The area is left out here, but the extension asked for is kept.
        path = project.plusString(name.isEmpty() ? String(DictionaryText(TextNewRecord)) : name)
                   .append(place.archive ? ".ESJ" : ".BXJ");
        String message;
        if (place.name.isEmpty()) {
            // The job the file asks for has no name at all: say so, not the name the job had before.
            message.format(DictionaryText(TextReaderEmptyJobName), fileName.c_str(), path.c_str());
        } else {
            // Built for the message alone, to show the place that was refused.
            String requested;
            for (const String& level : place.area)
                requested.appendString(level).appendChar('\\');
            requested.appendString(place.name);
            message.format(DictionaryText(TextReaderDefaultJobName), fileName.c_str(), requested.c_str(),
                           path.c_str());
        }
        FoundationMessage(message.c_str(), DictionaryText(TextReaderDefaultJobNameTitle), HookOk | HookIconWarning);
    }
    header.setName(path.c_str());
}

// What an item header said of materials, resolved at its end.
void ResolveMaterials(JobItem& item, const TaggedTextItemHeader& text)
{
    MaterialTable* materials = MaterialsOf(GetDatabase());
    if (!materials)
        return;
    if (!text.material.empty()) {
        int material = -1;
        int gauge = -1;
        // The thickness decides, unless the units are imperial and a wire gauge is given too. With
        // thickness 0.8 and wire gauge 22, metric units look for 0.8 and imperial ones for gauge
        // 22.
        if (text.thickness != 0 && !(CurrentUnits().isImperial() && text.wireGauge != 0)) {
            materials->findGauge(text.material.c_str(), text.thickness, material, gauge);
        } else if (text.wireGauge != 0) {
            // If the gauge number is not found, the material is still taken by its name, with no
            // gauge; -1 is set again whatever the failed search left there.
            if (!materials->findByGaugeNumber(text.material.c_str(), text.wireGauge, material, gauge))
                material = materials->findByName(text.material.c_str()), gauge = -1;
        } else {
            material = materials->findByName(text.material.c_str());
        }
        item.material = material;
        item.gauge = gauge;
    }
    // Needs both the name and a thickness; with one of them missing the item's insulation stays as
    // it was.
    if (!text.insulationMaterial.empty() && text.insulationThickness != 0) {
        int material = -1;
        int gauge = -1;
        materials->findNearestGauge(text.insulationMaterial.c_str(), text.insulationThickness, material, gauge);
        item.insulation.materialIndex = material;
        item.insulation.gaugeIndex = gauge;
    }
    // Tests the item's own name, so one set by an earlier header section is looked up again here.
    if (!item.specificationName.isEmpty()) {
        // By name for now: the conversion, which knows the item's shape, looks again (findForImport).
        // Without a specification table the name is kept and the index stays unset, as for a name not found.
        const SpecTable* specifications = SpecificationsOf(GetDatabase());
        const int index = specifications ? specifications->findByName(item.specificationName.c_str()) : 0;
        item.specificationIndex = index > 0 ? index : -1;
    }
}

// The item header section into the text item.
void ApplyItemHeader(const TaggedTextItemHeader& text, JobItem& item)
{
    // Runs in file order and the last entry decides sourceKind, while the number and the text of
    // earlier ones stay. PATTERN_NUMBER 12 followed by ITEMFILE "x" leaves patternNumber 12,
    // itemReference "x" and sourceKind 4.
    for (const TaggedTextItemHeader::Lookup& lookup : text.lookups) {
        if (lookup.kind == LookupClassId || lookup.kind == LookupPatternNumber)
            item.patternNumber = lookup.number;
        else
            item.itemReference = lookup.text.c_str();
        item.sourceKind = lookup.kind;
    }
    // A missing key keeps the item's value, but a key with an empty value empties it.
    auto take = [](const std::optional<std::string>& value, String& field) {
        if (value)
            field = value->c_str();
    };
    take(text.itemNumber, item.itemNumber);
    take(text.specification, item.specificationName);
    take(text.notes, item.notes);
    take(text.orderNumber, item.orderNumber);
    take(text.pallet, item.pallet);
    if (text.quantity)
        item.quantity = *text.quantity;
    if (text.insulationSide == 1)
        item.insulation.side = InsulationInside;
    else if (text.insulationSide == 2)
        item.insulation.side = InsulationOutside;
    if (text.facing) {
        MaterialTable* materials = MaterialsOf(GetDatabase());
        item.insulation.facingIndex = materials ? materials->findFacingByName(text.facing->c_str()) : 0;
    }
    // Must come last, as it looks up the specification name taken above.
    ResolveMaterials(item, text);
}

// Each name of a record of the table (ignoring case) appends a reference to it, or to none, its set mark
// on only when the name was found.
template <class Reference, class Table>
void AppendReferences(const std::vector<std::string>& names, DynPtrArray<Reference>& list, const Table* table,
                      int32_t Reference::*setMark)
{
    // A name not found, or a missing table, still appends an entry with index 0, so the list keeps
    // one entry for each of the file's lines and their order. The member pointer lets one template
    // serve marks with different names.
    for (const std::string& name : names) {
        const int index = table ? table->findByName(name.c_str()) : 0;
        auto* reference = new Reference(index > 0 ? index : 0);
        reference->*setMark = index > 0 ? 1 : 0;
        list.insertAt(reference);
    }
}

// One problem of the file as a line of the report.
String ProblemText(const TaggedTextProblem& problem)
{
    String text;
    switch (problem.kind) {
    case TaggedTextProblem::NotClosed:
        text.format(DictionaryText(TextReaderSectionLine), problem.line, problem.keyword.c_str());
        text.appendFormat(" %s \"%s\"", DictionaryText(TextReaderMissingKeyword), problem.text.c_str());
        break;
    case TaggedTextProblem::NotANumber:
        text.format(DictionaryText(TextReaderFieldNotANumber), problem.line, problem.keyword.c_str(),
                    problem.text.c_str());
        break;
    case TaggedTextProblem::OutOfRange:
        text.format(DictionaryText(TextReaderFieldOutOfRange), problem.line, problem.keyword.c_str(),
                    problem.text.c_str(), problem.lowest, problem.highest);
        break;
    case TaggedTextProblem::NoStart:
        // For this kind the keyword is the text of the first stray line, not a keyword of the
        // format.
        text.format(DictionaryText(TextReaderItemWithoutStart), problem.line, problem.keyword.c_str());
        break;
    }
    return text;
}

} // namespace

TaggedTextReader::TaggedTextReader() = default;
TaggedTextReader::~TaggedTextReader() = default;

bool TaggedTextReader::read(const char* given)
{
    // Dropped before anything can fail, so after a failed read the other methods do not go on with
    // the former file.
    parser.reset();
    path = given ? given : "";
    name = FileNamePart(path.c_str(), false);
    File file(given);
    if (!given || !file.open(FileRead))
        return false;
    std::vector<std::string> lines;
    String line;
    for (;;) {
        const int more = file.readLine(line);
        // Both tests are needed: a last line without a line break comes with more at 0 but has
        // text and is kept, and an empty line within the file has more set and is kept too, so
        // line numbers stay true.
        if (!more && line.isEmpty())
            break;
        line.trim(0);
        lines.emplace_back(line.c_str(), size_t(line.length()));
        if (!more)
            break;
    }
    parser = std::make_unique<TaggedTextParser>(std::move(lines));
    return true;
}

bool TaggedTextReader::findJobHeader()
{
    return parser && parser->findJobHeader();
}

bool TaggedTextReader::findItem()
{
    return parser && parser->findItem();
}

double TaggedTextReader::progress() const
{
    // Without a file the progress counts as complete.
    return parser ? parser->progress() : 1.0;
}

void TaggedTextReader::readJobHeader(Job& job)
{
    if (!parser)
        return;
    TaggedTextJobHeader header;
    parser->readJobHeader(header);
    ApplyJobHeader(header, job, name);
}

bool TaggedTextReader::readItem(JobItem& item, double& gaugeRange)
{
    // Set before the first return, so the caller has a defined value even when false comes back.
    gaugeRange = 0;
    if (!parser)
        return false;
    TaggedTextItem text;
    parser->readItem(text);
    // The item is parsed as a whole before anything is applied, so a refused one leaves the
    // caller's JobItem untouched, and the parser already stands where findItem can go on.
    if (text.refused)
        return false;
    Database& database = GetDatabase();
    // Several header sections apply in file order, a later one overriding what it gives;
    // gaugeRange is that of the last, even when that is 0.
    for (const TaggedTextItemHeader& header : text.headers) {
        ApplyItemHeader(header, item);
        gaugeRange = header.gaugeRange;
    }
    // An absent section keeps the item's values and a present one replaces the whole list, entries
    // of TaggedTextNotGiven included. The references below are appended instead.
    if (text.dimensions)
        item.parameterValues = *text.dimensions;
    if (text.options)
        item.optionValues = *text.options;
    AppendReferences(text.connectors, item.connectors, ConnectorsOf(database), &ConnectorReference::chosenByUser);
    AppendReferences(text.seams, item.seams, SeamsOf(database), &SeamReference::chosenByUser);
    AppendReferences(text.splitters, item.splitters, SplittersOf(database), &SplitterReference::setFlag);
    return true;
}

void TaggedTextReader::reportProblems()
{
    if (!parser)
        return;
    String notClosed;
    std::vector<String> leftOut;
    for (const TaggedTextProblem& problem : parser->problems) {
        // Unclosed sections are gathered into one message, and the other kinds go to
        // TellLinesLeftOut as a list.
        if (problem.kind == TaggedTextProblem::NotClosed)
            notClosed.appendFormat("\n%s", ProblemText(problem).c_str());
        else
            leftOut.push_back(ProblemText(problem));
    }
    if (!notClosed.isEmpty()) {
        String text;
        // Each entry already begins with a line break, so an empty line separates the path from
        // the list.
        text.format("%s\n%s", path.c_str(), notClosed.c_str());
        FoundationMessage(text.c_str(), DictionaryText(TextReaderSectionNotClosedTitle), HookOk | HookIconError);
    }
    TellLinesLeftOut(path.c_str(), leftOut);
    // Cleared so a second call does not repeat them. sectionsNotClosed counts this same list and
    // gives 0 from here on, so it has to be asked before.
    parser->problems.clear();
}

int TaggedTextReader::sectionsNotClosed() const
{
    int count = 0;
    if (parser)
        for (const TaggedTextProblem& problem : parser->problems)
            count += problem.kind == TaggedTextProblem::NotClosed;
    return count;
}

bool IsPlainPathLevel(const char* level)
{
    if (!level || !*level)
        return false;
    const String text(level);
    // The platform drops a trailing blank or dot, so "x." and "CON ." would name something else.
    const char last = text.lastChar();
    if (last == ' ' || last == '.' || text.firstChar() == ' ')
        return false;
    String detail;
    // The detail is not used; the caller learns only whether the name can be used.
    return RecordNameProblem(level, detail) == NameUsable;
}

// Makes the path absolute and resolves "." and ".." by text alone, so the file need not exist.
// Returns an empty String when the platform reports failure.
String FullPath(const char* path)
{
    std::vector<char> buffer(MAX_PATH);
    for (;;) {
        const DWORD n = GetFullPathNameA(path, DWORD(buffer.size()), buffer.data(), nullptr);
        if (n == 0)
            return String();
        // On success n is the length without the closing zero, so it is below the buffer size;
        // otherwise it is the size needed, and the loop tries again with a larger buffer.
        if (n < buffer.size())
            return String(buffer.data());
        buffer.resize(n + 1);
    }
}

// Compares the resolved paths, so ".." cannot lead out unnoticed: "C:/Work/../x" becomes "C:\x"
// and is not inside "C:/Work". A path that cannot be resolved counts as outside.
bool PathLiesInside(const char* path, const char* folder)
{
    String full = FullPath(path);
    String base = FullPath(folder);
    if (full.isEmpty() || base.isEmpty())
        return false;
    for (String* text : {&full, &base})
        for (int i = 1; i <= text->length(); ++i)
            if (*text->at(i) == '/')
                *text->at(i) = '\\';
    // Without the closing separator "C:\Workshop\a" would pass as lying inside "C:\Work"; with it,
    // "C:\Works" is compared with "C:\Work\" and differs.
    if (base.lastChar() != '\\')
        base.appendChar('\\');
    // The folder itself does not count as inside, and a shorter path cannot be.
    if (full.length() <= base.length())
        return false;
    String head(full);
    head.keepRange(1, base.length());
    return head.equalsNoCase(base.c_str());
}
