#pragma once
// A list of model lines; out of range a read is a default line (two origin points, style 1).

#include "items/model/Def3DLine.h"
#include "items/model/ValueList.h"

class LineList : public ValueList<Def3DLine> {};
