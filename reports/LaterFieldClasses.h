#pragma once
// Field classes of the catalogue whose values come with the reports that show them (tables,
// attachment summaries, composites, header values, job stages). Each is registered under its own ids
// now so that stored ids keep their class; until its values are built it answers the base's empty text
// and 0.

#include "database/ReportField.h"

class JobRecordListField : public ReportField {
public:
    using ReportField::ReportField;
    JobRecordListField* clone() const override { return new JobRecordListField(*this); }
};

class AttachmentSummaryField : public ReportField {
public:
    using ReportField::ReportField;
    AttachmentSummaryField* clone() const override { return new AttachmentSummaryField(*this); }
};

class HeaderValueField : public ReportField {
public:
    using ReportField::ReportField;
    HeaderValueField* clone() const override { return new HeaderValueField(*this); }
};

class ParameterTableField : public ReportField {
public:
    using ReportField::ReportField;
    ParameterTableField* clone() const override { return new ParameterTableField(*this); }
};

class OptionTableField : public ReportField {
public:
    using ReportField::ReportField;
    OptionTableField* clone() const override { return new OptionTableField(*this); }
};

class SeamTableField : public ReportField {
public:
    using ReportField::ReportField;
    SeamTableField* clone() const override { return new SeamTableField(*this); }
};

class ConnectorTableField : public ReportField {
public:
    using ReportField::ReportField;
    ConnectorTableField* clone() const override { return new ConnectorTableField(*this); }
};

class PieceLengthTableField : public ReportField {
public:
    using ReportField::ReportField;
    PieceLengthTableField* clone() const override { return new PieceLengthTableField(*this); }
};

class CompositeField : public ReportField {
public:
    using ReportField::ReportField;
    CompositeField* clone() const override { return new CompositeField(*this); }
};

