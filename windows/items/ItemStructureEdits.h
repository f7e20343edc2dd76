#pragma once
// What the item structure dialog does to a job item, without the dialog: the rows of its four tabs
// (parameters, options, connectors, seams), the buttons each tab allows, and the adds, removals, edits and
// moves. The parameters and options are the item object's, the connectors and seams the job item's
// references with the item's declarations beside them. A connector declaration names its parameters by
// stored index, so a removal keeps those indexes pointing at the same parameters.

#include "foundation/String.h"
#include "items/model/Item.h"

#include <vector>

class JobItem;

enum ItemStructureTab : int { StructureParameters = 0, StructureOptions = 1, StructureConnectors = 2, StructureSeams = 3 };

// The section kinds a declared connector may have, with their names.
enum : int { StructureKindRectangular = 1, StructureKindRound = 2, StructureKindOval = 3 };
const char* StructureKindText(int kind);

// A parameter as the structure's lists show it: its letter and name.
String StructureParameterRow(const Parameter& parameter);
// The tab's rows as the list shows them.
std::vector<String> ItemStructureRows(JobItem& item, int tab);

struct ItemStructureButtons {
    bool add = true;
    bool remove = false;
    bool edit = false;
    bool up = false;
    bool down = false;
};
// selected: the chosen row, -1 for none.
ItemStructureButtons ItemStructureButtonStates(int tab, int selected, int rows);

// The parameter at a row of the parameters tab, and its stored index (-1 when none).
Parameter* StructureParameterAt(JobItem& item, int row);
int StructureParameterIndex(const Item& item, const Parameter* parameter);

// Each answers the row to select afterwards, -1 when nothing changed.
// A name equal to one of the offered label texts takes that label, any other becomes the own text.
int AddStructureParameter(JobItem& item, const char* name);
// Only the unit option's name adds it.
int AddStructureOption(JobItem& item, const char* name);
int AddStructureConnector(JobItem& item, int kind, ConnectorPair pair);
// Between the first two connectors, the first and itself, or none, by how many there are.
int AddStructureSeam(JobItem& item);

struct StructureRemoval {
    int select = -1;           // the row to select; -1 when nothing was removed
    int usedByConnector = 0;   // a parameter a connector declaration uses: that connector counted from 1
};
StructureRemoval RemoveStructureRow(JobItem& item, int tab, int row);

// A trimmed name equal to the label's text clears the own text. Answers the row, -1 for none.
int RenameStructureParameter(JobItem& item, int row, const char* name);
// The connector of the row takes the kind and the pair. Answers the row, -1 for none.
int DeclareStructureConnector(JobItem& item, int row, int kind, ConnectorPair pair);
// by -1 up, +1 down: the row and its neighbour exchange display positions. Answers the moved row or -1.
int MoveStructureParameter(JobItem& item, int row, int by);
