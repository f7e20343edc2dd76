#pragma once
// The sort of DynPtrArray and CursorList: a quicksort over an array of pointers (the array's slots, or the
// list's nodes gathered in order) with the last element of each range as pivot.
//
// That pivot splits input that is nearly in order, shaped like a saw or an organ pipe, or made of equal
// keys under a non-strict condition into a few elements and the rest, again and again: quadratic time.
// Such splits are counted; once a range has had more of them than a balanced sort would, the rest of it is
// sorted by a stable merge instead. Input that splits well keeps the order the quicksort always gave, which
// with a strict condition well-mixed input practically always does.

#include <cstddef>
#include <utility>
#include <vector>

namespace sortguard {

// How many badly split ranges one range may go through before the merge takes over: log2 of its size.
inline int Allowance(int size)
{
    int bits = 0;
    while (size > 1) {
        size >>= 1;
        ++bits;
    }
    return bits;
}

// What a split costs of the allowance. Less than an eighth of a range on the smaller side is bad (1);
// nothing at all there is what ordered input and equal keys under a non-strict condition do at every step,
// and what well-mixed input of this size almost never does (4). Small ranges never count: their quadratic
// cost is small and fixed.
inline int SplitCost(int left, int right)
{
    const int size = left + right + 1;
    const int smaller = left < right ? left : right;
    if (size < 32 || smaller >= size / 8)
        return 0;
    return smaller == 0 ? 4 : 1;
}

// "a strictly before b" from a condition that is either strict (a < b) or not (a <= b), decided once by
// asking the condition about one item and itself. One question to the condition per answer.
template <class Item, class Condition> class StrictlyBefore {
public:
    StrictlyBefore(Condition cond, Item sample) : cond(cond), reflexive(cond(sample, sample) != 0) {}
    bool operator()(Item a, Item b) const { return reflexive ? !cond(b, a) : cond(a, b) != 0; }

private:
    Condition cond;
    bool reflexive;
};

// Sorts the n items stably: an item moves before another only when it is strictly before it. Every loop
// is bounded by the range, so even a condition that contradicts itself cannot lead outside it. Runs that
// are in order already are merged for the price of one question.
template <class Item, class Before> void MergeSort(Item* items, int n, Before before)
{
    const int run = 8;
    for (int start = 0; start < n; start += run) {
        const int end = start + run < n ? start + run : n;
        for (int i = start + 1; i < end; ++i) {
            Item moving = items[i];
            int j = i;
            while (j > start && before(moving, items[j - 1])) {
                items[j] = items[j - 1];
                --j;
            }
            items[j] = moving;
        }
    }
    std::vector<Item> left;
    for (int width = run; width < n; width *= 2) {
        for (int lo = 0; lo + width < n; lo += 2 * width) {
            const int mid = lo + width;
            const int hi = lo + 2 * width < n ? lo + 2 * width : n;
            if (!before(items[mid], items[mid - 1]))
                continue;
            left.assign(items + lo, items + mid);
            int a = 0, b = mid, out = lo;
            const int leftEnd = mid - lo;
            while (a < leftEnd && b < hi)
                items[out++] = before(items[b], left[std::size_t(a)]) ? items[b++] : left[std::size_t(a++)];
            while (a < leftEnd)
                items[out++] = left[std::size_t(a++)];
        }
    }
}

// A range already in order, or exactly reversed, with no equal keys has only one sorted order: settled in
// one pass.
template <class Item, class Condition> bool SettleMonotonic(Item* items, int lo, int hi, Condition cond)
{
    auto before = [&cond](Item a, Item b) { return cond(a, b) && !cond(b, a); };
    int k = lo;
    while (k < hi && before(items[k], items[k + 1]))
        ++k;
    if (k == hi)
        return true;
    if (k > lo)
        return false;
    while (k < hi && before(items[k + 1], items[k]))
        ++k;
    if (k < hi)
        return false;
    for (int a = lo, b = hi; a < b; ++a, --b)
        std::swap(items[a], items[b]);
    return true;
}

// Sorts items lo..hi; cond(a, b) is non-zero when a must come before b. The smaller side of each split is
// sorted by recursion and the larger one by the loop, so no input can exhaust the stack.
template <class Item, class Condition>
void Quicksort(Item* items, int lo, int hi, Condition cond, int badSplitsAllowed)
{
    while (lo < hi) {
        if (SettleMonotonic(items, lo, hi, cond))
            return;
        if (badSplitsAllowed <= 0) {
            MergeSort(items + lo, hi - lo + 1, StrictlyBefore<Item, Condition>(cond, items[lo]));
            return;
        }
        const Item pivot = items[hi];
        int i = lo - 1;
        int j = hi;
        for (;;) {
            do
                ++i;
            while (i < hi && cond(items[i], pivot));
            do
                --j;
            while (j > lo && cond(pivot, items[j]));
            if (i >= j)
                break;
            std::swap(items[i], items[j]);
        }
        std::swap(items[i], items[hi]);
        badSplitsAllowed -= SplitCost(i - lo, hi - i);
        if (i - lo < hi - i) {
            Quicksort(items, lo, i - 1, cond, badSplitsAllowed);
            lo = i + 1;
        } else {
            Quicksort(items, i + 1, hi, cond, badSplitsAllowed);
            hi = i - 1;
        }
    }
}

template <class Item, class Condition> void Quicksort(Item* items, int lo, int hi, Condition cond)
{
    if (lo < hi)
        Quicksort(items, lo, hi, cond, Allowance(hi - lo + 1));
}

} // namespace sortguard
