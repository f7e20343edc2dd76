#pragma once
// Small report fields over fixture records for the report engine's tests: a numeric field and a text
// field that read a FixtureRecord out of the record context, registered afresh for each test.

#include "DatabaseTestKit.h"

#include "database/RecordContext.h"
#include "database/Setup.h"
#include "database/ReportField.h"
#include "database/TableRegistry.h"

#include <map>
#include <string>

namespace reportkit {

struct FixtureRecord {
    double number = 0;
    std::map<int, double> numbers; // per field id, where it differs from number
    std::string text;
    std::vector<std::string> entries; // the values of a multi-valued field
};

class FixtureField : public ReportField {
public:
    FixtureField(int id, const char* caption, int typeFlags, bool multi = false)
        : ReportField(id, caption, "", typeFlags), multi(multi)
    {
    }
    ReportField* clone() const override { return new FixtureField(*this); }
    bool isMultiValue() const override { return multi; }
    double numericValue(int, int, UnitCode, int) const override
    {
        const FixtureRecord* r = record();
        if (!r)
            return 0.0;
        auto own = r->numbers.find(id);
        return own != r->numbers.end() ? own->second : r->number;
    }
    void valueText(String& out, int, int index, UnitCode unit, int) const override
    {
        const FixtureRecord* r = record();
        out = "";
        if (!r)
            return;
        if (multi && index >= 0 && size_t(index) < r->entries.size())
            out = r->entries[size_t(index)].c_str();
        else if (hasValueKind())
            format(out, numericValue(-1, index, unit, 0), unit);
        else
            out = r->text.c_str();
    }
    const FixtureRecord* record() const
    {
        return context ? static_cast<const FixtureRecord*>(context->record) : nullptr;
    }

    bool multi;
};

// Field ids of the fixture catalogue.
enum : int { NumberField = 2, TextField = 5, PlainField = 7, MultiField = 9, CountField = 11 };

// A registry holding the fixture fields: 2 a plain number (numeric), 5 a text, 7 a measure (numeric,
// lengths), 9 a multi-valued text, 11 another plain number; and further ids of the selection catalogues as text fields.
class ReportTest : public ::testing::Test {
protected:
    Database db;
    dbtest::Messages messages;

    void SetUp() override
    {
        dbtest::Prepare();
        SetCurrentDatabase(&db);
        TableRegistry& registry = GetTableRegistry();
        registry.reset();
        registry.add(new FixtureField(NumberField, "Number", FieldKindPlainNumber | FieldNumeric));
        registry.add(new FixtureField(TextField, "Name", 0));
        registry.add(new FixtureField(PlainField, "Length", FieldKindMeasure | FieldNumeric));
        registry.add(new FixtureField(MultiField, "Seam", 0, true));
        registry.add(new FixtureField(CountField, "Count", FieldKindPlainNumber | FieldNumeric));
        for (int id : {3, 39, 107, 129, 6})
            registry.add(new FixtureField(id, "Extra", 0));
    }
    void TearDown() override
    {
        GetTableRegistry().reset();
        SetCurrentDatabase(nullptr);
    }
};

}
