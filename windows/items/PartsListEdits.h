#pragma once
// The parts list editor's work on its own copy of a job item's parts list: every change is one undo step
// holding a whole copy of the list as it was (at most 100 kept; the oldest goes first), a change after an
// undo empties the redo steps, and the job item's list is touched only by finish. Free of windows, for the
// editor dialog and the tests.

#include "jobs/PartsListImport.h"

#include <functional>
#include <memory>
#include <vector>

// The columns a parts list can be given, as the add-column choice numbers them.
enum : int {
    PartsColumnDimension = 0, PartsColumnOption, PartsColumnArea, PartsColumnWeight, PartsColumnOrder,
    PartsColumnAlias, PartsColumnCadBlock
};

// The marked columns of the editor: dimension and option indexes, and the extra columns by kind.
struct PartsListMarks {
    std::vector<int> dimensions;
    std::vector<int> options;
    std::vector<int> extras;   // PartsColumnArea ... PartsColumnCadBlock
    bool empty() const { return dimensions.empty() && options.empty() && extras.empty(); }
};

class PartsListEdits {
public:
    static constexpr int UndoLimit = 100;

    explicit PartsListEdits(const PartsListImport& list) : copy(list) {}

    const PartsListImport& list() const { return copy; }
    PartsListImport& list() { return copy; }
    int undoCount() const { return int(undoSteps.size()); }
    int redoCount() const { return int(redoSteps.size()); }

    // One step: the change answers whether it changed the list; only then is the step kept.
    bool change(const std::function<bool(PartsListImport&)>& work);
    bool undo();
    bool redo();

    // The editor's commands, each one step when it changed something.
    // A row copied from the template, appended; answers its index.
    int addRow();
    bool deleteRows(std::vector<int> rows);
    bool moveRow(int row, int by);
    // Kinds 0 and 1 append a column with the value in every row and the template; the others switch the
    // column on and write the value (text kinds take text) into every row.
    bool addColumn(int kind, double value, const char* text);
    // Marked dimension and option columns go from every row; marked extra columns only lose their flag.
    bool deleteColumns(const PartsListMarks& marks);
    // Exactly one marked dimension (or option) column and nothing else: it moves by one place.
    bool moveColumn(const PartsListMarks& marks, int by);
    // A cell's edit: the row as it is after the edit, one step when it differs.
    bool setRow(int row, const PartsListRow& edited);
    // The copy emptied, then the file read into it; always a step. Answers the read's result (0: nothing
    // could be read).
    int import(const char* path);

    // OK: names trimmed, nameless rows dropped, the target takes the copy.
    void finish(PartsListImport& target);

private:
    void push(std::vector<std::unique_ptr<PartsListImport>>& steps, std::unique_ptr<PartsListImport> list);

    PartsListImport copy;
    std::vector<std::unique_ptr<PartsListImport>> undoSteps;
    std::vector<std::unique_ptr<PartsListImport>> redoSteps;
};
