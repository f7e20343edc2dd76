#pragma once
// What the item model reads of tables that live in later layers. Each table installs its handler when it
// registers at start-up; until then (and in tests, which install fixtures) the defaults below apply: a
// table that is not there answers with its none record, whose values are all 0.

#include <cstdint>

class PartRecord;

// What the flat-pattern builder reads of a connector table record.
struct ConnectorRecordFacts {
    double allowance = 0;          // added to the edge the connector's path draws (Item::connectorAllowance)
    double values[2] = {0, 0};     // the record's values 0 and 1 (Item::connectorValue)
    double furtherValue = 0;       // Item::connectorFifthValue
    double secondFurtherValue = 0; // taken off the further value by the fold line inside the allowance
    int32_t foldLines = 0;         // panels joined by this connector are folded, not notched
    int32_t tabs = 0;              // the connector asks for tabs along its edge (with a reference of kind 1)
    double sizeAddition = 0;       // what the connector adds to the size of its duct end
    double length = 0;             // how far the connector lengthens its end
};

// What the flat-pattern builder reads of a seam table record; sides 0 (M) and 1 (F).
struct SeamRecordFacts {
    double allowance[2] = {0, 0};
    double secondValue[2] = {0, 0};   // the side's notch value
    double thicknessFactor = 0;       // times the material thickness
};

struct ItemModelHooks {
    // The thickness of a gauge of a material: false when the material index is not valid or the material
    // has no such gauge (thickness untouched).
    bool (*materialThickness)(int material, int gauge, double& thickness) = nullptr;
    // The connector table's record of a 1-based index: false for 0 or an index without a record (the
    // none record, out untouched).
    bool (*connectorRecord)(int index, ConnectorRecordFacts& out) = nullptr;
    // The seam table's record of a 1-based index, the same way.
    bool (*seamRecord)(int index, SeamRecordFacts& out) = nullptr;
    // A part's attachment record (the part label) made from the item's three values; null without the
    // class that keeps it.
    PartRecord* (*makePartLabel)(double value, double angle, int kind) = nullptr;
    // The dimension of the cutting tool of the current machine's cut tool table, the table set to the
    // material and gauge first when material is not -1. False without a machine, table or tool.
    bool (*cutToolDimension)(int material, int gauge, double& value) = nullptr;
};
ItemModelHooks& TheItemModelHooks();

// The table's thickness of the pair; 0 when there is no table or no such gauge.
double MaterialThickness(int material, int gauge);
// The record's facts: false, out the none record's (all 0), for an index without a record or without a
// table.
bool ConnectorRecord(int index, ConnectorRecordFacts& out);
bool SeamRecord(int index, SeamRecordFacts& out);
