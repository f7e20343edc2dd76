/*
 * Turns items read from tagged text, or from an older part file, into full job items by copying
 * what they lack from catalogue templates. importJob and importPartFile let readItemSections read
 * and convert item by item; convertItem finds the template, merges its data with the file's values
 * and develops the parts, and tellOutcome reports at the end. The importer keeps the loaded
 * templates, so later items and later imports reuse them. Problem and gaugeRanges carry state from
 * one step to the next: conversionProblem has to be asked before the next conversion starts.
 * convertLegacyItem shares the template helpers but puts the item back when it fails.
 */
#include "jobs/TaggedTextImporter.h"

#include "database/Database.h"
#include "foundation/CommonTexts.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/Hooks.h"
#include "foundation/IniFile.h"
#include "foundation/ProgramPaths.h"
#include "items/model/DimensionRecord.h"
#include "items/model/Item.h"
#include "jobs/Job.h"
#include "jobs/JobHeader.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "jobs/TaggedTextReader.h"
#include "tables/components/ConnectorReference.h"
#include "tables/components/ConnectorTable.h"
#include "tables/components/SeamReference.h"
#include "tables/components/SplitterReference.h"
#include "tables/further/SpecTable.h"
#include "tables/materials/MaterialTable.h"
#include "tables/materials/SupplierItem.h"
#include "tables/materials/SupplierTable.h"

#include <memory>

namespace {

enum : int { TextImportGaugeMissing = 1619, TextPartFileDamaged = 9978 };
// Why an item did not convert.
enum : int {
    TextItemHasItemObject = 9973, TextNoTemplate = 9974, TextOptionsRefused = 9975, TextDimensionsRefused = 9976,
    TextPartsNotDeveloped = 9977, TextItemWord = 239
};

// The item as the user finds it again: its name, else its place in the file and what named its template.
String ImportedItemLabel(const JobItem& item, int place)
{
    // Once a template was found, TakeTemplateData has put the template's file name here, so this
    // branch names an item that failed later on. The fallback below serves mostly items that found
    // no template: without name and number, the item at place 3 with reference R90 is labelled
    // with the dictionary's word, then "3 (R90)".
    if (!item.itemName.isEmpty())
        return item.fullName();
    String label(item.itemNumber);
    if (label.isEmpty())
        label.format("%s %i", DictionaryText(TextItemWord), place);
    if (!item.itemReference.isEmpty())
        label.appendFormat(" (%s)", item.itemReference.c_str());
    else if (item.patternNumber != 0)
        label.appendFormat(" (%i)", int(item.patternNumber));
    return label;
}

// takePartsFromItem's reason for parts developed for the job.
constexpr int ImportDevelopedForJob = 6;
constexpr const char* ItemFileSuffix = ".ITM";

// Connector, seam and splitter references of the template, with the item's chosen records where the
// template leaves the choice open.
template <class Reference>
void MergeReferences(DynPtrArray<Reference>& mine, const DynPtrArray<Reference>& theirs, int32_t Reference::*index,
                     int32_t Reference::*set)
{
    // The result has the template's length and order, whatever the file gave. With three
    // references in the template and two in the item, the third is the template's own; a fourth in
    // the item is dropped.
    DynPtrArray<Reference> merged;
    for (int i = 0; i < theirs.count(); ++i) {
        const Reference* from = theirs.at(i);
        if (!from)
            continue;
        Reference* copy = from->clone();
        const Reference* own = mine.at(i);
        // The item's record wins only where the template's flag is 0. A record the template has
        // fixed stays, even if the file named another.
        if (own && !(from->*set)) {
            copy->*index = own->*index;
            copy->*set = own->*set;
        }
        merged.insertAt(copy);
    }
    // The old references go only now, since the loop above still read them.
    mine.deleteAllObjects();
    for (Reference* reference : merged)
        mine.insertAt(reference);
    // The objects belong to mine from here on; merged must let go of its pointers without deleting
    // them.
    merged.setSize(0);
}

// A connector whose record is of another type than the template's end is looked up again by name among
// the template's type; unset when that type has none of the name.
void MatchConnectorTypes(JobItem& item, const JobItem& from)
{
    ConnectorTable* table = ConnectorsOf(GetDatabase());
    if (!table)
        return;
    // Both lists are compared by position, so this has to follow MergeReferences, which brings the
    // item's list into the template's order.
    for (int i = 0; i < item.connectors.count() && i < from.connectors.count(); ++i) {
        ConnectorReference* reference = item.connectors.at(i);
        const ConnectorReference* wanted = from.connectors.at(i);
        const Connector* own = reference ? table->recordOrNull(reference->connectorIndex) : nullptr;
        const Connector* theirs = wanted ? table->recordOrNull(wanted->connectorIndex) : nullptr;
        // An end whose record cannot be looked up on either side is left as it is, as is one that
        // already has the template's type.
        if (!own || !theirs || own->kind == theirs->kind)
            continue;
        const int match = table->findByName(own->name.c_str(), theirs->kind);
        if (match > 0) {
            reference->connectorIndex = match;
        } else {
            // With no record of that name, the template's connector takes the place, and the flag
            // is cleared because this record is not the one the file chose.
            reference->connectorIndex = wanted->connectorIndex;
            reference->chosenByUser = 0;
        }
    }
}


// What a text item takes from its template: the item object, the catalogue's identity, times and rates;
// a part item also its material, insulation and specification where the file gave none.
void TakeTemplateData(JobItem& item, const JobItem& from)
{
    // The item gets a clone of its own: the template stays in the cache and serves further items,
    // so nothing of it may be handed over or changed.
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
    // This and the next two lines overwrite the keys the template was looked up by, so the lookup
    // must be finished before this function runs.
    item.patternNumber = from.patternNumber;
    item.itemReference = from.itemReference;
    item.sourceKind = from.sourceKind;
    item.costState = from.costState;
    item.bindRecordNames(2, true, true);
    item.attachmentParameters.copyFrom(from.attachmentParameters, true);
    if (!from.isPartItem())
        return;
    // A negative material means none was given. Material and gauge are taken together, so that the
    // template's gauge never ends up with a material from the file.
    if (item.material < 0) {
        item.material = from.material;
        item.gauge = from.gauge;
        item.kind3001Fixed = from.kind3001Fixed;
    }
    if (item.insulation.materialIndex < 0)
        item.insulation.assign(from.insulation);
    // Index 0 counts as not given even when a name is there; the template's name and index then
    // replace both.
    if (item.specificationName.isEmpty() || item.specificationIndex == 0) {
        item.specificationName = from.specificationName;
        item.specificationIndex = from.specificationIndex;
    }
}

// The item's specification is the first of the file's name that has rows for the item's shape and
// material; none of them: the name stays, unresolved.
void ResolveImportSpecification(JobItem& item)
{
    const SpecTable* specifications = SpecificationsOf(GetDatabase());
    if (item.specificationName.isEmpty() || !specifications)
        return;
    // A category outside the cases below searches with shape type 0.
    int shapeType = 0;
    switch (item.mainCategory()) {
    case JobCategoryRectangular: shapeType = 1; break;
    case JobCategoryRound:
    case JobCategoryRoundAlternative: shapeType = 2; break;
    case JobCategoryOval: shapeType = 3; break;
    case JobCategoryNonDuct: shapeType = 4; break;
    default: break;
    }
    const int index = specifications->findForImport(item.specificationName.c_str(), shapeType, item.material);
    // Both 0 and a negative answer are stored as -1, which keeps a name that was not found apart
    // from index 0, the value TakeTemplateData treats as not given.
    item.specificationIndex = index > 0 ? index : -1;
}

// The file's dimensions in display order: a locked one, or one the file left out, keeps the catalogue's
// value, which the value list then shows at its place.
void SetDimensions(Item& object, std::vector<double>& given)
{
    // The object is calculated first, then its display order built, because the file's values are
    // matched to parameters by that order alone.
    object.ensureCalculated();
    const int shown = object.rebuildParameterOrder(0);
    for (int i = 0; i < shown && i < int(given.size()); ++i) {
        Parameter* parameter = object.parameterInOrder(i);
        if (!parameter)
            continue;
        // Take values 500, not given, 300 for parameters holding 400, 250 and a locked 100. The
        // parameters end as 500, 250 and 100, and the list as 500, not given, 100: only a locked
        // parameter writes back into the list. Values beyond the shown parameters are ignored.
        if (parameter->isLocked())
            given[size_t(i)] = parameter->value;
        else if (given[size_t(i)] != TaggedTextNotGiven)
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
        // Inactive options use up no position. With A active, B inactive and C active, the values
        // 1 and 2 go to A and C. The position advances even when the file gave no value for it.
        const int at = position++;
        if (at >= int(given.size()) || given[size_t(at)] == TaggedTextNotGiven)
            continue;
        // isValid judges the value the option holds, so the new one has to be set before it can be
        // tested; a refused one is replaced by the old value, and the loop goes on with the
        // remaining options.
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
        FoundationMessage(text.c_str(), DictionaryText(TextInformationTitle), HookOk | HookIconInformation);
        accepted = false;
    }
    // Runs once after all values are in, also when some were refused, and is left out when the
    // file gave no option values at all.
    if (!given.empty())
        object.applyOptionStates();
    return accepted;
}

// A part item (or one without item object) takes copies of the template's parts and their splits: each in
// the item's material unless it is an insulation part, its count moved by the difference in quantity.
void TakeTemplateParts(JobItem& item, const JobItem& from)
{
    // A full copy is made so that its parts can be moved into the item while the cached template
    // keeps its own.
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
        // With 5 items against the template's 2 and 3 parts per item, a remaining count of 6
        // becomes 6 + 3 * 3 = 15. A smaller quantity than the template's lowers it in the same
        // way.
        part->remaining += quantityChange * part->perItem;
        item.parts.insertAt(part);
    }
    for (PartRef* reference : copy.partRefs)
        item.partRefs.insertAt(reference);
    // The parts and splits now belong to the item; the copy must forget them before it goes out of
    // scope.
    copy.parts.setSize(0);
    copy.partRefs.setSize(0);
    item.partCount = from.partCount;
    // Binding comes last, when both lists hold their new objects.
    item.bindParts();
}

} // namespace

TaggedTextImportService& TheTaggedTextImportService()
{
    // One shared instance for the whole program. Its function pointer is null until someone
    // installs it, so callers test it first.
    static TaggedTextImportService service;
    return service;
}

String MeasureItemFiles::fileFor(const JobItem& item) const
{
    const int category = item.mainCategory();
    // Of several files with the same category, the one added first answers.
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
    // Cleared before anything can fail, so readHeader never answers for an earlier file.
    headerRead = false;
    TaggedTextReader reader;
    if (!reader.read(path))
        return 0;
    // Without a header line the search has read the whole file: no items follow.
    if (reader.findJobHeader()) {
        headerRead = true;
        reader.readJobHeader(job);
    }
    ReadSections read;
    readItemSections(reader, statusBox, read);
    reader.reportProblems();
    const int added = int(read.items.size());
    // Ownership passes to the job. read.converted still points at these items, and tellOutcome
    // looks at them afterwards, so they have to be alive until it returns.
    for (std::unique_ptr<JobItem>& item : read.items)
        job.addItem(item.release(), false, false);
    tellOutcome(read, added);
    return added;
}

int TaggedTextImporter::importPartFile(const char* path, DynPtrArray<JobItem>& list, ImportStatus* statusBox)
{
    headerRead = false;
    TaggedTextReader reader;
    ReadSections read;
    // Nothing reaches the list until the whole file has been judged. If the last of three sections
    // is cut short, all three items are freed with read and the answer is 0. A blank file is no
    // error: it gives 0 without the damaged-file message.
    const bool readable = reader.read(path);
    if (readable)
        readItemSections(reader, statusBox, read);
    // A part file is written whole by the duct program: one cut short, or without a single item, holds
    // no items worth taking, and half of a job's fittings would be worse than none.
    if (!readable || reader.sectionsNotClosed() > 0 || (read.items.empty() && !reader.blank())) {
        reader.reportProblems();
        String text;
        text.format("%s\n\n%s", DictionaryText(TextPartFileDamaged), path ? path : "");
        FoundationMessage(text.c_str(), DictionaryText(TextErrorCaption), HookOk | HookIconError);
        return 0;
    }
    reader.reportProblems();
    const int added = int(read.items.size());
    for (std::unique_ptr<JobItem>& item : read.items)
        list.insertAt(item.release(), -1);
    tellOutcome(read, added);
    return added;
}

void TaggedTextImporter::readItemSections(TaggedTextReader& reader, ImportStatus* statusBox, ReadSections& read)
{
    const String& fileName = reader.fileName();
    const char* reading = "Reading";
    auto show = [statusBox](const String& text, double progress) {
        if (statusBox) {
            statusBox->showText(text.c_str());
            statusBox->showProgress(1.0, progress);
        }
    };
    String status;
    status.format("%s %s", reading, fileName.c_str());
    show(status, reader.progress());
    while (reader.findItem()) {
        auto item = std::make_unique<JobItem>();
        double gaugeRange = 0;
        // An item that does not read is dropped here: it counts neither as added nor as failed.
        if (!reader.readItem(*item, gaugeRange))
            continue;
        // The range waits under the item's address until convertItem has developed the parts it
        // applies to.
        if (gaugeRange != 0)
            gaugeRanges.emplace_back(item.get(), gaugeRange);
        status.format("%s %s\n\n%s %s", reading, fileName.c_str(), "Converting", item->fullName().c_str());
        show(status, reader.progress());
        // sourceKind is passed by value as the lookup kind, since the conversion overwrites the
        // item's own with the template's.
        if (convertItem(*item, item->sourceKind)) {
            read.converted.push_back(item.get());
        } else {
            ++read.failed;
            // The place counts the items kept so far: if the second section was left out, the
            // third is reported as place 2. The reason must be fetched now, as the next conversion
            // replaces it.
            read.failures.appendFormat("\n%s: %s", ImportedItemLabel(*item, int(read.items.size()) + 1).c_str(),
                                       conversionProblem());
        }
        // A conversion that stops early leaves its range behind. It is dropped here, or a later
        // item allocated at the same address would pick it up.
        takeGaugeRange(*item);
        read.items.push_back(std::move(item));
    }
    status.format("%s %s", reading, fileName.c_str());
    show(status, 1.0);
}

void TaggedTextImporter::tellOutcome(const ReadSections& read, int added) const
{
    // Failed items are part of the added ones: 2 failures among 10 items read "2/10".
    if (read.failed > 0) {
        // The count, then which items and why: a log read later (the hot folder's) tells what to mend.
        String text;
        text.format("%i/%i item(s) added had errors%s", read.failed, added, read.failures.c_str());
        FoundationMessage(text.c_str(), DictionaryText(TextInformationTitle), HookOk | HookIconInformation);
    }
    MaterialTable* materials = MaterialsOf(GetDatabase());
    String lacking;
    int lackingCount = 0;
    // Only converted items are checked for their gauge, as the failed ones were reported above.
    // Items without a material are passed over; without a material table every item that has one
    // is listed.
    for (const JobItem* item : read.converted)
        if (item && item->material >= 0 && (!materials || !materials->gauge(item->material, item->gauge))) {
            lacking.appendFormat("\n%s", item->fullName().c_str());
            ++lackingCount;
        }
    if (lackingCount > 0) {
        String text;
        text.format("%i %s", lackingCount, DictionaryText(TextImportGaugeMissing));
        text.appendString(lacking);
        FoundationMessage(text.c_str(), DictionaryText(TextErrorCaption), HookOk | HookIconError);
    }
}

double TaggedTextImporter::takeGaugeRange(const JobItem& item)
{
    // Each range is handed out once: the entry is erased, and a second call for the same item
    // gives 0, which stands for no range.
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
    // This kind compares the number of the job item itself, the next one that of its item object;
    // the two are separate fields, and a candidate without an item object never matches the second
    // kind.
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
    // Pointers obtained from earlier calls become invalid here. The measure files go too, since
    // they are recorded as templates load.
    if (reset) {
        templates.deleteAllObjects();
        measureItemFiles.clear();
        scanState = 0;
    }
    // An item file is named by its item file path whatever extension the text gave it.
    String itemFile;
    // "ducts/elbow.txt" becomes "ducts/elbow.ITM", the form keyMatches builds for a cached
    // template. itemFile is declared outside this block because text points into it until the
    // function returns.
    if (lookupKind == LookupItemFile && text && *text) {
        itemFile = text;
        CutExtension(itemFile);
        itemFile.append(ItemFileSuffix);
        text = itemFile.c_str();
    }
    for (JobItem* candidate : templates)
        if (candidate && keyMatches(*candidate, code, text, lookupKind))
            return candidate;
    // A file named outright is loaded alone; it neither needs the import folder nor counts as its
    // scan.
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
    // Set before the folder is tested: a registered path that is no folder is not tried again
    // until a reset, while state 2 lets the next call ask anew.
    scanState = 1;
    catalogueFolder = folder;
    if (!File(folder.c_str()).isFolder())
        return nullptr;
    CursorList<String> names;
    ListFolder(folder.c_str(), "*.ITM", ListFiles, names);
    JobItem* found = nullptr;
    // The loop goes on after a match, because the folder is scanned only once and later items need
    // the other templates. The first match in listing order is the answer.
    for (const String& name : names) {
        JobItem* loaded = loadTemplate(folder.plusString(name).c_str(), lookupKind);
        if (!found && loaded && keyMatches(*loaded, code, text, lookupKind))
            found = loaded;
    }
    return found;
}

JobItem* TaggedTextImporter::loadTemplate(const char* path, int lookupKind)
{
    // A device name ("CON.ITM" is the console) would never end its read and stop an unattended feed.
    if (!path || !IsPlainPathLevel(FileNamePart(path, false).c_str()) || !FileExists(path))
        return nullptr;
    // Held by a unique_ptr, so a file that does not load, or one whose key is already cached, is
    // freed on return.
    auto loaded = std::make_unique<JobItem>();
    if (!loaded->loadFromFile(path, 0, 3, true))
        return nullptr;
    // Of two files with one key the first loaded stands.
    int code = 0;
    String text;
    switch (lookupKind) {
    case LookupClassId: code = loaded->patternNumber; break;
    // A template without item object gets -1, and keyMatches passes over candidates without one,
    // so two such files are not taken for duplicates of each other.
    case LookupPatternNumber: code = loaded->item ? loaded->item->patternNumber : -1; break;
    case LookupAlias: text = loaded->itemReference; break;
    case LookupItemFile: text = path; break;
    default: break;
    }
    for (JobItem* cached : templates)
        if (cached && keyMatches(*cached, code, text.c_str(), lookupKind))
            return cached;
    // The cache owns the template from here; callers only borrow the pointer, until a reset or the
    // importer's end.
    JobItem* kept = loaded.release();
    templates.insertAt(kept);
    if (kept->costByMeasure() && kept->isMeasuredPattern() && kept->isState1())
        measureItemFiles.add(path, kept->mainCategory());
    return kept;
}

const char* TaggedTextImporter::conversionProblem() const
{
    // Meaningful only right after convertItem gave 0: a successful conversion leaves the last
    // reason it had prepared, and convertLegacyItem sets none.
    return DictionaryText(problem);
}

int TaggedTextImporter::convertItem(JobItem& item, int lookupKind)
{
    // The reason is set ahead of each check, so that a plain return of 0 already carries the right
    // text.
    problem = TextItemHasItemObject;
    if (item.item)
        return 0;
    problem = TextNoTemplate;
    // The cache is kept between items, so a template loaded for one serves the next. The lookup
    // uses the file's number and reference, which the next step replaces.
    JobItem* from = findTemplate(item.patternNumber, item.itemReference.c_str(), lookupKind, false);
    if (!from)
        return 0;
    TakeTemplateData(item, *from);
    // Comes after the template's data, because the search depends on the item's material, which
    // may only now be known.
    ResolveImportSpecification(item);

    SupplierTable* suppliers = SuppliersOf(GetDatabase());
    const SupplierItem* supplied = suppliers && item.supplierItemIndex > 0
                                       ? suppliers->supplierItem(item.supplierIndex, item.supplierItemIndex, true)
                                       : nullptr;
    // Has to follow TakeTemplateData, which copies the template's attachment parameters over the
    // item's.
    item.attachmentParameters.byMeasure = supplied && supplied->perMeasure ? 1 : 0;

    // A refused option does not stop the work at once: the item is kept in any case, so its
    // references and gauge are still settled before the function gives up.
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

    // The refresh may choose another gauge (the specification's); a gauge the file gave stays.
    const int gaugeBefore = item.gauge;
    if (item.item)
        item.refreshFromItem(0, 0);
    if (gaugeBefore >= 0)
        item.gauge = gaugeBefore;
    problem = TextOptionsRefused;
    if (refused)
        return 0;

    int result = 0;
    // Three ways to parts: copied from the template, or developed from the item object once its
    // dimensions validate and the parts build. A failure in the last two does not return, so the
    // gauge range and mode below are still set.
    if (from->isPartItem() || !item.item) {
        TakeTemplateParts(item, *from);
        result = 1;
    } else if (!item.item->validate(0, 1)) {
        problem = TextDimensionsRefused;
    } else if (!item.item->buildParts(0, nullptr)) {
        problem = TextPartsNotDeveloped;
    } else {
        item.takePartsFromItem(item.item, 1, ImportDevelopedForJob);
        result = 1;
    }

    // Applied only now because the parts did not exist earlier; insulation parts are left out.
    const double gaugeRange = takeGaugeRange(item);
    if (gaugeRange != 0)
        for (JobPart* part : item.parts)
            if (part && part->insulationSide == 0)
                part->gaugeAddition = gaugeRange;
    item.setMode(1);
    return result;
}

// ------------------------------------------------------------------------------------ older part files

LegacyItemSourceService& TheLegacyItemSourceService()
{
    static LegacyItemSourceService service;
    return service;
}

int TaggedTextImporter::convertLegacyItem(JobItem& item)
{
    if (!item.hasCategoryBits() || item.item)
        return 0;
    JobItem* from = findTemplate(item.patternNumber, "", LookupClassId, false);
    // The template must have an item object here, since the dimensions are handed to the item's
    // clone of it.
    if (!from || !from->item)
        return 0;
    // A complete copy taken before the first change. Every later failure returns through restore,
    // which brings the item back and answers 0.
    JobItem backup;
    backup.copyFrom(item, true);
    auto restore = [&] {
        item.copyFrom(backup, true);
        return 0;
    };
    TakeTemplateData(item, *from);

    DimensionRecord record;
    // Places without a value get SpecialValueBase, and surplus values are dropped: two values for
    // five places leave the last three at SpecialValueBase.
    auto fill = [](double* target, int count, const std::vector<double>& values) {
        for (int i = 0; i < count; ++i)
            target[i] = size_t(i) < values.size() ? values[size_t(i)] : SpecialValueBase;
    };
    // The values come from the backup, which holds the item as it was before the template's data
    // went in.
    fill(record.dimensions, DimensionRecord::DimensionCount, backup.parameterValues);
    fill(record.options, DimensionRecord::OptionCount, backup.optionValues);
    fill(record.further, DimensionRecord::FurtherCount, backup.legacyValues);
    if (!item.item->takeDimensionRecord(record))
        return restore();

    MergeReferences(item.connectors, from->connectors, &ConnectorReference::connectorIndex,
                    &ConnectorReference::chosenByUser);
    MergeReferences(item.seams, from->seams, &SeamReference::seamIndex, &SeamReference::chosenByUser);
    // The refresh and validation may choose other records and another gauge; the older item's stay.
    const int gaugeBefore = item.gauge;
    item.refreshFromItem(0, 0);
    // The answer is not used; recalculate below decides whether the conversion succeeded.
    item.item->validate(0, 1);
    // Compared by position with the item as it was. If the older item had connector 7 and the
    // merge or refresh left 4, 7 is put back and marked as the user's choice. The seams below are
    // treated alike.
    for (int i = 0; i < item.connectors.count() && i < backup.connectors.count(); ++i)
        if (item.connectors.at(i) && backup.connectors.at(i) &&
            item.connectors.at(i)->connectorIndex != backup.connectors.at(i)->connectorIndex) {
            item.connectors.at(i)->connectorIndex = backup.connectors.at(i)->connectorIndex;
            item.connectors.at(i)->chosenByUser = 1;
        }
    for (int i = 0; i < item.seams.count() && i < backup.seams.count(); ++i)
        if (item.seams.at(i) && backup.seams.at(i) && item.seams.at(i)->seamIndex != backup.seams.at(i)->seamIndex) {
            item.seams.at(i)->seamIndex = backup.seams.at(i)->seamIndex;
            item.seams.at(i)->chosenByUser = 1;
        }
    item.gauge = gaugeBefore;
    // Runs after the records and gauge are put back, so that it works with the final ones.
    if (!item.recalculate(1, 0, 0))
        return restore();
    return 1;
}

int TaggedTextImporter::importLegacyItems(const char* path, DynPtrArray<JobItem>& list, ImportStatus* statusBox)
{
    auto open = TheLegacyItemSourceService().open;
    // A service not installed, a null path and a file that cannot be opened all end in the same
    // answer, 0. The source is deleted when the function returns.
    std::unique_ptr<LegacyItemSource> source(open && path ? open(path) : nullptr);
    if (!source)
        return 0;
    JobHeader header;
    source->readHeader(&header);
    const String fileName = FileNamePart(path, false);
    String status;
    status.format("%s %s", "Reading", fileName.c_str());
    if (statusBox)
        statusBox->showText(status.c_str());
    int appended = 0;
    int failed = 0;
    while (JobItem* read = source->readNextItem()) {
        // Takes ownership at once, so an item that is skipped or ends the loop is freed.
        std::unique_ptr<JobItem> item(read);
        // An item without category bits ends the reading, just as a null from the source does.
        if (item->categoryBits == 0)
            break;
        if (statusBox) {
            status.format("%s %s", "Converting", item->fullName().c_str());
            statusBox->showText(status.c_str());
        }
        const bool converted = convertLegacyItem(*item) != 0;
        if (!converted && !item->hasCategoryBits())
            continue;
        if (!converted) {
            // The item is appended although it failed; type 0 is what marks it for whoever uses
            // the list.
            item->itemType = 0;
            ++failed;
        }
        list.insertAt(item.release(), -1);
        ++appended;
    }
    // Called after the loop however it ended, even when no item was appended.
    source->reportLeftOut();
    if (failed > 0) {
        String text;
        text.format("%i/%i item(s) added had errors", failed, appended);
        FoundationMessage(text.c_str(), DictionaryText(TextInformationTitle), HookOk | HookIconInformation);
    }
    return appended;
}
