#pragma once
// A class's dimensions from a table: one row per parameter in index order, a length (kept in database
// units) or a plain number (an angle, a count).

#include "items/model/Item.h"

#include <initializer_list>

struct ParameterRow {
    double value;
    int32_t label;
    bool length;
};

void AddParameterRows(Item& item, std::initializer_list<ParameterRow> rows);
