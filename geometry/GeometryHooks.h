#pragma once
// What the element geometry reads of the database's tables. The database installs the real handlers
// when it has loaded the set-up and the diameter table; until then (and in tests) the defaults below
// apply: metric units and 48 pattern segments.

class NotchRecord;

struct GeometryHooks {
    // The unit system of the current database (its set-up's unit system is 0).
    bool (*isMetric)() = nullptr;
    // The segment count of the diameter table's row for this diameter, or the table's pattern segments.
    int (*segmentsForDiameter)(double diameter) = nullptr;
    // The notch table's index of a notch record (0, 32000 to 32002 for the built-in ones, else 1-based).
    int (*notchIndexOf)(const NotchRecord* record) = nullptr;
};
GeometryHooks& TheGeometryHooks();

bool UnitsAreMetric();
// Point matches: 0.001 mm in metric databases, 0.00005 inch in imperial ones.
double UnitTolerance();
int SegmentsForDiameter(double diameter);
