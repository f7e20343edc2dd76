#pragma once
// The parameter block with which an item class or a pattern component hands the settings of one developed
// piece to a shared pattern routine (the strip and wrapper developers, developed surfaces, components):
// connector and seam numbers as ints, allowances and lengths as doubles, notches as owned objects, in
// positional lists whose meaning each consumer defines. The block only stores, copies, checks sizes and
// frees. A consumer gets it by pointer and never takes it over.
//
// Reading past the end of a list answers 0 (0.0, a null object): a consumer sees 0 for every entry the
// owner did not give.

#include "foundation/CursorList.h"
#include "foundation/DynPtrArray.h"

#include <cstdint>

class PathElement;

class Passer {
public:
    Passer() = default;
    Passer(const Passer&) = delete;
    Passer& operator=(const Passer&) = delete;
    // Deletes the cloned objects; the caller's own objects were never kept.
    ~Passer();

    void addInt1(int32_t v) { ints1.insertAt(v); }
    void addInt2(int32_t v) { ints2.insertAt(v); }
    void addInt3(int32_t v) { ints3.insertAt(v); }
    void addInt4(int32_t v) { ints4.insertAt(v); }
    void addInt5(int32_t v) { ints5.insertAt(v); }
    void addDouble(double v) { doubles.insertAt(v); }
    // Zeros are appended first until index i exists.
    void setDouble(int i, double v);
    // Keeps a clone of obj; a null obj keeps a null slot, which still counts as an object.
    void addObject(const PathElement* obj);
    // A new block with copies of every list and a clone of every object, in order.
    Passer* clone() const;

    // Compares the counts of ints1, ints2, ints3, objects and ints5, in this order, with the expected ones
    // (ints4 and the doubles are free). At the first difference an information box names the routine and
    // the answer is that comparison's number, 1 to 5; 0 when all agree.
    int check(const char* routineName, int count1, int count2, int count3, int objectCount, int count5) const;

    // Reads; 0 (null) past the end.
    int32_t int1(int i) const { return IntAt(ints1, i); }
    int32_t int2(int i) const { return IntAt(ints2, i); }
    int32_t int3(int i) const { return IntAt(ints3, i); }
    int32_t int4(int i) const { return IntAt(ints4, i); }
    int32_t int5(int i) const { return IntAt(ints5, i); }
    double doubleAt(int i) const;
    const PathElement* object(int i) const { return objects.at(i); }

    CursorList<double> doubles;
    CursorList<int32_t> ints1;       // as a rule the end connector numbers
    CursorList<int32_t> ints2;       // as a rule seam and tool numbers
    CursorList<int32_t> ints3;
    CursorList<int32_t> ints4;
    DynPtrArray<PathElement> objects;   // owning: clones only
    CursorList<int32_t> ints5;

private:
    static int32_t IntAt(const CursorList<int32_t>& list, int i);
};
