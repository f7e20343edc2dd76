#pragma once
// Report fields over job items for the list report and layout tests, registered afresh for each test:
// the item's name (text), its pattern number (a plain number), its item number (a text to group by), and
// fields whose cells draw with the header elements (a composite code, a part drawing, a summary).

#include "database/Database.h"
#include "database/RecordContext.h"
#include "database/ReportField.h"
#include "database/TableRegistry.h"
#include "controls/tests/ControlHost.h"
#include "database/tests/DatabaseTestKit.h"
#include "framework/tests/ModalScript.h"
#include "jobs/JobItem.h"
#include "layouts/DocumentClasses.h"
#include "layouts/tests/TestPrinter.h"
#include "reports/LayoutElements.h"

#include <gtest/gtest.h>

namespace reportkit {

enum : int { NameField = 1, NumberField = 2, GroupField = 3, CodeField = 4, DrawingField = 5, SummaryField = 6 };

class ItemField : public ReportField {
public:
    ItemField(int id, const char* caption, int typeFlags) : ReportField(id, caption, "", typeFlags) {}
    ReportField* clone() const override { return new ItemField(*this); }
    TextStyle* makeElement() const override
    {
        switch (id) {
        case CodeField: return new CompositeCodeElement();
        case DrawingField: return new PartDrawingElement();
        case SummaryField: return new SummaryTextElement();
        default: return ReportField::makeElement();
        }
    }
    double numericValue(int, int, UnitCode, int) const override
    {
        const JobItem* item = this->item();
        return item ? item->patternNumber : 0.0;
    }
    void valueText(String& out, int, int, UnitCode unit, int) const override
    {
        const JobItem* item = this->item();
        out = "";
        if (!item)
            return;
        if (id == NumberField)
            format(out, numericValue(-1, 0, unit, 0), unit);
        else
            out = id == GroupField ? item->itemNumber : item->itemName;
    }
    const JobItem* item() const { return context ? static_cast<const JobItem*>(context->record) : nullptr; }
};

class ReportFixture : public ::testing::Test {
protected:
    Database db;
    dbtest::Messages messages;

    void SetUp() override
    {
        dbtest::Prepare();
        static bool registered = [] {
            RegisterDocumentClasses();
            return true;
        }();
        (void)registered;
        SetCurrentDatabase(&db);
        TableRegistry& registry = GetTableRegistry();
        registry.reset();
        registry.add(new ItemField(NameField, "Name", 0));
        registry.add(new ItemField(NumberField, "Number", FieldKindPlainNumber | FieldNumeric));
        registry.add(new ItemField(GroupField, "Group", 0));
        registry.add(new ItemField(CodeField, "Code", 0));
        registry.add(new ItemField(DrawingField, "Drawing", 0));
        registry.add(new ItemField(SummaryField, "Summary", 0));
    }
    void TearDown() override
    {
        GetTableRegistry().reset();
        SetCurrentDatabase(nullptr);
    }
};

// The same on screen, with the test dictionary and the test printers (printer A the default).
class OnScreenReportFixture : public ReportFixture {
protected:
    void SetUp() override
    {
        ControlHostApp();
        OpenTestDictionary();
        ReportFixture::SetUp();
        ASSERT_NE(OpenTestPrinter(), nullptr);
    }
};

}
