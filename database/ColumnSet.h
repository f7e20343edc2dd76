#pragma once
// The pieces of a list report that live beside the report columns: a section of columns with its sort
// keys (also the copy that stands for one printed row), the markers that tell the printer what to print
// in which order, and a plain list of text pairs that the cost report shares.

#include "foundation/Archive.h"
#include "foundation/DynPtrArray.h"
#include "foundation/String.h"

#include <cstdint>
#include <utility>
#include <vector>

class FilterTerm;
class Window;

class ColumnSet : public Persistent {
public:
    static constexpr int32_t TypeId = 1301982;

    ColumnSet() = default;
    // Copies the name and the sort keys and clones every column with its current number and text.
    ColumnSet(const ColumnSet& other);
    ColumnSet& operator=(const ColumnSet&) = delete;
    ~ColumnSet() override;
    ColumnSet* clone() const { return new ColumnSet(*this); }

    int32_t typeId() const override { return TypeId; }
    // Sort keys and name are read only from files of type id 3 and up.
    int io(Archive& archive) override;

    double widthSum() const;
    // Scales the widths to a sum of 100 in hundredths, handing the rounding's remainder out from the first
    // column; answers the new sum (nothing changes when the sum is 0).
    double normaliseWidths();
    // FilterTerm::renumber on every column, stopping at the first that refuses.
    bool renumber(int index, int delta, bool swap, Window* window);
    void deleteColumns();

    String name;
    DynPtrArray<FilterTerm> columns; // owning, in display order
    std::vector<int> sortKeys;       // 1-based column numbers, negative for descending
    int firstRow = -1;               // the report row of this section's heading
    int rowEnd = -1;                 // just past this section's last row
    int spareA = -1;
    int spareB = 0;
};

// What the printer prints next; the list holds column indexes (kinds 1 and 2) or row indexes (3 and 4).
enum : int {
    MarkerGroupHeading = 1,
    MarkerColumnHeadings = 2,
    MarkerDataRow = 3,
    MarkerGroupStart = 4,
    MarkerSectionTotal = 5,
    MarkerCostGroupEnd = 7,
    MarkerGroupSubtotal = 8,
    MarkerSectionEnd = 9
};

struct RowMarker {
    int kind = 0;
    std::vector<int> list;
    int section = -1; // -1 for the end of a cost group
};

class TextPairList {
public:
    // -1 or past the end appends; answers the new count.
    int insert(const char* first, const char* second, int position = -1);
    // An empty pair when out of range.
    std::pair<String, String> at(int position) const;
    void clear() { pairs.clear(); }
    int count() const { return int(pairs.size()); }

private:
    std::vector<std::pair<String, String>> pairs;
};
