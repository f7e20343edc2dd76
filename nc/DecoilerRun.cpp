/*
 * Sends a job's sheets and items to a decoiler processor plug-in as an ordered series of calls and
 * reports what was taken. DecoilerGauge decides which material and gauge pairs take part, and the
 * filters, the thickness comparison and the record filling all go through it. The run opens the
 * output, starts the job, filters and sorts, queries a total, sends sheets before items, then ends
 * the job and closes. Counts, errors and notes gather in the shared outcome, which run clears at
 * its start: queryItem adds notes to it, and sendItem's answer decides whether an item is counted.
 */
#include "nc/DecoilerRun.h"

#include "database/Database.h"
#include "database/FilterTerm.h"
#include "database/RecordContext.h"
#include "database/ReportField.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/Hooks.h"
#include "database/Units.h"
#include "jobs/Job.h"
#include "jobs/JobItem.h"
#include "nesting/Sheet.h"
#include "plugins/common/DecoilerAbi.h"
#include "tables/components/Connector.h"
#include "tables/components/ConnectorReference.h"
#include "tables/components/ConnectorTable.h"
#include "tables/components/DuctSplit.h"
#include "tables/components/Seam.h"
#include "tables/components/SeamReference.h"
#include "tables/components/Stiffener.h"
#include "tables/components/StiffenerReference.h"
#include "tables/machines/DecoilerSettings.h"
#include "tables/machines/RecordName.h"
#include "tables/materials/Gauge.h"
#include "tables/materials/Material.h"
#include "tables/materials/MaterialTable.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace {

// Numbers of dictionary texts, turned into words by Text() at the moment they are shown.
enum : int {
    TextNothingToDo = 682, TextDecoilerOutput = 2457, TextNotUsable = 2473, TextNotInstalled = 10601, TextSheetsWord = 2474,
    TextInformation = 274, TextSeeDetails = 2922, TextNotOpened = 8360, TextSent = 8361, TextItemsWord = 8362,
    TextRemaindersKept = 8363, TextBadJobName = 8364
};

// Starts with a line break because it is appended once per skipped item, and the details text puts
// the whole list right behind the output path.
constexpr const char* CustomNotSupported = "\nDecoiler does not support custom straight processing; item skipped";
constexpr const char* ErrorsNote = "\nThere were errors during the operation";
// Lies far outside the real codes 0 to 4. Zero could not serve as the mark for no stiffener, since
// it is itself a valid code.
constexpr int32_t NoStiffener = -1000000;
constexpr int ItemKindMade = 2;

const char* Text(int number)
{
    return TheDictionary().text(number);
}

// Answers null for an unknown material, a marked one, an unknown gauge and a gauge without the
// decoiler flag. Callers use it both as the test for taking part and as the source of thickness
// and gauge number, so a change here moves both.
const Gauge* DecoilerGauge(int material, int gauge)
{
    // Marked (insulation) materials never go to the coil line, whatever their gauges say.
    MaterialTable* table = MaterialsOf(GetDatabase());
    const Material* record = table ? table->materialSlot(material) : nullptr;
    if (!record || record->isMarked())
        return nullptr;
    const Gauge* found = table->gauge(material, gauge);
    return found && found->decoiler ? found : nullptr;
}

// An unknown material gives an empty name, so two unknown ones compare as equal names. Unlike
// DecoilerGauge, this does not look at the marked flag.
String MaterialName(int material)
{
    MaterialTable* table = MaterialsOf(GetDatabase());
    const Material* found = table ? table->materialSlot(material) : nullptr;
    return found ? found->name : String("");
}

bool Has(const std::vector<int32_t>& list, int32_t value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

// The shape code of a straight from its pieces around the girth: a piece's kind is its bend count.
int ShapeCode(const DuctSplit& split)
{
    // Four pieces give 1. Two pieces give 2 when the first has exactly one bend and 3 otherwise;
    // the second piece is not looked at. Every other count, such as 1 or 3, gives 4.
    int count = split.pieces.count();
    if (count == 4)
        return 1;
    if (count == 2)
        return split.pieces.at(0)->bends.size() == 1 ? 2 : 3;
    return 4;
}

// Codes for one piece of a custom straight, kept apart from the 1 to 4 of ShapeCode. One, two or
// three bends give 130, 131 or 132; no bends, or more than three, give 129. sendItem relies on 131
// and 132 meaning that a second bend exists.
int CustomKindCode(const GirthPiece& piece)
{
    switch (piece.bends.size()) {
    case 1: return 130;
    case 2: return 131;
    case 3: return 132;
    default: return 129;
    }
}

// An index of 0 or less counts as no seam, so the record is not asked for then.
const Seam* SeamRecord(const SeamReference* reference)
{
    return reference && reference->seamIndex > 0 ? reference->record() : nullptr;
}

// Only the item's first connector is considered. Null covers no connector, an index of 0 or less
// and a missing table, and the caller then leaves the connector fields at zero.
const Connector* ConnectorRecord(const JobItem& item)
{
    const ConnectorReference* reference = item.connectors.count() > 0 ? item.connectors.at(0) : nullptr;
    if (!reference || reference->connectorIndex <= 0)
        return nullptr;
    ConnectorTable* table = ConnectorsOf(GetDatabase());
    return table ? table->record(reference->connectorIndex, true) : nullptr;
}

// Each row holds the two inputs and then the code: 1 and 3 give 3, 0 and 3 give 1. The pair has to
// match exactly, so 0 and 0, or 1 and 1, find no row and give NoStiffener.
int StiffenerCode(int a, int b)
{
    static const int pairs[][3] = {{1, 0, 0}, {0, 3, 1}, {2, 0, 2}, {1, 3, 3}, {0, 1, 4}};
    for (const auto& pair : pairs)
        if (pair[0] == a && pair[1] == b)
            return pair[2];
    return NoStiffener;
}

// The order of two material and gauge pairs by the gauges' thickness.
int CompareThickness(int materialA, int gaugeA, int materialB, int gaugeB)
{
    const Gauge* a = DecoilerGauge(materialA, gaugeA);
    const Gauge* b = DecoilerGauge(materialB, gaugeB);
    // A pair without a decoiler gauge counts as thickness 0 and so sorts before any gauge with a
    // positive thickness.
    double ta = a ? a->thickness : 0, tb = b ? b->thickness : 0;
    return (ta > tb) - (ta < tb);
}

int CompareMaterialNames(int a, int b)
{
    return MaterialName(a).compareNatural(MaterialName(b).c_str(), true, false);
}

// What a report field reads of a record, for the keys the run does not compare by itself.
struct FieldValue {
    bool present = false;
    bool numeric = false;
    double number = 0;
    String text;
};
using FieldRows = std::unordered_map<const void*, std::vector<FieldValue>>;

// One row of values per record, one value per key, read through the job's report fields once per record
// rather than once per comparison. Sheets are the context's sheet, job items its record.
template <class T> FieldRows FieldValuesOf(Job& job, const std::vector<T*>& records, const std::vector<int32_t>& keys)
{
    FieldRows rows;
    // With fewer than two records nothing will be compared, so the fields are not evaluated. The
    // empty result is valid input for CompareFieldValues, which then finds no row.
    if (records.size() < 2 || keys.empty())
        return rows;
    RecordContext context(&job);
    std::vector<std::unique_ptr<FilterTerm>> terms;
    for (int32_t key : keys) {
        // The sign of a key only tells the direction of the sort, so the field is looked up by the
        // absolute number.
        terms.push_back(std::make_unique<FilterTerm>(std::abs(key)));
        terms.back()->bind(&context);
    }
    // All terms are bound to the one context, so moving the context to the next record is what
    // changes the values they read.
    for (T* record : records) {
        if constexpr (std::is_same_v<std::remove_const_t<T>, Sheet>)
            context.setSheet(const_cast<Sheet*>(record));
        else
            context.setRecord(const_cast<std::remove_const_t<T>*>(record));
        std::vector<FieldValue>& row = rows[record];
        for (auto& term : terms) {
            FieldValue value;
            ReportField* field = term->table();
            // A negative entry index is raised to 0 before it is passed on.
            if (field && term->evaluate(std::max(0, term->entryIndex()), nullptr, false, false)) {
                value.present = true;
                value.numeric = field->hasValueKind();
                value.number = term->number;
                value.text = term->text;
            }
            // A value is added even when the field gave nothing, so that position k in the row
            // stays the value of key k.
            row.push_back(std::move(value));
        }
    }
    return rows;
}

// Nothing when either record has no value for the key.
std::optional<int> CompareFieldValues(const FieldRows& rows, const void* a, const void* b, size_t key)
{
    // Rows are found by the record's address, so the comparison must get the very objects that
    // were passed to FieldValuesOf, not copies.
    auto ra = rows.find(a), rb = rows.find(b);
    if (ra == rows.end() || rb == rows.end() || key >= ra->second.size() || key >= rb->second.size())
        return std::nullopt;
    const FieldValue& va = ra->second[key];
    const FieldValue& vb = rb->second[key];
    if (!va.present || !vb.present)
        return std::nullopt;
    // Numbers are compared as numbers only when both sides are numeric; otherwise the texts
    // decide, in natural order.
    if (va.numeric && vb.numeric)
        return (va.number > vb.number) - (va.number < vb.number);
    return va.text.compareNatural(vb.text.c_str(), true, false);
}

// Orders two items by the keys in turn, the first key that tells them apart deciding. It holds
// references only, so the key list and the field rows must outlive it; run keeps both as locals
// beside the sort.
struct Compare {
    const std::vector<int32_t>& keys;
    const FieldRows& fields;
    int operator()(const JobItem& a, const JobItem& b) const
    {
        for (size_t k = 0; k < keys.size(); ++k) {
            const int32_t signedKey = keys[k];
            int key = signedKey < 0 ? -signedKey : signedKey;
            int answer = 0;
            switch (key) {
            case 5: answer = a.itemName.compareNatural(b.itemName.c_str(), true, false); break;
            case 22: answer = (a.quantity > b.quantity) - (a.quantity < b.quantity); break;
            case 155: answer = CompareMaterialNames(a.material, b.material); break;
            case 156: answer = CompareThickness(a.material, a.gauge, b.material, b.gauge); break;
            // Any other key by the report field's value; without that field the job's order stays.
            default: answer = CompareFieldValues(fields, &a, &b, k).value_or(0); break;
            }
            if (answer)
                return signedKey < 0 ? -answer : answer;
        }
        return 0;
    }
};

// Works as the item comparison does, with its own two direct keys. Where a field value is missing,
// the sheet's own compareByKey decides instead of leaving the pair equal.
int CompareSheets(const Sheet& a, const Sheet& b, const std::vector<int32_t>& keys, const FieldRows& fields)
{
    for (size_t k = 0; k < keys.size(); ++k) {
        const int32_t signedKey = keys[k];
        int key = signedKey < 0 ? -signedKey : signedKey;
        int answer = 0;
        if (key == 48)
            answer = CompareMaterialNames(a.materialIndex, b.materialIndex);
        else if (key == 49)
            answer = CompareThickness(a.materialIndex, a.gaugeIndex, b.materialIndex, b.gaugeIndex);
        else
            answer = CompareFieldValues(fields, &a, &b, k).value_or(a.compareByKey(b, key));
        if (answer)
            return signedKey < 0 ? -answer : answer;
    }
    return 0;
}

}  // namespace

// ------------------------------------------------------------------------------------------------
// What takes part

bool DecoilerOutputPathFor(const DecoilerSettings& settings, const char* jobName, String& path, String& problem)
{
    // Both results are emptied first, so a refusal leaves no path from an earlier call behind.
    path.free();
    problem.free();
    // The job name is checked only when the settings build the file name from it; otherwise a bad
    // name does not stop the output.
    if (settings.usesCallerFileName()) {
        String detail;
        // A job name comes from job files and the hot folder: it must not climb out of the output folder.
        if (RecordNameProblem(jobName, detail) != NameUsable) {
            problem.format("%s\n\n%s", Text(TextBadJobName), jobName ? jobName : "");
            return false;
        }
    }
    path = settings.outputPath(jobName ? jobName : "");
    return true;
}

// The order of the tests matters: blankList is checked before its pieces are counted. Once an item
// has passed, remainderSent, fillItemRecord, queryItem and sendItem use blankList without testing
// it again.
bool DecoilerTakesItem(const Job& job, const JobItem& item)
{
    return item.isPresentInRevision(job.currentRevision) && item.itemType == ItemKindMade &&
           !item.isExcludedFromCutting() && item.blankList && item.blankList->pieces.count() > 0 &&
           item.quantity > 0 && DecoilerGauge(item.material, item.gauge);
}

bool DecoilerTakesSheet(const Sheet& sheet)
{
    return DecoilerGauge(sheet.materialIndex, sheet.gaugeIndex) != nullptr;
}

// Stops at the first item or sheet that qualifies. It loads no plug-in, so a custom straight
// counts as work here even though run may skip it when the processor does not support them.
bool DecoilerHasWork(const Job& job)
{
    for (int i = 0; i < job.itemCount(); ++i)
        if (const JobItem* item = job.items.at(i); item && DecoilerTakesItem(job, *item))
            return true;
    // The cast gives null for an entry that is no Sheet, and such entries are passed over.
    for (int i = 0; i < job.sheets.count(); ++i)
        if (const auto* sheet = dynamic_cast<const Sheet*>(job.sheets.at(i)); sheet && DecoilerTakesSheet(*sheet))
            return true;
    return false;
}

// Reads the whole name as one decimal number in which any other character stands as the digit 0.
// "A12" gives 12, but "12-3" gives 1203 and "7B" gives 70. A null or empty name gives 0.
int32_t DecoilerItemNumber(const char* name)
{
    int64_t number = 0;
    for (const char* c = name ? name : ""; *c; ++c) {
        number = number * 10 + (*c >= '0' && *c <= '9' ? *c - '0' : 0);
        // Tested after each digit, so the 64-bit number never grows beyond ten times the 32-bit
        // limit plus nine and cannot overflow itself. Longer names all end at INT32_MAX.
        if (number > INT32_MAX)
            return INT32_MAX;
    }
    return int32_t(number);
}

// ------------------------------------------------------------------------------------------------
// The run

DecoilerRun::DecoilerRun(const char* outputPath, DecoilerSettings& settings)
    : path(outputPath ? outputPath : ""), settings(settings)
{
    String plugin = settings.pluginPath();
    processor = std::make_unique<DecoilerPlugin>(plugin.c_str());
}

DecoilerRun::~DecoilerRun() = default;

// A handler in show gets text and details apart. Without one, the details are joined to the text,
// since the plain message takes a single string.
void DecoilerRun::showMessage(const char* text, const char* details, const char* caption, unsigned type)
{
    if (show) {
        show(text, details, caption, type);
        return;
    }
    String whole(text);
    if (details && *details)
        whole.append(details);
    FoundationMessage(whole.c_str(), caption, type);
}

bool DecoilerRun::remainderSent(const JobItem& item) const
{
    // Remainders allowed, and longer than the minimum.
    return item.blankList->remainder > 0 && settings.windowChoice && item.blankList->remainder > settings.windowValuesB[0];
}

// The record must come in zeroed: the lengths are added to totalLength, and fields without a
// connector, seam or insulation are not written. The record points into the item's name and into
// seamName, so both must stay alive and unchanged until the last send.
void DecoilerRun::fillItemRecord(const JobItem& item, DplPieceRecord& record, String& seamName) const
{
    const DuctSplit& split = *item.blankList;
    const Gauge* gauge = DecoilerGauge(item.material, item.gauge);
    record.size = sizeof(DplPieceRecord);
    record.gaugeNumber = gauge ? gauge->gaugeNumber : 0;
    record.thickness = gauge ? gauge->thickness : 0;
    record.name = item.itemName.c_str();
    record.itemNumber = DecoilerItemNumber(item.itemName.c_str());
    record.shape = ShapeCode(split);
    for (int i = 0; i < split.pieces.count(); ++i)
        record.totalLength += split.pieces.at(i)->girth;

    if (const Connector* connector = ConnectorRecord(item)) {
        record.offset1 = connector->allowance(0);
        record.offset2 = connector->allowance(1);
        record.connectorAttached = 1;
        record.connectorOption1 = connector->reserved1;
        record.connectorOption2 = connector->reserved2;
        record.connectorOption3 = connector->reserved3;
        // For these kinds the end with the smaller allowance gets 1 and the other 2. Allowances 10
        // and 12 give 1 and 2, 12 and 10 give 2 and 1, and equal ones count as the first case.
        if (connector->kind >= 2 && connector->kind <= 5) {
            bool endTest = record.offset1 <= record.offset2;
            record.connectorEnd0 = endTest ? 1 : 2;
            record.connectorEnd1 = endTest ? 2 : 1;
        }
    }
    // The first seam that has a record fills the fields and ends the search; references without
    // one are passed over.
    for (int i = 0; i < item.seams.count(); ++i) {
        if (const Seam* seam = SeamRecord(item.seams.at(i))) {
            record.seamAttached = 1;
            record.seamOption1 = seam->decoilerOption1;
            record.seamOption2 = seam->decoilerOption2;
            record.seamAllowance0 = seam->allowance(0);
            record.seamAllowance1 = seam->allowance(1);
            seamName = seam->name;
            record.seamName = seamName.c_str();
            break;
        }
    }
    if (item.insulation.isSet()) {
        record.insulated = 1;
        record.insulationThickness = item.insulation.thickness();
    }
    // The first flag switches the whole test, then each shape has its own flag and limit. Shape 3
    // reads flag 2 and limit 1, and passes when the smaller of the two offsets reaches the limit.
    // Shape 1 is never marked.
    if (settings.windowFlags[0] && record.shape >= 2 && record.shape <= 4 && settings.windowFlags[record.shape - 1] &&
        std::min(record.offset1, record.offset2) >= settings.windowValuesA[record.shape - 2])
        record.offsetTest = 1;

    // Set before the stiffener is looked at, so an item without one does not go out with the valid
    // code 0.
    record.stiffenerCode = NoStiffener;
    const StiffenerReference* stiffener = item.stiffeners.count() > 0 ? item.stiffeners.at(0) : nullptr;
    if (stiffener && stiffener->hasCoilValue()) {
        const Stiffener* rule = stiffener->record();
        record.stiffenerCode = StiffenerCode(rule->stiffening, rule->endStiffening);
        record.stiffenerValue = rule->coilValue;
        if (const StiffenerPosition* first = stiffener->positionCount() > 0 ? stiffener->position(0) : nullptr;
            first && (first->barsW > 0 || first->barsD > 0)) {
            // Only the first position is read, and its two bar counts are written when at least
            // one is above 0.
            record.stiffenerEntry0 = first->barsW;
            record.stiffenerEntry1 = first->barsD;
        }
    }
    record.extraOption1 = Has(settings.optionsC, 1) ? 1 : 0;
    record.extraOption2 = Has(settings.optionsC, 2) ? 1 : 0;
}

// Asks about the same quantities that sendItem sends later, and adds up the processor's answers.
// An item of quantity 3 with 4 full sections asks for 12 pieces of the section length, plus 3 of
// the remainder length if that is sent. A change to one of the two methods needs the same change
// in the other.
int DecoilerRun::queryItem(const JobItem& item)
{
    const DuctSplit& split = *item.blankList;
    int total = 0;
    DplPieceRecord query{};
    query.size = sizeof query;
    // A custom straight has no single shape code, as its pieces are sent one by one with their
    // own, so the query carries 0.
    query.shape = split.customStraight ? 0 : ShapeCode(split);
    if (split.fullSections > 0) {
        query.pieces = item.quantity * split.fullSections;
        query.pieceLength = split.sectionLength;
        total += processor->process(DplQuery, &query);
    }
    if (remainderSent(item)) {
        query.pieces = item.quantity;
        query.pieceLength = split.remainder;
        total += processor->process(DplQuery, &query);
    } else if (split.remainder > 0) {
        // A remainder that exists but is not sent is noted by item name. Run puts the heading in
        // front once all items have been queried.
        outcome.notes.appendFormat("\n  %s", item.itemName.c_str());
    }
    return total;
}

// The item's records; its result: 1 sent and none refused, -1 a refusal not made up for, 0 otherwise.
int DecoilerRun::sendItem(const JobItem& item, bool customStraights)
{
    const DuctSplit& split = *item.blankList;
    int result = 0;
    auto send = [&](DplPieceRecord& record) {
        if (processor->process(DplPiece, &record))
            result = result < 0 ? 0 : 1;
        else
            result = -1;
    };
    String seamName;
    DplPieceRecord base{};
    fillItemRecord(item, base, seamName);
    // Takes the record by value, so the piece count and length set here do not leak into base or
    // into the next piece. The copy still points at the same name texts.
    auto sendBoth = [&](DplPieceRecord record) {
        if (split.fullSections > 0) {
            record.pieces = item.quantity * split.fullSections;
            record.pieceLength = split.sectionLength;
            send(record);
        }
        if (remainderSent(item)) {
            record.pieces = item.quantity;
            record.pieceLength = split.remainder;
            send(record);
        }
    };
    if (!split.customStraight) {
        sendBoth(base);
        return result;
    }
    // Run already leaves these items out when the processor lacks support; this keeps the method
    // correct on its own and sends nothing.
    if (!customStraights)
        return 0;
    for (int i = 0; i < split.pieces.count(); ++i) {
        const GirthPiece& piece = *split.pieces.at(i);
        // Starts from the item's common values, such as gauge, connector and stiffener. Shape,
        // offsets, seam fields and total length are then replaced by those of this one piece.
        DplPieceRecord record = base;
        record.shape = CustomKindCode(piece);
        double first = piece.bends.empty() ? piece.girth : piece.bends[0];
        record.offset1 = first;
        // Offset 1 is the first bend, or the full girth where there is none. For one bend, offset
        // 2 is what is left: girth 30 bent at 10 gives 10 and 20. With two or three bends it is
        // the second bend's value.
        switch (record.shape) {
        case 129: record.offset2 = 0; break;
        case 130: record.offset2 = piece.girth - first; break;
        default: record.offset2 = piece.bends[1]; break;
        }
        const SeamReference* end1 = item.seamOfNumber(piece.seam1);
        const SeamReference* end2 = item.seamOfNumber(piece.seam2);
        const Seam* seam1 = SeamRecord(end1);
        const Seam* seam2 = SeamRecord(end2);
        // The record has room for one seam name and one pair of options, so the first end's seam
        // is taken and the second end's only if the first has none. The allowances below are still
        // read for each end by itself.
        const Seam* named = seam1 ? seam1 : seam2;
        // Declared inside the loop but outside the condition, because the record points at this
        // text until sendBoth has returned.
        String pieceSeamName;
        record.seamAttached = named ? 1 : 0;
        record.seamOption1 = named ? named->decoilerOption1 : 0;
        record.seamOption2 = named ? named->decoilerOption2 : 0;
        if (named)
            pieceSeamName = named->name;
        record.seamName = named ? pieceSeamName.c_str() : nullptr;
        record.seamAllowance0 = seam1 ? seam1->allowance(piece.seamKind1 == 1 ? 1 : 0) : 0;
        record.seamAllowance1 = seam2 ? seam2->allowance(piece.seamKind2 == 1 ? 1 : 0) : 0;
        // Replaces the sum over all pieces that base carries. Allowances 1 and 0.5 on a girth of
        // 30 give 31.5.
        record.totalLength = record.seamAllowance0 + record.seamAllowance1 + piece.girth;
        sendBoth(record);
    }
    return result;
}

int DecoilerRun::run(Job* job, bool includeSheets, bool unattended)
{
    outcome = DecoilerReport();
    if (!job || !processor->isValid()) {
        outcome.refused = true;
        const String plugin = processor->path();
        // An empty path or a missing file is told apart from a library that is there but could not
        // be used.
        if (job && (plugin.isEmpty() || !FileExists(plugin.c_str())))
            outcome.message = Text(TextNotInstalled);
        else
            outcome.message.format("%s \"%s\"\n\n %s", Text(TextNotUsable), settings.name.c_str(), plugin.c_str());
        showMessage(outcome.message.c_str(), "", Text(TextDecoilerOutput), HookOk | HookIconInformation);
        return 0;
    }
    // An answer of 0 means the output was not opened, so the method leaves without ending the job
    // or closing.
    if (!processor->process(DplOpen, const_cast<char*>(path.c_str()))) {
        outcome.refused = true;
        outcome.message.format("%s\n\n%s", Text(TextNotOpened), path.c_str());
        showMessage(outcome.message.c_str(), "", Text(TextDecoilerOutput), HookOk | HookIconWarning);
        return 0;
    }
    DplJobBlock jobBlock{};
    jobBlock.size = sizeof jobBlock;
    jobBlock.headerText = job->header.jobField1.c_str();
    jobBlock.addressName = job->header.companyAddress.name.c_str();
    jobBlock.metric = CurrentUnits().isMetric() ? 1 : 0;
    processor->process(DplJobStart, &jobBlock);

    // What takes part, in the settings' order.
    std::vector<Sheet*> sheets;
    if (includeSheets)
        for (int i = 0; i < job->sheets.count(); ++i)
            if (auto* sheet = dynamic_cast<Sheet*>(job->sheets.at(i)); sheet && DecoilerTakesSheet(*sheet))
                sheets.push_back(sheet);
    std::vector<int32_t> sheetKeys = settings.optionsB.empty() ? std::vector<int32_t>{48, 49} : settings.optionsB;
    const FieldRows sheetFields = FieldValuesOf(*job, sheets, sheetKeys);
    // The sort is stable, so sheets that are equal on every key keep the job's order. The same
    // holds for the items below.
    std::stable_sort(sheets.begin(), sheets.end(), [&](const Sheet* a, const Sheet* b) {
        return CompareSheets(*a, *b, sheetKeys, sheetFields) < 0;
    });
    // Asked once the output is open, and used twice: to filter the items here and to guard
    // sendItem.
    bool customStraights = processor->retrieve(DplCustomStraights, 0) != 0;
    std::vector<const JobItem*> items;
    for (int i = 0; i < job->itemCount(); ++i) {
        const JobItem* item = job->items.at(i);
        if (!item || !DecoilerTakesItem(*job, *item))
            continue;
        // The skipped item adds to the errors, so a job made up only of such items ends with a
        // report and not as one with nothing to do.
        if (item->blankList->customStraight && !customStraights) {
            outcome.errors.append(CustomNotSupported);
            continue;
        }
        items.push_back(item);
    }
    std::vector<int32_t> itemKeys = settings.optionsA.empty() ? std::vector<int32_t>{5} : settings.optionsA;
    const FieldRows itemFields = FieldValuesOf(*job, items, itemKeys);
    Compare compare{itemKeys, itemFields};
    std::stable_sort(items.begin(), items.end(),
                     [&](const JobItem* a, const JobItem* b) { return compare(*a, *b) < 0; });

    // Counting.
    int total = 0;
    // One query per sheet, with no values but the record's size.
    for (size_t i = 0; i < sheets.size(); ++i) {
        DplPieceRecord query{};
        query.size = sizeof query;
        total += processor->process(DplQuery, &query);
    }
    for (const JobItem* item : items)
        total += queryItem(*item);
    // The total goes out before the first piece, which is why all queries run in a loop of their
    // own ahead of the sending.
    DplTotalsBlock totals{total, includeSheets ? 1 : 0, unattended ? 1 : 0};
    processor->process(DplTotals, &totals);

    // A material block only between two records whose material or gauge differ.
    auto materialChange = [&](int& lastMaterial, int& lastGauge, int material, int gauge) {
        // INT_MIN stands for no previous record, so the first one sends no block. Gauges 3, 3, 5
        // of one material give a single block, just before the third record.
        if (lastMaterial != INT_MIN && (material != lastMaterial || gauge != lastGauge)) {
            const Gauge* record = DecoilerGauge(material, gauge);
            String name = MaterialName(material);
            DplMaterialBlock block{};
            block.size = sizeof block;
            block.materialName = name.c_str();
            block.thickness = record ? record->thickness : 0;
            block.gaugeNumber = record ? record->gaugeNumber : 0;
            processor->process(DplMaterial, &block);
        }
        lastMaterial = material;
        lastGauge = gauge;
    };

    if (includeSheets) {
        int lastMaterial = INT_MIN, lastGauge = INT_MIN;
        double margin = GetDatabase().nestEdgeMargin();
        for (Sheet* sheet : sheets) {
            materialChange(lastMaterial, lastGauge, sheet->materialIndex, sheet->gaugeIndex);
            // Not tested for null because the list holds only sheets that passed
            // DecoilerTakesSheet, which makes the same lookup.
            const Gauge* gauge = DecoilerGauge(sheet->materialIndex, sheet->gaugeIndex);
            Size stock = gauge->sheetSize();
            String name = sheet->name();
            double width = sheet->extent(false).width();
            DplPieceRecord record{};
            record.size = sizeof record;
            record.pieces = 1;
            record.offset1 = stock.x;
            record.gaugeNumber = gauge->gaugeNumber;
            record.sheetY = stock.y;
            record.totalLength = stock.x;
            record.name = name.c_str();
            // Takes the shorter of the used length and the extent, then adds both allowances: used
            // 50, extent 48, margin 1 and setting 2 give 51.
            record.pieceLength = std::min(sheet->usedSize().x, width) + margin + settings.windowValuesB[1];
            record.thickness = gauge->thickness;
            record.extraOption1 = Has(settings.optionsC, 1) ? 1 : 0;
            record.extraOption2 = Has(settings.optionsC, 2) ? 1 : 0;
            if (processor->process(DplPiece, &record))
                ++outcome.sheetsCounted;
        }
        // Carries the number of sheets submitted, while the report counts those the processor
        // accepted. The item block further down follows the same rule.
        DplCountBlock count{sizeof(DplCountBlock), int32_t(sheets.size()), 0};
        processor->process(DplSheetCount, &count);
    }

    // Starts afresh after the sheets, so the first item sends no material block even when the last
    // sheet had another gauge.
    int lastMaterial = INT_MIN, lastGauge = INT_MIN;
    for (const JobItem* item : items) {
        materialChange(lastMaterial, lastGauge, item->material, item->gauge);
        if (sendItem(*item, customStraights) == 1)
            ++outcome.itemsCounted;
    }
    DplCountBlock count{sizeof(DplCountBlock), int32_t(items.size()), 0};
    processor->process(DplItemCount, &count);

    jobBlock.metric = 0;
    processor->process(DplJobEnd, &jobBlock);
    // No path returns between a successful open and this point, so each opened output is also
    // closed.
    processor->process(DplClose, nullptr);

    // The report.
    if (!outcome.notes.isEmpty())
        outcome.notes = String(Text(TextRemaindersKept)).plusString(outcome.notes);
    bool counted = outcome.sheetsCounted > 0 || outcome.itemsCounted > 0;
    // Errors or notes alone are enough for a report. Only a run without counts and without either
    // text is treated as nothing to do.
    if (!counted && outcome.errors.isEmpty() && outcome.notes.isEmpty()) {
        outcome.nothing = true;
        // Removes the output file only after the processor has been told to close it.
        if (FileExists(path.c_str()))
            File(path).remove();
        if (!unattended)
            showMessage(Text(TextNothingToDo), "", Text(TextDecoilerOutput), HookOk | HookIconInformation);
        return 0;
    }
    outcome.message.format("%s (%i %s, %i %s)\n\n", Text(TextSent), outcome.sheetsCounted, Text(TextSheetsWord),
                           outcome.itemsCounted, Text(TextItemsWord));
    if (!outcome.errors.isEmpty())
        outcome.message.append(ErrorsNote);
    if (!outcome.notes.isEmpty()) {
        outcome.message.appendFormat("\n%s - %s\n", Text(TextInformation), Text(TextSeeDetails));
        // The notes move into the errors text because the details are built from that alone. This
        // must come after the tests on errors above, or a kept remainder would also bring up the
        // error line.
        outcome.errors.append("\n");
        outcome.errors.appendString(outcome.notes);
    }
    if (!unattended) {
        String details(path);
        details.appendString(outcome.errors);
        showMessage(outcome.message.c_str(), details.c_str(), Text(TextDecoilerOutput), HookOk | HookIconInformation);
    }
    // Tells whether anything was accepted: a run that only produced errors or notes is reported
    // but still answers 0.
    return counted ? 1 : 0;
}
