// Times an item export: 5,000 job items by 60 columns (numbers with two decimals and texts, a third of each
// kind quoted), written through RunExport, beside a plain dump of the same values with snprintf into one
// buffer written at once. Each time is the best of three rounds.
// Usage: bench_ExportRunBench [items]

#include "database/Database.h"
#include "database/FieldElement.h"
#include "database/FilterTerm.h"
#include "database/RecordContext.h"
#include "database/ReportField.h"
#include "database/TableRegistry.h"
#include "database/bench/BenchDatabaseFolder.h"
#include "exchange/exports/ExportSettings.h"
#include "foundation/bench/BenchTiming.h"
#include "jobs/Job.h"
#include "jobs/JobItem.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int Columns = 60;
constexpr int Rounds = 3;

// Column c of an item: a number for even columns, a text for odd ones.
double BenchNumber(const JobItem& item, int column)
{
    // Steps of 1.25 give values that use both decimals: quantity 3 in column 4 is 3.75 + 4 = 7.75.
    return item.quantity * 1.25 + column;
}

std::string BenchText(const JobItem& item, int column)
{
    // Only odd columns come here, so the quoted ones are 1, 7, 13 and so on, 10 of the 30 text
    // columns. For ITEM1, column 7 gives ITEM1 "x"7 and column 3 gives ITEM1 duct3.
    return std::string(item.itemName.c_str()) + (column % 3 == 1 ? " \"x\"" : " duct") + std::to_string(column);
}

class BenchField : public ReportField {
public:
    // A text column passes kind 0; valueText later asks hasValueKind() to choose between number
    // and text.
    BenchField(int id, int column, bool numeric)
        : ReportField(id, "Column", "", numeric ? FieldKindPlainNumber | FieldNumeric : 0), column(column)
    {
    }
    ReportField* clone() const override { return new BenchField(*this); }
    double numericValue(int, int, UnitCode, int) const override
    {
        // The cast is unchecked: it relies on the record being a JobItem, so this field fits item
        // exports only.
        const auto* item = context ? static_cast<const JobItem*>(context->record) : nullptr;
        return item ? BenchNumber(*item, column) : 0.0;
    }
    void valueText(String& out, int, int index, UnitCode unit, int) const override
    {
        const auto* item = context ? static_cast<const JobItem*>(context->record) : nullptr;
        // Cleared first, so a call with no record leaves an empty text and not what the caller's
        // string held before.
        out = "";
        if (!item)
            return;
        if (hasValueKind())
            format(out, numericValue(-1, index, unit, 0), unit);
        else
            out = BenchText(*item, column).c_str();
    }

    int column;
};

void BenchExport(int items)
{
    BenchDatabaseFolder folder("item-export");
    TableRegistry& registry = GetTableRegistry();
    registry.reset();
    ExportSettings settings(ExportKindItem, "bench");
    for (int c = 0; c < Columns; ++c) {
        // Field and term share the id 1000 + c, which ties each exported column to the field that
        // supplies its value. The term's two decimals match the "%.2f" of the plain dump.
        registry.add(new BenchField(1000 + c, c, c % 2 == 0));
        auto* term = new FilterTerm(1000 + c);
        term->record()->minDecimals = 2;
        term->record()->maxDecimals = 2;
        settings.columns.columns.insertAt(term);
    }
    Job job;
    for (int i = 0; i < items; ++i) {
        auto* item = new JobItem();
        item->itemName.format("ITEM%d", i + 1);
        // Quantities cycle from 1 to 17, so item 18 has quantity 1 again.
        item->quantity = 1 + i % 17;
        job.items.insertAt(item);
    }
    settings.setOutputFile((folder.path + "/EXPORT.TXT").c_str());
    int rows = 0;
    // Every round writes the same file again; rows keeps the count of the last round.
    const double exportMs = BestMilliseconds(Rounds, [&] { rows = RunExport(settings, &job); });
    const long exportBytes = FileBytes(folder.path + "/EXPORT.TXT");

    const std::string dumpPath = folder.path + "/DUMP.TXT";
    // The string starts empty in each round, so its growth and the file write are both part of the
    // measured time.
    const double dumpMs = BestMilliseconds(Rounds, [&] {
        std::string out;
        char number[64];
        for (JobItem* item : job.items) {
            for (int c = 0; c < Columns; ++c) {
                if (c % 2 == 0) {
                    std::snprintf(number, sizeof number, "%.2f,", BenchNumber(*item, c));
                    out += number;
                } else {
                    out += '"';
                    for (char ch : BenchText(*item, c)) {
                        // A quote inside a text is doubled, so ITEM1 "x"7 is written as "ITEM1
                        // ""x""7".
                        if (ch == '"')
                            out += '"';
                        out += ch;
                    }
                    out += "\",";
                }
            }
            out += "\r\n";
        }
        if (FILE* file = std::fopen(dumpPath.c_str(), "wb")) {
            std::fwrite(out.data(), 1, out.size(), file);
            std::fclose(file);
        }
    });
    const long dumpBytes = FileBytes(dumpPath);
    std::printf("item export, %d items x %d columns: %d rows, %ld bytes\n", items, Columns, rows, exportBytes);
    std::printf("  RunExport  %9.1f ms  %10.0f rows/s\n", exportMs, rows / (exportMs / 1000.0));
    std::printf("  plain dump %9.1f ms  %10.0f rows/s  (%ld bytes)\n", dumpMs, items / (dumpMs / 1000.0), dumpBytes);
    std::printf("  ratio      %9.1f x\n", exportMs / dumpMs);
    registry.reset();
}

} // namespace

int main(int argc, char** argv)
{
    // atoi gives 0 for text that is no number, and the call below turns zero or a negative count
    // into 5000.
    const int items = argc > 1 ? std::atoi(argv[1]) : 5000;
    Database db;
    // Set before the run and cleared before db goes out of scope, so the current database never
    // points at a destroyed object.
    SetCurrentDatabase(&db);
    BenchExport(items > 0 ? items : 5000);
    SetCurrentDatabase(nullptr);
    return 0;
}
