#include "jobs/TaggedTextImporter.h"

#include "database/Database.h"
#include "database/Units.h"
#include "foundation/CommonTexts.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/Hooks.h"
#include "foundation/IniFile.h"
#include "foundation/ProgramPaths.h"
#include "items/model/Item.h"
#include "jobs/Job.h"
#include "jobs/JobItem.h"
#include "jobs/JobItemServices.h"
#include "jobs/JobPart.h"
#include "tables/components/ConnectorReference.h"
#include "tables/components/ConnectorTable.h"
#include "tables/components/SeamReference.h"
#include "tables/components/SeamTable.h"
#include "tables/components/SplitterReference.h"
#include "tables/components/SplitterTable.h"
#include "tables/machines/RecordName.h"
#include "tables/materials/MaterialTable.h"
#include "tables/materials/SupplierItem.h"
#include "tables/materials/SupplierTable.h"

#include <windows.h>

#include <cstring>
#include <memory>

namespace {

enum : int {
    TextImportMissingKeyword = 4256, TextImportMissingKeywordTitle = 322, TextImportGaugeMissing = 1619,
    TextImportInformation = 274, TextImportDefaultJobName = 8560, TextImportDefaultJobNameTitle = 8561
};

// takePartsFromItem's reason for parts developed for the job.
constexpr int ImportDevelopedForJob = 6;
// A dimension or option line left empty: the catalogue's value stays.
constexpr double NotGiven = 2147483647.0;
constexpr const char* ItemFileSuffix = ".ITM";

// The file's lines, trimmed, and where the reading stands.
class TaggedLines {
public:
    bool read(const char* path)
    {
        File file(path);
        if (!file.open(FileRead))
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
    bool atEnd() const { return at >= int(lines.size()); }
    // The next line (empty at the end) and the reading past it.
    const String& next()
    {
        static const String none;
        return atEnd() ? none : lines[size_t(at++)];
    }
    // Reads up to and past the line equal to keyword; false, at the end, when there is none.
    bool seek(const char* keyword)
    {
        while (!atEnd())
            if (next().equalsNoCase(keyword))
                return true;
        return false;
    }
    double progress() const { return lines.empty() ? 1.0 : double(at) / double(lines.size()); }

    std::vector<String> lines;
    int at = 0;
};

// Reads a whole section: returns each line until its end keyword, false at the end line or the file's end.
class SectionReader {
public:
    SectionReader(TaggedLines& lines, const char* endKeyword, const String& fileName, bool exactEnd = false)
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
            text.format("%s\n\n%s \"%s\"", fileName.c_str(), DictionaryText(TextImportMissingKeyword),
                        endKeyword.c_str());
            FoundationMessage(text.c_str(), DictionaryText(TextImportMissingKeywordTitle), HookOk | HookIconError);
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
    TaggedLines& lines;
    String endKeyword;
    const String& fileName;
    bool exactEnd;
    bool finished = false;
};

// A keyword this reader does not know: a section NAME_START is skipped up to the line NAME_END exactly;
// any other keyword takes its value line with it.
void SkipUnknown(TaggedLines& lines, const String& keyword, const String& fileName)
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
std::vector<double> ReadValues(TaggedLines& lines, const char* startKeyword, const char* groupKeyword,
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
        values.push_back(line.isEmpty() ? NotGiven : Number(line));
    }
    return values;
}

// The first line of an address section is its name, the others its postal lines.
void ReadAddress(TaggedLines& lines, const char* startKeyword, Address& address, const String& fileName)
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
void ReadJobHeader(TaggedLines& lines, Job& job, const String& fileName)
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
        text.format(DictionaryText(TextImportDefaultJobName), fileName.c_str(), requested.c_str(), path.c_str());
        FoundationMessage(text.c_str(), DictionaryText(TextImportDefaultJobNameTitle), HookOk | HookIconWarning);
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
        // Without a specification table the name is kept and the index stays unset, as for a name not found.
        const auto find = TheJobItemServices().findSpecification;
        const int index = find ? find(item.specificationName.c_str()) : 0;
        item.specificationIndex = index > 0 ? index : -1;
    }
}

// The item header section into the text item; answers the gauge range given (0 none).
double ReadItemHeader(TaggedLines& lines, JobItem& item, const String& fileName)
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

// Each line names a record of the table; a reference to it (or to none) is appended, set only when found.
template <class Reference, class Lookup, class Make>
void ReadReferences(TaggedLines& lines, const char* startKeyword, DynPtrArray<Reference>& list, Lookup find,
                    Make make, const String& fileName)
{
    SectionReader section(lines, EndOf(startKeyword).c_str(), fileName);
    String name;
    while (section.next(name)) {
        const int index = find(name);
        list.insertAt(make(index > 0 ? index : 0, index > 0));
    }
}

void ReadItem(TaggedLines& lines, JobItem& item, double& gaugeRange, const String& fileName)
{
    Database& database = GetDatabase();
    SectionReader section(lines, "ITEM_END", fileName);
    String key;
    while (section.next(key)) {
        if (key.equalsNoCase("ITEMHEADER_START")) {
            gaugeRange = ReadItemHeader(lines, item, fileName);
        } else if (key.equalsNoCase("DIMS_START")) {
            item.parameterValues = ReadValues(lines, "DIMS_START", "DIMGROUP_START", fileName);
        } else if (key.equalsNoCase("OPTIONS_START")) {
            item.optionValues = ReadValues(lines, "OPTIONS_START", "OPTIONGROUP_START", fileName);
        } else if (key.equalsNoCase("CONNS_START")) {
            ConnectorTable* table = ConnectorsOf(database);
            ReadReferences(
                lines, "CONNS_START", item.connectors,
                [table](const String& name) { return table ? table->findByName(name.c_str(), 0) : 0; },
                [](int index, bool found) {
                    auto* reference = new ConnectorReference(index);
                    reference->chosenByUser = found ? 1 : 0;
                    return reference;
                },
                fileName);
        } else if (key.equalsNoCase("SEAMS_START")) {
            SeamTable* table = SeamsOf(database);
            ReadReferences(
                lines, "SEAMS_START", item.seams,
                [table](const String& name) { return table ? table->findByName(name.c_str()) : 0; },
                [](int index, bool found) {
                    auto* reference = new SeamReference(index);
                    reference->chosenByUser = found ? 1 : 0;
                    return reference;
                },
                fileName);
        } else if (key.equalsNoCase("SPLITTERS_START")) {
            SplitterTable* table = SplittersOf(database);
            ReadReferences(
                lines, "SPLITTERS_START", item.splitters,
                [table](const String& name) { return table ? table->findByName(name.c_str()) : 0; },
                [](int index, bool found) {
                    auto* reference = new SplitterReference(index);
                    reference->setFlag = found ? 1 : 0;
                    return reference;
                },
                fileName);
        } else {
            SkipUnknown(lines, key, fileName);
        }
    }
}

// Connector, seam and splitter references of the template, with the item's chosen records where the
// template leaves the choice open.
template <class Reference>
void MergeReferences(DynPtrArray<Reference>& mine, const DynPtrArray<Reference>& theirs, int32_t Reference::*index,
                     int32_t Reference::*set)
{
    DynPtrArray<Reference> merged;
    for (int i = 0; i < theirs.count(); ++i) {
        const Reference* from = theirs.at(i);
        if (!from)
            continue;
        Reference* copy = from->clone();
        const Reference* own = mine.at(i);
        if (own && !(from->*set)) {
            copy->*index = own->*index;
            copy->*set = own->*set;
        }
        merged.insertAt(copy);
    }
    mine.deleteAllObjects();
    for (Reference* reference : merged)
        mine.insertAt(reference);
    merged.setSize(0);
}

// A connector whose record is of another type than the template's end is looked up again by name among
// the template's type; unset when that type has none of the name.
void MatchConnectorTypes(JobItem& item, const JobItem& from)
{
    ConnectorTable* table = ConnectorsOf(GetDatabase());
    if (!table)
        return;
    for (int i = 0; i < item.connectors.count() && i < from.connectors.count(); ++i) {
        ConnectorReference* reference = item.connectors.at(i);
        const ConnectorReference* wanted = from.connectors.at(i);
        const Connector* own = reference ? table->recordOrNull(reference->connectorIndex) : nullptr;
        const Connector* theirs = wanted ? table->recordOrNull(wanted->connectorIndex) : nullptr;
        if (!own || !theirs || own->kind == theirs->kind)
            continue;
        const int match = table->findByName(own->name.c_str(), theirs->kind);
        if (match > 0) {
            reference->connectorIndex = match;
        } else {
            reference->connectorIndex = wanted->connectorIndex;
            reference->chosenByUser = 0;
        }
    }
}


// What a text item takes from its template: the item object, the catalogue's identity, times and rates;
// a part item also its material, insulation and specification where the file gave none.
void TakeTemplateData(JobItem& item, const JobItem& from)
{
    item.setItem(from.item ? from.item->clone(&item) : nullptr);
    item.itemType = from.itemType;
    item.excludedFromCutting = from.excludedFromCutting;
    item.categoryBits = from.categoryBits;
    item.folder = from.folder;
    item.fileName = from.fileName;
    item.itemName = from.fileName;
    item.supplierItemName = from.supplierItemName;
    item.fabricationTimeName = from.fabricationTimeName;
    item.erectionTimeName = from.erectionTimeName;
    item.extraFabricationTime = from.extraFabricationTime;
    item.extraFabricationTimeUnit = from.extraFabricationTimeUnit;
    item.extraErectionTime = from.extraErectionTime;
    item.extraErectionTimeUnit = from.extraErectionTimeUnit;
    item.mergedIndexA = from.mergedIndexA;
    item.mergedIndexB = from.mergedIndexB;
    item.patternNumber = from.patternNumber;
    item.itemReference = from.itemReference;
    item.sourceKind = from.sourceKind;
    item.costState = from.costState;
    item.bindRecordNames(2, true, true);
    item.attachmentParameters.copyFrom(from.attachmentParameters, true);
    if (!from.isPartItem())
        return;
    if (item.material < 0) {
        item.material = from.material;
        item.gauge = from.gauge;
        item.kind3001Fixed = from.kind3001Fixed;
    }
    if (item.insulation.materialIndex < 0)
        item.insulation.assign(from.insulation);
    if (item.specificationName.isEmpty() || item.specificationIndex == 0) {
        item.specificationName = from.specificationName;
        item.specificationIndex = from.specificationIndex;
    }
}

// The file's dimensions in display order: a locked one, or one the file left out, keeps the catalogue's
// value, which the value list then shows at its place.
void SetDimensions(Item& object, std::vector<double>& given)
{
    object.ensureCalculated();
    const int shown = object.rebuildParameterOrder(0);
    for (int i = 0; i < shown && i < int(given.size()); ++i) {
        Parameter* parameter = object.parameterInOrder(i);
        if (!parameter)
            continue;
        if (parameter->isLocked())
            given[size_t(i)] = parameter->value;
        else if (given[size_t(i)] != NotGiven)
            parameter->value = given[size_t(i)];
    }
}

// The file's option values, counted over the active options; false when an option refused its value (the
// user is told which).
bool SetOptions(const JobItem& item, Item& object)
{
    const std::vector<double>& given = item.optionValues;
    bool accepted = true;
    int position = 0;
    for (Option* option : object.options) {
        if (!option || !option->isActive())
            continue;
        const int at = position++;
        if (at >= int(given.size()) || given[size_t(at)] == NotGiven)
            continue;
        const double before = option->value;
        option->value = given[size_t(at)];
        if (option->isValid())
            continue;
        option->value = before;
        String label;
        option->displayName(label);
        String text;
        text.format("Item %s - Option %i (%s) can not have value of %f", item.fullName().c_str(), at + 1,
                    label.c_str(), given[size_t(at)]);
        FoundationMessage(text.c_str(), DictionaryText(TextImportInformation), HookOk | HookIconInformation);
        accepted = false;
    }
    if (!given.empty())
        object.applyOptionStates();
    return accepted;
}

// A part item (or one without item object) takes copies of the template's parts and their splits: each in
// the item's material unless it is an insulation part, its count moved by the difference in quantity.
void TakeTemplateParts(JobItem& item, const JobItem& from)
{
    JobItem copy;
    copy.copyFrom(from, true);
    const int quantityChange = item.quantity - from.quantity;
    item.parts.deleteAllObjects();
    item.partRefs.deleteAllObjects();
    for (JobPart* part : copy.parts) {
        if (!part)
            continue;
        if (part->insulationSide == 0) {
            part->material = item.material;
            part->gauge = item.gauge;
        }
        part->remaining += quantityChange * part->perItem;
        item.parts.insertAt(part);
    }
    for (PartRef* reference : copy.partRefs)
        item.partRefs.insertAt(reference);
    copy.parts.setSize(0);
    copy.partRefs.setSize(0);
    item.partCount = from.partCount;
    item.bindParts();
}

} // namespace

TaggedTextImportService& TheTaggedTextImportService()
{
    static TaggedTextImportService service;
    return service;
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

String MeasureItemFiles::fileFor(const JobItem& item) const
{
    const int category = item.mainCategory();
    for (const Record& record : records)
        if (record.mainCategory == category)
            return record.path;
    return String();
}

void MeasureItemFiles::add(const char* path, int32_t mainCategory)
{
    records.push_back({String(path), mainCategory});
}

TaggedTextImporter::TaggedTextImporter() : templates(true) {}

TaggedTextImporter::~TaggedTextImporter()
{
    templates.deleteAllObjects();
}

int TaggedTextImporter::importJob(const char* path, Job& job, ImportStatus* statusBox)
{
    headerRead = false;
    TaggedLines lines;
    if (!path || !lines.read(path))
        return 0;
    const String fileName = FileNamePart(path, false);
    const char* reading = "Reading";
    auto show = [statusBox](const String& text, double progress) {
        if (statusBox) {
            statusBox->showText(text.c_str());
            statusBox->showProgress(1.0, progress);
        }
    };

    // Without a header line the search has read the whole file: no items follow.
    if (lines.seek("JOBHEADER_START")) {
        headerRead = true;
        ReadJobHeader(lines, job, fileName);
    }
    String status;
    status.format("%s %s", reading, fileName.c_str());
    show(status, lines.progress());

    int added = 0;
    int failed = 0;
    DynPtrArray<JobItem> converted(false);
    while (lines.seek("ITEM_START")) {
        auto* item = new JobItem();
        double gaugeRange = 0;
        ReadItem(lines, *item, gaugeRange, fileName);
        if (gaugeRange != 0)
            gaugeRanges.emplace_back(item, gaugeRange);
        status.format("%s %s\n\n%s %s", reading, fileName.c_str(), "Converting", item->fullName().c_str());
        show(status, lines.progress());
        if (convertItem(*item, item->sourceKind))
            converted.insertAt(item);
        else
            ++failed;
        takeGaugeRange(*item);
        job.addItem(item, false, false);
        ++added;
    }
    status.format("%s %s", reading, fileName.c_str());
    show(status, 1.0);

    if (failed > 0) {
        String text;
        text.format("%i/%i item(s) added had errors", failed, added);
        FoundationMessage(text.c_str(), DictionaryText(TextImportInformation), HookOk | HookIconInformation);
    }
    MaterialTable* materials = MaterialsOf(GetDatabase());
    String lacking;
    int lackingCount = 0;
    for (JobItem* item : converted)
        if (item && item->material >= 0 && (!materials || !materials->gauge(item->material, item->gauge))) {
            lacking.appendFormat("\n%s", item->fullName().c_str());
            ++lackingCount;
        }
    if (lackingCount > 0) {
        String text;
        text.format("%i %s", lackingCount, DictionaryText(TextImportGaugeMissing));
        text.appendString(lacking);
        FoundationMessage(text.c_str(), DictionaryText(TextImportInformation), HookOk | HookIconError);
    }
    return added;
}

double TaggedTextImporter::takeGaugeRange(const JobItem& item)
{
    for (size_t i = 0; i < gaugeRanges.size(); ++i)
        if (gaugeRanges[i].first == &item) {
            const double range = gaugeRanges[i].second;
            gaugeRanges.erase(gaugeRanges.begin() + long(i));
            return range;
        }
    return 0;
}

bool TaggedTextImporter::keyMatches(JobItem& candidate, int code, const char* text, int lookupKind) const
{
    switch (lookupKind) {
    case LookupClassId: return candidate.patternNumber == code;
    case LookupPatternNumber: return candidate.item && candidate.item->patternNumber == code;
    case LookupAlias: return candidate.itemReference.equalsNoCase(text ? text : "");
    case LookupItemFile: {
        const String path = candidate.folder.plusString(candidate.fileName).plus(ItemFileSuffix);
        return path.comparePath(text ? text : "") == 0;
    }
    default: return false;
    }
}

JobItem* TaggedTextImporter::findTemplate(int code, const char* text, int lookupKind, bool reset)
{
    if (reset) {
        templates.deleteAllObjects();
        measureItemFiles.clear();
        scanState = 0;
    }
    // An item file is named by its item file path whatever extension the text gave it.
    String itemFile;
    if (lookupKind == LookupItemFile && text && *text) {
        itemFile = text;
        CutExtension(itemFile);
        itemFile.append(ItemFileSuffix);
        text = itemFile.c_str();
    }
    for (JobItem* candidate : templates)
        if (candidate && keyMatches(*candidate, code, text, lookupKind))
            return candidate;
    if (lookupKind == LookupItemFile)
        return itemFile.isEmpty() ? nullptr : loadTemplate(itemFile.c_str(), lookupKind);
    if (lookupKind < LookupClassId || lookupKind > LookupAlias)
        return nullptr;
    // One scan per importer; a scan that found no folder may be tried again.
    if (scanState == 1)
        return nullptr;
    const auto importFolder = TheTaggedTextImportService().importFolder;
    String folder;
    if (!importFolder || !importFolder(folder)) {
        scanState = 2;
        catalogueFolder.free();
        return nullptr;
    }
    scanState = 1;
    catalogueFolder = folder;
    if (!File(folder.c_str()).isFolder())
        return nullptr;
    CursorList<String> names;
    ListFolder(folder.c_str(), "*.ITM", ListFiles, names);
    JobItem* found = nullptr;
    for (const String& name : names) {
        JobItem* loaded = loadTemplate(folder.plusString(name).c_str(), lookupKind);
        if (!found && loaded && keyMatches(*loaded, code, text, lookupKind))
            found = loaded;
    }
    return found;
}

JobItem* TaggedTextImporter::loadTemplate(const char* path, int lookupKind)
{
    auto loaded = std::make_unique<JobItem>();
    if (!path || !FileExists(path) || !loaded->loadFromFile(path, 0, 3, true))
        return nullptr;
    // Of two files with one key the first loaded stands.
    int code = 0;
    String text;
    switch (lookupKind) {
    case LookupClassId: code = loaded->patternNumber; break;
    case LookupPatternNumber: code = loaded->item ? loaded->item->patternNumber : -1; break;
    case LookupAlias: text = loaded->itemReference; break;
    case LookupItemFile: text = path; break;
    default: break;
    }
    for (JobItem* cached : templates)
        if (cached && keyMatches(*cached, code, text.c_str(), lookupKind))
            return cached;
    JobItem* kept = loaded.release();
    templates.insertAt(kept);
    if (kept->costByMeasure() && kept->isMeasuredPattern() && kept->isState1())
        measureItemFiles.add(path, kept->mainCategory());
    return kept;
}

int TaggedTextImporter::convertItem(JobItem& item, int lookupKind)
{
    if (item.item)
        return 0;
    JobItem* from = findTemplate(item.patternNumber, item.itemReference.c_str(), lookupKind, false);
    if (!from)
        return 0;
    TakeTemplateData(item, *from);

    SupplierTable* suppliers = SuppliersOf(GetDatabase());
    const SupplierItem* supplied = suppliers && item.supplierItemIndex > 0
                                       ? suppliers->supplierItem(item.supplierIndex, item.supplierItemIndex, true)
                                       : nullptr;
    item.attachmentParameters.byMeasure = supplied && supplied->perMeasure ? 1 : 0;

    bool refused = false;
    if (item.item) {
        SetDimensions(*item.item, item.parameterValues);
        refused = !SetOptions(item, *item.item);
    }
    MergeReferences(item.connectors, from->connectors, &ConnectorReference::connectorIndex,
                    &ConnectorReference::chosenByUser);
    MatchConnectorTypes(item, *from);
    MergeReferences(item.seams, from->seams, &SeamReference::seamIndex, &SeamReference::chosenByUser);
    MergeReferences(item.splitters, from->splitters, &SplitterReference::splitterIndex, &SplitterReference::setFlag);

    // The refresh may choose another gauge; the file's stays.
    const int gaugeBefore = item.gauge;
    if (item.item)
        item.refreshFromItem(0, 0);
    item.gauge = gaugeBefore;
    if (refused)
        return 0;

    int result = 0;
    if (from->isPartItem() || !item.item) {
        TakeTemplateParts(item, *from);
        result = 1;
    } else if (item.item->validate(0, 1) && item.item->buildParts(0, nullptr)) {
        item.takePartsFromItem(item.item, 1, ImportDevelopedForJob);
        result = 1;
    }

    const double gaugeRange = takeGaugeRange(item);
    if (gaugeRange != 0)
        for (JobPart* part : item.parts)
            if (part && part->insulationSide == 0)
                part->gaugeAddition = gaugeRange;
    item.setMode(1);
    return result;
}
