#pragma once
// A class's dimensions as a table: each row's parameter added in the database's units, in table order.

#include "items/model/Item.h"
#include "items/model/Parameter.h"

#include <cstddef>
#include <cstdint>

struct ParameterPlace {
    int32_t position;
    double value;
    int32_t label;
    int32_t unitKind = UnitKindLength;
};

template <size_t N> void AddParameterPlaces(Item& item, const ParameterPlace (&places)[N])
{
    for (const ParameterPlace& p : places)
        item.addParameter(InDatabaseUnits(new Parameter(p.position, p.value, p.label, p.unitKind)));
}
