#pragma once
// Parameter sets: the rule rows by which specifications, splitters, diameters, costs, stiffeners and
// connector drawings pick the row that fits a duct end or job item best. A set is an ordered collection
// of parameter lists; a list holds conditions (an id, a comparison and a value) and plain values (an id
// and a value). Given the facts of one duct end, the set picks the list whose conditions fit best and the
// caller reads that list's values. Where two lists fit equally, the earlier one wins.
//
// The set's kind says which parameters its lists carry (conform); lists read from older files gain the
// parameters added since. Tables own their sets and store them inside their own files.

#include "foundation/Archive.h"
#include "foundation/DynPtrArray.h"
#include "foundation/String.h"

#include <cstdint>
#include <functional>
#include <vector>

class DatabaseMerger;

// Value entries that give no value (ids 2003 and 3019 of specifications).
constexpr double ParameterNotGiven = -1000000.0;

// Whole numbers stored as floating point (record indices, bit masks, older gauge numbers) read back
// truncated toward zero; out of range they saturate, NaN gives 0.
int32_t TruncatedInt32(double value);

class ParameterEntry : public Persistent {
public:
    static constexpr int32_t TypeId = 5029804;

    explicit ParameterEntry(int32_t id = 0) : id(id) {}

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    int32_t id;
};

// The comparison codes of a condition; x is the fact tested, v the condition's value, t the units'
// tolerance. Any other code compares as Equal.
enum ParameterComparison : int {
    CompareEqual = 0,       // v - t <= x <= v + t; distance 0
    CompareAtMost = 1,      // x <= v + t; distance v - x (0 when negative)
    CompareAtLeast = 2,     // x >= v - t; distance x - v (0 when negative)
    CompareCommonBit = 3,   // v and x as int32 share a set bit; distance 0
    CompareAbove = 4,       // x > v + t; distance x - v
    CompareBelow = 5        // x < v - t; distance v - x
};

class ConditionEntry : public ParameterEntry {
public:
    static constexpr int32_t TypeId = 5029805;

    ConditionEntry() = default;
    ConditionEntry(int32_t id, int32_t comparison, double value) : ParameterEntry(id), comparison(comparison), value(value) {}

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    ConditionEntry* clone() const { return new ConditionEntry(id, comparison, value); }
    bool equals(const ConditionEntry& other) const
    {
        return id == other.id && comparison == other.comparison && value == other.value;
    }
    // How well x fits: -1 when it does not, else a distance of at least 0 (smaller fits better).
    double distance(double x) const;
    bool matches(double x) const { return distance(x) != -1; }

    int32_t comparison = CompareEqual;
    double value = 0;
};

class ValueEntry : public ParameterEntry {
public:
    static constexpr int32_t TypeId = 5029806;

    ValueEntry() = default;
    ValueEntry(int32_t id, double value) : ParameterEntry(id), value(value) {}

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    ValueEntry* clone() const { return new ValueEntry(id, value); }
    bool equals(const ValueEntry& other) const { return id == other.id && value == other.value; }

    // Record indices are stored as whole numbers and read back truncated toward zero.
    double value = 0;
};

// One fact tested against a list: the condition id and the value x.
struct ParameterFact {
    int id;
    double x;
};

// A template entry of conform: the id, the comparison (conditions only) and the default value.
struct ParameterTemplate {
    int id;
    int comparison;
    double value;
};

class ParameterList : public Persistent {
public:
    static constexpr int32_t TypeId = 5029807;

    ParameterList() = default;
    ~ParameterList() override;
    ParameterList(const ParameterList&) = delete;
    ParameterList& operator=(const ParameterList&) = delete;

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    ParameterList* clone() const;
    bool equals(const ParameterList* other) const;

    ConditionEntry* findCondition(int id) const;
    ValueEntry* findValue(int id) const;
    // The value of the first condition, else value entry, with the id, to read and to write. A missing id
    // gives a scratch 0 of the calling thread, which the next call sets to 0 again: writes to it are lost.
    double& value(int id);
    // The same value for readers: 0 when the list has no such id.
    double valueOf(int id) const;
    // The condition's distance for x; -1 when it does not match or there is no such condition.
    double conditionDistance(int id, double x) const;
    bool matches(int id, double x) const { return conditionDistance(id, x) != -1; }
    // Every fact names a condition that matches (true for none).
    bool matchesAll(const ParameterFact* facts, int n) const;

    // Position < 0: the first condition with the id takes the comparison (or a new one is appended).
    // Position >= 0: the condition with the id is moved there (the last one with it; a new one when
    // there is none) and takes the comparison; nothing changes when it is there already.
    void setCondition(int id, int comparison, int position, double value);
    // The same for the values (a new one is 0); with position < 0 an existing value stays where it is.
    void ensureValue(int id, int position);
    // Make the lists exactly the template's entries in its order, keeping the values of entries found.
    void conformConditions(const ParameterTemplate* entries, int n);
    void conformValues(const ParameterTemplate* entries, int n);

    DynPtrArray<ConditionEntry> conditions{true, 32};   // owned
    DynPtrArray<ValueEntry> values{true, 32};           // owned
};

class ParameterSet : public Persistent {
public:
    static constexpr int32_t TypeId = 5029802;

    // Kind -1: no template (a table's none record, an embedded set before its owner sets the kind).
    explicit ParameterSet(int kind = -1, const char* name = "", const char* shortName = "");
    ~ParameterSet() override;
    ParameterSet(const ParameterSet&) = delete;
    ParameterSet& operator=(const ParameterSet&) = delete;

    int32_t typeId() const override { return TypeId; }
    // Reading conforms every list to the set's kind afterwards.
    int io(Archive& archive) override;

    // A new empty list conformed to the kind, inserted at the position (-1 or past the end: appended).
    ParameterList* insertList(int position);
    void conform(ParameterList& list) const;
    void conformAll();
    // "name {origin}" for a merged set, the name alone for the shop's own.
    String displayName() const;
    ParameterSet* clone() const;
    void assign(const ParameterSet& other);
    bool equals(const ParameterSet* other) const;
    // Whether two sets count as one for a merge in the merge mode: kinds and modes must agree; a kind
    // other than 0 compares by equals. A specification (kind 0) compares its name (ignoring case and runs
    // of blanks) in every mode but 1; in mode 1 also its short name and, pair by pair, its lists, by
    // sameList (this set's list first) or, without one, by ParameterList::equals.
    using ListComparison = std::function<bool(const ParameterList&, const ParameterList&)>;
    bool sameAs(const ParameterSet* other, int mergeMode, const ListComparison& sameList = {}) const;
    // The record indices a merged-in specification holds rewritten into the target database's: connectors
    // (2000, and 2003 unless not given), seams (2001, 2002), the material of condition 3000 with the gauge
    // of 3001 as one pair, stiffener, splitter, air turn, ancillary (kinds of mask 32770), support and
    // damper. False for a kind other than 0 (nothing changes) and for a list with a gauge but no material
    // condition (its gauge stays).
    bool remapReferences(DatabaseMerger& merger);
    int addReferencesToMerger(DatabaseMerger& merger) { return remapReferences(merger) ? 1 : 0; }
    bool usesOneSize() const { return mode == 0 || mode == 2; }
    bool usesMeasure() const { return mode == 2 || mode == 3; }
    int listCount() const { return lists.count(); }
    ParameterList* list(int index) const { return lists.at(index); }

    // The first list whose condition matches; -1 when none.
    int indexOfMatch(int id, double x) const;
    int indexOfMatchAll(const ParameterFact* facts, int n) const;
    bool hasMatch(int id, double x) const { return indexOfMatch(id, x) >= 0; }
    bool hasMatchAll(const ParameterFact* facts, int n) const { return indexOfMatchAll(facts, n) >= 0; }
    // The list in which most of the facts match (the first of equals; the search stops at one where all
    // match); -1 when no fact matches anywhere.
    int indexOfMostMatches(const ParameterFact* facts, int n) const;
    // Deletes every list whose condition id has exactly the value v; answers how many.
    int removeListsWithCondition(int id, double v);
    // Appends, for every list whose condition id has exactly v, a copy with that condition set to newValue.
    int duplicateListsWithCondition(int id, double v, double newValue);

    // --- selection. A candidate list holds lists of the set, in order; null stands for all of them.
    using Candidates = std::vector<ParameterList*>;
    Candidates allLists() const;
    // The candidate (its index) whose matching condition id is nearest to x, the first of equals; -1.
    int bestList(int id, double x, const Candidates* candidates) const;
    // Keeps the candidates nearest to x within the units' tolerance (see the file's rule); answers how
    // many are left, none when nothing matched.
    int filterCandidates(int id, double x, Candidates& candidates) const;
    // The best list for id1, or with id2 the best for id2 among those nearest for id1; null when none
    // matches or id1 is 0.
    ParameterList* chooseList(int id1, double x1, int id2, double x2) const;

    int32_t kind;
    int32_t mode = 0;          // bit 0: two size limits; bit 1: a measure limit as well
    String name;
    String shortName;          // shown in brackets after the name in reports
    String origin;             // the file it was merged in from; empty for the shop's own
    DynPtrArray<ParameterList> lists{true, 32};   // owned, in order of preference
};

// Registers the five classes with the type registry (part of the material table's registration).
void RegisterParameterSetClasses();
