#pragma once
// What the field format page shows and edits of a field's format record, without the page: which parts a
// context kind allows, the instance choice of multi-valued fields, decimals bounded by the unit system,
// the display modes a field names, and the alignment choice. The page copies a form out of the record,
// lets the user change it, and writes it back.

#include "foundation/String.h"

#include <vector>

class FieldElement;
class ReportField;

// The context kind of the template editor; a layout element's own kind otherwise.
constexpr int FormatKindTemplate = 4;

struct FormatKindParts {
    bool allInstances = false;   // a negative instance means every instance
    bool unit = false;           // unit and append unit
    bool displayMode = false;
    bool choice = false;         // the alignment choice (-1, 0, 1)
};
FormatKindParts FormatPartsOfKind(int kind);

// The decimals the page offers at most: 5 with imperial units, 3 with metric.
inline int FormatDecimalsLimit(bool imperial) { return imperial ? 5 : 3; }

// The display modes the page can offer, in their order.
constexpr int FormatModes[3] = {0x1000, 0x2000, 0x3000};

struct FieldFormatForm {
    // Instance.
    bool multiValue = false;
    bool groupEnabled = false;      // the radio group
    bool allEnabled = false;        // its "all" button
    int groupCaption = 0;           // message of the group's caption
    int oneChosen = 1;              // 0 all instances, 1 one instance (the radio group's index)
    int instanceNumber = 1;         // 1-based
    // Unit.
    bool unitEnabled = false;
    // Decimals and rounding.
    bool decimalsEnabled = false;
    bool roundingEnabled = false;
    int decimalsLimit = 3;
    int minDecimals = 0;
    int maxDecimals = 0;
    int roundMode = 0;              // 0 nearest, 1 up, 2 down
    // Display mode: the offered modes' values and names, and the chosen entry (-1 none).
    std::vector<int> modes;
    std::vector<String> modeNames;
    int modeChoice = -1;
    bool modeEnabled = false;
    // Alignment choice, shown only when the kind allows it: 0 left (-1), 1 centred (0), 2 right (1).
    bool choiceShown = false;
    int choice = 0;
    // Caption override as shown (the automatic caption when the record has none).
    String caption;
};

// The form for a record (with the field's defaults filled in, as the page shows it). field may be null (a
// column without a known field): everything but the caption is disabled.
FieldFormatForm ShowFieldFormat(const ReportField* field, const FieldElement& record, int kind, bool imperial);

// The form's values into the record: instance, display mode and choice as the kind allows; caption,
// decimals and rounding directly. Decimals are kept within the limit and the minimum not above the maximum.
void ApplyFieldFormat(const FieldFormatForm& form, const ReportField* field, int kind, FieldElement& record);

// The caption box's text after the instance number changed from previous to next: an empty box, or one that
// still shows the automatic caption of the previous instance (or the field's plain caption), takes the
// automatic caption of the next one; anything the user typed stays.
String CaptionAfterInstanceChange(const ReportField& field, const String& shown, int previous, int next);
