#pragma once
// What the job item's attachment references read of the damper, air turn and support tables, which live in
// a later layer. Each table installs its look-up when it registers at start-up; until then (and in tests,
// which install fixtures) a reference finds no record and answers as its table's none record would.

#include "foundation/String.h"

#include <cstdint>

// A damper table record as the damper reference and the item's damper drawing read it.
struct DamperRecordFacts {
    String name;
    double referenceValue = 0;     // copied into a new reference
    double sizeDeduction = 0;      // taken off the end's first size
    int32_t optionFlag = 0;
    // The spindle holes cut into the duct and the blade cut as a part of its own.
    int32_t holeFlag = 0;
    int32_t bladeFlag = 0;
    double inset = 0;              // from the duct end
    double holeSize = 0;
    double secondHoleSize = 0;
    double position = 0;           // of the first hole round the girth, in 1/360 of the edge
    double bladeDiameter = 0;
    double bladeThickness = 0;     // the gauge of the item's material nearest to it cuts the blade
};

struct AttachmentTableHooks {
    // The record of a 1-based index: false for 0, an empty slot or no table (out untouched).
    bool (*damperRecord)(int index, DamperRecordFacts& out) = nullptr;
    // The record's name: false without a record.
    bool (*airturnRecordName)(int index, String& name) = nullptr;
    bool (*supportRecordName)(int index, String& name) = nullptr;
};
AttachmentTableHooks& TheAttachmentTableHooks();

bool DamperRecord(int index, DamperRecordFacts& out);
// The record's name, or the none record's (message 38, "*" for an index other than 0) without a record.
String AirturnRecordName(int index);
String SupportRecordName(int index);
