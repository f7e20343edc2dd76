/*
 * Streams the nesting options, derives raster values from the part gap and ties the options to the
 * database as one of its members. The io methods serve reading and writing alike, so the sequence
 * of their calls is the file layout and must stay as it is for existing files. Loading fills a
 * copy and takes it over through copy() only on success, while InstalledNestOptions hands out the
 * live object. The raster cell in autoNest is set by confirmRasterCell and prepareRasterCell and
 * checked by RasterCellAllowsRun before a run.
 */
#include "nesting/NestOptions.h"

#include "database/Database.h"
#include "database/DatabaseTableType.h"
#include "foundation/CommonTexts.h"
#include "foundation/Dictionary.h"
#include "foundation/Hooks.h"
#include "foundation/TypeRegistry.h"
#include "tables/machines/Machine.h"

#include <cmath>

namespace {

enum : int {
    TextRasterNeeded = 4283,
    TextRasterOtherStrategy = 4284,
    TextOptionsFileTitle = 240
};

// Older files wrote this for "no strip length".
constexpr double StripLengthUnset = 1000000.0;

} // namespace

int NestViewOptions::io(Archive& archive)
{
    for (int32_t& value : switches)
        archive.ioInt(value);
    archive.ioDouble(rotationStep);
    return archive.endBlock();
}

// The stream order is not the declaration order: extraPass is declared first but streamed
// eleventh. Rearranging the class is harmless, rearranging these calls is not.
int AutoNestOptions::io(Archive& archive)
{
    archive.ioInt(pairing);
    archive.ioInt(rotationSearch);
    archive.ioDouble(pairEfficiency);
    archive.ioInt(finalStep);
    archive.ioDouble(rasterCell);
    archive.ioInt(strategy);
    archive.ioInt(positionStep);
    archive.ioInt(perPartStep);
    archive.ioInt(speedSwitch);
    archive.ioDouble(rasterDivisor);
    archive.ioInt(extraPass);
    archive.ioInt(islandSwitch2);
    archive.ioInt(strategySwitch);
    archive.ioInt(result5Switch);
    archive.ioInt(pairSingles);
    archive.endFixedPart();
    archive.ioInt(machineChoice2);
    archive.ioInt(machineChoice);
    archive.ioInt(machineSwitch);
    archive.ioString(machineName);
    archive.ioInt(reserved);
    archive.ioInt(batching);
    return archive.endBlock();
}

// The name is looked up afresh on each call and no pointer is kept here, so callers must be ready
// for null whenever the name no longer matches a machine.
Machine* AutoNestOptions::selectedMachine() const
{
    if (machineName.isEmpty())
        return nullptr;
    Database& database = GetDatabase();
    int index = database.findMachine(machineName.c_str());
    return index >= 0 ? database.machine(index) : nullptr;
}

int AutoNestOptions::machineKindFor(int which) const
{
    if (which != 1)
        return 0;
    const Machine* machine = selectedMachine();
    return machine ? machine->startCorner : 0;
}

// With a gap of 10 and a divisor of 0 the divisor is stored as 5, which also avoids dividing by
// zero, and the cell becomes 10 * 0.5 / 5 = 1. A gap of 0 gives a cell of 0, which
// RasterCellAllowsRun then stops for a strategy that needs the raster.
void AutoNestOptions::confirmRasterCell(double partGap)
{
    if (rasterDivisor == 0)
        rasterDivisor = 5;
    rasterCell = partGap * 0.5 / rasterDivisor;
}

int SheetStripOptions::io(Archive& archive)
{
    archive.ioInt(mode);
    archive.ioInt(selector);
    archive.ioInt(count);
    archive.ioDouble(length);
    archive.ioInt(stripSwitch);
    // Only reading translates the old marker, so a length of exactly 1000000 is written unchanged
    // and comes back as 0.
    if (archive.isReading() && length == StripLengthUnset)
        length = 0;
    return archive.endBlock();
}

// edgeLength3 is streamed before sideB and edgeLength2 after it, so the lengths do not follow
// their numbering.
int SheetEdgeOptions::io(Archive& archive)
{
    archive.ioInt(applied);
    for (int32_t& side : sideA)
        archive.ioInt(side);
    archive.ioDouble(edgeLength1);
    archive.ioDouble(edgeLength3);
    for (int32_t& side : sideB)
        archive.ioInt(side);
    archive.ioDouble(edgeLength2);
    return archive.endBlock();
}

// Sides run minX, maxX, minY, maxY. With v 10, edgeLength2 4, edgeLength3 1 and only sideB[0] set,
// minX moves out by 7 and the other three by 11. A negative sum moves the edge inward and still
// counts as moved; only a sum of exactly 0 does not.
bool SheetEdgeOptions::extendOutline(Extent& box, double v) const
{
    bool moved = false;
    for (int side = 0; side < 4; ++side) {
        const double a = v - (sideB[side] ? edgeLength2 : 0) + edgeLength3;
        if (a == 0)
            continue;
        moved = true;
        switch (side) {
        case 0: box.minX() -= a; break;
        case 1: box.maxX() += a; break;
        case 2: box.minY() -= a; break;
        default: box.maxY() += a; break;
        }
    }
    return moved;
}

int ExtraCutOptions::io(Archive& archive)
{
    archive.ioInt(on);
    archive.ioDouble(angle);
    archive.ioDouble(lengthA);
    archive.ioDouble(lengthB);
    return archive.endBlock();
}

int RemnantViewOptions::io(Archive& archive)
{
    archive.ioInt(settings[0]);
    archive.ioInt(settings[1]);
    return archive.endBlock();
}

int NestOptions::io(Archive& archive)
{
    archive.ioObject(&view);
    archive.ioObject(&autoNest);
    archive.ioDouble(partGap);
    archive.ioDouble(partThreshold);
    archive.ioInt(sheetSource);
    archive.ioObject(&strips);
    archive.ioDouble(edgeMargin);
    archive.ioDouble(islandValue);
    archive.ioInt(islandCount);
    archive.ioInt(islandSwitch);
    archive.ioDouble(stockValue);
    int32_t unused = 0;   // a field long retired: written as 0, never read into anything
    archive.ioInt(unused);
    archive.ioInt(source0Switch);
    archive.endFixedPart();
    archive.ioInt(applyEdgeOptions);
    archive.ioObject(&edges);
    archive.ioObject(&extraCut);
    // A file from before the number list holds no count: the list stays empty.
    int count = int(numbers.size());
    if (archive.isReading()) {
        count = 0;
        // The object being read may already hold numbers, since LoadNestOptions reads into a copy
        // of the current options; without clearing, a file without the list would keep the old
        // ones.
        numbers.clear();
    }
    archive.ioCount(count, 4);
    // Sized before the loop so that the same loop fills the entries on reading and writes them
    // otherwise.
    if (archive.isReading())
        numbers.assign(size_t(count), 0);
    for (int32_t& number : numbers)
        archive.ioInt(number);
    archive.ioObject(&remnantView);
    // Older files end before it: their sheets are not turned.
    if (archive.isReading())
        turnedSheets = 0;
    archive.ioInt(turnedSheets);
    return archive.endBlock();
}

// The copy constructor, the assignment and LoadNestOptions all go through here. A new field has to
// be added, or its value read from the file is dropped when the loaded copy is taken over.
void NestOptions::copy(const NestOptions& other)
{
    if (&other == this)
        return;
    partGap = other.partGap;
    partThreshold = other.partThreshold;
    edgeMargin = other.edgeMargin;
    stockValue = other.stockValue;
    sheetSource = other.sheetSource;
    source0Switch = other.source0Switch;
    numbers = other.numbers;
    islandValue = other.islandValue;
    islandCount = other.islandCount;
    islandSwitch = other.islandSwitch;
    applyEdgeOptions = other.applyEdgeOptions;
    turnedSheets = other.turnedSheets;
    // The records hold plain values: member-wise copies are whole copies.
    view = other.view;
    autoNest = other.autoNest;
    strips = other.strips;
    edges = other.edges;
    extraCut = other.extraCut;
    remnantView = other.remnantView;
}

// A gap of 10 with a cell of 10 gives a cell of 2, while a cell of 1 stays. A gap of 0 is left out
// because it would turn the cell into 0.
void NestOptions::prepareRasterCell()
{
    if (partGap > 0 && partGap <= autoNest.rasterCell)
        autoNest.rasterCell = 0.2 * partGap;
}

// The rows' ratios are 0.1, 0.2, 0.4, 0.5, 0.75, 1 and 10. For d 2 and n 1 the ratio is 0.25,
// nearest to 0.2, so the answer is row 1. A divisor of 0 counts as ratio 0 and lands on row 0; at
// equal distances the earlier row wins.
int NestOptions::ratioIndex(double d, int n)
{
    const double r = d == 0 ? 0 : n / (d * d);
    int best = 0;
    double nearest = 2147483647.0;
    for (int row = 0; row < 7; ++row) {
        const SpeedRow& speed = SpeedTable[row];
        const double distance = std::fabs(speed.positionStep / (speed.divisor * speed.divisor) - r);
        if (distance < nearest) {
            nearest = distance;
            best = row;
        }
    }
    return best;
}

// Leaves rasterCell alone: it matches the new divisor only after confirmRasterCell has run.
void NestOptions::setSpeedRow(int index)
{
    if (index < 0 || index > 6)
        index = 2;
    autoNest.rasterDivisor = SpeedTable[index].divisor;
    autoNest.positionStep = SpeedTable[index].positionStep;
}

bool RasterCellAllowsRun(NestOptions& options, bool strategyNeedsRaster, int nonRasterIndex,
                         const char* nonRasterName)
{
    if (options.autoNest.rasterCell != 0 || !strategyNeedsRaster)
        return true;
    // Without another strategy to offer, the message has nothing to ask and the run is refused.
    if (nonRasterIndex < 0) {
        FoundationMessage(DictionaryText(TextRasterNeeded), DictionaryText(TextErrorCaption), HookOk | HookIconError);
        return false;
    }
    String text;
    text.format("%s\n\n%s \"%s\"", DictionaryText(TextRasterNeeded), DictionaryText(TextRasterOtherStrategy),
                nonRasterName ? nonRasterName : "");
    // 6 is the answer that accepts the switch; any other refuses the run and leaves the strategy
    // as it was.
    if (FoundationMessage(text.c_str(), DictionaryText(TextWarningTitle), HookYesNo | HookIconError) != 6)
        return false;
    options.autoNest.strategy = nonRasterIndex;
    return true;
}

namespace {

// The cast is unchecked, so the member must be a NestOptions. That holds for NestOptions::load,
// which passes itself, and for members made by this type's create.
NestOptions* NestOptionsOf(Persistent& member)
{
    return static_cast<NestOptions*>(&member);
}

// Declared ahead because LoadNestOptions needs the table type, whose load entry in turn points to
// LoadNestOptions.
const DatabaseTableType& NestingType();

// A file that fails part-way must not leave half its values behind: it is read into a copy, taken over
// only when whole.
int LoadNestOptions(Persistent& member, int reportMissing)
{
    NestOptions read(*NestOptionsOf(member));
    if (!LoadDatabaseFile(read, NestingType(), reportMissing))
        return 0;
    NestOptionsOf(member)->copy(read);
    return 1;
}

// Built once on first use and kept as a function static, so the address given to
// RegisterDatabaseTable stays valid.
const DatabaseTableType& NestingType()
{
    static const DatabaseTableType type = [] {
        DatabaseTableType t;
        t.create = [] { return static_cast<Persistent*>(new NestOptions); };
        t.fileName = NestOptions::FileName;
        t.fileType = NestOptions::FileType;
        t.load = &LoadNestOptions;
        t.sheetMargin = [](const Persistent& m) { return static_cast<const NestOptions&>(m).partGap; };
        t.partGap = [](const Persistent& m) { return static_cast<const NestOptions&>(m).partGap; };
        t.edgeMargin = [](const Persistent& m) { return static_cast<const NestOptions&>(m).edgeMargin; };
        t.fullHeightFit = [](const Persistent& m) {
            return int(static_cast<const NestOptions&>(m).autoNest.result5Switch);
        };
        t.sheetSortKeys = [](const Persistent& m) { return static_cast<const NestOptions&>(m).numbers; };
        return t;
    }();
    return type;
}

} // namespace

int NestOptions::load(int loud)
{
    return LoadNestOptions(*this, loud);
}

// A quiet save goes through the table type; a loud one names the file and passes a title text.
int NestOptions::save(int loud)
{
    if (!loud)
        return SaveDatabaseFile(*this, NestingType());
    return WriteTableFileOrTell(*this, DatabaseFilePath(FileName).c_str(), FileType, TextOptionsFileTitle);
}

// A missing member and one of another type both fail the cast and yield the defaults. These are
// one shared object, so changes made to them are seen by later callers but do not reach the
// database.
NestOptions& InstalledNestOptions()
{
    Persistent* member = GetDatabase().member(MemberNesting);
    if (NestOptions* options = dynamic_cast<NestOptions*>(member))
        return *options;
    static NestOptions defaults;
    return defaults;
}

// Each nested record has its own type id and its own entry, so a new record class needs one here
// besides its call in NestOptions::io and its line in copy().
void RegisterNestOptions()
{
    RegisterType<NestOptions>(NestOptions::TypeId);
    RegisterType<NestViewOptions>(NestViewOptions::TypeId);
    RegisterType<AutoNestOptions>(AutoNestOptions::TypeId);
    RegisterType<SheetStripOptions>(SheetStripOptions::TypeId);
    RegisterType<SheetEdgeOptions>(SheetEdgeOptions::TypeId);
    RegisterType<ExtraCutOptions>(ExtraCutOptions::TypeId);
    RegisterType<RemnantViewOptions>(RemnantViewOptions::TypeId);
    RegisterDatabaseTable(MemberNesting, &NestingType());
}
