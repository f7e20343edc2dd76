#pragma once
// A print list on the test printer inside a control host, shared by the print list's tests and the table
// printouts' tests.

#include "layouts/PrintTextBlock.h"
#include "layouts/PrintoutPanel.h"
#include "layouts/TablePrintList.h"
#include "layouts/tests/TestPrinter.h"

#include "controls/tests/ControlHost.h"
#include "foundation/ProgramPaths.h"
#include "foundation/tests/TestKit.h"
#include "framework/tests/ModalScript.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class TablePrintListOnScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        ControlHostApp()->loadImageCache();
        OpenTestDictionary();
        printer = OpenTestPrinter();
        ASSERT_NE(printer, nullptr);
        host = std::make_unique<ControlHost>(IntRect(20, 20, 620, 420));
        list = new TablePrintList(host.get(), printer.get());
    }
    void TearDown() override
    {
        PumpMessages(5);
        host.reset(); // the print list is the host's child
        TheProgramPaths().reset();
    }

    // The text blocks of the printout, in order.
    std::vector<PrintTextBlock*> blocks() const
    {
        std::vector<PrintTextBlock*> out;
        for (int i = 0; i < list->printout()->itemCount(); ++i)
            if (auto* b = dynamic_cast<PrintTextBlock*>(list->printout()->item(i)))
                out.push_back(b);
        return out;
    }
    static std::string text(PrintTextBlock* block, int column, int row)
    {
        PrintTextEntry* e = block->column(column) ? block->column(column)->entry(row) : nullptr;
        return e ? e->text.c_str() : "<none>";
    }

    std::unique_ptr<PrinterDC> printer;
    std::unique_ptr<ControlHost> host;
    TablePrintList* list = nullptr; // the host's child
};
