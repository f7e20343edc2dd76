#pragma once
// The report field catalogue: every field of the system with its id, name and caption in the current
// language, type flags and class, registered with the table registry in a fixed order. Field lists show the
// fields in this order; templates, layouts, filters and exports keep the ids.

#include <cstdint>

// Group bits of the registration mask.
enum : int {
    FieldGroupJobItem = 0x01,
    FieldGroupNest = 0x02,
    FieldGroupCosts = 0x04,
    FieldGroupTimes = 0x08,
    FieldGroupRevisions = 0x10,
    FieldGroupAttachments = 0x20,
    FieldGroupItemGroup = 0x40,
    FieldGroupJob = 0x80,
    FieldGroupAll = 0xFF
};

enum class FieldClass : uint8_t {
    JobField,
    FreeTextField,
    BoundCountField,
    ReportField,
    JobAddressField,
    ColourField,
    JobRecordListField,
    JobItemField,
    CostField,
    AttachmentSummaryField,
    RevisionField,
    ConnectorField,
    SilencerField,
    ItemPartField,
    ItemPartMarkField,
    DamperField,
    SeamConnectorField,
    AirturnField,
    AirturnPictureField,
    SplitterField,
    DuctSectionField,
    StiffenerField,
    HeaderValueField,
    AncillaryField,
    SeamField,
    AncillaryRecordField,
    DuctPiecePictureField,
    DuctPieceField,
    ParameterTableField,
    OptionTableField,
    SeamTableField,
    ConnectorTableField,
    PieceLengthTableField,
    CompositeField,
    SupportField,
    ItemViewField,
    ItemPartsPictureField,
    BitmapField,
    SheetField,
    SheetPictureField,
    PlacementField,
    PartPictureField,
    PartLayoutField,
    PartMarkField,
    LayoutEntryField,
    SheetSummaryField,
    PartGroupPictureField,
    PartGroupField,
    RemnantField,
    DecoilerPieceField,
    OversizePictureField
};

// A name or caption: a dictionary message, or a literal kept as the program holds it.
struct FieldText {
    int message;
    const char* literal;
};

struct ReportFieldRow {
    int id;
    FieldText name;
    FieldText caption;
    int typeFlags;
    FieldClass fieldClass;
    int groups;   // every bit must be in the mask
    int block;    // the registration block (1-based), for checks
};

// The rows in registration order.
const ReportFieldRow* ReportFieldRows(int& count);

// Empties the registry and registers every row whose group bits are all in groups, with the texts of the
// dictionary's current language. The main frame calls it with FieldGroupAll at start-up and after a
// language change.
void RegisterReportFields(int groups);
