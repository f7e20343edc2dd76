#pragma once
// A DXF block insertion as the DXF reader hands it over: the block placed at a point, scaled, turned and
// repeated in a grid of columns and rows.

#include "foundation/String.h"

#include <cstdint>

struct DxfInsertRecord {
    String blockName;
    double x = 0;             // insertion point
    double y = 0;
    double scaleX = 1;
    double scaleY = 1;
    double rotation = 0;      // degrees
    int32_t columnCount = 1;
    int32_t rowCount = 1;
    double columnSpacing = 0;
    double rowSpacing = 0;
};
