// Parameter sets: comparisons and distances, the choice of a list, the templates by kind, and the
// stored form against bytes built from the layout.

#include "MaterialTestKit.h"

#include "foundation/tests/ArchiveTestKit.h"
#include "tables/materials/ParameterSet.h"

#include <thread>

using namespace materialtest;
using archivetest::Block;
using archivetest::Bytes;
using archivetest::Header;
using dbtest::ReadBytes;
using dbtest::WriteBytes;

namespace {

// The tests build sets and lists in memory, ask them questions, and compare stored files with
// bytes put together by hand from the layout. A list made by ListWith belongs to the test until it
// is inserted into a set. The id helpers turn a list into a plain vector, so one comparison checks
// content, order and length together.
class ParameterSets : public MaterialFolderTest {};

// The entries are cloned because an initializer_list holds only const temporaries, while the list
// needs objects that outlive the call. Position -1 appends, so the entries keep the order written
// in the test. The caller gets a bare pointer: it either inserts it into a set or deletes it.
ParameterList* ListWith(std::initializer_list<ConditionEntry> conditions, std::initializer_list<ValueEntry> values = {})
{
    ParameterList* list = new ParameterList;
    for (const ConditionEntry& c : conditions)
        list->conditions.insertAt(c.clone(), -1);
    for (const ValueEntry& v : values)
        list->values.insertAt(v.clone(), -1);
    return list;
}

std::vector<int> ConditionIds(const ParameterList& list)
{
    std::vector<int> ids;
    // A null slot becomes -1, so a hole in the list shows up as a failed comparison instead of a
    // crash.
    for (const ConditionEntry* c : list.conditions)
        ids.push_back(c ? c->id : -1);
    return ids;
}

std::vector<int> ValueIds(const ParameterList& list)
{
    std::vector<int> ids;
    for (const ValueEntry* v : list.values)
        ids.push_back(v ? v->id : -1);
    return ids;
}

// The stored form has two parts: the comparison with its value first, then the id. The tests
// compare whole files, so swapping the parts would show as a byte difference.
Bytes ConditionBlock(int32_t id, int32_t comparison, double value)
{
    return Block(ConditionEntry::TypeId, {Bytes().i32(comparison).f64(value), Bytes().i32(id)});
}

Bytes ValueBlock(int32_t id, double value)
{
    return Block(ValueEntry::TypeId, {Bytes().f64(value), Bytes().i32(id)});
}

} // namespace

TEST_F(ParameterSets, ComparisonsAndDistances)
{
    struct Case {
        int comparison;
        // The condition holds v and is asked about x. A distance of -1 means no match; 0 or more
        // is how far x lies on the matching side, so at most 500 asked with 499 gives 1.
        double v, x, distance;
    } cases[] = {
        {CompareAtMost, 500, 500.0005, 0},   // within the tolerance 0.001
        {CompareAtMost, 500, 499, 1},
        {CompareAtMost, 500, 500.002, -1},
        {CompareEqual, 10, 10.001, 0},
        {CompareEqual, 10, 9.998, -1},
        {CompareAtLeast, 10, 12, 2},
        {CompareAtLeast, 10, 9.9995, 0},
        {CompareAtLeast, 10, 9.99, -1},
        {CompareCommonBit, 255, 1, 0},
        {CompareCommonBit, 255, 255, 0},
        {CompareCommonBit, 255, 256, -1},
        {CompareCommonBit, 0, 1, -1},        // a mask of 0 matches nothing
        {CompareCommonBit, 0, 255, -1},
        {CompareCommonBit, 6, 2.9, 0},       // truncated: 6 & 2
        {CompareCommonBit, 1, 1e300, 0},     // out of range saturates to every bit, never overflows
        {CompareAbove, 10, 10.001, -1},
        {CompareAbove, 10, 12, 2},
        {CompareBelow, 10, 9.5, 0.5},
        {CompareBelow, 10, 9.9995, -1},
        {17, 10, 10, 0},                     // an unknown code compares as equal
        {17, 10, 11, -1},
    };
    for (const Case& c : cases) {
        ConditionEntry condition(1, c.comparison, c.v);
        EXPECT_DOUBLE_EQ(condition.distance(c.x), c.distance) << "code " << c.comparison << " v " << c.v << " x " << c.x;
        // A distance of 0 is a match too. Code that tests for a positive distance would miss every
        // equal and every common bit condition.
        EXPECT_EQ(condition.matches(c.x), c.distance != -1);
    }
    // This comes last because the cases above count on the tolerance 0.001. An excess of 0.0005
    // passed there, but it is more than 0.00005.
    useImperial(true);
    EXPECT_EQ(ConditionEntry(1, CompareAtMost, 500).distance(500.0005), -1) << "imperial tolerance 0.00005";
}

TEST_F(ParameterSets, ChoosingAList)
{
    // Limits for 1001 and 7 by slot: 0 has 600 and 40, 1 is empty, 2 has 500 and 30, 3 has 500 and
    // 50. Value 4000 differs in each list, so it tells which one was chosen.
    ParameterSet set(1, "Splitters");
    set.lists.insertAt(ListWith({{1001, CompareAtMost, 600}, {7, CompareAtMost, 40}}, {{4000, 1}}), -1);
    set.lists.insertAt(nullptr, -1);   // an empty slot read from a file
    set.lists.insertAt(ListWith({{1001, CompareAtMost, 500}, {7, CompareAtMost, 30}}, {{4000, 2}}), -1);
    set.lists.insertAt(ListWith({{1001, CompareAtMost, 500}, {7, CompareAtMost, 50}}, {{4000, 3}}), -1);

    // Slot 0 is 600 - 450 = 150 away, slots 2 and 3 are both 50 away. The empty slot is passed
    // over but still counts in the index.
    EXPECT_EQ(set.bestList(1001, 450, nullptr), 2) << "the first of two equal distances";
    // The limits of 500 are exceeded by 550, so only slot 0 is left, although it was the farther
    // one for 450.
    EXPECT_EQ(set.bestList(1001, 550, nullptr), 0);
    EXPECT_EQ(set.bestList(1001, 700, nullptr), -1);
    EXPECT_EQ(set.bestList(99, 1, nullptr), -1) << "a missing condition never matches";
    // The first condition keeps slots 2 and 3 at distance 50. Of these, slot 2 fails for 35 with
    // its limit 30, so slot 3 wins. Slot 0 would be nearer for 7 (40 - 35 = 5), but it is already
    // out: the second condition only decides among those the first one left.
    EXPECT_DOUBLE_EQ(set.chooseList(1001, 450, 7, 35)->valueOf(4000), 3) << "nearest for 1001, then for 7";
    // A second id of 0 means there is no second condition, so the first of the equal lists stays.
    EXPECT_DOUBLE_EQ(set.chooseList(1001, 450, 0, 0)->valueOf(4000), 2);
    EXPECT_DOUBLE_EQ(set.chooseList(1001, 450, 7, 25)->valueOf(4000), 2);
    // Both conditions must hold: 450 fits, but no limit for 7 reaches 60, so the result is null
    // and not the best list for 1001 alone.
    EXPECT_EQ(set.chooseList(1001, 450, 7, 60), nullptr);
    // An id of 0 in first place gives no list at all, even though 35 would match for 7.
    EXPECT_EQ(set.chooseList(0, 450, 7, 35), nullptr);
    EXPECT_EQ(set.indexOfMatch(7, 45), 3);
    EXPECT_TRUE(set.hasMatch(7, 45));
    ParameterFact facts[] = {{1001, 550}, {7, 45}};
    // Slot 0 takes 550 but not 45, slot 3 takes 45 but not 550, so no list satisfies both facts.
    EXPECT_EQ(set.indexOfMatchAll(facts, 2), -1);
    EXPECT_EQ(set.indexOfMatchAll(facts, 0), 0) << "no facts: the first list";
    EXPECT_EQ(set.indexOfMostMatches(facts, 2), 0) << "one of two, first of equals";
    ParameterFact none[] = {{1001, 900}, {7, 90}};
    // A list has to match at least one fact to be returned; a best count of zero gives -1, not the
    // first list.
    EXPECT_EQ(set.indexOfMostMatches(none, 2), -1);

    // Distances 10, 10.0005 and 9.9995 with the tolerance 0.001: only the third is left.
    ParameterSet tight(1, "Tight");
    for (double limit : {510.0, 510.0005, 509.9995})
        tight.lists.insertAt(ListWith({{1001, CompareAtMost, limit}}), -1);
    ParameterSet::Candidates candidates = tight.allLists();
    // The filter narrows the caller's vector in place and returns how many are left.
    EXPECT_EQ(tight.filterCandidates(1001, 500, candidates), 1);
    ASSERT_EQ(candidates.size(), 1u);
    // Candidates point to the set's own lists, they are not copies, so the pointers can be
    // compared.
    EXPECT_EQ(candidates[0], tight.list(2));
    candidates = {tight.list(0), tight.list(1)};
    // The outcome depends on the order. Here the later list is farther by 0.0005 and stays beside
    // the first. Above, the third list is nearer than the first by the same 0.0005, and it
    // displaces those before it.
    EXPECT_EQ(tight.filterCandidates(1001, 500, candidates), 2) << "10.0005 is within the tolerance of 10";
    candidates = tight.allLists();
    EXPECT_EQ(tight.filterCandidates(1001, 600, candidates), 0);
    EXPECT_TRUE(candidates.empty());
}

TEST_F(ParameterSets, ValuesAreReadAndWrittenInPlace)
{
    ParameterList list;
    list.conditions.insertAt(new ConditionEntry(3000, CompareEqual, 2), -1);
    list.values.insertAt(new ValueEntry(3000, 9), -1);
    list.values.insertAt(new ValueEntry(2000, 4.9), -1);
    // Id 3000 stands among the conditions with 2 and among the values with 9; the lookup goes
    // through the conditions first.
    EXPECT_DOUBLE_EQ(list.value(3000), 2) << "the condition first";
    list.value(2000) = 5;
    EXPECT_DOUBLE_EQ(list.findValue(2000)->value, 5);
    // For a missing id the reference points to scratch storage, so the caller can always assign.
    // The next lookup of a missing id starts from 0 again, and nothing is added to the list.
    list.value(77) = 8;
    EXPECT_DOUBLE_EQ(list.value(77), 0) << "a write to a missing id is lost";
    EXPECT_DOUBLE_EQ(list.valueOf(77), 0);
    EXPECT_EQ(TruncatedInt32(list.valueOf(2000) - 0.1), 4);
    EXPECT_EQ(TruncatedInt32(-2.7), -2);

    // Each thread has its own scratch: a worker's lost write is not what this thread reads.
    double& mine = list.value(77);
    mine = 3;
    // The worker also asks for a missing id, so it writes to scratch too. With one scratch shared
    // by all threads, mine would read 7 after the join.
    std::thread worker([&] { list.value(78) = 7; });
    worker.join();
    EXPECT_DOUBLE_EQ(mine, 3);
}

TEST_F(ParameterSets, TemplatesByKind)
{
    // Kind 0: exactly six conditions and sixteen values, in order, values of the conditions kept.
    ParameterSet specification(0, "Spec");
    ParameterList* list = ListWith({{1001, CompareEqual, 800}, {9, CompareEqual, 1}, {1000, CompareEqual, 3}},
                                   {{2003, 5}, {42, 1}});
    // Condition 9 and value 42 are not in the template and go. 1000 and 1001 are put in template
    // order and take its comparison but keep their numbers. Whatever is missing is added with the
    // template's default, such as 255 for 1005.
    specification.conform(*list);
    EXPECT_EQ(ConditionIds(*list), (std::vector<int>{1000, 3000, 1001, 1003, 1004, 1005}));
    EXPECT_EQ(list->findCondition(1000)->comparison, CompareCommonBit);
    EXPECT_DOUBLE_EQ(list->findCondition(1000)->value, 3);
    EXPECT_DOUBLE_EQ(list->findCondition(1001)->value, 800);
    EXPECT_EQ(list->findCondition(1001)->comparison, CompareAtMost);
    EXPECT_DOUBLE_EQ(list->findCondition(1005)->value, 255);
    EXPECT_EQ(ValueIds(*list), (std::vector<int>{3001, 3004, 2000, 2003, 2001, 3002, 3003, 3014, 3015, 3007, 3005, 3006,
                                                 2002, 3016, 3017, 3019}));
    EXPECT_DOUBLE_EQ(list->valueOf(2003), 5) << "kept";
    EXPECT_DOUBLE_EQ(list->valueOf(3019), ParameterNotGiven);
    delete list;

    struct Case {
        int kind;
        std::vector<int> conditions;
        std::vector<int> values;
    } cases[] = {
        {1, {1001, 7}, {4000, 10}},
        {2, {7, 1001}, {10, 4100}},
        {3, {7, 1001}, {4100, 4101}},
        {4, {7, 1001}, {16384, 16385, 16386, 16401, 16402, 16403}},
        {5, {7, 1001, 3018}, {10}},
        {6, {7, 1, 2}, {3, 4, 5, 6, 7, 8, 9}},
        {9, {7}, {10}},
    };
    for (const Case& c : cases) {
        ParameterSet set(c.kind);
        // Each kind starts from the same list, condition 7 and value 10, so the differences in the
        // results come from the kind alone. For kind 9 the list comes out as it went in.
        ParameterList* l = ListWith({{7, CompareEqual, 0}}, {{10, 1}});
        // Kind 1 also gets a 1001 with the wrong comparison, to show that conforming corrects the
        // comparison and keeps the value 5.
        if (c.kind == 1)
            l->conditions.insertAt(new ConditionEntry(1001, CompareEqual, 5), 0);
        set.conform(*l);
        EXPECT_EQ(ConditionIds(*l), c.conditions) << "kind " << c.kind;
        EXPECT_EQ(ValueIds(*l), c.values) << "kind " << c.kind;
        // Conforming must be repeatable: a second pass finds every entry in place and may neither
        // add nor reorder anything.
        set.conform(*l);
        EXPECT_EQ(ConditionIds(*l), c.conditions) << "kind " << c.kind << " conformed twice";
        if (c.kind == 1) {
            EXPECT_EQ(l->findCondition(1001)->comparison, CompareAtMost);
            EXPECT_DOUBLE_EQ(l->findCondition(1001)->value, 5);
        }
        delete l;
    }
}

TEST_F(ParameterSets, MovingConditionsAndValues)
{
    ParameterList list;
    list.conditions.insertAt(new ConditionEntry(1, CompareEqual, 11), -1);
    list.conditions.insertAt(new ConditionEntry(2, CompareEqual, 12), -1);
    list.conditions.insertAt(new ConditionEntry(3, CompareEqual, 13), -1);
    list.conditions.insertAt(new ConditionEntry(1, CompareEqual, 14), -1);
    // The arguments are id, comparison, position and the value for a new entry. Of two entries
    // with the same id the last one is taken, and as it exists it keeps its 14; the 0 is not used.
    list.setCondition(1, CompareAtLeast, 1, 0);   // the last 1 moves to position 1
    EXPECT_EQ(ConditionIds(list), (std::vector<int>{1, 1, 2, 3}));
    EXPECT_DOUBLE_EQ(list.conditions.at(1)->value, 14);
    EXPECT_EQ(list.conditions.at(1)->comparison, CompareAtLeast);
    list.setCondition(2, CompareBelow, 0, 0);     // it stood behind: the position itself
    EXPECT_EQ(ConditionIds(list), (std::vector<int>{2, 1, 1, 3}));
    // The last 1 stands at index 2. Taking it out shifts what follows down by one, so position 3
    // becomes 2 and the order stays the same.
    list.setCondition(1, CompareAbove, 3, 0);     // it stood before: one less
    EXPECT_EQ(ConditionIds(list), (std::vector<int>{2, 1, 1, 3}));
    // No condition 9 exists yet, so one is inserted, and only now does the value argument count.
    list.setCondition(9, CompareAbove, 1, 7);
    EXPECT_EQ(ConditionIds(list), (std::vector<int>{2, 9, 1, 1, 3}));
    EXPECT_DOUBLE_EQ(list.conditions.at(1)->value, 7);
    list.setCondition(9, CompareEqual, 1, 8);
    EXPECT_EQ(list.conditions.at(1)->comparison, CompareAbove) << "already there: nothing changes";

    list.ensureValue(5, -1);
    list.ensureValue(6, -1);
    // Value 6 exists at index 1 and is moved to the front, not added a second time. The call after
    // it finds 5 already last and leaves it there.
    list.ensureValue(6, 0);
    list.ensureValue(5, -1);
    EXPECT_EQ(ValueIds(list), (std::vector<int>{6, 5}));

    // A template walk moves later entries up and drops what follows.
    const ParameterTemplate entries[] = {{3, CompareAtMost, 0}, {4, CompareAtMost, 44}, {2, CompareAtMost, 0}};
    // From 2, 9, 1, 1, 3 the walk fetches 3 to the front, inserts 4 with its default 44, fetches
    // 2, and drops 9 and both 1s. Entry 3 keeps its own 13 instead of the template's 0.
    list.conformConditions(entries, 3);
    EXPECT_EQ(ConditionIds(list), (std::vector<int>{3, 4, 2}));
    EXPECT_DOUBLE_EQ(list.conditions.at(0)->value, 13);
    EXPECT_DOUBLE_EQ(list.conditions.at(1)->value, 44);
}

TEST_F(ParameterSets, ListsByConditionAndComparisons)
{
    ParameterSet set(5, "Stiffeners");
    set.lists.insertAt(ListWith({{3000, CompareEqual, 1}}), -1);
    set.lists.insertAt(ListWith({{3000, CompareEqual, 2}}), -1);
    set.lists.insertAt(ListWith({{3000, CompareEqual, 1}, {1001, CompareAtMost, 9}}), -1);
    // Lists 0 and 2 hold 3000 with the value 1. Their copies go to the end as 3 and 4 with 3000
    // set to 4, and the return value counts the copies.
    EXPECT_EQ(set.duplicateListsWithCondition(3000, 1, 4), 2);
    ASSERT_EQ(set.listCount(), 5);
    EXPECT_DOUBLE_EQ(set.list(3)->valueOf(3000), 4);
    EXPECT_DOUBLE_EQ(set.list(4)->valueOf(1001), 9);
    EXPECT_DOUBLE_EQ(set.list(0)->valueOf(3000), 1) << "the originals stay";

    ParameterSet* copy = set.clone();
    EXPECT_TRUE(set.equals(copy));
    // Changing the copy makes the two differ, which shows that a clone has its own lists and
    // entries.
    copy->list(4)->findCondition(1001)->value = 10;
    EXPECT_FALSE(set.equals(copy));
    EXPECT_FALSE(set.equals(nullptr));
    copy->assign(set);
    EXPECT_TRUE(set.equals(copy));
    copy->mode = 2;
    EXPECT_FALSE(set.equals(copy));
    EXPECT_TRUE(copy->usesOneSize());
    EXPECT_TRUE(copy->usesMeasure());
    delete copy;

    // Only the two originals with the value 1 go; their copies now hold 4 and stay. Later lists
    // move down, so index 0 is the former list 1.
    EXPECT_EQ(set.removeListsWithCondition(3000, 1), 2);
    EXPECT_EQ(set.listCount(), 3);
    EXPECT_DOUBLE_EQ(set.list(0)->valueOf(3000), 2);

    EXPECT_STREQ(set.displayName().c_str(), "Stiffeners");
    set.origin = "JOB1";
    EXPECT_STREQ(set.displayName().c_str(), "Stiffeners {JOB1}");

    ParameterList* inserted = set.insertList(0);
    EXPECT_EQ(set.list(0), inserted);
    // An inserted list already follows the template of its kind. It has no condition 7, unlike the
    // kind 5 case in TemplatesByKind, where the list brought a 7 along.
    EXPECT_EQ(ConditionIds(*inserted), (std::vector<int>{1001, 3018}));
}

TEST_F(ParameterSets, ASpecificationReadWithItsConditionsOnlyGainsItsValues)
{
    Bytes conditions;
    conditions.i32(6);
    const std::pair<int, int> template0[] = {{1000, CompareCommonBit}, {3000, CompareEqual}, {1001, CompareAtMost},
                                             {1003, CompareAtMost}, {1004, CompareAtMost}, {1005, CompareCommonBit}};
    for (const auto& [id, comparison] : template0)
        conditions.i32(0).add(ConditionBlock(id, comparison, 7));
    Bytes list = Block(ParameterList::TypeId, {Bytes().add(conditions).i32(0)});
    // The last part counts two slots: a 0 followed by the list, then a 1 alone, which stands for
    // an empty slot.
    Bytes set = Block(ParameterSet::TypeId, {Bytes().i32(0).str("Low pressure").str("LP").i32(1).str(""), Bytes().i32(0),
                                             Bytes().i32(2).i32(0).add(list).i32(1)});
    WriteBytes(path("spec.bin").c_str(), AsString(Header(1).add(set)));

    ParameterSet read;
    {
        // The inner scope ends the archive before the result is examined or another file is
        // written.
        Archive archive(path("spec.bin").c_str(), ArchiveRead, 1);
        ASSERT_EQ(archive.ioObject(&read), 1);
    }
    EXPECT_EQ(read.kind, 0);
    EXPECT_EQ(read.mode, 1);
    EXPECT_STREQ(read.shortName.c_str(), "LP");
    ASSERT_EQ(read.listCount(), 2);
    EXPECT_EQ(read.list(1), nullptr) << "an empty slot stays empty";
    const ParameterList& first = *read.list(0);
    // The file held a value count of 0, so all sixteen come from conforming to the kind 0 template
    // while reading.
    EXPECT_EQ(first.values.count(), 16);
    EXPECT_DOUBLE_EQ(first.valueOf(2003), ParameterNotGiven);
    EXPECT_DOUBLE_EQ(first.valueOf(3019), ParameterNotGiven);
    EXPECT_DOUBLE_EQ(first.valueOf(3001), 0);
    EXPECT_DOUBLE_EQ(first.valueOf(1003), 7);

    // Written again: the layout and the sixteen values; the empty slot at the end is not written.
    Bytes values;
    values.i32(16);
    // The expected bytes take their numbers from the list just read, so this part checks the
    // layout; the defaults themselves were checked above.
    for (const ValueEntry* v : first.values)
        values.i32(0).add(ValueBlock(v->id, v->value));
    Bytes full = Block(ParameterList::TypeId, {Bytes().add(conditions).add(values)});
    Bytes expected = Block(ParameterSet::TypeId, {Bytes().i32(0).str("Low pressure").str("LP").i32(1).str(""),
                                                  Bytes().i32(0), Bytes().i32(1).i32(0).add(full)});
    {
        Archive archive(path("again.bin").c_str(), ArchiveWrite, 1);
        ASSERT_EQ(archive.ioObject(&read), 1);
    }
    EXPECT_EQ(ReadBytes(path("again.bin").c_str()), AsString(Header(1).add(expected)));
}

TEST_F(ParameterSets, ASetRoundTripsByteForByte)
{
    ParameterSet set(6, "Flange", "F");
    set.origin = "JOB1";
    // This works only because insertList puts value 3 of the kind 6 template into the list; for a
    // missing id the 12.5 would be lost.
    set.insertList(-1)->value(3) = 12.5;
    set.insertList(-1)->findCondition(1)->value = 400;
    // The empty slot lies between two lists, so it has to be stored, unlike one at the end.
    set.lists.insertAt(nullptr, 1);
    ParameterSet other;
    {
        Archive archive(path("set.bin").c_str(), ArchiveWrite, 1);
        ASSERT_EQ(archive.ioObject(&set), 1);
    }
    // The bytes are kept in memory because the same file is written again below.
    const std::string first = ReadBytes(path("set.bin").c_str());
    {
        Archive archive(path("set.bin").c_str(), ArchiveRead, 1);
        ASSERT_EQ(archive.ioObject(&other), 1);
    }
    EXPECT_TRUE(set.equals(&other));
    {
        // Equal sets could still be stored differently, so the set that was read is written and
        // compared byte by byte.
        Archive archive(path("set.bin").c_str(), ArchiveWrite, 1);
        ASSERT_EQ(archive.ioObject(&other), 1);
    }
    EXPECT_EQ(ReadBytes(path("set.bin").c_str()), first);
}
