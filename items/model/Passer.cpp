/*
 * Stores positional lists of numbers and owned path elements for a consumer to read by index.
 * Objects are cloned on the way in, so the caller's own stay its own, and the destructor frees the
 * clones. Consumers can call check first, since reads outside a number list quietly give 0.
 */
#include "items/model/Passer.h"

#include "framework/MessageBox.h"
#include "geometry/PathElement.h"

Passer::~Passer()
{
    for (PathElement*& object : objects) {
        delete object;
        // Nulling each slot leaves no freed pointer in the list when it is resized.
        object = nullptr;
    }
    objects.setSize(0);
}

int32_t Passer::IntAt(const CursorList<int32_t>& list, int i)
{
    return i >= 0 && i < list.count() ? const_cast<CursorList<int32_t>&>(list).at(i) : 0;
}

double Passer::doubleAt(int i) const
{
    return i >= 0 && i < doubles.count() ? const_cast<CursorList<double>&>(doubles).at(i) : 0.0;
}

void Passer::setDouble(int i, double v)
{
    if (i < 0)
        return;
    // With one entry and i 3, three zeros are added, so index 3 exists before it is set.
    while (doubles.count() <= i)
        doubles.insertAt(0.0);
    doubles.at(i) = v;
}

void Passer::addObject(const PathElement* obj)
{
    objects.insertAt(obj ? obj->clone() : nullptr);
}

// The caller owns the result. Null object slots are copied as null, so positions and counts stay
// equal.
Passer* Passer::clone() const
{
    auto* copy = new Passer;
    auto copyInts = [](const CursorList<int32_t>& from, CursorList<int32_t>& to) {
        for (int i = 0; i < from.count(); ++i)
            to.insertAt(IntAt(from, i));
    };
    copyInts(ints1, copy->ints1);
    copyInts(ints2, copy->ints2);
    copyInts(ints3, copy->ints3);
    copyInts(ints4, copy->ints4);
    copyInts(ints5, copy->ints5);
    for (int i = 0; i < doubles.count(); ++i)
        copy->doubles.insertAt(doubleAt(i));
    for (const PathElement* object : objects)
        copy->addObject(object);
    return copy;
}

int Passer::check(const char* routineName, int count1, int count2, int count3, int objectCount, int count5) const
{
    const int expected[] = {count1, count2, count3, objectCount, count5};
    const int actual[] = {ints1.count(), ints2.count(), ints3.count(), objects.count(), ints5.count()};
    for (int i = 0; i < 5; ++i)
        if (expected[i] != actual[i]) {
            MessageAnswer answer;
            ShowInfoMessage(answer, "%s\nPasser Error", routineName ? routineName : "");
            // If only the object count differs, i is 3 and the answer is 4; later differences are
            // not reported.
            return i + 1;
        }
    return 0;
}
