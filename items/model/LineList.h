#pragma once
// A list of model lines, each node holding its own copy. Reads hand out copies, so a caller never keeps a
// reference into the list.

#include "foundation/CursorList.h"
#include "items/model/Def3DLine.h"

class LineList : public CursorList<Def3DLine> {
public:
    // -1 or an index past the end appends; answers the new count.
    int insertAt(const Def3DLine& line, int index = -1) { return CursorList<Def3DLine>::insertAt(line, index); }
    // A default line (two origin points, style 1) when the index is out of range.
    Def3DLine at(int index) { return CursorList<Def3DLine>::at(index); }
    // The line at count - 1; a default line when the list is empty.
    Def3DLine last() { return CursorList<Def3DLine>::at(count() - 1); }
};
