#pragma once
// The growable array of object pointers that carries most collections of the program: tables, jobs,
// windows, menus, nests. Owning or not, with an optional sort condition.
//
// A template over the element type: DynPtrArray<Island> holds Island pointers. Forward-declare it as
//     template <class T> class DynPtrArray;
//
// Index rules shared by every operation: 0-based; insertion at a negative index or past the end appends,
// removal at a negative index or past the end takes the last element, and a read out of range answers a
// shared slot holding null. Nothing here fails on a bad index.

#include "foundation/MemoryPool.h"
#include "foundation/SortGuard.h"

#include <algorithm>
#include <cstring>
#include <utility>

// Shows "Sort has no Condition defined" (the sort is left undone).
void ReportMissingSortCondition();

template <class T> class DynPtrArray;

namespace dynptrarray_detail {
template <class T> struct IsDynPtrArray { static constexpr bool value = false; };
template <class U> struct IsDynPtrArray<DynPtrArray<U>> { static constexpr bool value = true; };
}

template <class T>
class DynPtrArray {
public:
    // Non-zero when a must come before b.
    using Condition = int (*)(const T* a, const T* b);

    static constexpr int DefaultStep = 32;

    explicit DynPtrArray(bool owns = true, int step = DefaultStep) : step(step > 0 ? step : DefaultStep), owns(owns) {}
    // Releases the storage only: whoever holds an owning array deletes its elements first
    // (deleteAllObjects), as many holders hand their elements on before they go.
    ~DynPtrArray() { setSize(0); }

    DynPtrArray(const DynPtrArray&) = delete;
    DynPtrArray& operator=(const DynPtrArray&) = delete;
    DynPtrArray(DynPtrArray&& other) noexcept
        : slots(other.slots), cap(other.cap), step(other.step), used(other.used), cond(other.cond), owns(other.owns)
    {
        other.slots = nullptr;
        other.cap = 0;
        other.used = 0;
    }
    DynPtrArray& operator=(DynPtrArray&&) = delete;

    int count() const { return used; }
    bool isEmpty() const { return used == 0; }
    int capacity() const { return cap; }
    int growthStep() const { return step; }
    void setGrowthStep(int n) { step = n > 0 ? n : DefaultStep; }
    bool ownsElements() const { return owns; }
    void setOwns(bool value) { owns = value; }
    Condition condition() const { return cond; }
    void setCondition(Condition c) { cond = c; }

    // The slots in order, for walking; null when the array has no storage.
    T** data() { return slots; }
    T* const* data() const { return slots; }
    T** begin() { return slots; }
    T** end() { return slots + used; }
    T* const* begin() const { return slots; }
    T* const* end() const { return slots + used; }

    // The capacity becomes the smallest multiple of the step above n, so storage shrinks as well as grows.
    // New slots hold null (an owning array must never meet a stray pointer in deleteAllObjects).
    void setSize(int n)
    {
        if (n < 0)
            n = 0;
        if (n == 0) {
            if (slots)
                TheMemoryPool().free(slots);
            slots = nullptr;
            cap = 0;
            used = 0;
            return;
        }
        int wanted = step * (n / step + 1);
        if (wanted != cap) {
            slots = static_cast<T**>(TheMemoryPool().realloc(slots, sizeof(T*) * static_cast<std::size_t>(wanted)));
            cap = wanted;
        }
        if (n > used)
            std::memset(static_cast<void*>(slots + used), 0, sizeof(T*) * static_cast<std::size_t>(n - used));
        used = n;
    }

    // The slot of the element at index; out of range a shared slot that is set to null on every such call
    // (one per thread, since a worker may read its own array meanwhile).
    T*& at(int index)
    {
        if (slots && index >= 0 && index < used)
            return slots[index];
        return nullSlot();
    }
    T* at(int index) const
    {
        return (slots && index >= 0 && index < used) ? slots[index] : nullptr;
    }

    // Appends, with the step first widened to the count over `share`, so that a list built one element at a
    // time grows geometrically: a fixed step copies a long list whole once per step, which makes building it
    // quadratic. The list reallocates when an insert fills its last slot, so the step widens just before.
    T* appendGrowing(T* element, int share = 1)
    {
        if (used + 1 >= cap)
            setGrowthStep(std::max(step, used / share));
        return insertAt(element);
    }
    T* insertAt(T* element, int index = -1)
    {
        if (index < 0 || index > used)
            index = used;
        int old = used;
        setSize(used + 1);
        if (index < old)
            std::memmove(static_cast<void*>(slots + index + 1), slots + index, sizeof(T*) * static_cast<std::size_t>(old - index));
        slots[index] = element;
        return element;
    }

    // Null when the element was deleted (owning array, flag set) or the array was empty.
    T* removeAt(int index, bool deleteElement)
    {
        if (used <= 0 || !slots)
            return nullptr;
        if (index < 0 || index >= used)
            index = used - 1;
        T* element = slots[index];
        std::memmove(static_cast<void*>(slots + index), slots + index + 1, sizeof(T*) * static_cast<std::size_t>(used - index - 1));
        setSize(used - 1);
        if (owns && deleteElement && element) {
            destroy(element);
            return nullptr;
        }
        return element;
    }

    int indexOf(const T* element, int start = 0) const
    {
        if (start < 0)
            start = 0;
        for (int i = start; i < used; ++i)
            if (slots[i] == element)
                return i;
        return -1;
    }

    int removeValue(const T* element) { return eraseValue(element, false); }

    int eraseValue(const T* element, bool deleteElement)
    {
        int index = indexOf(element, 0);
        if (index >= 0)
            removeAt(index, deleteElement);
        return index;
    }

    // Deletes from the last element down; an inner owning array gives up its own elements first.
    void deleteAllObjects()
    {
        if (slots && owns) {
            for (int i = used - 1; i >= 0; --i) {
                if (slots[i]) {
                    T* element = slots[i];
                    slots[i] = nullptr;
                    destroy(element);
                }
            }
        }
        setSize(0);
    }

    // The element-specific forms: with the element type known, each is deleteAllObjects (an inner array's
    // elements go first, a held list is cleared by its holder's destructor).
    void deleteStrings() { deleteAllObjects(); }
    void deleteAllArrays() { deleteAllObjects(); }
    void deleteAllWithLists() { deleteAllObjects(); }

    // Shallow: both arrays then share the elements.
    void copyFrom(const DynPtrArray& other)
    {
        if (&other == this)
            return;
        deleteAllObjects();
        setSize(other.used);
        if (used)
            std::memcpy(static_cast<void*>(slots), other.slots, sizeof(T*) * static_cast<std::size_t>(used));
    }
    void assignValues(const DynPtrArray& other) { copyFrom(other); }
    // The data tables' name for the same shallow copy: followed by other.setSize(0) it moves one table's
    // records into another.
    void copyPointers(const DynPtrArray& other) { copyFrom(other); }

    // Drops the empty slots at the end (all of them when every slot is empty), so that a table's file
    // never ends with empty slots; answers how many went.
    int trimTrailingNulls()
    {
        int last = used;
        while (last > 0 && !slots[last - 1])
            --last;
        int dropped = used - last;
        if (dropped)
            setSize(last);
        return dropped;
    }

    void appendAll(const DynPtrArray& other)
    {
        int n = other.used;
        int old = used;
        if (n <= 0)
            return;
        setSize(old + n);
        std::memmove(static_cast<void*>(slots + old), other.slots, sizeof(T*) * static_cast<std::size_t>(n));
    }

    // Moves count slots from index on, in their order, into the other array at its index at (appended when
    // at is negative or past the end): one block move on each side, however many slots, so that splitting a
    // long list costs no more than the part moved. The range is clipped to this array; the other array must
    // be another one. Answers how many slots moved.
    int moveRangeTo(int index, int count, DynPtrArray& other, int at = -1)
    {
        if (&other == this || index < 0 || index >= used)
            return 0;
        if (count > used - index)
            count = used - index;
        if (count <= 0)
            return 0;
        int old = other.used;
        if (at < 0 || at > old)
            at = old;
        other.setSize(old + count);
        std::memmove(static_cast<void*>(other.slots + at + count), other.slots + at, sizeof(T*) * static_cast<std::size_t>(old - at));
        std::memcpy(static_cast<void*>(other.slots + at), slots + index, sizeof(T*) * static_cast<std::size_t>(count));
        std::memmove(static_cast<void*>(slots + index), slots + index + count, sizeof(T*) * static_cast<std::size_t>(used - index - count));
        setSize(used - count);
        return count;
    }

    // Closes the gaps left by null slots, keeping the order; answers how many nulls there were.
    int compact(bool shrink)
    {
        int kept = 0;
        for (int i = 0; i < used; ++i)
            if (slots[i])
                slots[kept++] = slots[i];
        int removed = used - kept;
        for (int i = kept; i < used; ++i)
            slots[i] = nullptr;
        if (shrink && removed)
            setSize(kept);
        return removed;
    }

    void sort() { sort(0, used - 1); }

    // Quicksort with the last element of each range as pivot, guarded against bad splits so that no input
    // takes quadratic time or exhausts the stack (foundation/SortGuard.h).
    void sort(int first, int last)
    {
        if (!cond) {
            ReportMissingSortCondition();
            return;
        }
        int lo = first > 0 ? first : 0;
        int hi = last < used - 1 ? last : used - 1;
        sortguard::Quicksort(slots, lo, hi, cond);
    }

private:
    static T*& nullSlot()
    {
        static thread_local T* slot = nullptr;
        slot = nullptr;
        return slot;
    }

    static void destroy(T* element)
    {
        if constexpr (dynptrarray_detail::IsDynPtrArray<T>::value)
            element->deleteAllObjects();
        delete element;
    }

    T** slots = nullptr;
    int cap = 0;
    int step = DefaultStep;
    int used = 0;
    Condition cond = nullptr;
    bool owns = true;
};
