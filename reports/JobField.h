#pragma once
// Fields of the job being reported (the context's owner): dates, names, reference, project folder levels,
// the user fields, the logged-in user, the number range, and the members of the job's three addresses.
// Job items show the same values of the job they came from (JobItemField reads them through
// JobHeaderFieldText).

#include "database/ReportField.h"

class JobHeader;

class JobField : public ReportField {
public:
    using ReportField::ReportField;
    JobField* clone() const override { return new JobField(*this); }
    void valueText(String& out, int id, int index, UnitCode unit, int mode) const override;
    double numericValue(int id, int index, UnitCode unit, int mode) const override;
};

// Ids 1024 to 1119: the customer (1024), company (1056) and third (1088) address; the low five bits pick
// the member. One dictionary text is both caption and name.
class JobAddressField : public ReportField {
public:
    JobAddressField(int id, const char* text, int typeFlags) : ReportField(id, text, text, typeFlags) {}
    JobAddressField* clone() const override { return new JobAddressField(*this); }
    void valueText(String& out, int id, int index, UnitCode unit, int mode) const override;
    double numericValue(int id, int index, UnitCode unit, int mode) const override;
};

// The text of a job field id for a job header; false for an id whose text is its formatted number.
bool JobHeaderFieldText(const JobHeader& header, int id, String& out);
double JobHeaderFieldNumber(const JobHeader& header, int id);
// The header's member that a job field shows, for forms that edit it in place: its text, or for the
// address groups' number member its value. Null for a field that is computed or shows no member.
String* JobHeaderTextMember(JobHeader& header, int id);
double* JobHeaderNumberMember(JobHeader& header, int id);
