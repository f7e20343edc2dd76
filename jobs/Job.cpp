#include "jobs/Job.h"

#include "database/CostLine.h"

#include "database/Database.h"
#include "database/RecordContext.h"
#include "database/SelectionSet.h"
#include "database/DatabaseMerger.h"
#include "database/Setup.h"
#include "database/TakeoffSettings.h"
#include "foundation/CommonTexts.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/Hooks.h"
#include "foundation/ProgramPaths.h"
#include "foundation/ShellOperation.h"
#include "framework/Application.h"
#include "geometry/Part.h"
#include "items/model/Item.h"
#include "jobs/JobHooks.h"
#include "jobs/JobItem.h"
#include "jobs/JobItemServices.h"
#include "jobs/JobPart.h"
#include "jobs/JobRevision.h"
#include "jobs/JobSheet.h"
#include "jobs/PartsListImport.h"
#include "jobs/ValueHistory.h"
#include "tables/components/ConnectorReference.h"
#include "tables/components/PartLabel.h"
#include "tables/machines/Machine.h"
#include "tables/machines/RecordName.h"
#include "tables/materials/MaterialTable.h"

#include <shellapi.h>

#include <algorithm>
#include <map>
#include <set>
#include <utility>

namespace {

enum JobDocumentText : int {
    TextBaseRevision = 12066,
    TextNcNotDeleted = 3880,
    TextSortedSheet = 4114,
    TextProjectDiffers = 4278,
    TextTakeProjectSettings = 4279,
};

// The switches of the database's item defaults, by their place in the record (1-based).
enum ItemDefaultSwitch : int {
    DefaultItemNumber = 1, DefaultPallet = 2, DefaultPalletAdvance = 3, DefaultOrderNumber = 4,
    DefaultInsulation = 5, DefaultNotes = 6, DefaultCostIndex = 7, DefaultGroupNumber = 8,
    DefaultMaterialExtra = 9, DefaultReportCode = 10, DefaultRateRecord = 11
};

bool ItemDefaultOn(int place)
{
    return GetDatabase().setup().itemDefaultFlags.flags[place - 1] != 0;
}

void CopyInsulationChoice(const Insulation& from, Insulation& to)
{
    to.side = from.side;
    to.materialIndex = from.materialIndex;
    to.gaugeIndex = from.gaugeIndex;
    to.facingIndex = from.facingIndex;
}

void CopyRateHistory(const JobItem& from, JobItem& to)
{
    if (from.rateHistory && to.rateHistory)
        to.rateHistory->assign(*from.rateHistory);
}

}  // namespace

Job::Job()
{
    sourceHeaders.setGrowthStep(32);
    items.setGrowthStep(32);
    measureCopies.setGrowthStep(32);
    measureItems.setGrowthStep(32);
    sheets.setGrowthStep(32);
    revisions.setGrowthStep(32);
}

Job::~Job()
{
    clear(false);
    deleteContents();
}

void Job::deleteContents()
{
    items.deleteAllObjects();
    sheets.deleteAllObjects();
    measureCopies.deleteAllObjects();
    measureItems.deleteAllObjects();
    revisions.deleteAllObjects();
    sourceHeaders.deleteAllObjects();
    delete templateItem;
    templateItem = nullptr;
    delete defaultItem;
    defaultItem = nullptr;
}

// ------------------------------------------------------------------------------------------------
// Construction and reset

void Job::clear(bool newJob)
{
    deleteContents();
    currentRevision = 0;
    ownsDecoilerFile = 0;
    decoilerFile.free();
    header.ncFirst = 1;
    header.ncLast = 0;
    header.ncStep = 1;
    header.latheFirst = 1;
    header.latheLast = 0;
    header.latheStep = 1;
    header.companyAddress.clear();
    header.customerAddress.clear();
    costFactor = 1.0;
    if (opened) {
        opened = 0;
        unlock();
    }
    readOnly = 0;
    if (!newJob)
        return;
    header.clear();
    Setup& setup = GetDatabase().setup();
    header.companyAddress.copyFrom(setup.companyAddress);
    header.date = DateTime(true);
    header.userName = CurrentUserDisplayName();
    header.secondDate = DateTime();
    revisions.insertAt(newBaseRevision());
    resetItemTemplate();
    header.syncCustomFields(true);
    header.datedRecords.clear();
    for (Persistent* step : setup.datedRecords)
        if (DatedRecord* record = dynamic_cast<DatedRecord*>(step))
            header.datedRecords.insertAt(*record);
}

int Job::createNew(const char* folder, const char* name, int archiveFlag)
{
    reset();
    String where;
    if (folder && *folder)
        where = folder;
    else
        ProgramPaths::pathString(where, PathProject);
    String jobName(name ? name : "");
    if (jobName.isEmpty())
        jobName = MakeDefaultJobName(where.c_str(), autoSaveFolder.c_str());
    header.setName(JobHeader::buildPath(where.c_str(), "", jobName.c_str(), archiveFlag).c_str());
    afterOpen(nullptr, false);
    return 1;
}

int Job::createFromHeader(const JobHeader& from)
{
    reset();
    header.assign(from);
    afterOpen(nullptr, false);
    return 1;
}

void Job::afterOpen(HWND window, bool fromFile)
{
    if (opened)
        return;
    opened = 1;
    lock(window);

    String projectFolder = JobHeader::joinPath(header.baseFolder.c_str(), header.projectArea.c_str(), "");
    header.setProjectFolder(projectFolder.c_str());
    JobHeader project(projectFolder.c_str());
    if (!projectFolder.isEmpty() && project.readProjectRecord(false)) {
        if (!fromFile) {
            header.takeProjectSettings(project);
        } else if (!header.sameProjectSettings(project) && window) {
            String question;
            question.format("%s\n\n%s", DictionaryText(TextProjectDiffers), DictionaryText(TextTakeProjectSettings));
            if (FoundationMessage(question.c_str(), DictionaryText(TextInformation), HookYesNo | HookIconWarning) == AnswerYes)
                header.takeProjectSettings(project);
        }
    }
    header.syncCustomFields(false);
    for (JobItem* item : items)
        if (item)
            item->syncCustomValues(false);
    CursorList<DatedRecord> shop;
    for (Persistent* step : GetDatabase().setup().datedRecords)
        if (DatedRecord* record = dynamic_cast<DatedRecord*>(step))
            shop.insertAt(*record);
    MergeSteps(shop, header.datedRecords);
}

void Job::takeNcStart()
{
    if (!ncNumbering)
        return;
    (ncNumbering->kind == 5 ? header.latheFirst : header.ncFirst) = ncNumbering->current;
}

void Job::takeNcEnd()
{
    if (!ncNumbering)
        return;
    bool lathe = ncNumbering->kind == 5;
    (lathe ? header.latheLast : header.ncLast) = ncNumbering->current - 1;
    (lathe ? header.latheStep : header.ncStep) = ncNumbering->step;
}

void Job::setLockingEnabled(int flag)
{
    if (!opened)
        lockingEnabled = flag ? 1 : 0;
}

void Job::setAutoSaveFolder(const char* folderPath)
{
    autoSaveFolder.free();
    if (folderPath && *folderPath) {
        File folder(folderPath);
        folder.asFolder();
        autoSaveFolder = folder.name;
    }
}

NcNumbering* Job::setNcNumbering(NcNumbering* record)
{
    NcNumbering* previous = ncNumbering;
    ncNumbering = record;
    return previous;
}

void Job::setArchive(int flag)
{
    header.archive = flag ? 1 : 0;
    header.path = JobHeader::buildPath(header.baseFolder.c_str(), header.projectArea.c_str(), header.name.c_str(),
                                       header.archive);
}

// ------------------------------------------------------------------------------------------------
// Items

void Job::prepareItem(JobItem& item, bool checkParts)
{
    if (item.isComplete(2))
        item.setMode(1);
    TakeoffSettings& takeoff = GetDatabase().takeoff();
    if (checkParts && takeoff.jobItemOptionB) {
        // Parts that fit no sheet go to the oversize dialog over the main window (none: no screen).
        Application* app = TheApp();
        std::vector<int32_t> unfit;
        item.findUnfitParts(unfit, 1, app ? app->mainWindow : nullptr, takeoff.jobItemOptionC);
    }
    delete item.partsListRows;
    item.partsListRows = nullptr;
    item.syncCustomValues(false);
}

int Job::addItem(JobItem* item, bool recordInRevision, bool prepare)
{
    if (!item)
        return 0;
    prepareItem(*item, prepare);
    items.insertAt(item);
    if (recordInRevision && currentRevision != 0)
        item->recordAddition(currentRevision, JobItemQuantityCost(*item, 1.0), 0);

    const int wanted = item->sequenceNumber;
    bool renumbered = false;
    for (int i = 0; i < revisions.count(); ++i) {
        JobRevision* revision = revisions.at(i);
        int number = 0;
        if (i >= currentRevision && !item->isUnnumbered()) {
            const int next = revision->numberedCount + 1;
            const int n = std::clamp(wanted, 0, next);
            if (n >= 1 && n < next) {
                for (int32_t& other : revision->itemNumbers)
                    if (other >= n)
                        ++other;
                ++revision->numberedCount;
                number = n;
                if (i == currentRevision)
                    renumbered = true;
            } else {
                number = next;
                revision->numberedCount = next;
            }
        }
        revision->itemNumbers.push_back(number);
        if (i == currentRevision && !renumbered)
            item->sequenceNumber = number;
    }
    if (renumbered) {
        const std::vector<int32_t>& numbers = revisions.at(currentRevision)->itemNumbers;
        for (int i = 0; i < items.count() && i < int(numbers.size()); ++i)
            items.at(i)->sequenceNumber = numbers[i];
    }
    costItem(items.count() - 1, nullptr, 1);
    return 1;
}

int Job::removeItem(int index, bool recordInRevision)
{
    JobItem* item = items.at(index);
    if (!item || item->isAbsentInRevision(currentRevision))
        return 0;
    bool deleting = false;
    if (recordInRevision)
        item->recordRemoval(currentRevision, -JobItemQuantityCost(*item, 1.0), 0);
    else if (item->partQuantity(3) != 0)
        return 0;
    else
        deleting = true;

    for (int r = currentRevision; r < revisions.count(); ++r) {
        JobRevision* revision = revisions.at(r);
        std::vector<int32_t>& numbers = revision->itemNumbers;
        if (index >= int(numbers.size()))
            continue;
        const int n = numbers[index];
        if (n == 0)
            continue;
        for (int k = 0; k < int(numbers.size()); ++k) {
            if (numbers[k] > n) {
                --numbers[k];
                if (r == currentRevision && items.at(k))
                    items.at(k)->sequenceNumber = numbers[k];
            }
        }
        numbers[index] = 0;
        --revision->numberedCount;
    }
    if (deleting) {
        // Every revision loses the entry, the earlier ones too: numbers are copied by position, so a list
        // that kept it would give every later item its neighbour's number.
        for (JobRevision* revision : revisions)
            if (index < int(revision->itemNumbers.size()))
                revision->itemNumbers.erase(revision->itemNumbers.begin() + index);
        items.removeAt(index, true);
    } else {
        item->sequenceNumber = 0;
    }
    return 1;
}

int Job::removeItemObject(JobItem* item, bool recordInRevision)
{
    int index = items.indexOf(item);
    return index < 0 ? 0 : removeItem(index, recordInRevision);
}

int Job::removeItems(const std::vector<int>& indexList, bool recordInRevision)
{
    std::vector<int> sorted(indexList);
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    int removed = 0;
    for (auto at = sorted.rbegin(); at != sorted.rend(); ++at)
        removed += removeItem(*at, recordInRevision);
    return removed;
}

int Job::replaceItem(int index, JobItem* newItem, bool recordInRevision)
{
    JobItem* old = items.at(index);
    if (!old || old->partQuantity(3) != 0)
        return 0;
    if (!newItem)
        return removeItem(index, recordInRevision);
    if (recordInRevision) {
        const double oldCost = JobItemQuantityCost(*old, 1.0);
        const int oldNumber = old->sequenceNumber;
        if (!removeItem(index, true))
            return 0;
        old->revisionHistory->entries.at(old->revisionHistory->count() - 1)->replaced = 1;
        // The new item gets its entries in every revision as a new item does, at the old one's number.
        newItem->sequenceNumber = oldNumber;
        items.insertAt(newItem);
        const int last = items.count() - 1;
        for (int i = 0; i < revisions.count(); ++i) {
            JobRevision* revision = revisions.at(i);
            int number = 0;
            if (i >= currentRevision && !newItem->isUnnumbered()) {
                const int next = revision->numberedCount + 1;
                number = oldNumber >= 1 && oldNumber < next ? oldNumber : next;
                for (int32_t& other : revision->itemNumbers)
                    if (number < next && other >= number)
                        ++other;
                ++revision->numberedCount;
            }
            revision->itemNumbers.push_back(number);
        }
        if (JobRevision* current = revisions.at(currentRevision))
            for (int i = 0; i < items.count() && i < int(current->itemNumbers.size()); ++i)
                items.at(i)->sequenceNumber = current->itemNumbers[i];
        newItem->recordAddition(currentRevision, JobItemQuantityCost(*newItem, 1.0) - oldCost, 0);
        costItem(last, nullptr, 0);
        return 1;
    }
    newItem->sequenceNumber = old->sequenceNumber;
    items.at(index) = newItem;
    delete old;
    costItem(index, nullptr, 0);
    return 1;
}

void Job::refreshItem(JobItem* item)
{
    if (!item)
        return;
    int index = items.indexOf(item);
    if (index >= 0) {
        costItem(index, nullptr, 0);
        return;
    }
    items.insertAt(item);
    costItem(items.count() - 1, nullptr, 0);
    items.removeAt(items.count() - 1, false);
}

void Job::refreshItems(const DynPtrArray<JobItem>& list)
{
    std::vector<int> indexes;
    for (const JobItem* item : list) {
        int index = items.indexOf(item);
        if (index >= 0)
            indexes.push_back(index);
    }
    std::sort(indexes.begin(), indexes.end());
    for (int index : indexes)
        costItem(index, nullptr, 0);
}

void Job::refreshAllItems()
{
    for (JobItem* item : items)
        if (item)
            item->refreshNestedState();
}

int Job::collectNestableParts(DynPtrArray<JobPart>& list, const std::vector<int>* typeFilter) const
{
    list.setOwns(false);
    list.deleteAllObjects();
    const int revisionCount = revisions.count();
    for (const JobItem* item : items) {
        if (!item || item->isAbsentInRevision(revisionCount) || item->isExcludedFromCutting())
            continue;
        if (typeFilter && std::find(typeFilter->begin(), typeFilter->end(), item->itemType) == typeFilter->end())
            continue;
        for (JobPart* part : item->parts)
            if (part && (part->isNestable() || part->isKind6Nestable()))
                list.insertAt(part);
    }
    return list.count();
}

double Job::totalCost(uint32_t mask) const
{
    const int revisionCount = revisions.count();
    double total = 0;
    for (JobItem* item : items)
        if (item && !item->isAbsentInRevision(revisionCount))
            total += item->quantityCost(item->addCostLines(mask, nullptr));
    return total;
}

// ------------------------------------------------------------------------------------------------
// Item defaults and numbers

void Job::resetItemTemplate()
{
    if (!defaultItem) {
        defaultItem = new JobItem;
        if (MaterialTable* table = MaterialsOf(GetDatabase()))
            table->validateSelection(defaultItem->material, defaultItem->gauge);
    }
    if (!templateItem)
        templateItem = new JobItem;
    templateItem->assign(*defaultItem);
    templateItem->sequenceNumber = 0;
}

void Job::applyItemDefaults(JobItem& item, bool keepPallet)
{
    if (!templateItem)
        return;
    JobItem& from = *templateItem;
    item.materialB = from.materialB;
    item.gaugeB = from.gaugeB;
    item.insulationMaterialB = from.insulationMaterialB;
    item.insulationGaugeB = from.insulationGaugeB;
    item.secondPassEnabled = from.secondPassEnabled;
    item.firstPassSide = from.firstPassSide;
    item.secondPassSide = from.secondPassSide;
    item.secondPassConnectors.deleteAllObjects();
    for (ConnectorReference* connector : from.secondPassConnectors)
        if (connector)
            item.secondPassConnectors.insertAt(connector->clone());
    item.setState(0);

    // A batch of new items numbers on from the current revision's highest number.
    if (JobRevision* current = currentRevisionRecord())
        item.sequenceNumber = current->numberedCount;
    ++from.sequenceNumber;
    item.sequenceNumber += from.sequenceNumber;

    if (ItemDefaultOn(DefaultItemNumber)) {
        IncrementItemNumber(from.itemNumber, 1);
        item.itemNumber = from.itemNumber;
    } else if (item.itemNumber.isEmpty()) {
        item.itemNumber = item.itemName;
    }
    if (ItemDefaultOn(DefaultPallet)) {
        if (ItemDefaultOn(DefaultPalletAdvance) && !keepPallet)
            IncrementItemNumber(from.pallet, 1);
        item.pallet = from.pallet;
    }
    if (ItemDefaultOn(DefaultGroupNumber))
        item.groupNumber = from.groupNumber;
    if (ItemDefaultOn(DefaultOrderNumber))
        item.orderNumber = from.orderNumber;
    if (ItemDefaultOn(DefaultCostIndex))
        item.costIndex = from.costIndex;
    if (ItemDefaultOn(DefaultInsulation))
        CopyInsulationChoice(from.insulation, item.insulation);
    if (ItemDefaultOn(DefaultMaterialExtra))
        item.materialExtraRecord = from.materialExtraRecord;
    if (ItemDefaultOn(DefaultNotes))
        item.notes = from.notes;
    if (ItemDefaultOn(DefaultReportCode))
        item.reportCode = from.reportCode;
    if (ItemDefaultOn(DefaultRateRecord))
        CopyRateHistory(from, item);
}

void Job::setDefaultsFromItem(const JobItem* item)
{
    if (!defaultItem || !templateItem)
        return;
    templateItem->sequenceNumber = 0;
    if (!item) {
        defaultItem->assign(*templateItem);
        return;
    }
    JobItem& to = *defaultItem;
    String number(item->itemNumber);
    int minus = number.findChar('-');
    if (minus > 0)
        number.cut(1, minus);
    to.itemNumber = number;
    to.orderNumber = item->orderNumber;
    to.notes = item->notes;
    to.pallet = item->pallet;
    CopyInsulationChoice(item->insulation, to.insulation);
    to.material = item->material;
    to.gauge = item->gauge;
    to.costIndex = item->costIndex;
    to.groupNumber = item->groupNumber;
    to.materialExtraRecord = item->materialExtraRecord;
    to.reportCode = item->reportCode;
    CopyRateHistory(*item, to);
    to.secondPassEnabled = item->secondPassEnabled;
    to.firstPassSide = item->firstPassSide;
    to.materialB = item->materialB;
    to.gaugeB = item->gaugeB;
    to.insulationMaterialB = item->insulationMaterialB;
    to.insulationGaugeB = item->insulationGaugeB;
    to.secondPassSide = item->secondPassSide;
    resetItemTemplate();
}

void Job::setDefaultsFromItems(const DynPtrArray<JobItem>& list)
{
    if (list.isEmpty() || !defaultItem || !templateItem)
        return;
    const JobItem* chosen = nullptr;
    if (list.count() == 1) {
        chosen = list.at(0);
    } else {
        int highest = -1;
        for (const JobItem* item : list) {
            if (!item)
                continue;
            String number(item->itemNumber);
            int value = IncrementItemNumber(number, 0);
            if (value >= highest) {
                highest = value;
                chosen = item;
            }
        }
        if (!chosen)
            chosen = list.at(list.count() - 1);
    }
    setDefaultsFromItem(chosen);
}

namespace {

// The template's pair as the material table resolves it; -1 and -1 without a template.
std::pair<int, int> ResolvedTemplatePair(const JobItem* templateItem)
{
    if (!templateItem)
        return {-1, -1};
    int material = templateItem->material, gauge = templateItem->gauge;
    if (MaterialTable* table = MaterialsOf(GetDatabase()))
        table->validateSelection(material, gauge);
    return {material, gauge};
}

}  // namespace

int Job::templateMaterial() const
{
    return ResolvedTemplatePair(templateItem).first;
}

int Job::templateGauge() const
{
    return ResolvedTemplatePair(templateItem).second;
}

int Job::nextItemNumber() const
{
    JobRevision* current = currentRevisionRecord();
    return current ? current->numberedCount + 1 : 1;
}

const JobHeader* Job::sourceHeaderOfItem(const JobItem& item) const
{
    return sourceHeaders.at(item.sourceJobIndex);
}

const JobHeader* Job::sourceHeaderOfSheet(const JobSheet& sheet) const
{
    return sourceHeaders.at(sheet.sourceIndex);
}

int IncrementItemNumber(String& text, int delta)
{
    int digits = 0;
    while (digits < text.length() && text.isDigitAt(text.length() - digits))
        ++digits;
    const int prefixLength = text.length() - digits;
    String run(text);
    String prefix;
    if (prefixLength > 0)
        prefix = run.cut(1, prefixLength);
    int zeros = 0;
    while (zeros < digits - 1 && *run.at(zeros + 1) == '0')
        ++zeros;
    // The zeros give way to a digit the raise adds: A009 becomes A010, not A0010.
    if (zeros > 0 && zeros < digits && *run.at(zeros + 1) == '9')
        --zeros;
    int value = digits > 0 ? atoi(run.c_str()) : 0;
    if (delta == 0)
        return value;
    value += delta;
    String padding;
    padding.appendRepeated('0', zeros);
    text.format("%s%s%i", prefix.c_str(), padding.c_str(), value);
    return value;
}

// ------------------------------------------------------------------------------------------------
// Revisions

JobRevision* Job::newBaseRevision() const
{
    JobRevision* revision = new JobRevision;
    revision->initialise();
    revision->name = DictionaryText(TextBaseRevision);
    revision->isFirst = 1;
    return revision;
}

JobRevision* Job::newRevision(int from) const
{
    JobRevision* revision = new JobRevision;
    revision->initialise();
    fillRevisionNumbers(*revision, from);
    return revision;
}

void Job::fillRevisionNumbers(JobRevision& revision, int from) const
{
    revision.itemNumbers.clear();
    int running = 0;
    for (const JobItem* item : items) {
        if (!item || item->isUnnumbered() || item->isAbsentInRevision(from)) {
            revision.itemNumbers.push_back(0);
            continue;
        }
        revision.itemNumbers.push_back(++running);
    }
    revision.numberedCount = running;
}

void Job::recountRevision(int index)
{
    if (JobRevision* revision = revisions.at(index))
        fillRevisionNumbers(*revision, index);
}

int Job::setCurrentRevision(int index)
{
    JobRevision* revision = revisions.at(index);
    if (!revision)
        return 0;
    for (int i = 0; i < items.count() && i < int(revision->itemNumbers.size()); ++i)
        items.at(i)->sequenceNumber = revision->itemNumbers[i];
    currentRevision = index;
    return 1;
}

// ------------------------------------------------------------------------------------------------
// Sheets

int Job::prepareSheetsForSave()
{
    int all = 1;
    for (JobSheet* sheet : sheets)
        if (sheet && !sheet->prepareForSave(*this))
            all = 0;
    return all;
}

int Job::afterReadSheets(int fileTypeId)
{
    int all = 1;
    for (JobSheet* sheet : sheets)
        if (sheet && !sheet->afterRead(*this, fileTypeId))
            all = 0;
    return all;
}

void Job::numberSheets()
{
    int offset = 0;
    for (JobSheet* sheet : sheets) {
        if (!sheet)
            continue;
        sheet->startOffset = offset;
        offset += sheet->count();
    }
}

int Job::anySheetInUse() const
{
    for (const JobSheet* sheet : sheets)
        if (sheet && sheet->partListHeld())
            return 1;
    return 0;
}

int Job::hasNcSheets() const
{
    for (const JobSheet* sheet : sheets)
        if (sheet && sheet->ncProgramCount() > 0)
            return 1;
    return 0;
}

int Job::acquireSheetPartLists(int from, int to, int mode)
{
    if (to < 0)
        to = from;
    int called = 0;
    for (int i = from; i <= to; ++i)
        if (JobSheet* sheet = sheets.at(i)) {
            sheet->acquirePartList(mode);
            ++called;
        }
    return called;
}

int Job::releaseSheetPartLists(int from, int to)
{
    if (to < 0)
        to = from;
    int called = 0;
    for (int i = from; i <= to; ++i)
        if (JobSheet* sheet = sheets.at(i)) {
            sheet->releasePartList();
            ++called;
        }
    return called;
}

int Job::countSheetsWithoutNcNumber() const
{
    int n = 0;
    for (const JobSheet* sheet : sheets)
        if (sheet && sheet->kindWord() == 1 && (sheet->outlineName().isEmpty() || sheet->ncNumber() < 0))
            ++n;
    return n;
}

int Job::deleteSheetNc(JobSheet* sheet, HWND window)
{
    DynPtrArray<JobSheet> one(false);
    one.insertAt(sheet);
    return deleteSheetsNc(&one, window);
}

int Job::deleteSheetsNc(const DynPtrArray<JobSheet>* list, HWND window)
{
    const DynPtrArray<JobSheet>& chosen = list ? *list : sheets;
    struct Remembered {
        JobSheet* sheet;
        String machine;
        String path;
    };
    std::vector<Remembered> files;
    Database& database = GetDatabase();
    for (JobSheet* sheet : chosen) {
        if (!sheet)
            continue;
        // Sheet names come from job files made elsewhere: only a bare, harmless file name may name a file
        // to delete inside the NC folder.
        String detail;
        String name = sheet->sheetName();
        const bool safeName = RecordNameProblem(name.c_str(), detail) == NameUsable;
        for (int m = sheet->ncProgramCount() - 1; m >= 0; --m) {
            String machineName = sheet->ncProgramMachine(m);
            int index = database.findMachine(machineName.c_str());
            if (index < 0) {
                sheet->removeNcProgram(m);
                continue;
            }
            Machine* machine = database.machine(index);
            if (!machine || !safeName)
                continue;
            String path = machine->filePath(name.c_str());
            if (FileExists(path.c_str()))
                files.push_back({sheet, machineName, path});
        }
    }
    if (!files.empty()) {
        ShellPathList from;
        for (const Remembered& file : files)
            from.add(file.path.c_str());
        unsigned flags = FOF_NOCONFIRMATION | FOF_SILENT | FOF_NOERRORUI;
        if (window)
            flags |= FOF_ALLOWUNDO;
        ShellFileOperation(FO_DELETE, from, nullptr, window, flags, nullptr);
    }
    bool failed = false;
    for (auto at = files.rbegin(); at != files.rend(); ++at) {
        if (FileExists(at->path.c_str())) {
            failed = true;
            continue;
        }
        JobSheet* sheet = at->sheet;
        for (int m = sheet->ncProgramCount() - 1; m >= 0; --m)
            if (sheet->ncProgramMachine(m).equalsNoCase(at->machine.c_str())) {
                sheet->removeNcProgram(m);
                break;
            }
        if (sheet->ncProgramCount() == 0)
            sheet->resetNcName();
    }
    if (failed && window)
        FoundationMessage(DictionaryText(TextNcNotDeleted), DictionaryText(TextErrorCaption), HookOk | HookIconError);
    int without = 0;
    for (const JobSheet* sheet : chosen)
        if (sheet && sheet->ncProgramCount() == 0)
            ++without;
    return without;
}

namespace {

// Sorts a copy by report field keys and takes the order only when every sheet came back, each once. The
// fields read the sheets through the record context, which the nesting connects; without it the sheets
// compare by their own keys.
void SortSheetsBy(Job& job, DynPtrArray<JobSheet>& sheets, const std::vector<int>& keys)
{
    std::vector<JobSheet*> order(sheets.begin(), sheets.end());
    if (std::find(order.begin(), order.end(), nullptr) != order.end())
        return;
    const RecordContextHooks& hooks = TheRecordContextHooks();
    std::vector<Sheet*> viewed;
    std::map<const Sheet*, JobSheet*> owners;
    for (int i = 0; hooks.sheetAt && i < sheets.count(); ++i)
        if (Sheet* sheet = hooks.sheetAt(&job, i); sheet && owners.emplace(sheet, sheets.at(i)).second)
            viewed.push_back(sheet);
    if (int(viewed.size()) == sheets.count()) {
        SortOrder sorter;
        sorter.setKeys(keys);
        sorter.context.reset(&job);
        sorter.sortSheets(viewed);
        order.clear();
        for (const Sheet* sheet : viewed)
            if (auto found = owners.find(sheet); found != owners.end())
                order.push_back(found->second);
    } else {
        std::stable_sort(order.begin(), order.end(), [&keys](const JobSheet* a, const JobSheet* b) {
            for (int key : keys) {
                int c = a->compareByKey(*b, key);
                if (c != 0)
                    return c < 0;
            }
            return false;
        });
    }
    if (int(order.size()) != sheets.count() || std::set<JobSheet*>(order.begin(), order.end()).size() != order.size())
        return;
    for (int i = 0; i < sheets.count(); ++i)
        sheets.at(i) = order[size_t(i)];
}

}  // namespace

void Job::sortSheets(bool withDialog)
{
    if (withDialog && TheJobHooks().sheetSortKeys) {
        Application* app = TheApp();
        if (!TheJobHooks().sheetSortKeys(app ? app->mainWindow : nullptr))
            return;
    }
    std::vector<int> keys;
    for (int32_t key : GetDatabase().sheetSortKeys())
        keys.push_back(int(key));
    if (keys.empty())
        keys = {48, 49, -64, 185};
    if (sheets.count() > 1)
        SortSheetsBy(*this, sheets, keys);
    int running = 0;
    for (JobSheet* sheet : sheets)
        if (sheet && sheet->kindWord() == 8) {
            ++running;
            String name;
            name.format("%s %i", DictionaryText(TextSortedSheet), running);
            sheet->setName(name.c_str(), running);
        }
}

void Job::sortSheetsByKey()
{
    if (sheets.count() >= 2)
        SortSheetsBy(*this, sheets, {45});
}

int Job::hasFlaggedPartReferences() const
{
    for (const JobItem* item : items)
        if (item)
            for (const PartRef* ref : item->partRefs)
                if (ref && ref->checkFlags != 0)
                    return 1;
    return 0;
}

int Job::countUnassignedParts() const
{
    int n = 0;
    for (const JobItem* item : items) {
        if (!item || !item->separateFormedParts)
            continue;
        for (const JobPart* part : item->parts)
            if (const PartLabel* label = part && part->geometry ? dynamic_cast<const PartLabel*>(part->geometry->attachment) : nullptr)
                if (label->number == -1)
                    ++n;
    }
    return n;
}

// ------------------------------------------------------------------------------------------------
// Other jobs and files

int Job::appendJobFile(const char* path, HWND window)
{
    if (header.archive)
        return 0;
    Job loaded;
    loaded.setNcNumbering(ncNumbering);
    loaded.setLockingEnabled(0);
    if (!loaded.load(window, path))
        return 0;
    if (loaded.header.archive) {
        // Reading it replaced the shop's records with the archive's: the shop's own come back.
        GetDatabase().loadAll(0);
        return 0;
    }
    const int source = sourceHeaders.count();
    sourceHeaders.insertAt(loaded.header.duplicate());
    bool moved = false;
    const int loadedRevision = loaded.currentRevision;
    while (!loaded.items.isEmpty()) {
        JobItem* item = loaded.items.removeAt(0, false);
        if (item->isAbsentInRevision(loadedRevision)) {
            delete item;
            continue;
        }
        item->sourceJobIndex = source;
        int wanted = 0;
        std::swap(wanted, item->sequenceNumber);
        addItem(item, false, false);
        moved = true;
    }
    while (!loaded.sheets.isEmpty()) {
        JobSheet* sheet = loaded.sheets.removeAt(0, false);
        sheet->sourceIndex = source;
        sheets.insertAt(sheet);
        moved = true;
    }
    loaded.reset();
    return moved ? 1 : 0;
}

void Job::setDecoilerFile(const char* path, bool owns)
{
    if (ownsDecoilerFile && !decoilerFile.isEmpty() && FileExists(decoilerFile.c_str()))
        File(decoilerFile).remove();
    decoilerFile = path ? path : "";
    ownsDecoilerFile = owns ? 1 : 0;
}

int Job::renameDecoilerFile(const char* oldName, const char* newName)
{
    if (!ownsDecoilerFile || decoilerFile.isEmpty())
        return 1;
    String base = FileNamePart(decoilerFile.c_str(), false);
    String extension = CutExtension(base);
    if (!base.equalsNoCase(oldName) || !FileExists(decoilerFile.c_str()) || base.equalsNoCase(newName))
        return 1;
    String target = FolderPart(decoilerFile.c_str(), false).plus(newName).plusString(extension);
    if (!File(decoilerFile).rename(target.c_str()))
        return 0;
    decoilerFile = target;
    return 1;
}

int Job::renumberReferences(DatabaseMerger& merger)
{
    for (JobItem* item : items)
        if (item)
            item->remapRecords(merger, false, false);
    for (JobItem* item : measureItems)
        if (item)
            item->remapRecords(merger, false, false);
    if (defaultItem)
        defaultItem->remapRecords(merger, false, false);
    for (JobSheet* sheet : sheets)
        if (sheet)
            sheet->remapRecords(merger);
    return 1;
}
