#pragma once
// What the cost detail sheet remembers from one run to the next in "CDETAIL.BRX" (file type 1) in the
// program's working folder: the columns of its cost row list, its rectangle and whether it was maximised.
// The rectangle is stored relative to the desktop work area and held in screen coordinates.

#include "database/SelectionSet.h"
#include "foundation/Archive.h"
#include "foundation/IntGeometry.h"

#include <cstdint>

// The cost row list's column catalogue: one group of (report field, width x 100, alignment, shown).
extern const int CostRowColumnTable[];

class CostDetailSettings : public Persistent {
public:
    static constexpr int32_t TypeId = 11059901;
    static constexpr int32_t FileType = 1;
    static constexpr const char* FileName = "CDETAIL.BRX";

    // The columns bound to the default table.
    CostDetailSettings();
    CostDetailSettings(const CostDetailSettings&) = delete;
    CostDetailSettings& operator=(const CostDetailSettings&) = delete;

    int32_t typeId() const override { return TypeId; }
    // Left, top, right, bottom, maximised; then the columns as an object block.
    int io(Archive& archive) override;

    // The default columns and no placement.
    void setDefaults();
    // Read from path; anything missing or damaged gives the defaults (answers 0). A stored rectangle is
    // kept, moved onto the work area, only when it still fits there.
    int load(const char* path, const IntRect& workArea);
    // Written to path, the rectangle relative to the work area; 1 when the file was written whole.
    int save(const char* path, const IntRect& workArea);

    // The sheet's placement as closing takes it: its rectangle when shown normally, none and the flag when
    // maximised, none when minimised.
    enum Shown : int { ShownNormal, ShownMaximised, ShownMinimised };
    void takePlacement(const IntRect& rect, Shown shown);

    bool hasRect() const { return windowRect.right != windowRect.left || windowRect.bottom != windowRect.top; }

    SelectionSet columns;
    IntRect windowRect;        // all 0 when unknown
    int32_t maximised = 0;
};

void RegisterCostDetailSettings();
