/*
 * Appends table rows to an item as parameters, numbering on from the count it already holds, so
 * that calls can follow one another.
 */
#include "items/further/ParameterRows.h"

#include "items/model/Parameter.h"

void AddParameterRows(Item& item, std::initializer_list<ParameterRow> rows)
{
    int n = item.parameters.count();
    for (const ParameterRow& row : rows) {
        Parameter* p = new Parameter(n++, row.value, row.label, row.length ? UnitKindLength : UnitKindPlain);
        item.addParameter(row.length ? InDatabaseUnits(p) : p);
    }
}
