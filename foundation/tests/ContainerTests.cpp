/*
 * Checks two containers and a point swap with GoogleTest: an array of pointers that may own its
 * elements, and a doubly linked list of values that remembers a current position. Many tests walk
 * a table of cases, apply one operation per row and compare the contents with plain vectors.
 * Destruction is observed through one static log shared by the tests, so a test that reads the log
 * clears it first. Sorting is judged by exact order against a reference quicksort, by survival on
 * a thread with a small stack, and by the number of condition calls.
 */
#include "foundation/CursorList.h"
#include "foundation/DynPtrArray.h"
#include "foundation/Hooks.h"
#include "foundation/Point3.h"
#include "foundation/String.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

// An element that counts its destructions and remembers their order.
struct Tracked {
    // Holds tags, not keys, in order of destruction. Copies carry the tag of their source, so a
    // temporary or a reallocating vector adds entries too; clear the log right before the step
    // under test.
    static inline std::vector<int> destroyed;
    explicit Tracked(int key = 0, int tag = 0) : key(key), tag(tag) {}
    Tracked(const Tracked&) = default;
    Tracked& operator=(const Tracked&) = default;
    virtual ~Tracked() { destroyed.push_back(tag); }
    int key;
    int tag;
};

// Conditions return int and take pointers to const elements, the signature that setCondition
// accepts here. A non-zero answer means that a belongs before b.
int KeyLess(const Tracked* a, const Tracked* b) { return a->key < b->key; }
// Answers yes for equal keys as well, so it is no strict ordering and must not be handed to
// std::sort or std::is_sorted. It serves to drive the containers' own sort into lopsided splits.
int KeyLessOrEqual(const Tracked* a, const Tracked* b) { return a->key <= b->key; }

// Builds an array over fixed elements that the test owns, so no test depends on the array deleting.
struct Pool {
    std::vector<Tracked*> items;
    // Element i gets key i and tag i, so the lists of tags in the expectations read directly as
    // pool indices.
    explicit Pool(int n)
    {
        for (int i = 0; i < n; ++i)
            items.push_back(new Tracked(i, i));
    }
    ~Pool()
    {
        for (Tracked* t : items)
            delete t;
        // The deletes above have just written to the shared log; emptying it keeps them out of
        // whatever is checked next.
        Tracked::destroyed.clear();
    }
    Tracked* operator[](int i) const { return items[i]; }
};

// Flattens the array to tags for comparison. A null slot becomes -1, which no pool element uses as
// its tag.
std::vector<int> Tags(DynPtrArray<Tracked>& array)
{
    std::vector<int> tags;
    for (Tracked* t : array)
        tags.push_back(t ? t->tag : -1);
    return tags;
}

template <class T> std::vector<T> Values(const CursorList<T>& list)
{
    return std::vector<T>(list.begin(), list.end());
}

CursorList<int> ListOf(std::initializer_list<int> values)
{
    // Appending moves the cursor, and returning the list may or may not copy it, which would put
    // the cursor at the head. Callers therefore should not count on a particular cursor position
    // in the result.
    CursorList<int> list;
    for (int v : values)
        list.insertAt(v, -1);
    return list;
}

// The quicksort exactly as first written (recursion on the left part), the reference for the order that
// equal keys end up in.
void ReferenceSort(std::vector<Tracked*>& a, int lo, int hi, int (*cond)(const Tracked*, const Tracked*))
{
    // Only the left part recurses; the right part is handled by the next turn of this loop. With
    // keys 2a, 1, 2b and a strict condition, the first pass swaps to 1, 2a, 2b and then puts the
    // pivot 2b at index 1, giving 1, 2b, 2a. Equal keys thus end in a repeatable order that is not
    // their input order.
    while (lo < hi) {
        Tracked* pivot = a[hi];
        // Both indices start one step outside the part to scan because the loops below step before
        // they test. The pivot's own slot at hi is never examined by j.
        int i = lo - 1, j = hi;
        for (;;) {
            // The test against hi stops the scan at the pivot even if the condition says yes for
            // equal keys; the test against lo below does the same at the left end. With a strict
            // condition both scans stop at equal keys and swap them.
            do ++i; while (i < hi && cond(a[i], pivot));
            do --j; while (j > lo && cond(pivot, a[j]));
            if (i >= j)
                break;
            std::swap(a[i], a[j]);
        }
        // Everything left of i may stand before the pivot and everything right of it after, so
        // this swap gives the pivot its final place and neither part includes it again.
        std::swap(a[i], a[hi]);
        ReferenceSort(a, lo, i - 1, cond);
        lo = i + 1;
    }
}

// Diverts the message hook for as long as the object lives and records what it was called with.
// The record is static because the lambda captures nothing.
struct MessageCatcher {
    static inline std::string text, caption;
    static inline unsigned type = 0;
    static inline int calls = 0;
    MessageCatcher()
    {
        // Only the counter starts afresh; text, caption and type keep their values from an earlier
        // call. A test should check the counter before it trusts the other three.
        calls = 0;
        TheFoundationHooks().message = [](const char* t, const char* c, unsigned ty) {
            text = t;
            caption = c;
            type = ty;
            ++calls;
            return int(AnswerOk);
        };
    }
    // The hook is set to null, not to what it was before, so catchers must not be nested.
    ~MessageCatcher() { TheFoundationHooks().message = nullptr; }
};

} // namespace

// ---------------------------------------------------------------------------------------------- DynPtrArray

TEST(DynPtrArray, CapacityGrowsAndShrinksInWholeSteps)
{
    Pool pool(1);
    DynPtrArray<Tracked> array(false);
    EXPECT_EQ(array.capacity(), 0);
    EXPECT_EQ(array.data(), nullptr);
    // The capacity is the smallest multiple of the step above the count: 32 elements need 64 slots.
    struct Case { int count, capacity; } cases[] = {{1, 32}, {31, 32}, {32, 64}, {33, 64}, {64, 96}};
    // The same array grows from row to row, so the counts have to ascend. Repeating one pointer is
    // fine because the array does not own it.
    for (const Case& c : cases) {
        while (array.count() < c.count)
            array.insertAt(pool[0], -1);
        EXPECT_EQ(array.capacity(), c.capacity) << c.count;
    }
    // Going from 64 elements down to 31 has to give storage back: 31 fits in one step of 32, while
    // 32 would still keep 64.
    while (array.count() > 31)
        array.removeAt(-1, false);
    EXPECT_EQ(array.capacity(), 32);
    // A negative size counts as zero. Zero is the exception to the step rule: the storage is
    // released altogether instead of keeping one step of 32.
    array.setSize(-4);
    EXPECT_EQ(array.count(), 0);
    EXPECT_EQ(array.capacity(), 0);
    EXPECT_EQ(array.data(), nullptr);

    // The second argument is the step. Ten elements fill one step of 10 exactly, so the capacity
    // must already be 20.
    DynPtrArray<Tracked> stepped(false, 10);
    stepped.setSize(10);
    EXPECT_EQ(stepped.capacity(), 20);
    // New slots are null, so an owning array never meets a stray pointer.
    for (Tracked* t : stepped)
        EXPECT_EQ(t, nullptr);
}

TEST(DynPtrArray, InsertIndexRules)
{
    Pool pool(4);
    // With three elements present, 0 to 2 insert before that element. Any negative index, the
    // count itself and anything beyond it append, so no index is refused.
    struct Case { int index; std::vector<int> expect; } cases[] = {
        {0, {3, 0, 1, 2}}, {1, {0, 3, 1, 2}}, {3, {0, 1, 2, 3}},
        {-1, {0, 1, 2, 3}}, {-7, {0, 1, 2, 3}}, {4, {0, 1, 2, 3}}, {100, {0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        DynPtrArray<Tracked> array(false);
        for (int i = 0; i < 3; ++i)
            array.insertAt(pool[i], -1);
        // The inserted pointer comes back, which lets a caller create an element and keep hold of
        // it in one expression.
        EXPECT_EQ(array.insertAt(pool[3], c.index), pool[3]);
        EXPECT_EQ(Tags(array), c.expect) << c.index;
    }
}

TEST(DynPtrArray, RemoveIndexRules)
{
    Pool pool(3);
    // Index 0 to 2 removes that element; a negative index or one past the end removes the last. A
    // wrong index therefore still takes an element out, as row 99 shows.
    struct Case { int index; int removed; std::vector<int> rest; } cases[] = {
        {0, 0, {1, 2}}, {1, 1, {0, 2}}, {2, 2, {0, 1}}, {-1, 2, {0, 1}}, {3, 2, {0, 1}}, {99, 2, {0, 1}},
    };
    for (const Case& c : cases) {
        DynPtrArray<Tracked> array(false);
        for (int i = 0; i < 3; ++i)
            array.insertAt(pool[i], -1);
        EXPECT_EQ(array.removeAt(c.index, false), pool[c.removed]) << c.index;
        EXPECT_EQ(Tags(array), c.rest) << c.index;
    }
    // With nothing to remove, the answer is null for either flag and no storage appears as a side
    // effect.
    DynPtrArray<Tracked> empty;
    EXPECT_EQ(empty.removeAt(-1, true), nullptr);
    EXPECT_EQ(empty.removeAt(0, false), nullptr);
    EXPECT_EQ(empty.count(), 0);
    EXPECT_EQ(empty.capacity(), 0);
}

TEST(DynPtrArray, OwningRemovalDeletesOnlyWhenOwningAndAsked)
{
    struct Case { bool owns, flag, deleted; } cases[] = {
        {true, true, true}, {true, false, false}, {false, true, false}, {false, false, false},
    };
    for (const Case& c : cases) {
        Tracked::destroyed.clear();
        Tracked* keep = new Tracked(0, 1);
        Tracked* last = new Tracked(0, 2);
        DynPtrArray<Tracked> array(c.owns);
        array.insertAt(keep, -1);
        array.insertAt(last, -1);
        Tracked* result = array.removeAt(-1, c.flag);
        // When the element was deleted the answer is null, so the caller never receives a pointer
        // to a dead object. In the other three combinations the caller gets the live pointer.
        EXPECT_EQ(result, c.deleted ? nullptr : last);
        EXPECT_EQ(Tracked::destroyed, c.deleted ? std::vector<int>{2} : std::vector<int>{});
        EXPECT_EQ(array.count(), 1);
        // Whatever the array did not delete belongs to the test again and has to be freed here.
        if (!c.deleted)
            delete last;
        // Taking the element out with the flag off leaves it alive even in an owning array.
        // Without this step the owning array's destructor would delete it a second time.
        array.removeAt(0, false);
        delete keep;
    }
    // A null element in an owning array is simply taken out.
    DynPtrArray<Tracked> array;
    array.insertAt(nullptr, -1);
    EXPECT_EQ(array.removeAt(0, true), nullptr);
    EXPECT_EQ(array.count(), 0);
    Tracked::destroyed.clear();
}

TEST(DynPtrArray, OutOfRangeReadsAnswerASharedNullSlot)
{
    Pool pool(2);
    DynPtrArray<Tracked> array(false);
    // Even index 0 is out of range before anything is inserted, and the read must not touch the
    // missing storage.
    for (int index : {0, -1, 5})
        EXPECT_EQ(array.at(index), nullptr) << "no storage, " << index;
    array.insertAt(pool[0], -1);
    array.insertAt(pool[1], -1);
    EXPECT_EQ(array.at(1), pool[1]);
    for (int index : {-1, 2, 100}) {
        Tracked*& slot = array.at(index);
        EXPECT_EQ(slot, nullptr) << index;
        slot = pool[0];   // scribbling on the shared slot must change nothing
        // The shared slot has to be null again on each out-of-range read, otherwise the pointer
        // just written would show up here as an element that does not exist.
        EXPECT_EQ(array.at(index), nullptr) << index;
    }
    EXPECT_EQ(Tags(array), (std::vector<int>{0, 1}));
    // In range the reference is the real slot, so assigning through it replaces the element; pool
    // element 1 then stands in the array twice.
    array.at(0) = pool[1];
    EXPECT_EQ(Tags(array), (std::vector<int>{1, 1}));
}

TEST(DynPtrArray, IndexOfAndRemovalByValue)
{
    Pool pool(3);
    DynPtrArray<Tracked> array(false);
    for (int i : {0, 1, 0})
        array.insertAt(pool[i], -1);
    // The array holds 0, 1, 0. Searching for 0 from index 1 skips the first copy and finds the one
    // at 2; a negative start counts as 0, and a start at or past the count finds nothing.
    struct Case { int element, start, expect; } cases[] = {
        {0, 0, 0}, {0, 1, 2}, {0, -3, 0}, {1, 2, -1}, {0, 3, -1}, {0, 5, -1}, {2, 0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(array.indexOf(pool[c.element], c.start), c.expect) << c.element << " from " << c.start;

    // Only the first match goes, and its former index is the answer. The second copy of element 0
    // stays, now at index 1.
    EXPECT_EQ(array.removeValue(pool[0]), 0);
    EXPECT_EQ(Tags(array), (std::vector<int>{1, 0}));
    EXPECT_EQ(array.removeValue(pool[2]), -1);

    DynPtrArray<Tracked> owning;
    Tracked* a = owning.insertAt(new Tracked(0, 7), -1);
    Tracked::destroyed.clear();
    // With the flag set, an owning array deletes the element as well as taking it out, and still
    // answers the index where it stood. The array is empty afterwards, so the repeated call
    // answers -1.
    EXPECT_EQ(owning.eraseValue(a, true), 0);
    EXPECT_EQ(Tracked::destroyed, std::vector<int>{7});
    EXPECT_EQ(owning.eraseValue(a, true), -1);
}

TEST(DynPtrArray, DeleteAllObjectsGoesFromTheLastDownAndOnlyWhenOwning)
{
    Tracked::destroyed.clear();
    {
        DynPtrArray<Tracked> array;
        for (int i = 1; i <= 3; ++i)
            array.insertAt(new Tracked(0, i), -1);
        // The array is now 1, null, 2, 3. The walk from the end must pass over the null without
        // logging anything or stopping early.
        array.insertAt(nullptr, 1);
        array.deleteAllObjects();
        EXPECT_EQ(Tracked::destroyed, (std::vector<int>{3, 2, 1}));
        EXPECT_EQ(array.count(), 0);
        EXPECT_EQ(array.capacity(), 0);
    }
    Tracked::destroyed.clear();
    {
        Pool pool(2);
        DynPtrArray<Tracked> view(false);
        view.insertAt(pool[0], -1);
        view.insertAt(pool[1], -1);
        view.deleteAllObjects();
        // This has to be checked before the block ends, because the pool's destructor deletes its
        // elements and writes to the same log.
        EXPECT_TRUE(Tracked::destroyed.empty());
        EXPECT_EQ(view.count(), 0);
    }
    // An owning array of owning arrays: each inner array gives up its elements before it goes.
    Tracked::destroyed.clear();
    {
        DynPtrArray<DynPtrArray<Tracked>> outer;
        for (int i = 0; i < 2; ++i) {
            auto* inner = outer.insertAt(new DynPtrArray<Tracked>, -1);
            inner->insertAt(new Tracked(0, 10 * i + 1), -1);
            inner->insertAt(new Tracked(0, 10 * i + 2), -1);
        }
        outer.deleteAllObjects();
        // The inner array at index 1 goes first and deletes its elements from the last down, 12
        // then 11. The one at index 0 follows with 2 and 1.
        EXPECT_EQ(Tracked::destroyed, (std::vector<int>{12, 11, 2, 1}));
    }
    // Strings are destroyed and released like any other element.
    {
        DynPtrArray<String> names;
        names.insertAt(new String("a"), -1);
        names.insertAt(new String("b"), -1);
        names.deleteStrings();
        EXPECT_EQ(names.count(), 0);
    }
    Tracked::destroyed.clear();
}

TEST(DynPtrArray, CopyIsShallowAndStartsByDeletingOwnElements)
{
    Pool pool(3);
    DynPtrArray<Tracked> source(false);
    source.insertAt(pool[0], -1);
    source.insertAt(pool[1], -1);

    Tracked::destroyed.clear();
    DynPtrArray<Tracked> target;
    target.insertAt(new Tracked(0, 9), -1);
    // The target's own element, tag 9, is deleted before the pointers are taken over. From here on
    // the target and the pool both point to the same two objects.
    target.copyFrom(source);
    EXPECT_EQ(Tracked::destroyed, std::vector<int>{9});
    EXPECT_EQ(target.at(0), pool[0]);
    EXPECT_EQ(target.at(1), pool[1]);

    DynPtrArray<Tracked> viaAssign(false);
    // Assigning and then appending the same source shows that appendAll adds to the contents and
    // does not replace them.
    viaAssign.assignValues(source);
    viaAssign.appendAll(source);
    EXPECT_EQ(Tags(viaAssign), (std::vector<int>{0, 1, 0, 1}));
    viaAssign.appendAll(DynPtrArray<Tracked>(false));
    EXPECT_EQ(viaAssign.count(), 4);

    // The target is destroyed before the pool. Were it still owning, it would delete elements that
    // the pool then deletes again.
    target.setOwns(false);   // the elements belong to the pool
}

TEST(DynPtrArray, MoveRangeToAnotherArray)
{
    Pool pool(8);
    struct Case {
        // The range begins at index in the source and keeps its order in the target. The position
        // in the target follows the insertion rules: -1 or a value past the end appends, anything
        // else places the whole range before that element.
        int index, count, at;
        int moved;
        std::vector<int> source, target;
    } cases[] = {
        {2, 3, -1, 3, {0, 1, 5}, {6, 7, 2, 3, 4}},
        {2, 3, 0, 3, {0, 1, 5}, {2, 3, 4, 6, 7}},
        {2, 3, 1, 3, {0, 1, 5}, {6, 2, 3, 4, 7}},
        {4, 10, 9, 2, {0, 1, 2, 3}, {6, 7, 4, 5}},   // clipped to the end, appended past the other's end
        {0, 6, -1, 6, {}, {6, 7, 0, 1, 2, 3, 4, 5}},
        {6, 1, -1, 0, {0, 1, 2, 3, 4, 5}, {6, 7}},
        {-1, 2, -1, 0, {0, 1, 2, 3, 4, 5}, {6, 7}},
        {1, 0, -1, 0, {0, 1, 2, 3, 4, 5}, {6, 7}},
    };
    for (const Case& c : cases) {
        DynPtrArray<Tracked> source(false), target(false);
        for (int i = 0; i < 6; ++i)
            source.insertAt(pool[i], -1);
        target.insertAt(pool[6], -1);
        target.insertAt(pool[7], -1);
        // The answer is the number actually moved. From index 4 of 6 elements a count of 10 is cut
        // to 2, but a start of -1 or 6 is refused outright with 0 and is not clamped.
        EXPECT_EQ(source.moveRangeTo(c.index, c.count, target, c.at), c.moved) << c.index << " " << c.count;
        EXPECT_EQ(Tags(source), c.source) << c.index << " " << c.count;
        EXPECT_EQ(Tags(target), c.target) << c.index << " " << c.count;
        EXPECT_EQ(source.moveRangeTo(0, 1, source, 1), 0) << "not within one array";
    }
}

TEST(DynPtrArray, CompactClosesGapsInOrder)
{
    Pool pool(2);
    struct Case { bool shrink; int count; std::vector<int> tags; } cases[] = {
        {true, 2, {0, 1}}, {false, 4, {0, 1, -1, -1}},
    };
    for (const Case& c : cases) {
        DynPtrArray<Tracked> array(false);
        // The casts give all four entries one type, without which the braced list could not be
        // deduced.
        for (Tracked* t : {pool[0], (Tracked*)nullptr, pool[1], (Tracked*)nullptr})
            array.insertAt(t, -1);
        // The answer is the number of real elements in both modes. Without shrinking, the count
        // stays 4 and the nulls gather at the end, so the answer, not the count, tells where the
        // elements stop.
        EXPECT_EQ(array.compact(c.shrink), 2);
        EXPECT_EQ(array.count(), c.count);
        EXPECT_EQ(Tags(array), c.tags);
    }
}

TEST(DynPtrArray, SortWithoutConditionTellsTheUserAndChangesNothing)
{
    Pool pool(3);
    DynPtrArray<Tracked> array(false);
    for (int i : {2, 0, 1})
        array.insertAt(pool[i], -1);
    // The catcher has to be in place before the sort, since the missing condition is reported
    // through the hook.
    MessageCatcher catcher;
    array.sort();
    EXPECT_EQ(MessageCatcher::calls, 1);
    EXPECT_EQ(MessageCatcher::text, "Sort has no Condition defined");
    EXPECT_EQ(MessageCatcher::caption, "DynPtrArray Error");
    EXPECT_EQ(MessageCatcher::type, unsigned(HookOk | HookIconError));
    EXPECT_EQ(Tags(array), (std::vector<int>{2, 0, 1}));
}

TEST(DynPtrArray, SortOrdersKeysAndRangesAndKeepsTheOrderOfEqualKeys)
{
    // The fixed seed gives the same keys on every run. Twenty possible keys for 300 elements make
    // about 15 ties per key, enough to expose a change in the order of equal keys.
    std::mt19937 random(7);
    std::vector<Tracked*> items;
    for (int i = 0; i < 300; ++i)
        items.push_back(new Tracked(int(random() % 20), i));

    // Strict and non-strict conditions both end and sort. A strict condition puts equal keys in the order
    // the algorithm always gave (neither the stack-saving rewrite nor the guard against bad splits changes
    // it). Under a non-strict one every key equal to the pivot falls on one side, the splits degenerate
    // and the guard finishes such ranges by a stable merge: sorted, in an order of its own.
    for (auto cond : {&KeyLess, &KeyLessOrEqual}) {
        DynPtrArray<Tracked> array(false);
        for (Tracked* t : items)
            array.insertAt(t, -1);
        array.setCondition(cond);
        array.sort();
        // Only the strict condition is held to the exact order of the reference, by comparing
        // pointers. The other one is checked for being sorted and complete.
        if (cond == &KeyLess) {
            std::vector<Tracked*> expect = items;
            ReferenceSort(expect, 0, int(expect.size()) - 1, cond);
            EXPECT_TRUE(std::equal(array.begin(), array.end(), expect.begin()));
        }
        // The check uses a strict comparison whatever condition did the sorting, because
        // std::is_sorted requires one.
        EXPECT_TRUE(std::is_sorted(array.begin(), array.end(), [](Tracked* a, Tracked* b) { return a->key < b->key; }));
        // Sorted output alone could hide a lost or doubled element; comparing the pointers as a
        // set with repetitions rules that out.
        EXPECT_TRUE(std::is_permutation(array.begin(), array.end(), items.begin(), items.end()));
    }

    // A range is clamped to the array; elements outside it stay put.
    struct Case { int first, last; std::vector<int> keys; } cases[] = {
        {1, 3, {5, 2, 3, 4, 1}}, {-5, 2, {3, 4, 5, 2, 1}}, {2, 99, {5, 4, 1, 2, 3}}, {3, 3, {5, 4, 3, 2, 1}},
        {4, 1, {5, 4, 3, 2, 1}},
    };
    for (const Case& c : cases) {
        std::vector<Tracked> keys;
        for (int k : {5, 4, 3, 2, 1})
            keys.emplace_back(k, k);
        DynPtrArray<Tracked> array(false);
        // Addresses are taken only after all keys are in the vector, since growing it moves the
        // elements and would leave earlier pointers dangling.
        for (Tracked& t : keys)
            array.insertAt(&t, -1);
        array.setCondition(KeyLess);
        array.sort(c.first, c.last);
        EXPECT_EQ(Tags(array), c.keys) << c.first << ".." << c.last;
    }
    for (Tracked* t : items)
        delete t;
    Tracked::destroyed.clear();
}

namespace {

enum class Shape { Sorted, Reversed, Equal };

int ShapeKey(Shape shape, int i, int n)
{
    // Reversed runs from n down to 1, and n matters for that shape alone.
    return shape == Shape::Sorted ? i : shape == Shape::Reversed ? n - i : 42;
}

// Runs the work on a thread with a small stack, where recursion as deep as a few thousand elements fails:
// it answers false when the work did not come back.
bool RunOnSmallStack(void (*work)())
{
    // Being static, the job can be reached from a lambda without captures, which is what a thread
    // procedure requires. It also means that only one call may run at a time; waiting for the
    // thread below keeps to that within a single caller.
    static void (*job)();
    job = work;
    // The last flag makes 128 KB the reserved size. Without it the number would set only the
    // initially committed part, and the stack could grow to the executable's default reserve.
    HANDLE thread = CreateThread(
        nullptr, 128 * 1024, [](void*) -> DWORD { job(); return 1; }, nullptr, STACK_SIZE_PARAM_IS_A_RESERVATION,
        nullptr);
    if (!thread)
        return false;
    WaitForSingleObject(thread, INFINITE);
    DWORD code = 0;
    GetExitCodeThread(thread, &code);
    CloseHandle(thread);
    // The thread returns 1 only after the job has returned, so any other exit code means that the
    // work was cut short.
    return code == 1;
}

bool KeysAscend(DynPtrArray<Tracked>& array)
{
    // Equal neighbours pass, so this accepts any order among ties.
    return std::is_sorted(array.begin(), array.end(), [](Tracked* a, Tracked* b) { return a->key < b->key; });
}

void SortArray(Shape shape, int n, int (*cond)(const Tracked*, const Tracked*), bool* sorted)
{
    std::vector<Tracked> items;
    items.reserve(n);
    for (int i = 0; i < n; ++i)
        items.emplace_back(ShapeKey(shape, i, n), i);
    DynPtrArray<Tracked> array(false);
    // The size must be set before the slots are filled: writing through at() beyond the count
    // would land in the shared null slot and be lost.
    array.setSize(n);
    for (int i = 0; i < n; ++i)
        array.at(i) = &items[i];
    array.setCondition(cond);
    array.sort();
    *sorted = array.count() == n && KeysAscend(array);
}

} // namespace

// Sorted input and runs of equal keys once recursed as deep as the list and overflowed the stack.
TEST(DynPtrArray, SortsLargeDegenerateInputsWithoutExhaustingTheStack)
{
    for (Shape shape : {Shape::Sorted, Shape::Reversed, Shape::Equal}) {
        bool sorted = false;
        // These large strict cases run on the test's own thread; only the non-strict case below
        // uses the small stack.
        SortArray(shape, 100000, KeyLess, &sorted);
        EXPECT_TRUE(sorted) << int(shape);
    }
    // A non-strict condition makes every key equal to the pivot fall on one side.
    static bool sorted;
    sorted = false;
    // The lambda cannot capture, hence the static flag, and it is read only after the thread has
    // ended. At one level of recursion per element, 128 KB would leave about 6 bytes for each of
    // 20000 frames, so such a sort cannot pass.
    EXPECT_TRUE(RunOnSmallStack([] { SortArray(Shape::Equal, 20000, KeyLessOrEqual, &sorted); }));
    EXPECT_TRUE(sorted);
    Tracked::destroyed.clear();
}

// ----------------------------------------------------------------------------------------------- CursorList

TEST(CursorList, InsertIndexRulesAndCursor)
{
    // With two elements, 0 and 1 insert before that element and any other index appends. In each
    // case the cursor moves to the new node.
    struct Case { int index; std::vector<int> values; int cursor; } cases[] = {
        {0, {9, 1, 2}, 0}, {1, {1, 9, 2}, 1}, {2, {1, 2, 9}, 2}, {-1, {1, 2, 9}, 2}, {-4, {1, 2, 9}, 2},
        {3, {1, 2, 9}, 2}, {99, {1, 2, 9}, 2},
    };
    for (const Case& c : cases) {
        CursorList<int> list = ListOf({1, 2});
        // The list answers its new count here, whereas the array's insertAt answers the element.
        EXPECT_EQ(list.insertAt(9, c.index), 3) << c.index;
        EXPECT_EQ(Values(list), c.values) << c.index;
        EXPECT_EQ(list.cursorIndex(), c.cursor) << c.index;
        EXPECT_EQ(list.cursorNode()->value, 9) << c.index;
    }
    CursorList<int> empty;
    EXPECT_EQ(empty.insertAt(5, 3), 1);
    EXPECT_EQ(empty.head(), empty.tail());
    EXPECT_EQ(empty.cursorIndex(), 0);
}

TEST(CursorList, RemoveIndexRulesAndCursor)
{
    // The result is the number of elements left. The cursor goes to the successor, which takes
    // over the index: removing 2 from 1, 2, 3 leaves it at 1 on value 3. If the tail goes, the
    // cursor falls back to the new tail, and an empty list has index -1 and no node.
    struct Case { std::vector<int> start; int index; int result; std::vector<int> rest; int cursor; int cursorValue; } cases[] = {
        {{1, 2, 3}, 1, 2, {1, 3}, 1, 3},  {{1, 2}, -1, 1, {1}, 0, 1},      {{1, 2, 3}, 0, 2, {2, 3}, 0, 2},
        {{1, 2, 3}, 2, 2, {1, 2}, 1, 2},  {{1, 2, 3}, 3, 2, {1, 2}, 1, 2}, {{1, 2, 3}, 99, 2, {1, 2}, 1, 2},
        {{1}, 0, 0, {}, -1, 0},           {{}, -1, 0, {}, -1, 0},
    };
    for (const Case& c : cases) {
        CursorList<int> list;
        for (int v : c.start)
            list.insertAt(v, -1);
        EXPECT_EQ(list.removeAt(c.index), c.result) << c.index;
        EXPECT_EQ(Values(list), c.rest) << c.index;
        EXPECT_EQ(list.cursorIndex(), c.cursor) << c.index;
        // For an emptied list the expected value in the row is only filler and is not compared.
        if (c.cursor >= 0) {
            EXPECT_EQ(list.cursorNode()->value, c.cursorValue) << c.index;
        } else {
            EXPECT_EQ(list.cursorNode(), nullptr);
        }
        EXPECT_EQ(list.count(), int(c.rest.size()));
    }
}

TEST(CursorList, WalksByIndexInBothDirections)
{
    CursorList<int> list;
    for (int i = 0; i < 50; ++i)
        list.insertAt(i * 10, -1);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(list.at(i), i * 10);
        EXPECT_EQ(list.cursorIndex(), i);
    }
    // Each read starts from wherever the previous one left the cursor, so this order mixes long
    // and short steps, both directions and both ends.
    for (int i : {49, 20, 21, 3, 48, 0, 25}) {
        EXPECT_EQ(list.at(i), i * 10);
        EXPECT_EQ(list.cursorIndex(), i);
    }
    list.at(7) = 1;
    EXPECT_EQ(list.at(7), 1);
}

TEST(CursorList, OutOfRangeReadsAnswerAFreshDefault)
{
    CursorList<String> strings;
    strings.insertAt(String("a"), -1);
    strings.insertAt(String("b"), -1);
    // Index 2 is the first one past the end. Each out-of-range read must hand out an empty value
    // again, so text written through an earlier reference neither reaches the list nor returns.
    for (int index : {5, 2, -1}) {
        String& slot = strings.at(index);
        EXPECT_TRUE(slot.isEmpty()) << index;
        slot.assign("scribble");
        EXPECT_TRUE(strings.at(index).isEmpty()) << index;
    }
    EXPECT_STREQ(strings.at(0).c_str(), "a");
    EXPECT_STREQ(strings.at(1).c_str(), "b");

    // Numbers, pointers and points have to come back as zero or null too, not as the value written
    // a moment before.
    CursorList<double> doubles;
    doubles.at(0) = 3.5;
    EXPECT_EQ(doubles.at(0), 0.0);
    CursorList<Tracked*> pointers;
    // Any non-null address will do here; the pointer is never followed.
    pointers.at(3) = reinterpret_cast<Tracked*>(&doubles);
    EXPECT_EQ(pointers.at(3), nullptr);
    CursorList<Point3> points;
    points.at(1) = Point3(1, 2, 3);
    EXPECT_EQ(points.at(1).x, 0.0);
    EXPECT_EQ(points.at(1).y, 0.0);
    EXPECT_EQ(points.at(1).z, 0.0);
}

TEST(CursorList, IndexOfFindsFromAStartAndMovesTheCursor)
{
    CursorList<int> list = ListOf({5, 6, 5});
    // In 5, 6, 5 a search for 5 from index 1 finds the one at 2. A negative start counts as 0 and
    // a start at or past the count finds nothing, the same rules as for the array.
    struct Case { int value, start, expect; } cases[] = {
        {5, 0, 0}, {5, 1, 2}, {5, 2, 2}, {5, -2, 0}, {6, 2, -1}, {5, 3, -1}, {5, 8, -1}, {7, 0, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(list.indexOf(c.value, c.start), c.expect) << c.value << " from " << c.start;
        if (c.expect >= 0) {
            EXPECT_EQ(list.cursorIndex(), c.expect);
            EXPECT_EQ(list.cursorNode()->value, c.value);
        }
    }
    EXPECT_EQ(list.indexOf(5, 2), 2);
    EXPECT_EQ(list.cursorNode(), list.tail());

    // Strings compare by text, pointers by identity.
    CursorList<String> strings;
    strings.insertAt(String("Bolt"), -1);
    strings.insertAt(String("Nut"), -1);
    EXPECT_EQ(strings.indexOf(String("Nut")), 1);
    EXPECT_EQ(strings.indexOf(String("nut")), -1);

    // Both objects have equal contents, so finding the twin at index 1 proves that addresses are
    // compared.
    Tracked a(1, 1), twin(1, 1);
    CursorList<Tracked*> pointers;
    // The answer is 1 if the value was appended and 0 if it was already there, not an index or a
    // count.
    EXPECT_EQ(pointers.addUnique(&a), 1);
    EXPECT_EQ(pointers.addUnique(&a), 0);
    EXPECT_EQ(pointers.addUnique(&twin), 1);
    EXPECT_EQ(pointers.count(), 2);
    EXPECT_EQ(pointers.indexOf(&twin), 1);
    Tracked::destroyed.clear();
}

// The straight's list of standard lengths: doubles compare exactly (a caller that wants a tolerance walks
// the list itself), and an assignment from an empty list leaves no cursor.
TEST(CursorList, ListOfDoublesAsTheStraightUsesIt)
{
    CursorList<double> lengths;
    for (double v : {800.0, 1000.0, 1200.0})
        lengths.insertAt(v, -1);
    // A miss leaves the cursor where the walk began; a start past the end walks nowhere.
    struct Case { double value; int start, expect, cursor; } cases[] = {
        {1000, 0, 1, 1}, {1000, 2, -1, 2}, {1000, 3, -1, 2}, {1000.0000000001, 0, -1, 0}, {1200, -1, 2, 2},
    };
    // The rows share one list and their order matters. The second row's miss leaves the cursor at
    // its start, 2; the third row starts past the end and so finds the cursor still at 2.
    for (const Case& c : cases) {
        EXPECT_EQ(lengths.indexOf(c.value, c.start), c.expect) << c.value << " from " << c.start;
        EXPECT_EQ(lengths.cursorIndex(), c.cursor) << c.value << " from " << c.start;
    }
    CursorList<double> copy(lengths);
    EXPECT_EQ(copy.count(), 3);
    // The source's cursor stands at 2 after the last row, but a copy begins at its head.
    EXPECT_EQ(copy.cursorIndex(), 0);
    // Looking for an existing value moves the cursor to it, even though nothing is added; a value
    // that is appended takes the cursor to the new tail at 3.
    EXPECT_EQ(copy.addUnique(1000), 0);
    EXPECT_EQ(copy.cursorIndex(), 1);
    EXPECT_EQ(copy.addUnique(1500), 1);
    EXPECT_EQ(copy.count(), 4);
    EXPECT_EQ(copy.cursorIndex(), 3);
    const CursorList<double> none;
    copy = none;
    EXPECT_EQ(copy.count(), 0);
    EXPECT_EQ(copy.cursorIndex(), -1);
    // Pointers to a plain number type follow the same rule as pointers to objects: one before the
    // start and one past the end both read as null.
    DynPtrArray<double> slots(false);
    double held = 1;
    slots.insertAt(&held, -1);
    EXPECT_EQ(slots.at(-1), nullptr);
    EXPECT_EQ(slots.at(slots.count()), nullptr);
}

TEST(CursorList, CopyIsDeepAndLeavesTheCursorAtTheHead)
{
    CursorList<String> source;
    source.insertAt(String("one"), -1);
    source.insertAt(String("two"), -1);
    CursorList<String> copy;
    // An element already in the target must be gone after the copy, so the count below is 2 and
    // not 3.
    copy.insertAt(String("old"), -1);
    copy.copyFrom(source);
    EXPECT_EQ(copy.count(), 2);
    EXPECT_EQ(copy.cursorIndex(), 0);
    EXPECT_EQ(copy.cursorNode(), copy.head());
    // Changing the copy must leave the source's text alone, which would fail if the two lists
    // shared nodes.
    copy.at(0).assign("changed");
    EXPECT_STREQ(source.at(0).c_str(), "one");
    EXPECT_STREQ(copy.at(1).c_str(), "two");

    CursorList<String> empty;
    copy.copyFrom(empty);
    EXPECT_EQ(copy.count(), 0);
    EXPECT_EQ(copy.cursorIndex(), -1);
    copy.copyFrom(copy);
    EXPECT_EQ(copy.count(), 0);
}

TEST(CursorList, ValueElementsAreDestroyedPointedToObjectsAreNot)
{
    Tracked::destroyed.clear();
    {
        CursorList<Tracked> values;
        for (int i = 1; i <= 3; ++i)
            values.insertAt(Tracked(0, i), -1);
        // Each insertion destroyed at least the temporary argument and logged its tag. Clearing
        // here leaves only the destructions caused by the list itself.
        Tracked::destroyed.clear();   // the temporaries
        values.removeAt(0);
        EXPECT_EQ(Tracked::destroyed, std::vector<int>{1});
        values.clear();
        // The log still holds 1 from the removal; clearing adds 2 and then 3, from head to tail.
        // The array's deleteAllObjects goes the other way.
        EXPECT_EQ(Tracked::destroyed, (std::vector<int>{1, 2, 3}));
        EXPECT_EQ(values.count(), 0);
        EXPECT_EQ(values.head(), nullptr);
        EXPECT_EQ(values.tail(), nullptr);
        EXPECT_EQ(values.cursorIndex(), -1);
    }
    Tracked::destroyed.clear();
    {
        Tracked object(0, 5);
        CursorList<Tracked*> pointers;
        pointers.insertAt(&object, -1);
        pointers.removeAt(-1);
        pointers.insertAt(&object, -1);
        pointers.clear();
        // The check stands inside the block because the object's own destructor logs its tag when
        // the block ends.
        EXPECT_TRUE(Tracked::destroyed.empty());
    }
    Tracked::destroyed.clear();
}

TEST(CursorList, SwapExchangesNodesAndTheCursorKeepsItsPlace)
{
    // The rows cover neighbours in both orders, which point at each other and need their own
    // relinking, nodes with a common neighbour, and head with tail. Equal or out-of-range indices
    // in the last row leave the list as it is.
    struct Case { int a, b; std::vector<int> expect; } cases[] = {
        {0, 1, {2, 1, 3, 4}}, {1, 0, {2, 1, 3, 4}}, {0, 3, {4, 2, 3, 1}}, {1, 2, {1, 3, 2, 4}},
        {2, 3, {1, 2, 4, 3}}, {0, 2, {3, 2, 1, 4}}, {3, 1, {1, 4, 3, 2}},
        {1, 1, {1, 2, 3, 4}}, {-1, 2, {1, 2, 3, 4}}, {0, 4, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        CursorList<int> list = ListOf({1, 2, 3, 4});
        // The node is remembered before the swap so that its value can be compared afterwards. The
        // comma first moves the cursor to index a and then yields that node; an invalid index
        // gives null and skips the later check.
        auto* nodeA = c.a >= 0 && c.a < 4 ? (list.seek(c.a), list.cursorNode()) : nullptr;
        list.swap(c.a, c.b);
        EXPECT_EQ(Values(list), c.expect) << c.a << "," << c.b;
        // Walking back from the tail sees the same order.
        std::vector<int> backwards;
        // Inserting at the front turns the backward walk into forward order. A wrong prev link
        // shows up only here, as Values follows the other direction.
        for (auto* n = list.tail(); n; n = n->prev)
            backwards.insert(backwards.begin(), n->value);
        EXPECT_EQ(backwards, c.expect);
        // Nodes move, values stay in them.
        if (nodeA && c.a != c.b && c.b >= 0 && c.b < 4) {
            // The list starts as 1 to 4, so the node at index a held a + 1. Had the values been
            // exchanged instead of the links, it would now hold b + 1.
            EXPECT_EQ(nodeA->value, c.a + 1);
        }
        int at = list.cursorIndex();
        // The index is used on the expected vector next, so a negative one must end the test here.
        ASSERT_GE(at, 0);
        EXPECT_EQ(list.cursorNode()->value, c.expect[at]);
    }
    // A cursor on one of the two nodes keeps its index and so names the other node afterwards.
    CursorList<int> list = ListOf({1, 2, 3, 4});
    list.seek(1);
    list.swap(0, 1);
    EXPECT_EQ(list.cursorIndex(), 1);
    EXPECT_EQ(list.cursorNode()->value, 1);
}

namespace {

// A plain value for the list to store directly; unlike Tracked it logs nothing when copies are
// destroyed. The tag is the input position and tells equal keys apart.
struct Keyed {
    int key;
    int tag;
};
int KeyedLess(const Keyed* a, const Keyed* b) { return a->key < b->key; }
int KeyedLessOrEqual(const Keyed* a, const Keyed* b) { return a->key <= b->key; }

} // namespace

TEST(CursorList, SortMatchesTheArraySortIncludingEqualKeys)
{
    std::mt19937 random(11);
    std::vector<Keyed> input;
    for (int i = 0; i < 400; ++i)
        input.push_back({int(random() % 25), i});

    struct Case { int (*list)(const Keyed*, const Keyed*); int (*array)(const Tracked*, const Tracked*); } cases[] = {
        {KeyedLess, KeyLess}, {KeyedLessOrEqual, KeyLessOrEqual},
    };
    for (const Case& c : cases) {
        CursorList<Keyed> list;
        for (const Keyed& k : input)
            list.insertAt(k, -1);
        // The cursor is put in the middle on purpose: sorting has to leave its index at 17 while a
        // different node may take that place.
        list.seek(17);
        list.setCondition(c.list);
        list.sort();

        // The array's sort: the quicksort as first written for the strict condition, the same guarded sort
        // for both.
        std::vector<Tracked*> reference;
        // The same keys and tags in the same input order go into the array, so that any difference
        // in the result comes from the sort.
        for (const Keyed& k : input)
            reference.push_back(new Tracked(k.key, k.tag));
        DynPtrArray<Tracked> array(false);
        for (Tracked* t : reference)
            array.insertAt(t, -1);
        array.setCondition(c.array);
        array.sort();
        // The vector takes over the sorted order. It still holds each pointer once, so the loop
        // that deletes through it frees every object exactly once.
        std::copy(array.begin(), array.end(), reference.begin());

        std::vector<Keyed> sorted = Values(list);
        ASSERT_EQ(sorted.size(), reference.size());
        for (size_t i = 0; i < sorted.size(); ++i)
            EXPECT_EQ(sorted[i].tag, reference[i]->tag) << i;
        for (Tracked* t : reference)
            delete t;
        // The links hold both ways and the cursor still names the node at its index.
        int n = 0;
        // A broken prev link would end this walk early and give a smaller number than the count.
        for (auto* node = list.tail(); node; node = node->prev)
            ++n;
        EXPECT_EQ(n, list.count());
        EXPECT_EQ(list.cursorIndex(), 17);
        EXPECT_EQ(list.cursorNode()->value.tag, sorted[17].tag);
        // Reading the last and then the first element makes the cursor travel across the relinked
        // nodes.
        EXPECT_EQ(list.at(399).tag, sorted[399].tag);
        EXPECT_EQ(list.at(0).tag, sorted[0].tag);
    }
    Tracked::destroyed.clear();

    // Without a condition, or with fewer than two elements, nothing happens.
    CursorList<int> unsorted = ListOf({3, 1, 2});
    unsorted.sort();
    EXPECT_EQ(Values(unsorted), (std::vector<int>{3, 1, 2}));
    CursorList<int> single = ListOf({3});
    single.setCondition([](const int* a, const int* b) { return int(*a < *b); });
    single.sort();
    EXPECT_EQ(Values(single), std::vector<int>{3});
}

TEST(CursorList, SortsDegenerateInputsWithoutExhaustingTheStack)
{
    struct Case { Shape shape; int (*cond)(const Keyed*, const Keyed*); } cases[] = {
        {Shape::Sorted, KeyedLess}, {Shape::Reversed, KeyedLess}, {Shape::Equal, KeyedLess},
        {Shape::Equal, KeyedLessOrEqual}, {Shape::Sorted, KeyedLessOrEqual},
    };
    for (const Case& c : cases) {
        // The work is a plain function without captures, so the row goes in and the result comes
        // out through statics. They are set before the thread starts and read after it has ended.
        static const Case* current;
        static bool sorted;
        current = &c;
        sorted = false;
        EXPECT_TRUE(RunOnSmallStack([] {
            const int n = 20000;
            // The list is built, sorted and destroyed on the small stack, so none of these steps
            // may recurse once per node.
            CursorList<Keyed> list;
            for (int i = 0; i < n; ++i)
                list.insertAt(Keyed{ShapeKey(current->shape, i, n), i}, -1);
            list.setCondition(current->cond);
            list.sort();
            std::vector<Keyed> values = Values(list);
            // The count is compared as well, because a list that lost nodes could still be in
            // order.
            sorted = list.count() == n && std::is_sorted(values.begin(), values.end(),
                                                         [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
        })) << int(c.shape);
        EXPECT_TRUE(sorted) << int(c.shape);
    }
}

namespace {

// Inputs that a quicksort with the last element as pivot handles in quadratic time. Tables re-sorted after
// one insertion are nearly sorted; runs of equal keys are common in every table.
enum class Awkward { NearlySorted, Sawtooth, OrganPipe, AllEqual, Random };

std::vector<int> AwkwardKeys(Awkward shape, int n)
{
    std::vector<int> keys(static_cast<size_t>(n));
    std::mt19937 random(3);
    // With n = 10000, the sawtooth holds each key from 0 to 99 a hundred times, and the organ pipe
    // climbs to 5000 in the middle and falls to 1 at the end. The random shape draws from 1000
    // keys, about ten ties each.
    for (int i = 0; i < n; ++i) {
        switch (shape) {
        case Awkward::NearlySorted: keys[size_t(i)] = i; break;
        case Awkward::Sawtooth: keys[size_t(i)] = i % 100; break;
        case Awkward::OrganPipe: keys[size_t(i)] = i < n / 2 ? i : n - i; break;
        case Awkward::AllEqual: keys[size_t(i)] = 42; break;
        case Awkward::Random: keys[size_t(i)] = int(random() % 1000); break;
        }
    }
    // One exchange of two distant keys, indices 3333 and 6666 for n = 10000, disturbs an otherwise
    // ascending run.
    if (shape == Awkward::NearlySorted)
        std::swap(keys[size_t(n / 3)], keys[size_t(2 * n / 3)]);
    return keys;
}

// A global counter, because a condition is a bare function with nowhere else to keep state. It is
// not synchronised, so counted sorts belong on one thread, and it must be reset before each one.
long long conditionCalls = 0;
int CountedLess(const Tracked* a, const Tracked* b) { ++conditionCalls; return a->key < b->key; }
int CountedLessOrEqual(const Tracked* a, const Tracked* b) { ++conditionCalls; return a->key <= b->key; }
int CountedKeyedLess(const Keyed* a, const Keyed* b) { ++conditionCalls; return a->key < b->key; }
int CountedKeyedLessOrEqual(const Keyed* a, const Keyed* b) { ++conditionCalls; return a->key <= b->key; }

} // namespace

// Counted, not timed: the number of condition calls stays in proportion to n log n for the inputs that once
// took quadratic time, for both containers and both kinds of condition.
TEST(ContainerSort, AwkwardInputsTakeNLogNConditionCalls)
{
    const int n = 10000;
    // log2 of 10000 is about 13.3, taken as 14, which makes the bound 1,120,000 calls. A quadratic
    // sort would need around n * n / 2 = 50,000,000, so the limit separates the two clearly
    // without depending on exact counts.
    const long long bound = 8LL * n * 14;   // 8 n log2 n
    for (Awkward shape : {Awkward::NearlySorted, Awkward::Sawtooth, Awkward::OrganPipe, Awkward::AllEqual,
                          Awkward::Random}) {
        const std::vector<int> keys = AwkwardKeys(shape, n);
        for (bool strict : {true, false}) {
            std::vector<Tracked> items;
            items.reserve(size_t(n));
            for (int i = 0; i < n; ++i)
                items.emplace_back(keys[size_t(i)], i);
            DynPtrArray<Tracked> array(false);
            for (Tracked& t : items)
                array.insertAt(&t, -1);
            array.setCondition(strict ? CountedLess : CountedLessOrEqual);
            conditionCalls = 0;
            array.sort();
            EXPECT_LT(conditionCalls, bound) << "array, shape " << int(shape) << ", strict " << strict;
            EXPECT_TRUE(KeysAscend(array)) << int(shape);
            EXPECT_EQ(array.count(), n);

            CursorList<Keyed> list;
            for (int i = 0; i < n; ++i)
                list.insertAt(Keyed{keys[size_t(i)], i}, -1);
            list.seek(n / 2);
            list.setCondition(strict ? CountedKeyedLess : CountedKeyedLessOrEqual);
            conditionCalls = 0;
            list.sort();
            EXPECT_LT(conditionCalls, bound) << "list, shape " << int(shape) << ", strict " << strict;
            std::vector<Keyed> values = Values(list);
            EXPECT_TRUE(std::is_sorted(values.begin(), values.end(),
                                       [](const Keyed& a, const Keyed& b) { return a.key < b.key; }))
                << int(shape);
            // A wrong size ends the test here, before the middle element is read from the vector.
            ASSERT_EQ(values.size(), size_t(n));
            int back = 0;
            for (auto* node = list.tail(); node; node = node->prev)
                ++back;
            EXPECT_EQ(back, n) << "the links hold both ways";
            // Sorting must keep the cursor's index, and the node it names must be the one now
            // standing at that place.
            EXPECT_EQ(list.cursorIndex(), n / 2);
            EXPECT_EQ(list.cursorNode()->value.tag, values[size_t(n / 2)].tag);
        }
    }
    Tracked::destroyed.clear();
}

TEST(SwapPoint3, ExchangesWholePointsWithTheirTolerance)
{
    // All six numbers differ, so a coordinate left out or crossed over would be noticed. The third
    // argument is read back as z, and x, y and z are what the test compares.
    Point3 a(1, 2, 0.5), b(3, 4, 0.25);
    SwapPoint3(a, b);
    EXPECT_EQ(a.x, 3.0);
    EXPECT_EQ(a.y, 4.0);
    EXPECT_EQ(a.z, 0.25);
    EXPECT_EQ(b.x, 1.0);
    EXPECT_EQ(b.y, 2.0);
    EXPECT_EQ(b.z, 0.5);
}
