#pragma once
// A report field: one numbered, named value that report columns, templates, labels, filters, selection
// sets and exports show for the objects of a record context. The field classes of the report catalogue
// derive from ReportField and read their values out of the context; this base holds identity, type
// flags and the number format of the next value, and formats numbers by unit.
//
// The base lives with the database because the database keeps the registry of field prototypes and its
// report columns, sort orders and selection sets call the fields; the catalogue's classes live above.

#include "database/UnitCode.h"
#include "foundation/String.h"

#include <cstdint>

class AirturnReference;
class DrawContext;
class FieldElement;
class IntRect;
class Job;
class Machine;
class NestLayout;
class NestPart;
struct PartGroup;
class Placement;
class RecordContext;
class RemnantRecord;
class Sheet;
class TextStyle;

// The sheet a field adds its element's pages to. The system's sheet function is a macro of our class's
// name once its header is in: the alias is declared where the macro is off, so later uses keep the class.
#ifdef PropertySheet
#undef PropertySheet
#endif
class PropertySheet;
using ElementSheet = PropertySheet;

// What every object a layout editor places carries: a field id and its own name. The flags word marks
// a report field (1); field lists accept nothing else.
class ReportFieldBase {
public:
    ReportFieldBase(int id, const char* name) : id(id), name(name ? name : "") {}
    virtual ~ReportFieldBase() = default;
    ReportFieldBase(const ReportFieldBase&) = default;
    ReportFieldBase& operator=(const ReportFieldBase&) = delete;

    virtual ReportFieldBase* clone() const { return new ReportFieldBase(id, name.c_str()); }
    // A new element (the caller's) for a cell that shows this object: a plain style here.
    virtual TextStyle* makeElement() const;
    // Adds the pages that edit the element of a cell showing this object to the layout editor's sheet;
    // answers how many were added. The base adds the pages every element has (the database hooks' base
    // pages: the text style page when kind is 3).
    virtual int editProperties(ElementSheet* sheet, TextStyle* element, DrawContext* dc, int kind);
    // Draws the name wrapped into rect with the element's alignment and colours; true when text was drawn.
    virtual bool draw(DrawContext& dc, const IntRect& rect, const TextStyle* element);

    // How layouts draw a cell: the style's background (unless white), its text colour round draw, and its
    // frame one pixel inside the rectangle. Answers what draw answered; 0 without a context or for an
    // empty rectangle.
    int drawWithStyle(DrawContext* dc, const IntRect& rect, const TextStyle* style);

    int32_t flagsWord = 1;
    int32_t id;
    String name;
    int32_t placeholder = 0; // set while placed in a layout editor: the name is drawn instead of the value
};

// What a field list shows for a field: its caption, else its name; a field whose texts the dictionary
// lacks still shows which it is, by its number.
String ShownFieldName(const ReportFieldBase& field);
// A field group's heading: the dictionary text without a menu's trailing dots.
String FieldGroupHeading(int message);
// The headings of the general page fields (date, time, page) and of the job's own fields.
constexpr int GeneralFieldsHeading = 12170;
constexpr int JobFieldsHeading = 12171;

// Type flag bits.
enum : int {
    FieldValueKindMask = 0xF,   // 0 text only, 1 measure (with a unit code), 2 plain number
    FieldKindMeasure = 1,
    FieldKindPlainNumber = 2,
    FieldNumeric = 0x10,        // compared as numbers by lists, sorts and filters
    FieldSummable = 0x100,      // grouped rows show the sum
    FieldModeMask = 0xF000,     // the default display mode
    FieldRangeListed = 0x12     // exactly this value: an integer that grouped rows list as ranges
};

class ReportField : public ReportFieldBase {
public:
    // An empty name takes the caption.
    ReportField(int id, const char* caption, const char* name, int typeFlags);
    ReportField(const ReportField& other);

    // A new field of the same class with the same identity and flags, without context.
    ReportField* clone() const override { return new ReportField(*this); }
    // A new FieldElement (the caller's) showing this field.
    TextStyle* makeElement() const override;
    // The field format page for the element (a field element), then the base's pages.
    int editProperties(ElementSheet* sheet, TextStyle* element, DrawContext* dc, int kind) override;

    virtual int instanceCount(int id) const;
    // id -1 is the field's own; index the instance (0 for a single value); an unset unit code means the
    // field's own; mode 0 the field's default display mode.
    virtual void valueText(String& out, int id, int index, UnitCode unit, int mode) const;
    virtual void format(String& out, double value, UnitCode unit) const;
    // The value rounded exactly as format shows it (filters and totals use it).
    virtual double toDisplayUnits(double value, UnitCode unit) const;
    virtual double numericValue(int id, int index, UnitCode unit, int mode) const;
    virtual UnitCode unitCode(int index) const;
    // Called after the context is set, with the element about to be shown.
    virtual void prepare(const FieldElement* element);
    virtual int choiceCount() const { return 0; }
    virtual void choiceText(String& out, int index) const;
    virtual int choiceOfValue(int value) const { return value; }
    virtual int valueOfChoice(int index) const { return index; }
    virtual void modeText(String& out, int mode) const;
    // One value per instance (attachments and the like): a column may show one instance or all.
    virtual bool isMultiValue() const { return false; }
    // Draws the field into rect for a layout element (a FieldElement when its kind is 1): caption and
    // value, or the name in design mode; a barcode when the element's style asks for one (the sample
    // BarcodeSample in design mode). True when something was drawn.
    bool draw(DrawContext& dc, const IntRect& rect, const TextStyle* element) override;
    // The text draw writes for the element: caption and value (every instance, one per line, for a
    // multi-valued field whose element picks none), or the name in design mode.
    String cellText(const TextStyle* element);
    // The value alone as the element formats it (unit, decimals, instances), without the caption.
    String valueFor(const FieldElement* field);
    // What a barcode element shows while its template is edited.
    static constexpr const char* BarcodeSample = "1234";

    // Binds the outside value that label printing gives the bound fields. Typed, so that a count field
    // never reads a text as a number: a field that takes no value of that kind refuses (false) and keeps
    // what it had. previous, when given, receives the binding that was replaced.
    virtual bool setValueSource(const String* text, const String** previous = nullptr);
    virtual bool setValueSource(const int* count, const int** previous = nullptr);

    // Before a cell is drawn where the device drawn on may differ from the one text is measured on (a
    // preview, the layout editor's screen): the cell, the measuring device and the element. The base keeps
    // the measuring device for the fields that lay text out against it.
    virtual void prepareDraw(const IntRect& cell, DrawContext* measure, const TextStyle* element, bool devicesDiffer);
    DrawContext* measuringDevice() const { return measuringDc; }

    // Binds the field to the objects of a report row and resets the number format.
    void setContext(RecordContext* newContext);
    RecordContext* recordContext() const { return context; }

    // The context's objects; none (or the stated default) without a context.
    Job* job() const;
    NestLayout* layoutOf() const;
    int layoutIndex() const;   // -1 without a context
    int partIndex() const;     // 0 without a context
    Sheet* sheet() const;
    void* contextObject() const;   // the job item, or the record a table field reports
    NestPart* part() const;
    Placement* placement() const;
    const Machine* material() const;   // the material filter: the machine whose sheets are reported
    RemnantRecord* remnant() const;
    void* ancillaryUse() const;
    const PartGroup* partGroup() const;
    void* ductPiece() const;
    AirturnReference* airturnReference() const;
    // The format of the next value; callers reset it to (-1, -1, 0) after asking.
    void setNumberFormat(int minDecimals, int maxDecimals, int roundMode);
    // The caption for an element: the element's own caption, else the field's, with " #n" for one
    // instance of a multi-valued field. keepWhole keeps the free-text field's "caption=value" whole.
    void caption(String& out, const FieldElement* element, bool keepWhole) const;

    int valueKind() const { return typeFlags & FieldValueKindMask; }
    int defaultMode() const { return typeFlags & FieldModeMask; }
    bool hasValueKind() const { return valueKind() != 0; }
    bool isMeasure() const { return valueKind() == FieldKindMeasure; }
    bool isNumeric() const { return (typeFlags & FieldNumeric) != 0; }
    bool isSummable() const { return (typeFlags & FieldSummable) != 0; }
    bool isRangeListed() const { return typeFlags == FieldRangeListed; }

    String captionText;
    int32_t typeFlags;
    int32_t minDecimals = -1;
    int32_t maxDecimals = -1;
    int32_t roundMode = 0;

protected:
    void formatDecimal(String& out, double value) const;
    void formatMoney(String& out, double value) const;
    void formatPlainNumber(String& out, double value) const;
    void formatHours(String& out, double value) const;
    // The decimals of the next value: the field's, or the units' for both when either is unset.
    void effectiveDecimals(int& low, int& high) const;

    RecordContext* context = nullptr; // not owned
    DrawContext* measuringDc = nullptr; // not owned: the measuring device of the last prepareDraw
};
