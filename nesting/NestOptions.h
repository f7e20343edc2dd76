#pragma once
// The installation's nesting options: spacing of parts, sheet margins, where new sheets come from, the
// automatic nesting's strategy and tuning, the strips of a sheet, its edge allowances and a few view
// settings of the nest windows. The database owns one and keeps it in NESTING.BRX; sheets and stored
// processes carry copies of parts of it.

#include "foundation/Archive.h"
#include "foundation/Point3.h"
#include "foundation/String.h"

#include <cstdint>
#include <vector>

class Machine;

class NestViewOptions : public Persistent {
public:
    static constexpr int32_t TypeId = 21079702;
    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    int32_t switches[7] = {0, 1, 1, 1, 0, 0, 0};
    double rotationStep = 15.0;   // degrees the hand rotation snaps to; 0 or less: none
};

class AutoNestOptions : public Persistent {
public:
    static constexpr int32_t TypeId = 21079703;
    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    // The machine named by machineName; none when the name is empty or unknown.
    Machine* selectedMachine() const;
    // For 1 the selected machine's nesting corner (0 without one); 0 for anything else.
    int machineKindFor(int which) const;
    // The option sheet was confirmed: a divisor of 0 becomes 5, and the cell follows the part gap.
    void confirmRasterCell(double partGap);

    int32_t extraPass = 0;
    int32_t pairing = 1;
    int32_t rotationSearch = 1;
    int32_t finalStep = 1;
    int32_t perPartStep = 1;
    int32_t speedSwitch = 1;
    int32_t pairSingles = 0;
    int32_t islandSwitch2 = 1;    // a hole with its own island record stays a hole
    int32_t strategySwitch = 0;   // admits the rip-shear items
    int32_t result5Switch = 0;    // strategy kind 5 allowed; parts may fit by the sheet's full height
    double pairEfficiency = 80.0;
    double rasterCell = 1.0;      // derived from the part gap and the divisor, never edited
    double rasterDivisor = 1.0;
    int32_t strategy = 0;
    int32_t positionStep = 10;
    int32_t machineChoice = 2;
    int32_t machineChoice2 = 0;
    int32_t batching = 0;
    int32_t machineSwitch = 0;
    String machineName;           // empty: the current machine
    int32_t reserved = 0;
};

class SheetStripOptions : public Persistent {
public:
    static constexpr int32_t TypeId = 14049801;
    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    // Strips by layout: a layout's copies are pieces of its parts.
    bool isLayoutMode() const { return mode == 2; }

    int32_t mode = 0;             // 0 none, 1 equal strips, 2 by layout
    int32_t stripSwitch = 1;
    int32_t count = 2;
    int32_t selector = 0;         // 0 by count, 1 by length
    double length = 0.0;
};

class SheetEdgeOptions : public Persistent {
public:
    static constexpr int32_t TypeId = 100060401;
    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    // Moves the four edges of box outward by v, less edgeLength2 where the side's B switch is set, plus
    // edgeLength3; true when an edge moved.
    bool extendOutline(Extent& box, double v) const;

    int32_t applied = 0;
    double edgeLength1 = 0.0;
    int32_t sideA[4] = {1, 1, 1, 1};
    double edgeLength2 = 0.0;
    int32_t sideB[4] = {0, 0, 0, 0};
    double edgeLength3 = 0.0;
};

class ExtraCutOptions : public Persistent {
public:
    static constexpr int32_t TypeId = 13110001;
    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    int32_t on = 0;
    double angle = 0.0;           // turn angle limit of a path run, degrees
    double lengthA = 0.0;         // shortest run kept
    double lengthB = 0.0;         // radius tolerance of arcs in one run
};

class RemnantViewOptions : public Persistent {
public:
    static constexpr int32_t TypeId = 24010201;
    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    int32_t settings[2] = {0, 0};
};

class NestOptions : public Persistent {
public:
    static constexpr int32_t TypeId = 21079701;
    static constexpr const char* FileName = "NESTING.BRX";
    static constexpr int32_t FileType = 1;

    NestOptions() = default;
    NestOptions(const NestOptions& other) { copy(other); }
    NestOptions& operator=(const NestOptions& other)
    {
        copy(other);
        return *this;
    }

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    // NESTING.BRX of the database folder. A file that cannot be read leaves every option as it was and is
    // set aside before the options are written again; a missing one is reported only when loud.
    int load(int loud);
    int save(int loud);
    void copy(const NestOptions& other);

    // Before the automatic nesting shows its options: a cell no finer than the part gap becomes a fifth of it.
    void prepareRasterCell();
    // The speed table row whose position step / divisor squared lies nearest that of (d, n).
    static int ratioIndex(double d, int n);
    // The divisor and position step of a row (2 for an index outside the table).
    void setSpeedRow(int index);

    double partGap = 10.0;
    double partThreshold = 0.0;
    double edgeMargin = 0.0;
    double stockValue = 0.0;
    int32_t sheetSource = 1;      // 0 default size, 1 ask, 2 from stock
    int32_t source0Switch = 0;
    std::vector<int32_t> numbers;
    double islandValue = 1.0;
    int32_t islandCount = 0;
    int32_t islandSwitch = 1;
    int32_t applyEdgeOptions = 0;
    // The machine takes every sheet turned: sheet positions on labels swap their axes.
    int32_t turnedSheets = 0;
    NestViewOptions view;
    AutoNestOptions autoNest;
    SheetStripOptions strips;
    SheetEdgeOptions edges;
    ExtraCutOptions extraCut;
    RemnantViewOptions remnantView;
};

struct SpeedRow {
    double divisor;
    int32_t positionStep;
};
// Finest and slowest first.
constexpr SpeedRow SpeedTable[7] = {{10.0, 10}, {5.0, 5}, {5.0, 10}, {2.0, 2}, {2.0, 3}, {1.0, 1}, {1.0, 10}};

// Whether the automatic nesting may start with the confirmed options: a strategy that needs the raster
// cannot work on a cell of 0. Then the user is told; when another strategy needs none (nonRasterIndex >= 0,
// its name given) the user may switch to it, which is done here.
bool RasterCellAllowsRun(NestOptions& options, bool strategyNeedsRaster, int nonRasterIndex,
                         const char* nonRasterName);

// The installation's options: the current database's, or the defaults while it has none.
NestOptions& InstalledNestOptions();

// The option records' creators and the database's nesting member.
void RegisterNestOptions();
