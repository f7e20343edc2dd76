#pragma once
// A list of values of the item model, each node holding its own copy. Reads hand out copies, so a caller
// never keeps a reference into the list; out of range they are a default value.

#include "foundation/CursorList.h"

template <class T> class ValueList : public CursorList<T> {
public:
    // -1 or an index past the end appends; answers the new count.
    int insertAt(const T& value, int index = -1) { return CursorList<T>::insertAt(value, index); }
    // A default value when the index is out of range.
    T at(int index) { return CursorList<T>::at(index); }
    // The value at count - 1; a default value when the list is empty.
    T last() { return CursorList<T>::at(this->count() - 1); }
};
