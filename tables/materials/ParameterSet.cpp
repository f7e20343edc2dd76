/*
 * Holds tables of rules: a set owns parameter lists, and each list owns conditions, which test a
 * given number, and values, which are the results. Callers look for the list whose conditions fit
 * their facts, either the first match, the one with most matches or the nearest. The set's kind
 * decides which entries its lists carry, and conform brings a list into that shape when it is
 * inserted or read from an archive. Slots may be null at each level, and copying and comparing
 * keep them in place. When databases are merged, indexes held as values are rewritten through the
 * merger.
 */
#include "tables/materials/ParameterSet.h"

#include "database/DatabaseMerger.h"
#include "database/RecordTable.h"
#include "database/Units.h"
#include "foundation/TypeRegistry.h"

#include <cmath>
#include <cstdint>
#include <iterator>

namespace {

double Tolerance()
{
    return CurrentUnits().tolerance();
}

// Deletes the entries past the first n.
template <class T>
void KeepFirst(DynPtrArray<T>& list, int n)
{
    // Entries are taken off the end without being deleted by the list, so they are deleted here.
    while (list.count() > n)
        delete list.removeAt(-1, false);
}

// The first entry with the id at or after start; -1 when none.
template <class T>
int IndexOfId(const DynPtrArray<T>& list, int id, int start)
{
    for (int i = start; i < list.count(); ++i)
        if (list.at(i) && list.at(i)->id == id)
            return i;
    return -1;
}

// MoveToPosition searches from the back, while findCondition and findValue search from the front;
// the two differ only when an id occurs twice.
template <class T>
int LastIndexOfId(const DynPtrArray<T>& list, int id)
{
    for (int i = list.count() - 1; i >= 0; --i)
        if (list.at(i) && list.at(i)->id == id)
            return i;
    return -1;
}

// The walk of conformConditions and conformValues: entry i of the list becomes the template's entry i,
// found further on and moved up, or made new; what follows the template goes. apply sets what the
// template decides of an entry found (the comparison of a condition).
template <class T, class Make, class Apply>
void Conform(DynPtrArray<T>& list, const ParameterTemplate* entries, int n, Make make, Apply apply)
{
    // With ids 7, 5 and a template of 5, 9, the first step moves 5 up to give 5, 7; the second
    // finds no 9 and makes one, giving 5, 9, 7; the final cut deletes 7. An entry that is found
    // keeps its value.
    for (int i = 0; i < n; ++i) {
        const ParameterTemplate& t = entries[i];
        T* at = list.at(i);
        if (!(at && at->id == t.id)) {
            // The search starts after i so that entries already placed are not pulled away again.
            // A second entry with the same id drifts to the end and is cut off.
            int later = IndexOfId(list, t.id, i + 1);
            at = later >= 0 ? list.removeAt(later, false) : make(t);
            list.insertAt(at, i);
        }
        apply(*at, t);
    }
    KeepFirst(list, n);
}

// Moves the entry with the id to the position (see setCondition); answers the entry, null when the
// list has none with the id.
template <class T>
T* MoveToPosition(DynPtrArray<T>& list, int id, int position)
{
    int from = LastIndexOfId(list, id);
    if (from < 0)
        return nullptr;
    T* entry = list.removeAt(from, false);
    // Taking the entry out shifts everything behind it down by one. Moving from 1 to position 3
    // thus inserts at 2, just before the entry that stood at 3.
    list.insertAt(entry, from < position ? position - 1 : position);
    return entry;
}

template <class T>
bool PairwiseEqual(const DynPtrArray<T>& a, const DynPtrArray<T>& b)
{
    if (a.count() != b.count())
        return false;
    for (int i = 0; i < a.count(); ++i) {
        const T* x = a.at(i);
        const T* y = b.at(i);
        // Two null slots count as equal, a null against an entry does not.
        if ((x == nullptr) != (y == nullptr) || (x && !x->equals(*y)))
            return false;
    }
    return true;
}

// The templates by kind.
constexpr ParameterTemplate SpecificationConditions[] = {
    {1000, CompareCommonBit, 0}, {3000, CompareEqual, 0}, {1001, CompareAtMost, 0},
    {1003, CompareAtMost, 0},    {1004, CompareAtMost, 0}, {1005, CompareCommonBit, 255},
};
// Each row holds an id, a comparison and a starting value. The comparison plays no part for
// values, and the starting value reaches only entries that have to be made. The order of the rows
// becomes the order in each list.
constexpr ParameterTemplate SpecificationValues[] = {
    {3001, 0, 0}, {3004, 0, 0}, {2000, 0, 0}, {2003, 0, ParameterNotGiven}, {2001, 0, 0}, {3002, 0, 0},
    {3003, 0, 0}, {3014, 0, 0}, {3015, 0, 0}, {3007, 0, 0}, {3005, 0, 0}, {3006, 0, 0},
    {2002, 0, 0}, {3016, 0, 0}, {3017, 0, 0}, {3019, 0, ParameterNotGiven},
};
constexpr ParameterTemplate CostValues[] = {{4100, 0, 0}, {4101, 0, 0}};
constexpr ParameterTemplate DiameterValues[] = {
    {16384, 0, 0}, {16385, 0, 0}, {16386, 0, 0}, {16401, 0, 0}, {16402, 0, 0}, {16403, 0, 0},
};
constexpr ParameterTemplate ConnectorDrawValues[] = {
    {3, 0, 0}, {4, 0, 0}, {5, 0, 0}, {6, 0, 0}, {7, 0, 0}, {8, 0, 0}, {9, 0, 0},
};

// Past every list: setCondition appends there.
constexpr int AtTheEnd = 99999;

} // namespace

// The fraction is cut off towards zero, so 2.9 gives 2 and -2.9 gives -2. A NaN, the only value
// unequal to itself, gives 0. The limits are tested first because converting a double outside the
// range is undefined in C++.
int32_t TruncatedInt32(double value)
{
    // Values beyond the range (damaged files) saturate rather than overflow.
    if (!(value == value))
        return 0;
    if (value >= 2147483647.0)
        return INT32_MAX;
    if (value <= -2147483648.0)
        return INT32_MIN;
    return int32_t(value);
}

// ------------------------------------------------------------------------------------------------
// Entries

int ParameterEntry::io(Archive& archive)
{
    archive.ioInt(id);
    return archive.endBlock();
}

// The comparison and value go before the base class's id. This order is the stored format, so
// reading and writing depend on it staying as it is.
int ConditionEntry::io(Archive& archive)
{
    archive.ioInt(comparison);
    archive.ioDouble(value);
    archive.endFixedPart();
    return ParameterEntry::io(archive);
}

// Answers -1 for no match, otherwise how far x lies from the condition's value, so that the
// smallest answer is the tightest fit. For "at most 100", 80 gives 20 and 101 gives -1, given a
// tolerance below 1. Within the tolerance past the limit fmax keeps the answer at 0, since a
// negative one would read as no match.
double ConditionEntry::distance(double x) const
{
    const double t = Tolerance();
    const double v = value;
    switch (comparison) {
    case CompareAtMost: return x <= v + t ? std::fmax(v - x, 0.0) : -1;
    case CompareAtLeast: return x >= v - t ? std::fmax(x - v, 0.0) : -1;
    // Both numbers are taken as bit masks: 5 and 4 share a bit and match at distance 0, 5 and 2 do
    // not. A mask of 0 matches nothing.
    case CompareCommonBit: return (TruncatedInt32(v) & TruncatedInt32(x)) != 0 ? 0 : -1;
    // Above and below demand more than the tolerance, so they are the exact opposites of "at most"
    // and "at least" for ordinary numbers.
    case CompareAbove: return x > v + t ? x - v : -1;
    case CompareBelow: return x < v - t ? v - x : -1;
    // Equality is handled here, and so is any comparison number without a case of its own.
    default: return x >= v - t && x <= v + t ? 0 : -1;
    }
}

int ValueEntry::io(Archive& archive)
{
    archive.ioDouble(value);
    archive.endFixedPart();
    return ParameterEntry::io(archive);
}

// ------------------------------------------------------------------------------------------------
// Lists

ParameterList::~ParameterList()
{
    conditions.deleteAllObjects();
    values.deleteAllObjects();
}

int ParameterList::io(Archive& archive)
{
    IoSlotList(archive, conditions);
    IoSlotList(archive, values);
    return archive.endBlock();
}

ParameterList* ParameterList::clone() const
{
    ParameterList* copy = new ParameterList;
    // Null slots are copied as null because equals compares by position.
    for (const ConditionEntry* c : conditions)
        copy->conditions.insertAt(c ? c->clone() : nullptr, -1);
    for (const ValueEntry* v : values)
        copy->values.insertAt(v ? v->clone() : nullptr, -1);
    return copy;
}

bool ParameterList::equals(const ParameterList* other) const
{
    return other && PairwiseEqual(conditions, other->conditions) && PairwiseEqual(values, other->values);
}

ConditionEntry* ParameterList::findCondition(int id) const
{
    // The lookup counts on at() answering null for the -1 of a missing id.
    return conditions.at(IndexOfId(conditions, id, 0));
}

ValueEntry* ParameterList::findValue(int id) const
{
    return values.at(IndexOfId(values, id, 0));
}

// Answers a reference that can be written through, looking among the conditions before the values.
// For an id in neither list it is the scratch, so what is written there changes no entry, and a
// second such call in the same thread refers to the same variable.
double& ParameterList::value(int id)
{
    if (ConditionEntry* c = findCondition(id))
        return c->value;
    if (ValueEntry* v = findValue(id))
        return v->value;
    // One scratch per thread: nesting's workers read lists at the same time as the user-interface thread.
    thread_local double scratch;
    // Cleared on each call, since an earlier caller may have written to it.
    scratch = 0;
    return scratch;
}

// Searches in the same order as value(), but answers a plain 0 for a missing id and changes
// nothing.
double ParameterList::valueOf(int id) const
{
    if (const ConditionEntry* c = findCondition(id))
        return c->value;
    const ValueEntry* v = findValue(id);
    return v ? v->value : 0;
}

double ParameterList::conditionDistance(int id, double x) const
{
    const ConditionEntry* c = findCondition(id);
    // A list without the condition does not match: a missing condition is no wildcard.
    return c ? c->distance(x) : -1;
}

bool ParameterList::matchesAll(const ParameterFact* facts, int n) const
{
    // With no facts at all the answer is true.
    for (int i = 0; i < n; ++i)
        if (!matches(facts[i].id, facts[i].x))
            return false;
    return true;
}

void ParameterList::setCondition(int id, int comparison, int position, double value)
{
    // A negative position means "wherever it is": an existing condition stays in place and gets
    // only the comparison, a missing one is appended. The value argument serves new conditions
    // alone, so limits already entered are kept.
    if (position < 0) {
        if (ConditionEntry* c = findCondition(id))
            c->comparison = comparison;
        else
            conditions.insertAt(new ConditionEntry(id, comparison, value), -1);
        return;
    }
    const ConditionEntry* there = conditions.at(position);
    if (there && there->id == id)
        return;
    // A condition found elsewhere is moved rather than made again, which preserves its value.
    if (ConditionEntry* moved = MoveToPosition(conditions, id, position))
        moved->comparison = comparison;
    else
        conditions.insertAt(new ConditionEntry(id, comparison, value), position);
}

// Follows the position rules of setCondition, but an existing entry is never altered, only moved.
// A new one starts at 0.
void ParameterList::ensureValue(int id, int position)
{
    if (position < 0) {
        if (!findValue(id))
            values.insertAt(new ValueEntry(id, 0), -1);
        return;
    }
    const ValueEntry* there = values.at(position);
    if ((there && there->id == id) || MoveToPosition(values, id, position))
        return;
    values.insertAt(new ValueEntry(id, 0), position);
}

// The comparison always comes from the template, while the value of an entry found stays, as it is
// the part that differs from list to list.
void ParameterList::conformConditions(const ParameterTemplate* entries, int n)
{
    Conform(
        conditions, entries, n, [](const ParameterTemplate& t) { return new ConditionEntry(t.id, t.comparison, t.value); },
        [](ConditionEntry& c, const ParameterTemplate& t) { c.comparison = t.comparison; });
}

void ParameterList::conformValues(const ParameterTemplate* entries, int n)
{
    Conform(
        values, entries, n, [](const ParameterTemplate& t) { return new ValueEntry(t.id, t.value); },
        [](ValueEntry&, const ParameterTemplate&) {});
}

// ------------------------------------------------------------------------------------------------
// Sets

ParameterSet::ParameterSet(int kind, const char* name, const char* shortName)
    : kind(kind), name(name), shortName(shortName)
{
}

ParameterSet::~ParameterSet()
{
    lists.deleteAllObjects();
}

int ParameterSet::io(Archive& archive)
{
    archive.ioInt(kind);
    archive.ioString(name);
    archive.ioString(shortName);
    archive.ioInt(mode);
    archive.ioString(origin);
    archive.endFixedPart();
    // Written as 0 and ignored when read; it must stay, as it holds a place in the stored format.
    int32_t reserved = 0;
    archive.ioInt(reserved);
    archive.endFixedPart();
    IoSlotList(archive, lists);
    // Lists are brought into shape only after reading, when both the kind and the lists are known.
    if (archive.isReading())
        conformAll();
    return archive.endBlock();
}

ParameterList* ParameterSet::insertList(int position)
{
    ParameterList* list = new ParameterList;
    // The shape depends on the kind, so the set must have its kind before lists are inserted.
    conform(*list);
    return lists.insertAt(list, position);
}

// The two conform calls on a list rebuild it and delete entries the template lacks, whereas
// setCondition and ensureValue only add or move their own entry and leave others alone. A kind
// without a case leaves the list untouched.
void ParameterSet::conform(ParameterList& list) const
{
    switch (kind) {
    case 0:
        list.conformConditions(SpecificationConditions, int(std::size(SpecificationConditions)));
        list.conformValues(SpecificationValues, int(std::size(SpecificationValues)));
        break;
    case 1:
        list.setCondition(1001, CompareAtMost, -1, 0);
        // Position 0 puts this value first; the -1 used for kind 2 accepts it anywhere.
        list.ensureValue(4000, 0);
        break;
    case 2:
        list.setCondition(1001, CompareAtMost, -1, 0);
        list.ensureValue(4100, -1);
        break;
    case 3:
        list.setCondition(1001, CompareAtMost, -1, 0);
        list.conformValues(CostValues, int(std::size(CostValues)));
        break;
    case 4:
        list.setCondition(1001, CompareEqual, -1, 0);
        list.conformValues(DiameterValues, int(std::size(DiameterValues)));
        break;
    case 5:
        list.setCondition(1001, CompareAtMost, -1, 0);
        list.setCondition(3018, CompareEqual, -1, 0);
        break;
    case 6:
        // Conditions 1 and 2 end up last, in this order.
        list.setCondition(1, CompareAtMost, AtTheEnd, 0);
        // The order of the two calls matters. From 2, 1, 3000 the first call gives 2, 3000, 1 and
        // this one 3000, 1, 2; running conform again ends in the same order.
        list.setCondition(2, CompareAtMost, AtTheEnd, 0);
        list.conformValues(ConnectorDrawValues, int(std::size(ConnectorDrawValues)));
        break;
    default:
        break;
    }
}

void ParameterSet::conformAll()
{
    for (ParameterList* list : lists)
        if (list)
            conform(*list);
}

String ParameterSet::displayName() const
{
    return RecordDisplayName(name, origin);
}

ParameterSet* ParameterSet::clone() const
{
    ParameterSet* copy = new ParameterSet;
    copy->assign(*this);
    return copy;
}

void ParameterSet::assign(const ParameterSet& other)
{
    // Without this test a set assigned to itself would delete its own lists before copying them.
    if (&other == this)
        return;
    kind = other.kind;
    mode = other.mode;
    name = other.name;
    shortName = other.shortName;
    origin = other.origin;
    lists.deleteAllObjects();
    for (const ParameterList* list : other.lists)
        lists.insertAt(list ? list->clone() : nullptr, -1);
}

// Compares kind, mode and lists by position; the names and the origin are left out.
bool ParameterSet::equals(const ParameterSet* other) const
{
    if (!other || kind != other->kind || mode != other->mode || lists.count() != other->lists.count())
        return false;
    for (int i = 0; i < lists.count(); ++i) {
        const ParameterList* a = lists.at(i);
        const ParameterList* b = other->lists.at(i);
        if (a ? !a->equals(b) : b != nullptr)
            return false;
    }
    return true;
}

bool ParameterSet::sameAs(const ParameterSet* other, int mergeMode, const ListComparison& sameList) const
{
    if (!other || kind != other->kind || mode != other->mode)
        return false;
    // For kinds other than 0 the contents alone decide; the merge mode, the names and sameList are
    // not consulted.
    if (kind != 0)
        return equals(other);
    auto sameText = [](const String& a, const String& b) { return a.compareNatural(b.c_str(), true, true) == 0; };
    // In other merge modes an equal name is enough, however much the lists differ.
    if (mergeMode != MatchNameAndValues)
        return sameText(name, other->name);
    if (lists.count() != other->lists.count() || !sameText(name, other->name) ||
        !sameText(shortName, other->shortName))
        return false;
    for (int i = 0; i < lists.count(); ++i) {
        const ParameterList* a = lists.at(i);
        const ParameterList* b = other->lists.at(i);
        if (!a || !b) {
            if (a != b)
                return false;
            continue;
        }
        // The caller's comparison is used when there is one, otherwise the exact equality of the
        // lists.
        if (!(sameList ? sameList(*a, *b) : a->equals(b)))
            return false;
    }
    return true;
}

// Each index is cut to an int, handed to the merger by the entry's id and stored back. The answer
// is false for other kinds, where nothing is changed, and when a list has a 3001 value but no
// condition 3000.
bool ParameterSet::remapReferences(DatabaseMerger& merger)
{
    if (kind != 0)
        return false;
    // The ancillaries a specification may name: the kinds of mask 32770.
    constexpr int SpecificationAncillaryKinds = 32770;
    bool result = true;
    for (ParameterList* list : lists) {
        if (!list)
            continue;
        ConditionEntry* material = list->findCondition(3000);
        for (ValueEntry* entry : list->values) {
            if (!entry)
                continue;
            int index = TruncatedInt32(entry->value);
            switch (entry->id) {
            case 2003:
                // The "not given" mark is no index and must not reach the merger; continue goes on
                // with the next entry and also skips the store at the end.
                if (entry->value == ParameterNotGiven)
                    continue;
                merger.resolveConnector(index);
                break;
            case 2000: merger.resolveConnector(index); break;
            case 2001:
            case 2002: merger.resolveSeam(index); break;
            case 3001: {
                // Value 3001 is resolved together with the material of condition 3000, so without
                // that condition it stays unchanged. The remaining entries are still handled.
                if (!material) {
                    result = false;
                    continue;
                }
                int materialIndex = TruncatedInt32(material->value);
                merger.resolveMaterial(materialIndex, index);
                material->value = materialIndex;
                break;
            }
            case 3002: merger.resolveStiffener(index); break;
            case 3005: merger.resolveSplitter(index); break;
            case 3006: merger.resolveAirturn(index); break;
            case 3007: merger.resolveAncillary(index, SpecificationAncillaryKinds); break;
            case 3014: merger.resolveSupport(index); break;
            case 3016: merger.resolveDamper(index); break;
            // Ids not listed must skip the store below, which would cut their fractions: 2.5 would
            // become 2.
            default: continue;
            }
            entry->value = index;
        }
    }
    return result;
}

int ParameterSet::indexOfMatch(int id, double x) const
{
    for (int i = 0; i < lists.count(); ++i)
        if (lists.at(i) && lists.at(i)->matches(id, x))
            return i;
    return -1;
}

int ParameterSet::indexOfMatchAll(const ParameterFact* facts, int n) const
{
    for (int i = 0; i < lists.count(); ++i)
        if (lists.at(i) && lists.at(i)->matchesAll(facts, n))
            return i;
    return -1;
}

// Counts the matching facts per list and answers the index of the highest count. Only a higher
// count replaces the best, so counts of 1, 2, 2 answer index 1, and -1 means that no list matched
// even one fact.
int ParameterSet::indexOfMostMatches(const ParameterFact* facts, int n) const
{
    int best = -1;
    int bestCount = 0;
    for (int i = 0; i < lists.count(); ++i) {
        const ParameterList* list = lists.at(i);
        if (!list)
            continue;
        int count = 0;
        for (int k = 0; k < n; ++k)
            count += list->matches(facts[k].id, facts[k].x) ? 1 : 0;
        if (count > bestCount) {
            bestCount = count;
            best = i;
            if (count == n)
                break;
        }
    }
    return best;
}

int ParameterSet::removeListsWithCondition(int id, double v)
{
    int removed = 0;
    // Running backwards keeps the indexes still to be visited valid after a removal.
    for (int i = lists.count() - 1; i >= 0; --i) {
        const ParameterList* list = lists.at(i);
        const ConditionEntry* c = list ? list->findCondition(id) : nullptr;
        // The values are compared exactly, without the tolerance that matching uses.
        if (c && c->value == v) {
            lists.removeAt(i, true);
            ++removed;
        }
    }
    return removed;
}

int ParameterSet::duplicateListsWithCondition(int id, double v, double newValue)
{
    int added = 0;
    // The count is taken before any copy is appended. Otherwise, with newValue equal to v, each
    // copy would be copied again and the loop would not end.
    const int present = lists.count();
    for (int i = 0; i < present; ++i) {
        const ParameterList* list = lists.at(i);
        const ConditionEntry* c = list ? list->findCondition(id) : nullptr;
        if (!c || c->value != v)
            continue;
        ParameterList* copy = list->clone();
        // The lookup cannot fail here, as the copy has the same conditions as the list just
        // tested.
        copy->findCondition(id)->value = newValue;
        lists.insertAt(copy, -1);
        ++added;
    }
    return added;
}

// The pointers still belong to the set and are good only while their lists exist. Null slots are
// left out, so an index into the result may differ from the one in lists.
ParameterSet::Candidates ParameterSet::allLists() const
{
    Candidates all;
    all.reserve(size_t(lists.count()));
    for (ParameterList* list : lists)
        if (list)
            all.push_back(list);
    return all;
}

// The answer is an index into candidates when they are given, otherwise into the set's own lists.
// With "at most" limits of 100, 200 and 300 and x = 150 the distances are -1, 50 and 150, so index
// 1 wins.
int ParameterSet::bestList(int id, double x, const Candidates* candidates) const
{
    const int n = candidates ? int(candidates->size()) : lists.count();
    int best = -1;
    double nearest = 0;
    for (int i = 0; i < n; ++i) {
        const ParameterList* list = candidates ? (*candidates)[size_t(i)] : lists.at(i);
        double d = list ? list->conditionDistance(id, x) : -1;
        if (d < 0)
            continue;
        // Only a strictly nearer list replaces the best: the first of equals wins.
        if (best < 0 || d < nearest) {
            best = i;
            nearest = d;
        }
    }
    return best;
}

// Reduces the candidates in place and answers how many remain. Candidates must not be null, which
// allLists ensures; if none match, the vector ends up empty.
int ParameterSet::filterCandidates(int id, double x, Candidates& candidates) const
{
    if (candidates.empty())
        return 0;
    const double t = Tolerance();
    std::vector<char> marked(candidates.size(), 0);
    bool matched = false;
    double best = 0;
    for (size_t i = 0; i < candidates.size(); ++i) {
        double d = candidates[i]->conditionDistance(id, x);
        if (d < 0)
            continue;
        // A nearer candidate clears the marks made so far; those after it that lie within the
        // tolerance of the best are marked beside it, leaving a choice for a second condition.
        if (!matched || d < best) {
            matched = true;
            best = d;
            std::fill(marked.begin(), marked.end(), 0);
            marked[i] = 1;
        } else if (d < best + t) {
            marked[i] = 1;
        }
    }
    // The kept entries move forward in their old order. The write position never passes the read
    // position, so nothing is overwritten unread.
    size_t kept = 0;
    for (size_t i = 0; i < candidates.size(); ++i)
        if (marked[i])
            candidates[kept++] = candidates[i];
    candidates.resize(kept);
    return int(kept);
}

// The first condition narrows the lists and the second picks the nearest of what is left. Take "at
// most" limits of 100/50, 100/80 and 200/80 with x1 = 90 and x2 = 60: the first step keeps the two
// lists with 100, and the second rejects 50 and chooses 100/80. An id of 0 means that condition is
// not used, and the list answered still belongs to the set.
ParameterList* ParameterSet::chooseList(int id1, double x1, int id2, double x2) const
{
    if (id1 == 0)
        return nullptr;
    Candidates candidates = allLists();
    if (id2 != 0)
        filterCandidates(id1, x1, candidates);
    int best = id2 != 0 ? bestList(id2, x2, &candidates) : bestList(id1, x1, &candidates);
    return best >= 0 ? candidates[size_t(best)] : nullptr;
}

void RegisterParameterSetClasses()
{
    RegisterType<ParameterEntry>(ParameterEntry::TypeId);
    RegisterType<ConditionEntry>(ConditionEntry::TypeId);
    RegisterType<ValueEntry>(ValueEntry::TypeId);
    RegisterType<ParameterList>(ParameterList::TypeId);
    RegisterType<ParameterSet>(ParameterSet::TypeId);
}
