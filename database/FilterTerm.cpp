/*
 * Works out one report column for the current row: evaluate() reads the field's value, applies the
 * formula, then lets the filter decide whether the row stays, is blanked or goes. The results rest
 * in number, text and divideError, where later columns' formulas, addToTotal() and the caller pick
 * them up, so columns are evaluated in list order. The field copy, the format and the parsed
 * condition are made on demand, so a caller that changes filterText must call dropCondition().
 * Reading an archive upgrades older columns: their comparisons become condition text and their
 * loose format values a format element.
 */
#include "database/FilterTerm.h"

#include "database/FieldCondition.h"
#include "database/FieldElement.h"
#include "database/ReportField.h"
#include "database/TableRegistry.h"
#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "foundation/Hooks.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace {
enum : int {
    MsgUnknown = 251,
    MsgBackwardReference = 530,
    MsgFormulaCaption = 531,
    MsgBadReference = 532,
    MsgReferenceDropped = 1659,
    MsgDropReferenceQuestion = 1492,
    MsgDeleteColumnCaption = 1660
};

// The legacy format values that newer files write in place of the format object's.
constexpr int32_t LegacyAlignmentUnused = -2;

// Width in hundredths as stored: truncated toward zero, with a nudge past the binary noise that would
// make 0.29 a stored 28.
int32_t StoredWidth(double width)
{
    double scaled = width * 100.0;
    return int32_t(std::trunc(scaled + (scaled >= 0 ? 1e-6 : -1e-6)));
}

// One formula step: "+#3" gives operator '+' and operand "#3".
struct FormulaStep {
    char op = 0;
    std::string operand;
    std::string whole;
};

// Items are separated by commas and empty ones skipped; the first character is the operator
// whatever it is. "*2, + #3" gives '*' with "2" and '+' with "#3". The whole item is kept so that
// renumber() can write constant steps back as they were.
std::vector<FormulaStep> SplitFormula(const String& formula)
{
    std::vector<FormulaStep> steps;
    String rest(formula);
    while (!rest.isEmpty()) {
        String item = rest.takeField(','); // trimmed
        if (item.isEmpty())
            continue;
        FormulaStep step;
        step.whole = item.c_str();
        step.op = item.firstChar();
        String operand(item.c_str() + 1);
        operand.trim();
        step.operand = operand.c_str();
        steps.push_back(step);
    }
    return steps;
}

bool IsReference(const FormulaStep& step)
{
    return !step.operand.empty() && step.operand[0] == '#';
}

// Call it only when IsReference() holds, since it skips one character unchecked. The index counts
// from 0, so "#3" names the fourth column.
int ReferenceIndex(const FormulaStep& step)
{
    return std::atoi(step.operand.c_str() + 1);
}
}

// ---------------------------------------------------------------------------------------------------------

FormulaNotices::~FormulaNotices()
{
    // The lifetime of the object is the reporting span: whatever is still noted appears when it
    // goes out of scope.
    show();
}

void FormulaNotices::noteBadReference(const String& formula)
{
    for (const String& seen : badFormulas)
        if (seen.equals(formula))
            return;
    badFormulas.push_back(formula);
}

void FormulaNotices::show()
{
    const Dictionary& dictionary = TheDictionary();
    if (backwardReference)
        FoundationMessage(dictionary.text(MsgBackwardReference), dictionary.text(MsgFormulaCaption),
                          HookOk | HookIconInformation);
    for (const String& formula : badFormulas)
        FoundationMessage(formula.c_str(), dictionary.text(MsgBadReference), HookOk | HookIconInformation);
    // Forgetting here keeps the destructor from showing the same boxes again after an explicit
    // show().
    backwardReference = false;
    badFormulas.clear();
}

// ---------------------------------------------------------------------------------------------------------

FilterTerm::FilterTerm(int id, double columnWidth, int alignment, int group, int totalFlag, int showUnit)
    : fieldId(id), total(totalFlag), groupMode(group), width(columnWidth)
{
    // With a negative id there is no field to take a format from, so alignment and showUnit are
    // not kept; record() makes a format later if one is asked for.
    if (fieldId >= 0) {
        makeFormat();
        format->hAlign = alignment;
        format->unitShown = showUnit;
    }
}

// The owned field and parsed condition start as null, so two terms never delete the same object.
// The context bound to the source is not carried over here; a copy needs its own bind().
FilterTerm::FilterTerm(const FilterTerm& other)
    : Persistent(), fieldId(other.fieldId), filterText(other.filterText), formula(other.formula),
      caption(other.caption), filterMode(other.filterMode), tag(other.tag), showZero(other.showZero),
      displayUnits(other.displayUnits), total(other.total), optionA(other.optionA), optionB(other.optionB),
      optionC(other.optionC), groupMode(other.groupMode), width(other.width), number(other.number),
      totalSum(other.totalSum), spareSum(other.spareSum), text(other.text), divideError(other.divideError),
      format(other.format ? other.format->clone() : nullptr), legacyAlignment(other.legacyAlignment)
{
}

FilterTerm::~FilterTerm()
{
    delete field;
    delete format;
    delete parsed;
}

// The copy is reused while its id equals fieldId. Changing fieldId deletes it on the next call, so
// earlier pointers to it dangle and bind() has to be repeated. An unknown id is looked up again on
// every call.
ReportField* FilterTerm::table()
{
    if (field && field->id == fieldId)
        return field;
    delete field;
    field = GetTableRegistry().openCopy(fieldId);
    return field;
}

// Replaces the current format and never leaves it null. The second byte of the kind counts as well
// as the whole: kind 0x0400 gives variant 4 and is kept, while 0x0200 gives 2 and yields a plain
// element.
void FilterTerm::makeFormat()
{
    delete format;
    format = nullptr;
    if (ReportField* own = table()) {
        TextStyle* made = own->makeElement();
        int kind = made ? made->kind : 0;
        int variant = (kind >> 8) & 0xFF;
        // Only the field element kinds carry a value format; anything else gives way to a plain one.
        bool keep = kind == 1 || kind == 12 || (variant & 0x1) || (variant & 0x4);
        // The cast can still give null for a kept kind; the element is then deleted below instead
        // of leaking.
        format = keep ? dynamic_cast<FieldElement*>(made) : nullptr;
        if (!format)
            delete made;
    }
    if (!format)
        format = new FieldElement();
}

// Never null. An existing format stays even when fieldId has changed since it was made.
FieldElement* FilterTerm::record()
{
    if (!format)
        makeFormat();
    return format;
}

// The reference points into the format element, so it must not be held across anything that
// replaces the format, such as reading an archive.
int32_t& FilterTerm::recordKey()
{
    return record()->hAlign;
}

void FilterTerm::bind(RecordContext* context)
{
    if (ReportField* own = table())
        own->setContext(context);
}

// True while no single entry is picked: a negative instanceIndex in the format leaves the entry to
// the caller, and entryIndex() is then negative too.
bool FilterTerm::isMultiEntry()
{
    ReportField* own = table();
    return own && own->isMultiValue() && record()->instanceIndex < 0;
}

int FilterTerm::entryIndex()
{
    ReportField* own = table();
    return own && own->isMultiValue() ? record()->instanceIndex : -1;
}

// Lends the column's decimals and rounding to the field copy for one call. Pair it with
// releaseFormat(), or later calls on the same copy would go on using them.
void FilterTerm::handFormat(ReportField* own)
{
    own->setNumberFormat(record()->minDecimals, record()->maxDecimals, record()->roundMode);
}

void FilterTerm::releaseFormat(ReportField* own)
{
    own->setNumberFormat(-1, -1, 0);
}

double FilterTerm::value(int entry)
{
    ReportField* own = table();
    return own ? own->numericValue(-1, entry, record()->unitCode, record()->displayMode) : 0.0;
}

// This is the figure that both totals and referring formulas use: the raw number, or the one in
// display units when displayUnits is set.
double FilterTerm::totalValue()
{
    ReportField* own = table();
    if (!displayUnits || !own)
        return number;
    handFormat(own);
    double shown = own->toDisplayUnits(number, record()->unitCode);
    releaseFormat(own);
    return shown;
}

String FilterTerm::cellText(int entry)
{
    String out;
    ReportField* own = table();
    if (!own)
        return out;
    handFormat(own);
    own->valueText(out, -1, entry, record()->unitCode, record()->displayMode);
    releaseFormat(own);
    out.trim();
    return out;
}

String FilterTerm::formatValue(double value, bool withUnit)
{
    String out;
    ReportField* own = table();
    if (!own)
        return out;
    own->format(out, value, record()->unitCode);
    if (withUnit)
        unitCode().formatWithUnit(&out, UnitCode(UnitCodeUnset));
    return out;
}

// A unit set in the format wins over the field's own; an unknown field gives the unset code.
UnitCode FilterTerm::unitCode()
{
    if (record()->unitCode.isSet())
        return record()->unitCode;
    ReportField* own = table();
    return own ? own->unitCode(-1) : UnitCode(UnitCodeUnset);
}

// Both decimals come from the format or neither does: with 2 and -1 stored and 3 in the current
// units, the result is 3 and 3.
void FilterTerm::precision(int& first, int& second)
{
    first = record()->minDecimals;
    second = record()->maxDecimals;
    if (first < 0 || second < 0) {
        int shown = 0;
        CurrentUnits().decimals(&shown, nullptr);
        first = second = shown;
    }
}

String FilterTerm::displayText()
{
    String out;
    ReportField* own = table();
    if (!own)
        return out;
    own->caption(out, record(), false);
    if (record()->unitShown) {
        String unit = CurrentUnits().unitName(unitCode());
        if (!unit.isEmpty()) {
            out.append(" ");
            out.appendString(unit);
        }
    }
    return out;
}

// The column's own caption goes first, then the field name with the picked entry counted from 1,
// so instanceIndex 0 reads " #1".
String FilterTerm::listText()
{
    if (!caption.isEmpty())
        return caption;
    ReportField* own = table();
    if (!own)
        return String(TheDictionary().text(MsgUnknown));
    String out(own->name);
    int entry = entryIndex();
    if (entry >= 0)
        out.appendFormat(" #%i", entry + 1);
    return out;
}

// Parsed once and kept, since it is asked for on each row; a changed filterText has no effect
// until dropCondition().
FieldCondition* FilterTerm::condition()
{
    if (!parsed)
        parsed = new FieldCondition(filterText.c_str());
    return parsed;
}

void FilterTerm::dropCondition()
{
    delete parsed;
    parsed = nullptr;
}

// A condition on the column's own field is tested against this term alone; otherwise the whole
// column list is handed over, because the values it needs lie in other columns.
bool FilterTerm::evaluateCondition(DynPtrArray<FilterTerm>* columns)
{
    FieldCondition* test = condition();
    if (!columns || test->commonFieldId() == fieldId)
        return test->matches(*this);
    return test->matchesAny(*columns);
}

// For an unknown field it returns false before touching number and text, which then still hold the
// previous row's values.
bool FilterTerm::evaluate(int entry, DynPtrArray<FilterTerm>* columns, bool withFormula, bool withFilter,
                          FormulaNotices* notices)
{
    ReportField* own = table();
    if (!own)
        return false;
    number = 0;
    text = "";
    own->prepare(record());
    number = value(entry);
    if (!own->hasValueKind() || showZero || number != 0)
        text = cellText(entry);
    if (withFormula && columns) {
        FormulaNotices ownNotices; // shows what it noted when this one evaluation ends
        applyFormula(columns, notices ? *notices : ownNotices);
    } else
        divideError = false;
    if (!withFilter)
        return true;
    // This mode never drops a row: a failing one stays with an empty cell. Without a column list
    // the condition is not tested at all.
    if (filterMode == FilterBlankFailing && !filterText.isEmpty() && columns && !evaluateCondition(columns)) {
        number = 0;
        text = "";
        return true;
    }
    // Runs after the formula, so a computed 0, including one from a division by zero, drops the
    // row. A row that passes must still meet the filter text below.
    if (filterMode == FilterDropEmpty) {
        bool empty = own->hasValueKind() ? number == 0 : text.isEmpty();
        if (empty)
            return false;
    }
    if (filterMode == FilterBlankFailing || filterText.isEmpty())
        return true;
    return evaluateCondition(columns);
}

// Steps run strictly left to right with no precedence: 10 with "+2,*3" gives 36. Fields without a
// value kind ignore their formula.
void FilterTerm::applyFormula(DynPtrArray<FilterTerm>* columns, FormulaNotices& notices)
{
    divideError = false;
    ReportField* own = table();
    if (!own || !own->hasValueKind() || formula.isEmpty())
        return;
    UnitCode ownUnit = unitCode();
    int self = columns ? columns->indexOf(this) : -1;
    for (const FormulaStep& step : SplitFormula(formula)) {
        double operand = 0;
        if (IsReference(step)) {
            int n = ReferenceIndex(step);
            FilterTerm* referenced = columns && n >= 0 && n < columns->count() ? columns->at(n) : nullptr;
            if (!referenced) {
                // Only this step is skipped; the rest still run. With three columns, 10 and
                // "+#9,*2" give 20.
                notices.noteBadReference(formula);
                continue;
            }
            // The referenced column has not been evaluated for this row yet: its value is the last one.
            if (self >= 0 && self <= n)
                notices.noteBackwardReference();
            // A column that refers to itself gets the result of the steps so far.
            operand = referenced->totalValue();
            UnitCode theirs = referenced->unitCode();
            // Converts only between differing units whose words agree in the masked bits;
            // otherwise the operand is used as it stands.
            if (theirs.word != ownUnit.word && (theirs.word & 0xF0007) == (ownUnit.word & 0xF0007))
                operand = CurrentUnits().convert(operand, theirs, ownUnit);
        } else
            operand = std::atof(step.operand.c_str());
        switch (step.op) {
        case '*': number *= operand; break;
        case '+': number += operand; break;
        case '-': number -= operand; break;
        case '/':
            if (operand != 0)
                number /= operand;
            else {
                // The flag outlasts the remaining steps, which go on from 0: "/0,+5" ends at 5
                // with divideError set.
                divideError = true;
                number = 0;
            }
            break;
        default: number = 0; break;
        }
        // The text follows the number after every step, so the last valid step decides what the
        // cell shows.
        if (!own->hasValueKind() || showZero || number != 0) {
            handFormat(own);
            own->format(text, number, record()->unitCode);
            releaseFormat(own);
        } else
            text = "";
    }
}

void FilterTerm::addToTotal()
{
    if (total)
        totalSum += totalValue();
}

// The condition takes a term, not a number, so the candidate stands in for number during the test
// and the row's value is put back afterwards.
bool FilterTerm::matches(double value)
{
    if (filterMode == FilterDropEmpty && value == 0)
        return false;
    double kept = number;
    number = value;
    bool result = condition()->matches(*this);
    number = kept;
    return result;
}

// Meant for two passes: first with a window on the columns concerned, then without one to store.
// Constant steps are copied unchanged.
bool FilterTerm::renumber(int index, int delta, bool swap, Window* window)
{
    std::vector<FormulaStep> steps = SplitFormula(formula);
    String rebuilt;
    bool changed = false;
    bool asked = false;
    for (const FormulaStep& step : steps) {
        if (!IsReference(step)) {
            rebuilt.append(step.whole.c_str());
            rebuilt.append(",");
            continue;
        }
        int n = ReferenceIndex(step);
        int to = n;
        bool dropped = false;
        if (swap) {
            // Moving column 2 up swaps it with column 1, so "#2" becomes "#1" and "#1" becomes
            // "#2"; other references stay.
            int other = index + (delta < 0 ? -1 : 1);
            if (n == index)
                to = other;
            else if (n == other)
                to = index;
        } else if (delta > 0) {
            if (n >= index)
                to = n + delta;
        } else if (delta < 0) {
            // Deleting two columns at index 2 drops references to 2 and 3 and turns "#5" into
            // "#3".
            int removed = -delta;
            if (n >= index && n < index + removed)
                dropped = true;
            else if (n >= index + removed)
                to = n - removed;
        }
        if (dropped) {
            changed = true;
            if (window && !asked) {
                asked = true;
                const Dictionary& dictionary = TheDictionary();
                String question;
                question.format("%s \"%s\"\n\n%s?", dictionary.text(MsgReferenceDropped), displayText().c_str(),
                                dictionary.text(MsgDropReferenceQuestion));
                if (FoundationMessage(question.c_str(), dictionary.text(MsgDeleteColumnCaption),
                                      HookYesNo | HookIconQuestion) != AnswerYes)
                    return false;
            }
            // The whole step goes, operator included, since it has no operand left.
            continue;
        }
        changed = changed || to != n;
        rebuilt.appendFormat("%c#%i,", step.op, to);
    }
    // An unaffected formula keeps its text exactly, without the trailing comma that rebuilding
    // adds.
    if (!window && changed)
        formula = rebuilt;
    return true;
}

// For field 30, "=10,<5" becomes "#30 = 10 & #30 < 5". Text that starts with anything but a
// comparison sign is left alone, so converted text, which starts with '#', passes through
// unchanged a second time.
void FilterTerm::parseText()
{
    String probe(filterText);
    probe.trim();
    char first = probe.firstChar();
    if (first != '!' && first != '<' && first != '=' && first != '>')
        return;
    String converted;
    String rest(probe);
    while (!rest.isEmpty()) {
        String item = rest.takeField(',');
        if (item.isEmpty())
            continue;
        char op = item.firstChar();
        String valueText(item.c_str() + 1);
        valueText.trim();
        // A value with a space is quoted so that it stays one operand in the condition.
        if (valueText.findChar(' ') > 0) {
            String quoted("\"");
            quoted.appendString(valueText);
            quoted.append("\"");
            valueText = quoted;
        }
        if (!converted.isEmpty())
            converted.append(" & ");
        converted.appendFormat("#%i %c %s", fieldId, op, valueText.c_str());
    }
    filterText = converted;
    dropCondition();
}

// The same calls read and write, so their order is the file layout and must not change. The legacy
// locals keep their places in it: writing stores their defaults, reading fills them.
int FilterTerm::io(Archive& archive)
{
    int32_t alignment = LegacyAlignmentUnused;
    // A width of 12.5 is stored as 1250 and multiplied by 0.01 on reading.
    int32_t storedWidth = StoredWidth(width);
    int32_t legacyShowUnit = 0;
    String legacyCaption;
    int32_t legacyUnit = int32_t(UnitCodeUnset);
    int32_t legacyFirst = -1;
    int32_t legacySecond = -1;
    int32_t legacyVariant = 0;
    int32_t legacyEntry = -1;

    archive.ioInt(tag);
    archive.ioInt(fieldId);
    archive.ioInt(groupMode);
    archive.ioInt(alignment);
    archive.ioInt(storedWidth);
    archive.ioInt(total);
    archive.ioInt(filterMode);
    archive.ioString(filterText);
    archive.ioString(formula);
    archive.ioInt(legacyShowUnit);
    archive.ioString(legacyCaption);
    archive.ioInt(legacyUnit);
    archive.ioInt(showZero);
    archive.ioInt(legacyFirst);
    archive.ioInt(legacySecond);
    archive.ioInt(optionA);
    archive.ioInt(legacyVariant);
    archive.ioInt(optionB);
    archive.ioInt(optionC);
    archive.ioInt(legacyEntry);
    archive.ioInt(displayUnits);
    archive.ioString(caption);
    archive.endFixedPart();

    int32_t present = format ? 1 : 0;
    archive.ioInt(present);
    if (archive.isWriting()) {
        if (format)
            archive.writeObject(format);
        return archive.endBlock();
    }

    width = storedWidth * 0.01;
    legacyAlignment = alignment;
    delete format;
    format = present == 1 ? archive.readObjectAs<FieldElement>() : nullptr;
    int done = archive.endBlock();
    if (!filterText.isEmpty())
        parseText();
    // Needed even when parseText() left the text alone, because a condition parsed before reading
    // belongs to the old text.
    dropCondition();
    // The marker -2 means the values above are placeholders; a column with neither format nor
    // legacy values gets one from record() on first use.
    if (!format && legacyAlignment != LegacyAlignmentUnused) {
        // An older file keeps the format in the column's own fields.
        makeFormat();
        format->hAlign = legacyAlignment;
        format->unitShown = legacyShowUnit;
        format->caption = legacyCaption;
        format->unitCode = UnitCode(uint32_t(legacyUnit));
        format->minDecimals = legacyFirst;
        format->maxDecimals = legacySecond;
        format->displayMode = legacyVariant;
        format->instanceIndex = legacyEntry;
    }
    return done;
}
