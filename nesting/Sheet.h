#pragma once
// One nest sheet of a job: a stock sheet, a stored remnant or an empty sheet, with the parts laid out on it.
// The outline's name is the sheet's name. The layouts' cut path list carries what the sheet was prepared
// with for a machine: the machine usage tally, the chop lines, the rip part and the tool conditions.
// Remnant store operations live in RemnantStore.cpp.

#include "foundation/Archive.h"
#include "foundation/DynPtrArray.h"
#include "foundation/Point3.h"
#include "foundation/String.h"
#include "jobs/JobSheet.h"
#include "nesting/LayoutGroup.h"
#include "nesting/NestOptions.h"

#include <cstdint>

class ChopLine;
class Job;
class KeyedSheetText;
class JobPart;
class Machine;
class WorkProgress;
class Part;
class PartList;
class PathElement;
class Island;
class RemnantRecord;
class SheetMachineSettings;
class ToolUsageTally;

// A rip or shear line the rip-shear strategy recorded on the sheet, with the name shown beside it.
class NestAnnotation : public Persistent {
public:
    static constexpr int32_t TypeId = 101053101;

    NestAnnotation() = default;
    NestAnnotation(PathElement* line, int32_t index, const Point3* position, const char* name, int32_t mark);
    NestAnnotation(const NestAnnotation&) = delete;
    NestAnnotation& operator=(const NestAnnotation&) = delete;
    ~NestAnnotation() override;

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    // Not owned when handed in (it belongs to the rip part); one read from a file is the annotation's.
    PathElement* line = nullptr;
    bool ownsLine = false;
    int32_t index = -1;   // -1 a rip line, else the strategy's placed count
    Point3 position;
    String name;
    int32_t mark = 0;     // 1: a rip line shorter than the tolerance
};

// One placement of a sheet as reports walk it (a rip-shear sheet is reported placement by placement):
// the index of its nest layout on the sheet, and the rip or shear cut recorded for it when there is one.
class Placement {
public:
    int32_t layoutIndex = -1;
    const NestAnnotation* cut = nullptr;   // not owned: one of the sheet's annotations
};

class Sheet : public JobSheet {
public:
    static constexpr int32_t TypeId = 21070001;
    enum : int32_t { KindOrdinary = 1, KindRipShear = 8 };

    Sheet();
    // From a remnant file: the sheet's source remnant is the file's name.
    Sheet(const char* path, RemnantRecord* record);
    // Takes the three objects.
    Sheet(int32_t material, int32_t gauge, Part* outline, PartList* partList, PartList* occupiedParts);
    Sheet(const Sheet&) = delete;
    Sheet& operator=(const Sheet&) = delete;
    ~Sheet() override;

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    // --- what the job asks of its sheets
    int prepareForSave(const Job& job) override;
    int afterRead(Job& job, int fileTypeId) override;
    void remapRecords(DatabaseMerger& merger) override;
    int count() const override { return layouts.count(); }
    int kindWord() const override { return kind; }
    int ncProgramCount() const override { return ncMachineNames.count(); }
    String ncProgramMachine(int index) const override;
    void removeNcProgram(int index) override;
    void resetNcName() override;
    int ncNumber() const override { return sheetNumber; }
    void setNcNumber(int number) override { sheetNumber = number; }
    String sheetName() const override { return name(); }
    String outlineName() const override;
    void setName(const char* text, int number) override;
    int acquirePartList(int mode) override { return acquirePartList(mode, nullptr, nullptr); }
    void releasePartList() override { releaseList(); }
    int partListHeld() const override { return partListUses > 0 ? 1 : 0; }
    int compareByKey(const JobSheet& other, int key) const override;

    // --- names and numbers
    // The outline's name; message 136 without one.
    String name() const;
    // With takeNumber the digits of the name's file part make the sheet number (0 without digits, -1 when
    // they do not fit); a machine joins the NC machines. 0 without an outline.
    int setName(const char* text, bool takeNumber, const Machine* machine);
    int hasNcMachines() const { return ncMachineNames.count() > 0; }
    int ncFileExists() const;
    int forgetNcMachine(const Machine* machine);
    int clearNc();
    int numberOffset() const { return startOffset; }

    // --- layouts
    NestLayout* layoutAt(int index) const { return layouts.layout(index); }
    int placedCount() const;
    int isUsed() const;
    int holdsPart(const JobPart* part) const;
    int removeLayouts(const JobPart* part, bool refresh);
    int sameLayouts(const Sheet* other) const;
    int storeIndices(const Job& job) { return layouts.storeIndices(job) ? 1 : 0; }
    int restoreParts(const Job& job, int fileVersion) { return layouts.restoreParts(job, fileVersion) ? 1 : 0; }

    // --- the part list: counted; only the first acquisition chooses the mode
    int acquirePartList(int mode, const Machine* machine, WorkProgress* progress);
    // The common-line offset of the derived layouts: half the part gap, less half the cutting table's kerf
    // on a machine that writes its paths with the kerf applied; never below 0.
    double commonLineOffset(const Machine* machine) const;
    int releaseList();

    // --- measures, in drawing units
    double area() const;
    double extentArea() const;
    double partsArea();
    double usedPercent(bool withOccupied);
    int isNearlyRectangular() const;
    // The box with the sheet's edge options applied to it, the allowance added on every side they move.
    Extent trimBox(const Extent& box, double allowance) const;
    Extent extent(bool inset) const;
    Extent layoutsExtent(bool oneCopy);
    Extent occupiedExtent(bool withLayouts);
    Size usedSize();
    double usedRectangleArea();
    double weightPerArea() const;
    double usedRectangleWeight();
    double partsWeight();

    // --- machine
    ToolUsageTally* usage() const;
    SheetMachineSettings* machineSettings() const;
    const Machine* findMachine() const;
    void assignMachine(const Job* job, const Machine* machine, const SheetMachineSettings* settings);
    int selectUsageTool(const char* toolName);
    String machineName() const;
    String currentToolText() const;
    String currentToolCode(bool translated) const;
    double usageTime() const;
    double usageLength() const;
    int usageCount() const;
    double otherLength() const;
    double totalTime(bool withOther) const;
    Part* ripPart() const { return layouts.cutPaths.remnantPart; }
    void clearRipPart();
    void setRipPart(Part* part);
    void clearChopLines();
    int prepareCutting(const Machine* machine);

    // --- rip shear (SheetRipShear.cpp)
    int ripCount() const { return layouts.cutPaths.remnantSplit; }
    // The rip part's islands of the pass whose box is smaller (a copy); the caller owns it; none without.
    Part* ripPiece() const;
    // Rips the free strips the machine asks for off the sheet; 1 when any rip was made.
    int ripShear(const Machine* machine);
    // One pass: 1 when it ripped. partsBox becomes sheetBox after a silhouette or single straight rip.
    int ripPass(const Machine* machine, const Extent& sheetBox, Extent& partsBox, bool ripY, bool ripX);
    // Cuts the rips back to the sheet inset by k and drops any that would keep the whole inset sheet.
    void clipRips(double k, const Extent& sheetBox, Part& rips) const;
    // Every rip starts at its end nearer the machine's nesting corner; 1 when a cutting path was found.
    int orientRips(Part& part, const Machine* machine) const;
    // The remnant's outline cut back to the free side of the rip piece (or given its kept area as a hole when
    // the rip stays inside the edge); occupied parts outside the new outline are made inactive. 1 when cut.
    int cutBackByRipPiece(Sheet& remnant) const;
    // With no part list held, a list in cutting order made so that the cut paths' islands lie where their
    // parts are on the sheet: the caller's, who clears the cut paths' islands when done with it.
    PartList* placeCutPathIslands();
    // With the cut paths' islands placed: the silhouette of the placed and the active occupied parts, each as its box grown by the gap; none
    // when there is nothing placed. The caller owns it.
    Part* placedSilhouette(int side, double step, const Extent& sheetBox);

    // --- chop lines (SheetChopLines.cpp); they live in the cut path list
    int chopLineCount() const;
    ChopLine* chopLineAt(int index) const;
    int addChopLine(ChopLine* line);
    int removeChopLine(int index);
    // The line across (or along) whose position is strictly nearest and nearer than the tolerance; -1 none.
    int chopLineNear(bool across, double position, double tolerance) const;
    // A line at the position; one of the same direction within the tolerance is replaced, so two lines
    // never cut the same strip twice. Answers the new line's index.
    int placeChopLine(bool across, double position, double tolerance);
    void deleteChopLines() { clearChopLines(); }
    void resetChopLines();
    void buildChopLines(const Machine* machine);
    int computeChopLines(bool force);
    int computeChopLine(ChopLine& line, bool force, Part& outlinePart);
    double kerfWidth(const Machine* machine) const;

    // --- strips
    int stripCount() const;
    double stripLength() const;
    Extent stripBox(int index) const;
    int applyStripSettings();
    void applyDefaultStripSettings();
    int setDefaultStripLength(double length);

    // --- moving
    int move(const Point3& offset, bool force);
    // Moves the layouts into the machine's nesting corner; 0 when nothing moved (also for a machine that
    // does not align, a rip-shear sheet or one whose edge options are applied).
    int alignToOrigin(const Machine* machine);
    // The machine origin picked for the sheet: in origin mode 1 the picked point itself (converted to
    // machine coordinates by the machine's transform), otherwise the other point, given in machine
    // coordinates. The outline and the occupied parts then move so that the picked point lies on that
    // origin. 0 without a machine or without the transform (nothing changes). Without a mode, the
    // machine's own.
    int shiftToOrigin(const Point3& picked, const Point3& other, const Machine* machine);
    int shiftToOrigin(const Point3& picked, const Point3& other, const Machine* machine, int originMode);
    // The picked origin as a drawing point; 0 without a machine, the transform or a shift.
    int originInDrawing(const Machine* machine, Point3& point) const;
    int undoOriginShift();

    // --- the keyed text import (SheetTextImport.cpp): a nest another system made, one text file a sheet
    // Header (name, material, size) and the announced part blocks into a new part list; 1 when every
    // announced block was read. Reading ends at the file's end whatever the header announced.
    int readTextFile(const char* path);
    // One part block after its start line, the part placed where the file draws it; null without its end.
    // path names the file in what is told.
    Part* readPartBlock(KeyedSheetText& file, const char* path);

    // --- the remnant store (RemnantStore.cpp)
    int hasRemnantName() const { return !sourceRemnantName.isEmpty() || !storedRemnantName.isEmpty(); }
    int remnantStored() const { return remnantTaken; }
    // 1 when the linked remnant's file is in the remnant folder and no copy of it was taken for this sheet.
    int remnantInStock() const;
    // The name's file in the remnant folder; empty without a remnant name or for a name that is no bare
    // file name.
    String remnantFileName(const char* remnantName) const;
    int writeRemnantFile(const char* path, RemnantRecord* record, int flag);
    int readRemnantFile(const char* path, RemnantRecord* record);
    static int readRemnantRecord(const char* path, RemnantRecord* record);
    int createRemnant(bool force);
    int consumeRemnant();
    int returnRemnant();

    int32_t partListUses = 0;
    int32_t materialIndex = -1;
    int32_t gaugeIndex = -1;
    LayoutGroup layouts;
    LayoutGroup derivedLayouts;            // never stored
    DynPtrArray<Island> derivedIslands;    // owned, never stored: the islands of the derived cut paths
    Part* outline = nullptr;               // owned
    PartList* partList = nullptr;          // owned, while acquired
    PartList* occupiedParts = nullptr;     // owned: cut from the sheet before it became a remnant
    int32_t kind = KindOrdinary;
    DynPtrArray<NestAnnotation> annotations;   // owning
    SheetStripOptions stripSettings;
    SheetEdgeOptions edgeSettings;
    int32_t partListMode = 0;
    int32_t sheetNumber = -1;
    String sourceRemnantName;
    String storedRemnantName;
    int32_t remnantTaken = 0;
    Point3 originPoint;
    int32_t originShifted = 0;
    Point3 originOffset;
    DynPtrArray<String> ncMachineNames;    // owning
    String groupName;

private:
    int rebuildDerivedLayouts(const Machine* machine, WorkProgress* progress);
    // The remnant a copy is taken from and given back to: the stored one, else the source.
    const String& linkedRemnantName() const { return storedRemnantName.isEmpty() ? sourceRemnantName : storedRemnantName; }
    int changeStock(const String& path, int change);
};

// The number made of all decimal digits of the text in order: 0 without digits, -1 when it does not fit
// in 32 bits.
int32_t DigitsNumber(const char* text);
