#pragma once
// Field classes of the catalogue whose values come with the reports that show them (tables,
// attachment summaries, composites, header values). Each is registered under its own ids
// now so that stored ids keep their class; until its values are built it answers the base's empty text
// and 0. Their elements' pages are built: the table, attachment and composite fields add them.

#include "database/ReportField.h"

class AttachmentSummaryField : public ReportField {
public:
    using ReportField::ReportField;
    AttachmentSummaryField* clone() const override { return new AttachmentSummaryField(*this); }
    // The attachment page for a summary element, then the base pages.
    int editProperties(ElementSheet* sheet, TextStyle* element, DrawContext* dc, int kind) override;
};

// The tables of a job item's records: the table page edits their option elements.
class TableField : public ReportField {
public:
    using ReportField::ReportField;
    // The table page for an option element when kind is non-zero, then the base pages.
    int editProperties(ElementSheet* sheet, TextStyle* element, DrawContext* dc, int kind) override;
};

class HeaderValueField : public ReportField {
public:
    using ReportField::ReportField;
    HeaderValueField* clone() const override { return new HeaderValueField(*this); }
};

class ParameterTableField : public TableField {
public:
    using TableField::TableField;
    ParameterTableField* clone() const override { return new ParameterTableField(*this); }
};

class OptionTableField : public TableField {
public:
    using TableField::TableField;
    OptionTableField* clone() const override { return new OptionTableField(*this); }
};

class SeamTableField : public TableField {
public:
    using TableField::TableField;
    SeamTableField* clone() const override { return new SeamTableField(*this); }
};

class ConnectorTableField : public TableField {
public:
    using TableField::TableField;
    ConnectorTableField* clone() const override { return new ConnectorTableField(*this); }
};

class PieceLengthTableField : public TableField {
public:
    using TableField::TableField;
    PieceLengthTableField* clone() const override { return new PieceLengthTableField(*this); }
};

class CompositeField : public ReportField {
public:
    using ReportField::ReportField;
    CompositeField* clone() const override { return new CompositeField(*this); }
    // The composite page for a composite code element, then the base pages.
    int editProperties(ElementSheet* sheet, TextStyle* element, DrawContext* dc, int kind) override;
};

