#include "jobs/TaggedTextReader.h"

#include "database/Database.h"
#include "database/Units.h"
#include "foundation/CommonTexts.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/Hooks.h"
#include "foundation/IniFile.h"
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

enum : int {
    TextReaderMissingKeyword = 4256, TextReaderMissingKeywordTitle = 322, TextReaderDefaultJobName = 8560,
    TextReaderDefaultJobNameTitle = 8561
};

// Reads a whole section: returns each line until its end keyword, false at the end line or the file's end.
class SectionReader {
public:
    SectionReader(TaggedTextReader& lines, const char* endKeyword, const String& fileName, bool exactEnd = false)
        : lines(lines), endKeyword(endKeyword), fileName(fileName), exactEnd(exactEnd)
    {
    }
    bool next(String& line)
    {
        if (finished)
            return false;
        if (lines.atEnd()) {
            finished = true;
            // The section runs to the end of the file; the user learns which end line was missing.
            String text;
            text.format("%s\n\n%s \"%s\"", fileName.c_str(), DictionaryText(TextReaderMissingKeyword),
                        endKeyword.c_str());
            FoundationMessage(text.c_str(), DictionaryText(TextReaderMissingKeywordTitle), HookOk | HookIconError);
            return false;
        }
        line = lines.next();
        if (exactEnd ? line.equals(endKeyword) : line.equalsNoCase(endKeyword.c_str())) {
            finished = true;
            return false;
        }
        return true;
    }
    // The rest of the section, unread.
    void skipRest()
    {
        String line;
        while (next(line)) {
        }
    }

private:
    TaggedTextReader& lines;
    String endKeyword;
    const String& fileName;
    bool exactEnd;
    bool finished = false;
};

// A keyword this reader does not know: a section NAME_START is skipped up to the line NAME_END exactly;
// any other keyword takes its value line with it.
void SkipUnknown(TaggedTextReader& lines, const String& keyword, const String& fileName)
{
    if (keyword.length() > 6 && EndsWithNoCase(keyword, "_START")) {
        String end(keyword);
        end.dropRight(6);
        end.append("_END");
        SectionReader(lines, end.c_str(), fileName, true).skipRest();
        return;
    }
    lines.next();
}

// The name of a section from its start keyword ("DIMS_START" gives "DIMS_END").
String EndOf(const char* startKeyword)
{
    String end(startKeyword);
    end.dropRight(6);
    return end.plus("_END");
}

// Numbers in the file use '.' whatever the user's separator; the separator itself is never touched (a
// worker may be formatting numbers meanwhile).
double Number(const String& text)
{
    return PointValue(text.c_str());
}

// Values of a DIMS or OPTIONS section, in the item's display order; groups inside are skipped.
std::vector<double> ReadValues(TaggedTextReader& lines, const char* startKeyword, const char* groupKeyword,
                               const String& fileName)
{
    std::vector<double> values;
    SectionReader section(lines, EndOf(startKeyword).c_str(), fileName);
    String line;
    while (section.next(line)) {
        if (line.equalsNoCase(groupKeyword)) {
            SectionReader(lines, EndOf(groupKeyword).c_str(), fileName).skipRest();
            continue;
        }
        values.push_back(line.isEmpty() ? TaggedTextNotGiven : Number(line));
    }
    return values;
}

// The first line of an address section is its name, the others its postal lines.
void ReadAddress(TaggedTextReader& lines, const char* startKeyword, Address& address, const String& fileName)
{
    address.clear();
    SectionReader section(lines, EndOf(startKeyword).c_str(), fileName);
    String line;
    bool first = true;
    while (section.next(line)) {
        if (first) {
            address.name = line;
            first = false;
            continue;
        }
        if (!address.postalAddress.isEmpty())
            address.postalAddress.appendChar('\n');
        address.postalAddress.appendString(line);
    }
}

String ProjectFolder()
{
    String project;
    ProgramPaths::pathString(project, PathProject);
    for (int i = 1; i <= project.length(); ++i)
        if (*project.at(i) == '\\')
            *project.at(i) = '/';
    if (!project.isEmpty() && project.lastChar() != '/')
        project.appendChar('/');
    return project;
}

// What the header section asked for the job's place.
struct JobPlace {
    std::vector<String> area;
    String name;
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
        if (!IsPlainPathLevel(level.c_str()))
            return String();
        path.appendString(level).appendChar('/');
    }
    path.appendString(place.name).append(place.archive ? ".ESJ" : ".BXJ");
    // The platform's own limit: a longer path could not be saved, nor reach a file elsewhere.
    if (path.length() >= MAX_PATH || !PathLiesInside(path.c_str(), project.c_str()))
        return String();
    return path;
}

// The header section into the job's header; the job is named from it afterwards.
void ReadJobHeader(TaggedTextReader& lines, Job& job, const String& fileName)
{
    JobHeader& header = job.header;
    JobPlace place;
    if (!header.projectArea.isEmpty()) {
        String rest(header.projectArea);
        while (!rest.isEmpty()) {
            String level = rest.takeField('/');
            if (!level.isEmpty())
                place.area.push_back(level);
        }
    }
    place.name = header.name.isEmpty() ? String(DictionaryText(TextNewRecord)) : header.name;
    const String currentExtension = FileExtension(header.path.c_str());
    place.archive = currentExtension.equalsNoCase(".ESJ") ? 1 : 0;
    const String requestedName = place.name;

    SectionReader section(lines, "JOBHEADER_END", fileName);
    String key;
    while (section.next(key)) {
        if (key.equalsNoCase("JOB_NAME"))
            place.name = lines.next();
        else if (key.equalsNoCase("JOB_REFERENCE"))
            header.reference = lines.next();
        else if (key.equalsNoCase("JOB_DATE"))
            header.date.parse(lines.next().c_str());
        else if (key.equalsNoCase("COMPANYADDRESS_START"))
            ReadAddress(lines, "COMPANYADDRESS_START", header.companyAddress, fileName);
        else if (key.equalsNoCase("CUSTOMERADDRESS_START"))
            ReadAddress(lines, "CUSTOMERADDRESS_START", header.customerAddress, fileName);
        else if (key.equalsNoCase("PROJECTAREA_START")) {
            place.area.clear();
            SectionReader area(lines, "PROJECTAREA_END", fileName);
            String level;
            while (area.next(level))
                place.area.push_back(level);
        } else if (key.equalsNoCase("ARCHIVE"))
            place.archive = lines.next().equalsNoCase("ON") ? 1 : 0;
        else if (key.equalsNoCase("FIELD1"))
            header.jobField1 = lines.next();
        else if (key.equalsNoCase("FIELD2"))
            header.jobField2 = lines.next();
        else if (key.equalsNoCase("PROCESS"))
            header.process = lines.next();
        else
            SkipUnknown(lines, key, fileName);
    }

    const String project = ProjectFolder();
    String path = SafeJobPath(place, project);
    if (path.isEmpty()) {
        // The file asked for a place outside the PROJECT folder, a device or a name the platform would
        // change: the job stays in the PROJECT folder under a default name.
        const String name = MakeDefaultJobName(project.c_str(), nullptr);
        path = project.plusString(name.isEmpty() ? String(DictionaryText(TextNewRecord)) : name)
                   .append(place.archive ? ".ESJ" : ".BXJ");
        String requested;
        for (const String& level : place.area)
            requested.appendString(level).appendChar('\\');
        requested.appendString(place.name.isEmpty() ? requestedName : place.name);
        String text;
        text.format(DictionaryText(TextReaderDefaultJobName), fileName.c_str(), requested.c_str(), path.c_str());
        FoundationMessage(text.c_str(), DictionaryText(TextReaderDefaultJobNameTitle), HookOk | HookIconWarning);
    }
    header.setName(path.c_str());
}

// What an item header said of materials, kept until its end resolves them.
struct MaterialText {
    String material;
    double thickness = 0;
    int wireGauge = 0;
    String insulationMaterial;
    double insulationThickness = 0;
};

void ResolveMaterials(JobItem& item, const MaterialText& text)
{
    MaterialTable* materials = MaterialsOf(GetDatabase());
    if (!materials)
        return;
    if (!text.material.isEmpty()) {
        int material = -1;
        int gauge = -1;
        if (text.thickness != 0 && !(CurrentUnits().isImperial() && text.wireGauge != 0)) {
            materials->findGauge(text.material.c_str(), text.thickness, material, gauge);
        } else if (text.wireGauge != 0) {
            if (!materials->findByGaugeNumber(text.material.c_str(), text.wireGauge, material, gauge))
                material = materials->findByName(text.material.c_str()), gauge = -1;
        } else {
            material = materials->findByName(text.material.c_str());
        }
        item.material = material;
        item.gauge = gauge;
    }
    if (!text.insulationMaterial.isEmpty() && text.insulationThickness != 0) {
        int material = -1;
        int gauge = -1;
        materials->findNearestGauge(text.insulationMaterial.c_str(), text.insulationThickness, material, gauge);
        item.insulation.materialIndex = material;
        item.insulation.gaugeIndex = gauge;
    }
    if (!item.specificationName.isEmpty()) {
        // By name for now: the conversion, which knows the item's shape, looks again (findForImport).
        // Without a specification table the name is kept and the index stays unset, as for a name not found.
        const SpecTable* specifications = SpecificationsOf(GetDatabase());
        const int index = specifications ? specifications->findByName(item.specificationName.c_str()) : 0;
        item.specificationIndex = index > 0 ? index : -1;
    }
}

// The item header section into the text item; answers the gauge range given (0 none).
double ReadItemHeader(TaggedTextReader& lines, JobItem& item, const String& fileName)
{
    MaterialText text;
    double gaugeRange = 0;
    SectionReader section(lines, "ITEMHEADER_END", fileName);
    String key;
    // The pattern keys count only with a value: an empty one leaves the lookup as it was.
    auto lookup = [&](int kind, bool byNumber) {
        const String& value = lines.next();
        if (value.isEmpty())
            return;
        if (byNumber)
            item.patternNumber = String(value).toInt();
        else
            item.itemReference = value;
        item.sourceKind = kind;
    };
    while (section.next(key)) {
        if (key.equalsNoCase("PATTERN_CID"))
            lookup(LookupClassId, true);
        else if (key.equalsNoCase("PATTERN_NUMBER"))
            lookup(LookupPatternNumber, true);
        else if (key.equalsNoCase("PATTERN_ALIAS"))
            lookup(LookupAlias, false);
        else if (key.equalsNoCase("ITEMFILE"))
            lookup(LookupItemFile, false);
        else if (key.equalsNoCase("PATTERN_REF"))
            lookup(LookupPatternRef, false);
        else if (key.equalsNoCase("ITEM_NUMBER"))
            item.itemNumber = lines.next();
        else if (key.equalsNoCase("SPEC"))
            item.specificationName = lines.next();
        else if (key.equalsNoCase("MATERIAL"))
            text.material = lines.next();
        else if (key.equalsNoCase("GAUGE"))
            text.thickness = Number(lines.next());
        else if (key.equalsNoCase("GAUGE_RANGE"))
            gaugeRange = Number(lines.next());
        else if (key.equalsNoCase("WIRE_GAUGE"))
            text.wireGauge = String(lines.next()).toInt();
        else if (key.equalsNoCase("QUANTITY"))
            item.quantity = String(lines.next()).toInt();
        else if (key.equalsNoCase("INSULATION_MATERIAL"))
            text.insulationMaterial = lines.next();
        else if (key.equalsNoCase("INSULATION_GAUGE"))
            text.insulationThickness = Number(lines.next());
        else if (key.equalsNoCase("INSULATION_SIDE")) {
            const String& side = lines.next();
            if (side.equalsNoCase("INSIDE"))
                item.insulation.side = InsulationInside;
            else if (side.equalsNoCase("OUTSIDE"))
                item.insulation.side = InsulationOutside;
        } else if (key.equalsNoCase("FACINGS_START")) {
            SectionReader facings(lines, "FACINGS_END", fileName);
            String line;
            bool first = true;
            while (facings.next(line)) {
                if (!first)
                    continue;
                first = false;
                MaterialTable* materials = MaterialsOf(GetDatabase());
                item.insulation.facingIndex = materials ? materials->findFacingByName(line.c_str()) : 0;
            }
        } else if (key.equalsNoCase("NOTES"))
            item.notes = lines.next();
        else if (key.equalsNoCase("ORDER_NUMBER"))
            item.orderNumber = lines.next();
        else if (key.equalsNoCase("PALLET"))
            item.pallet = lines.next();
        else
            SkipUnknown(lines, key, fileName);
    }
    ResolveMaterials(item, text);
    return gaugeRange;
}

// Each line names a record of the table (ignoring case); a reference to it, or to none, is appended, its set
// mark on only when the name was found.
template <class Reference, class Table>
void ReadReferences(TaggedTextReader& lines, const char* startKeyword, DynPtrArray<Reference>& list, const Table* table,
                    int32_t Reference::*setMark, const String& fileName)
{
    SectionReader section(lines, EndOf(startKeyword).c_str(), fileName);
    String name;
    while (section.next(name)) {
        const int index = table ? table->findByName(name.c_str()) : 0;
        auto* reference = new Reference(index > 0 ? index : 0);
        reference->*setMark = index > 0 ? 1 : 0;
        list.insertAt(reference);
    }
}

void ReadItem(TaggedTextReader& lines, JobItem& item, double& gaugeRange, const String& fileName)
{
    Database& database = GetDatabase();
    SectionReader section(lines, "ITEM_END", fileName);
    String key;
    while (section.next(key)) {
        if (key.equalsNoCase("ITEMHEADER_START"))
            gaugeRange = ReadItemHeader(lines, item, fileName);
        else if (key.equalsNoCase("DIMS_START"))
            item.parameterValues = ReadValues(lines, "DIMS_START", "DIMGROUP_START", fileName);
        else if (key.equalsNoCase("OPTIONS_START"))
            item.optionValues = ReadValues(lines, "OPTIONS_START", "OPTIONGROUP_START", fileName);
        else if (key.equalsNoCase("CONNS_START"))
            ReadReferences(lines, "CONNS_START", item.connectors, ConnectorsOf(database),
                           &ConnectorReference::chosenByUser, fileName);
        else if (key.equalsNoCase("SEAMS_START"))
            ReadReferences(lines, "SEAMS_START", item.seams, SeamsOf(database), &SeamReference::chosenByUser, fileName);
        else if (key.equalsNoCase("SPLITTERS_START"))
            ReadReferences(lines, "SPLITTERS_START", item.splitters, SplittersOf(database), &SplitterReference::setFlag,
                           fileName);
        else
            SkipUnknown(lines, key, fileName);
    }
}

} // namespace

bool TaggedTextReader::read(const char* path)
{
    lines.clear();
    at = 0;
    name = FileNamePart(path ? path : "", false);
    File file(path);
    if (!path || !file.open(FileRead))
        return false;
    String line;
    for (;;) {
        const int more = file.readLine(line);
        if (!more && line.isEmpty())
            break;
        line.trim(0);
        lines.push_back(line);
        if (!more)
            break;
    }
    return true;
}

const String& TaggedTextReader::next()
{
    static const String none;
    return atEnd() ? none : lines[size_t(at++)];
}

bool TaggedTextReader::seek(const char* keyword)
{
    while (!atEnd())
        if (next().equalsNoCase(keyword))
            return true;
    return false;
}

void TaggedTextReader::readJobHeader(Job& job)
{
    ReadJobHeader(*this, job, name);
}

double TaggedTextReader::readItem(JobItem& item)
{
    double gaugeRange = 0;
    ReadItem(*this, item, gaugeRange, name);
    return gaugeRange;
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
    return RecordNameProblem(level, detail) == NameUsable;
}

String FullPath(const char* path)
{
    std::vector<char> buffer(MAX_PATH);
    for (;;) {
        const DWORD n = GetFullPathNameA(path, DWORD(buffer.size()), buffer.data(), nullptr);
        if (n == 0)
            return String();
        if (n < buffer.size())
            return String(buffer.data());
        buffer.resize(n + 1);
    }
}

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
    if (base.lastChar() != '\\')
        base.appendChar('\\');
    if (full.length() <= base.length())
        return false;
    String head(full);
    head.keepRange(1, base.length());
    return head.equalsNoCase(base.c_str());
}
