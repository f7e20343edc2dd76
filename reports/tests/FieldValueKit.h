#pragma once
// What the field class tests share: a field of a class made for one id and flags, bound to a row, asked
// for the number or text of one instance in the field's own unit.

#include "database/RecordContext.h"
#include "database/ReportField.h"

#include <string>

namespace fieldkit {

template <class Field>
double NumberOf(RecordContext& row, int id, int index, int mode, int flags)
{
    Field field(id, "Field", "", flags);
    field.setContext(&row);
    return field.numericValue(-1, index, UnitCode(UnitCodeUnset), mode);
}

template <class Field>
std::string TextOf(RecordContext& row, int id, int index, int flags)
{
    Field field(id, "Field", "", flags);
    field.setContext(&row);
    String out("x");
    field.valueText(out, -1, index, UnitCode(UnitCodeUnset), 0);
    return out.c_str();
}

} // namespace fieldkit
