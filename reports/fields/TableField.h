#pragma once
// Fields whose value is a small table drawn inside one layout element: an item's parameters, its active
// options, its seams, its connectors, or the piece lengths of the current duct piece's section. The base
// measures, flows and draws the rows; each member names its rows, columns and cell texts. Which columns
// show, the header band and the flow come from the element (an option element of the member's kind).

#include "database/ReportField.h"
#include "foundation/IntGeometry.h"

#include <vector>

class FieldElement;

// How the rows of a table spread over an element: the rows of one block and the side-by-side blocks.
struct TableFlow {
    int rowsPerBlock = 1;
    int blocks = 1;
};

// The flow for rows of the given total column width in an area of the given size (below any header).
TableFlow TableFlowFor(int rows, int totalWidth, int width, int height, int lineHeight, bool acrossFirst);

// The header band: one line from the rectangle's top, never below its bottom.
IntRect TableHeaderBand(const IntRect& rect, int lineHeight);

// The boxes of the rows in drawing order (each a block wide and line height + 4 high), as the flow walks
// the area below the header: across first fills a line of blocks before the next line; down first fills a
// block's lines before the next block. Stops when the flow leaves the area, so fewer boxes than rows may come.
std::vector<IntRect> TableRowBoxes(const IntRect& area, int rows, int blockWidth, int lineHeight, int charWidth,
                                   bool acrossFirst);

class TableField : public ReportField {
public:
    using ReportField::ReportField;
    using ReportField::cellText;

    void prepare(const FieldElement* element) override;
    // Measures the columns in dc's font and decides the flow.
    void layout(const IntRect& rect, DrawContext& dc, const TextStyle* element, bool firstPass);
    // The header band and the rows; in design mode the name.
    bool draw(DrawContext& dc, const IntRect& rect, const TextStyle* element) override;
    // The table page for an option element when kind is non-zero, then the base pages.
    int editProperties(ElementSheet* sheet, TextStyle* element, DrawContext* dc, int kind) override;

    virtual int rowCount() const = 0;
    virtual int columnCount() const = 0;
    // 1 when the element asks for the column; 0 for an element of another kind.
    virtual int columnShown(int column, const TextStyle* element) const;
    // -1 left, 0 centred, 1 right.
    virtual int columnAlignment(int column) const = 0;
    virtual UnitCode columnUnit(int column, const TextStyle* element) const;
    virtual String cellText(int column, int row, const TextStyle* element, UnitCode unit) const = 0;

    // The element kind word of the member's option element.
    virtual int elementKind() const = 0;
    // A row or cell past the end reads empty.
    const std::vector<String>& row(int index) const;
    String cell(int rowIndex, int column) const;
    int rowsHeld() const { return int(rows.size()); }

    int rowsPerBlock = 1;
    int blocks = 1;
    int charWidth = 1;
    int lineHeight = 1;
    std::vector<double> columnFractions;

protected:
    // The element as this member's option element, else null.
    const FieldElement* ownElement(const TextStyle* element) const;
    // A length value (stored in the base length unit) in the unit asked, formatted with the field's decimals.
    void formatLength(String& out, double value, UnitCode unit) const;
    // The value column's unit: the element's, else the base length.
    UnitCode valueUnit(const TextStyle* element) const;

    std::vector<std::vector<String>> rows;
};

class ParameterTableField : public TableField {
public:
    using TableField::TableField;
    ParameterTableField* clone() const override { return new ParameterTableField(*this); }
    TextStyle* makeElement() const override;

    int rowCount() const override;
    int columnCount() const override { return 3; }
    int columnAlignment(int column) const override { return column == 2 ? 1 : -1; }
    UnitCode columnUnit(int column, const TextStyle* element) const override;
    String cellText(int column, int row, const TextStyle* element, UnitCode unit) const override;
    int elementKind() const override { return 0x105; }

    int instanceCount(int) const override { return rowCount(); }
    double numericValue(int id, int index, UnitCode unit, int mode) const override;
    void valueText(String& out, int id, int index, UnitCode unit, int mode) const override;
    UnitCode unitCode(int) const override { return UnitCode(BaseLength); }
    bool isMultiValue() const override { return true; }

private:
    // The value at the display position (stored in the base length unit); false outside the rows.
    bool rowValue(int row, double& value) const;
};

class OptionTableField : public TableField {
public:
    using TableField::TableField;
    OptionTableField* clone() const override { return new OptionTableField(*this); }
    TextStyle* makeElement() const override;

    void prepare(const FieldElement* element) override;
    int rowCount() const override { return int(listed.size()); }
    int columnCount() const override { return 2; }
    int columnAlignment(int column) const override { return column == 1 ? 1 : -1; }
    UnitCode columnUnit(int column, const TextStyle* element) const override;
    String cellText(int column, int row, const TextStyle* element, UnitCode unit) const override;
    int elementKind() const override { return 0x106; }
    UnitCode unitCode(int) const override { return UnitCode(BaseLength); }

private:
    std::vector<int> listed; // option indexes of the rows
};

// The tables of a job item's seam or connector references: number (the letter and row + 1), name, and the
// record's two side values.
class ReferenceTableField : public TableField {
public:
    using TableField::TableField;

    int columnCount() const override { return 4; }
    int columnAlignment(int column) const override { return column >= 2 ? 1 : -1; }
    UnitCode columnUnit(int column, const TextStyle* element) const override;
    String cellText(int column, int row, const TextStyle* element, UnitCode unit) const override;
    UnitCode unitCode(int) const override { return UnitCode(BaseLength); }

protected:
    virtual char numberLetter() const = 0;
    // False outside the references.
    virtual bool referenceName(int row, String& name) const = 0;
    // False when the reference names no record.
    virtual bool sideValue(int row, int side, double& value) const = 0;
};

class SeamTableField : public ReferenceTableField {
public:
    using ReferenceTableField::ReferenceTableField;
    SeamTableField* clone() const override { return new SeamTableField(*this); }
    TextStyle* makeElement() const override;
    int rowCount() const override;
    int elementKind() const override { return 0x108; }

protected:
    char numberLetter() const override { return 'S'; }
    bool referenceName(int row, String& name) const override;
    bool sideValue(int row, int side, double& value) const override;
};

class ConnectorTableField : public ReferenceTableField {
public:
    using ReferenceTableField::ReferenceTableField;
    ConnectorTableField* clone() const override { return new ConnectorTableField(*this); }
    TextStyle* makeElement() const override;
    int rowCount() const override;
    int elementKind() const override { return 0x107; }

protected:
    char numberLetter() const override { return 'C'; }
    bool referenceName(int row, String& name) const override;
    bool sideValue(int row, int side, double& value) const override;
};

class PieceLengthTableField : public TableField {
public:
    using TableField::TableField;
    PieceLengthTableField* clone() const override { return new PieceLengthTableField(*this); }
    TextStyle* makeElement() const override;

    int rowCount() const override;
    int columnCount() const override { return 2; }
    int columnAlignment(int) const override { return 1; }
    UnitCode columnUnit(int column, const TextStyle* element) const override;
    String cellText(int column, int row, const TextStyle* element, UnitCode unit) const override;
    int elementKind() const override { return 0x10A; }
    UnitCode unitCode(int) const override { return UnitCode(BaseLength); }
};
