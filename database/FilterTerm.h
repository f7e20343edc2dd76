#pragma once
// A report column: one report field by id, and how its value is shown (a field element as format),
// filtered (a condition text and a filter mode), computed (a formula over the other columns), grouped
// and totalled. It reads nothing itself: it asks a private copy of the field, bound to the caller's
// record context.

#include "database/UnitCode.h"
#include "foundation/Archive.h"
#include "foundation/DynPtrArray.h"
#include "foundation/String.h"

#include <cstdint>
#include <vector>

class FieldCondition;
class FieldElement;
class RecordContext;
class ReportField;
class Window;

enum : int { FilterDropFailing = 0, FilterDropEmpty = 1, FilterBlankFailing = 2 };
enum : int { GroupPlain = 0, GroupMerge = 1, GroupStart = 2 };

// What formulas met during one run: a box per kind of fault when the run ends, never one per row.
class FormulaNotices {
public:
    FormulaNotices() = default;
    ~FormulaNotices();
    FormulaNotices(const FormulaNotices&) = delete;
    FormulaNotices& operator=(const FormulaNotices&) = delete;

    void noteBackwardReference() { backwardReference = true; }
    // A formula that names a column the list does not have; each formula is told once.
    void noteBadReference(const String& formula);
    bool any() const { return backwardReference || !badFormulas.empty(); }
    // Shows what was noted, once each, and forgets it.
    void show();

private:
    bool backwardReference = false;
    std::vector<String> badFormulas;
};

class FilterTerm : public Persistent {
public:
    static constexpr int32_t TypeId = 1301981;

    // alignment -1 left, 0 centred, 1 right.
    explicit FilterTerm(int fieldId = -1, double width = 10, int alignment = 1, int groupMode = 0, int total = 0,
                        int showUnit = 0);
    // Copies the stored fields, texts, current values and a clone of the format; the field copy and the
    // condition are made again on first use.
    FilterTerm(const FilterTerm& other);
    FilterTerm& operator=(const FilterTerm&) = delete;
    ~FilterTerm() override;
    FilterTerm* clone() const { return new FilterTerm(*this); }

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    // The column's own copy of the field (null for an unknown id).
    ReportField* table();
    // The format element, made on first use.
    FieldElement* record();
    // The format's alignment, for selection sets that set it from their catalogues.
    int32_t& recordKey();
    void bind(RecordContext* context);
    bool isMultiEntry();
    int entryIndex();
    double value(int entry);
    double totalValue();
    String cellText(int entry);
    String formatValue(double number, bool withUnit);
    UnitCode unitCode();
    void precision(int& first, int& second);
    String displayText();
    String listText();
    // Fills number and text for the current record and tells whether the row is kept. Formula faults go
    // to the run's notices; without notices they are shown at once, each once.
    bool evaluate(int entry, DynPtrArray<FilterTerm>* columns, bool withFormula, bool withFilter,
                  FormulaNotices* notices = nullptr);
    void addToTotal();
    bool matches(double number);
    // Fixes the formula's column references for columns inserted (delta 1), deleted (delta -n) or moved
    // by one place (swap, delta -1 up or 1 down) at index. With a window the user is asked about each
    // column whose references would be dropped, and nothing is changed; without one the new formula is
    // stored. False when the user said no.
    bool renumber(int index, int delta, bool swap, Window* window);
    // Turns an old list of comparisons of the column's own field ("=10,<5") into the condition language.
    void parseText();
    // Drops the parsed condition after the filter text changed.
    void dropCondition();

    // What a printed report does with the column; the stored options carry it: keep zero sums in option A
    // (on by default), grand total, suppressed repeats and a separator on change as bits of option B,
    // first row only as option C equal to 1.
    enum : int { PrintGrandTotal = 1, PrintSuppressRepeats = 2, PrintSeparateOnChange = 4 };
    bool keepZeroSums() const { return optionA != 0; }
    bool grandTotal() const { return (optionB & PrintGrandTotal) != 0; }
    bool suppressRepeats() const { return (optionB & PrintSuppressRepeats) != 0; }
    bool separateOnChange() const { return (optionB & PrintSeparateOnChange) != 0; }
    bool firstRowOnly() const { return optionC == 1; }

    int32_t fieldId;
    String filterText;
    String formula;
    String caption;
    int32_t filterMode = FilterDropFailing;
    int32_t tag = 0;
    int32_t showZero = 1;
    int32_t displayUnits = 0;
    int32_t total = 0;
    int32_t optionA = 1;
    int32_t optionB = 0;
    int32_t optionC = 0;
    int32_t groupMode = GroupPlain;
    double width = 10;          // share of the section width in percent
    double number = 0;          // value of the current row
    double totalSum = 0;
    double spareSum = 0;        // a printed report's group subtotal
    String text;                // text of the current row
    bool divideError = false;

private:
    void makeFormat();
    FieldCondition* condition();
    bool evaluateCondition(DynPtrArray<FilterTerm>* columns);
    void applyFormula(DynPtrArray<FilterTerm>* columns, FormulaNotices& notices);
    void handFormat(ReportField* field);
    void releaseFormat(ReportField* field);

    ReportField* field = nullptr;       // owned
    FieldElement* format = nullptr;     // owned
    FieldCondition* parsed = nullptr;   // owned
    // The legacy format values of older files, turned into a format after reading.
    int32_t legacyAlignment = -2;
};
