#pragma once
// What the item model reads of tables that live in later layers. Each table installs its handler when it
// registers at start-up; until then (and in tests, which install fixtures) the defaults below apply: a
// table that is not there answers with its none record, whose values are all 0.

#include "foundation/String.h"

#include <cstdint>
#include <vector>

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

// What the splitter pieces of a bend read of a splitter table record.
struct SplitterRecordFacts {
    double minAngle = 0;          // blades only in bends of at least this angle (degrees)
    double minRatio = 0;          // and when the size divided by the radius exceeds this
    double endFold1 = 0;
    double endFold2 = 0;
    double endClearance = 0;
    double maxPitch = 0;
    double fixingSize = 0;        // a size, or -1002 none, -1001 and -1000 the two named choices
    double endDistance = 0;
    int32_t makePart = 0;         // 0: no flat part for the blades
    int32_t coverExtensions = 0;
};

// What the air turn piece of a bend reads of an air turn table record, with the rail and vanes the record
// gives for the sizes the piece was made for.
struct AirturnRecordFacts {
    double minimumSize = 0;       // the smallest size that gets air turns
    double vanePitch = 0;
    double vaneHoleSize = 0;      // at each vane: a size, or -1002 none, -1001 and -1000 the two named choices
    double railHoleSize = 0;      // along the rail, the same way
    double railHolePitch = 0;
    double holeSpread = 0;        // across the rail between the two holes of a pair
    double endDistance = 0;       // of the first rail hole from the rail's end
    double railLength = 0;
    int32_t vaneCount = 0;
};

// One entry of a silencer's parts list: a rectangle, how many, of which kind (0 to 7) and for which element.
struct SilencerPieceFacts {
    int32_t kind = 0;
    double size1 = 0;
    double size2 = 0;
    double elementWidth = 0;
    int32_t quantity = 0;
    String name;
};

// The silencer pieces and the table's choices for them.
struct SilencerPiecesFacts {
    int32_t partMaterial = 0;     // material and gauge of the closing pieces
    int32_t partGauge = 0;
    int32_t partOption = 0;
    std::vector<SilencerPieceFacts> pieces;
};

struct ItemModelHooks {
    // The thickness of a gauge of a material: false when the material index is not valid or the material
    // has no such gauge (thickness untouched).
    bool (*materialThickness)(int material, int gauge, double& thickness) = nullptr;
    // The gauge of a material whose thickness is nearest to the one given (the first of equals): false
    // when the material index is not valid or the material has no gauge.
    bool (*nearestGauge)(int material, double thickness, int& gauge) = nullptr;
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
    // The splitter table's record of a 1-based index, as connectorRecord.
    bool (*splitterRecord)(int index, SplitterRecordFacts& out) = nullptr;
    // Appends the blade positions of that record across a size; answers how many.
    int (*splitterBladePositions)(int index, double size, std::vector<double>& positions) = nullptr;
    // The air turn table's record of a 1-based index, its rail and vanes for the bend's legs x and y, its
    // angle, the size s across the vanes and t, twice the material thickness; as connectorRecord.
    bool (*airturnRecord)(int index, double x, double y, double angle, double s, double t,
                          AirturnRecordFacts& out) = nullptr;
    // The pieces of the silencer table's silencer of a 1-based index for a standard width, element height
    // and length (the reference's infill material and its facing's option passed on); false without one.
    bool (*silencerPieces)(int index, double width, double height, double length, int infillMaterial,
                           int facingOption, SilencerPiecesFacts& out) = nullptr;
    // Picks one of the messages (a list ending with EndOfOptionMessages): true with the index in selection,
    // false for a cancel. The start-up installs the option chooser dialog (InstallItemModelWindows); the item
    // harness its own answer, since it shows no window. Left null, every question is cancelled.
    bool (*chooseOption)(const char* caption, const char* prompt, const int* messages, int& selection) = nullptr;
};
ItemModelHooks& TheItemModelHooks();

// The table's thickness of the pair; 0 when there is no table or no such gauge.
double MaterialThickness(int material, int gauge);
// The material's gauge nearest to the thickness; -1 without a table, a material or a gauge.
int NearestGauge(int material, double thickness);
// The record's facts: false, out the none record's (all 0), for an index without a record or without a
// table.
bool ConnectorRecord(int index, ConnectorRecordFacts& out);
bool SeamRecord(int index, SeamRecordFacts& out);
bool SplitterRecord(int index, SplitterRecordFacts& out);
// The blades of splitter record index across a size, appended; 0 without a record or a table.
int SplitterBladePositions(int index, double size, std::vector<double>& positions);
bool AirturnRecord(int index, double x, double y, double angle, double s, double t, AirturnRecordFacts& out);
// The silencer's pieces; false, out empty, without a record or a table.
bool SilencerPieces(int index, double width, double height, double length, int infillMaterial, int facingOption,
                    SilencerPiecesFacts& out);
