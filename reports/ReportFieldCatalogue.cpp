/*
 * Turns a table of catalogue rows into live report field objects and puts them into the table
 * registry. RegisterReportFields walks the rows in order, filters them by group mask and hands
 * each survivor to MakeCatalogueField, which resolves the row's texts and picks the class to
 * construct. The texts are resolved at that moment, so a language change shows only after the
 * registration has run again. The rows themselves are constant and shared by every run;
 * ReportFieldRows gives them out unfiltered.
 */
#include "reports/ReportFieldCatalogue.h"

#include "database/TableRegistry.h"
#include "foundation/Dictionary.h"
#include "reports/FreeTextField.h"
#include "reports/JobField.h"
#include "reports/JobItemField.h"
#include "database/DatabaseHooks.h"
#include "reports/fields/AttachmentSummaryField.h"
#include "reports/pages/TextStylePage.h"
#include "reports/templates/FieldFormatPage.h"
#include "reports/fields/CompositeField.h"
#include "reports/fields/HeaderValueField.h"
#include "reports/fields/TableField.h"
#include "reports/fields/AirturnPictureField.h"
#include "reports/fields/BitmapField.h"
#include "reports/fields/ColourField.h"
#include "reports/fields/DuctPieceField.h"
#include "reports/fields/DuctPiecePictureField.h"
#include "reports/fields/ItemPartsPictureField.h"
#include "reports/fields/ItemViewField.h"
#include "reports/fields/LabelPieceFields.h"
#include "reports/fields/JobRecordListField.h"
#include "reports/fields/PartGroupPictureField.h"
#include "reports/fields/PartPictureField.h"
#include "reports/fields/AirturnField.h"
#include "reports/fields/AncillaryField.h"
#include "reports/fields/AncillaryRecordField.h"
#include "reports/fields/ConnectorField.h"
#include "reports/fields/CostField.h"
#include "reports/fields/DamperField.h"
#include "reports/fields/DuctSectionField.h"
#include "reports/fields/ItemPartField.h"
#include "reports/fields/LayoutEntryField.h"
#include "reports/fields/PartGroupField.h"
#include "reports/fields/PartMarkField.h"
#include "reports/fields/RemnantField.h"
#include "reports/fields/RevisionField.h"
#include "reports/fields/SeamConnectorField.h"
#include "reports/fields/SeamField.h"
#include "reports/fields/SheetField.h"
#include "reports/fields/SheetPictureField.h"
#include "reports/fields/SilencerField.h"
#include "reports/fields/SplitterField.h"
#include "reports/fields/StiffenerField.h"
#include "reports/fields/SupportField.h"

#include <iterator>
#include <new>

namespace {
// Msg and Lit fill the two halves of a FieldText so that the literal pointer alone tells them
// apart: null means a dictionary message, non-null means the literal. The row list is written with
// these helpers, so swapping the halves would change how every row reads.
constexpr FieldText Msg(int message) { return {message, nullptr}; }
constexpr FieldText Lit(const char* literal) { return {0, literal}; }
// Its literal pointer is not null, so CatalogueText returns it directly and never asks the
// dictionary for message 0.
constexpr FieldText NoText{0, ""};

// The included list becomes the array's initialiser, so its length follows the list by itself. The
// position of a row is its place in the registration, so a row inserted in the middle moves all
// fields after it, while the ids stay as written.
const ReportFieldRow CatalogueRows[] = {
#include "reports/ReportFieldRows.inc"
};

// The choice depends on the pointer and not on the text behind it: a literal wins even when a
// message number is set too.
const char* CatalogueText(const FieldText& text)
{
    return text.literal ? text.literal : DictionaryText(text.message);
}

// Constructs the field for one row; the caller receives the new object. The usual constructor
// takes the caption before the name, the reverse of their order in the row, and since both are
// plain strings the compiler would not notice a swap. A new FieldClass value needs its own case
// here before rows can use it.
ReportField* MakeCatalogueField(const ReportFieldRow& row)
{
    const char* name = CatalogueText(row.name);
    const char* caption = CatalogueText(row.caption);
    switch (row.fieldClass) {
    case FieldClass::ReportField:
        return new ReportField(row.id, caption, name, row.typeFlags);
    case FieldClass::JobField:
        return new JobField(row.id, caption, name, row.typeFlags);
    // This class takes no name, so the name in its row has no effect on the field.
    case FieldClass::JobAddressField:
        return new JobAddressField(row.id, caption, row.typeFlags);
    // This class and BoundCountField take a null second argument and no type flags; flags set in
    // their rows do not reach the object.
    case FieldClass::FreeTextField:
        return new FreeTextField(row.id, nullptr, caption, name);
    case FieldClass::BoundCountField:
        return new BoundCountField(row.id, nullptr, caption, name);
    case FieldClass::JobItemField:
        return new JobItemField(row.id, caption, name, row.typeFlags);
    case FieldClass::ColourField:
        return new ColourField(row.id, caption, name, row.typeFlags);
    case FieldClass::JobRecordListField:
        return new JobRecordListField(row.id, caption, name, row.typeFlags);
    case FieldClass::CostField:
        return new CostField(row.id, caption, name, row.typeFlags);
    case FieldClass::AttachmentSummaryField:
        return new AttachmentSummaryField(row.id, caption, name, row.typeFlags);
    case FieldClass::RevisionField:
        return new RevisionField(row.id, caption, name, row.typeFlags);
    case FieldClass::ConnectorField:
        return new ConnectorField(row.id, caption, name, row.typeFlags);
    case FieldClass::SilencerField:
        return new SilencerField(row.id, caption, name, row.typeFlags);
    case FieldClass::ItemPartField:
        return new ItemPartField(row.id, caption, name, row.typeFlags);
    case FieldClass::ItemPartMarkField:
        return new ItemPartMarkField(row.id, caption, name, row.typeFlags);
    case FieldClass::DamperField:
        return new DamperField(row.id, caption, name, row.typeFlags);
    case FieldClass::SeamConnectorField:
        return new SeamConnectorField(row.id, caption, name, row.typeFlags);
    case FieldClass::AirturnField:
        return new AirturnField(row.id, caption, name, row.typeFlags);
    case FieldClass::AirturnPictureField:
        return new AirturnPictureField(row.id, caption, name, row.typeFlags);
    case FieldClass::SplitterField:
        return new SplitterField(row.id, caption, name, row.typeFlags);
    case FieldClass::DuctSectionField:
        return new DuctSectionField(row.id, caption, name, row.typeFlags);
    case FieldClass::StiffenerField:
        return new StiffenerField(row.id, caption, name, row.typeFlags);
    case FieldClass::HeaderValueField:
        return new HeaderValueField(row.id, caption, name, row.typeFlags);
    case FieldClass::AncillaryField:
        return new AncillaryField(row.id, caption, name, row.typeFlags);
    case FieldClass::SeamField:
        return new SeamField(row.id, caption, name, row.typeFlags);
    case FieldClass::AncillaryRecordField:
        return new AncillaryRecordField(row.id, caption, name, row.typeFlags);
    case FieldClass::DuctPiecePictureField:
        return new DuctPiecePictureField(row.id, caption, name, row.typeFlags);
    case FieldClass::DuctPieceField:
        return new DuctPieceField(row.id, caption, name, row.typeFlags);
    case FieldClass::ParameterTableField:
        return new ParameterTableField(row.id, caption, name, row.typeFlags);
    case FieldClass::OptionTableField:
        return new OptionTableField(row.id, caption, name, row.typeFlags);
    case FieldClass::SeamTableField:
        return new SeamTableField(row.id, caption, name, row.typeFlags);
    case FieldClass::ConnectorTableField:
        return new ConnectorTableField(row.id, caption, name, row.typeFlags);
    case FieldClass::PieceLengthTableField:
        return new PieceLengthTableField(row.id, caption, name, row.typeFlags);
    case FieldClass::CompositeField:
        return new CompositeField(row.id, caption, name, row.typeFlags);
    case FieldClass::SupportField:
        return new SupportField(row.id, caption, name, row.typeFlags);
    case FieldClass::ItemViewField:
        return new ItemViewField(row.id, caption, name, row.typeFlags);
    case FieldClass::ItemPartsPictureField:
        return new ItemPartsPictureField(row.id, caption, name, row.typeFlags);
    case FieldClass::BitmapField:
        return new BitmapField(row.id, caption, name, row.typeFlags);
    case FieldClass::SheetField:
        return new SheetField(row.id, caption, name, row.typeFlags);
    case FieldClass::SheetPictureField:
        return new SheetPictureField(row.id, caption, name, row.typeFlags);
    case FieldClass::PlacementField:
        return new PlacementField(row.id, caption, name, row.typeFlags);
    case FieldClass::PartPictureField:
        return new PartPictureField(row.id, caption, name, row.typeFlags);
    case FieldClass::PartLayoutField:
        return new PartLayoutField(row.id, caption, name, row.typeFlags);
    case FieldClass::PartMarkField:
        return new PartMarkField(row.id, caption, name, row.typeFlags);
    case FieldClass::LayoutEntryField:
        return new LayoutEntryField(row.id, caption, name, row.typeFlags);
    case FieldClass::SheetSummaryField:
        return new SheetSummaryField(row.id, caption, name, row.typeFlags);
    case FieldClass::PartGroupPictureField:
        return new PartGroupPictureField(row.id, caption, name, row.typeFlags);
    case FieldClass::PartGroupField:
        return new PartGroupField(row.id, caption, name, row.typeFlags);
    case FieldClass::RemnantField:
        return new RemnantField(row.id, caption, name, row.typeFlags);
    case FieldClass::DecoilerPieceField:
        return new DecoilerPieceField(row.id, caption, name, row.typeFlags);
    case FieldClass::OversizePictureField:
        return new OversizePictureField(row.id, caption, name, row.typeFlags);
    }
    // Reached only for a class value without a case. RegisterReportFields leaves out a null field,
    // so such a row is missing from the lists without any message.
    return nullptr;
}
}

// Writes the number of rows to count and returns the table itself. It lives as long as the program
// and must not be freed, and it holds rows of all groups, whatever mask was last registered.
const ReportFieldRow* ReportFieldRows(int& count)
{
    count = static_cast<int>(std::size(CatalogueRows));
    return CatalogueRows;
}

void RegisterReportFields(int groups)
{
    // Both hooks are plain assignments, so setting them again on each registration changes
    // nothing.
    TheDatabaseHooks().addElementBasePages = &AddElementBasePages;
    TheDatabaseHooks().addFieldFormatPage = &AddFieldFormatPage;
    TableRegistry& registry = GetTableRegistry();
    // The registry must be emptied first because this function runs more than once: after a
    // language change the fields of the former language would otherwise stand beside the new ones
    // under the same ids.
    registry.reset();
    for (const ReportFieldRow& row : CatalogueRows) {
        // All of the row's bits must be in the mask, not just one of them. A row with groups 0x03
        // is skipped for the mask 0x01, since 0x03 & 0x01 gives 0x01, and passes for 0x03 or 0xFF.
        // A row with groups 0 passes for every mask.
        if ((row.groups & groups) != row.groups)
            continue;
        // A field that cannot be had is left out; the rest of the catalogue still registers.
        ReportField* field = nullptr;
        // Only a failed allocation is swallowed. Other exceptions leave the function with the
        // registry emptied and filled up to the row before.
        try {
            field = MakeCatalogueField(row);
        } catch (const std::bad_alloc&) {
            field = nullptr;
        }
        // The pointer goes to the registry and is not deleted here. Adding in the order of the
        // loop gives the registry the order of the rows.
        if (field)
            registry.add(field);
    }
}
