#pragma once
// One flat part of a job item, the record of a split, and the marks found on a part's drill islands.
//
// A job part holds the geometry the item developed (or a part file supplied), the material and gauge it is
// cut from, how many pieces one item needs, how many are still to be nested and how many nests took, its
// number within the item, its rotation limits, its kind, the checker's answer and its marks. Nesting, NC
// output, costing, labels and the part windows read job parts and take copies of the geometry for output
// (makeOutputPart).
//
// A part reference keeps the geometry and identity of a part that sections replaced (cut to fit a sheet, cut
// by hand in the part editor, or kept across developments), so that the split can be undone and the
// sections are numbered below the number of the part they came from.

#include "foundation/Archive.h"
#include "foundation/DynPtrArray.h"
#include "foundation/Point3.h"
#include "foundation/String.h"

#include <cstdint>

class JobItem;
class Machine;
class Part;
class PartRef;

// Pieces of an unlimited part: as many as wanted.
constexpr int32_t UnlimitedPieces = 2147483647;

// Part kinds (the part-kind choice).
enum : int32_t { PartKindPlain = 0, PartKindNestedOnly = 3, PartKind4 = 4, PartKind5 = 5, PartKindSeparate = 6 };

// Flags of makeOutputPart: the low six bits are the mode.
enum : uint32_t {
    OutputModeMask = 0x3F,
    OutputTakePiece = 0x40,      // takes one piece (whether or not it can)
    OutputAllIslands = 0x80,     // keeps the islands that are not selectable
    OutputUnturned = 0x100       // leaves the copy at the geometry's own angle
};
enum : int {
    OutputPlain = 0,
    OutputPlainToo = 1,
    OutputCaches = 2,            // prepared without tools; refreshes the area and size caches
    OutputWithTools = 3,
    OutputOriented = 4,          // with tools, the islands oriented and their tooling finished
    OutputForMachine = 5         // as 4, for the given machine and the part's material and gauge
};

// A mark found on a part's drill island: the path names, the island's larger side, its centre and the
// part's size.
class PartMark : public Persistent {
public:
    static constexpr int32_t TypeId = 101070601;

    PartMark() = default;
    PartMark(const char* name, double size, double centreX, double centreY, double partWidth, double partHeight)
        : name(name), size(size), centreX(centreX), centreY(centreY), partWidth(partWidth), partHeight(partHeight)
    {
    }

    int32_t typeId() const override { return TypeId; }
    // name, size, centreX, centreY, partWidth, partHeight.
    int io(Archive& archive) override;

    String name;
    double size = 0;
    double centreX = 0;
    double centreY = 0;
    double partWidth = 0;
    double partHeight = 0;
};

class PartMarkList : public Persistent {
public:
    static constexpr int32_t TypeId = 101070602;

    PartMarkList() = default;
    PartMarkList(const PartMarkList&) = delete;
    PartMarkList& operator=(const PartMarkList&) = delete;
    ~PartMarkList() override;

    int32_t typeId() const override { return TypeId; }
    // The marks as a list of blocks.
    int io(Archive& archive) override;
    // Appends (taking it); answers the count.
    int add(PartMark* mark);
    PartMark* at(int i) const { return marks.at(i); }
    int count() const { return marks.count(); }

    DynPtrArray<PartMark> marks;   // owned
    int32_t distinctSizes = 0;     // not stored
};

class JobPart : public Persistent {
public:
    static constexpr int32_t TypeId = 7180996;

    // perItem 1, free rotation, no set angle; with an owner its material and gauge (for an insulation part
    // its insulation's side, material and gauge), else -1 and -1.
    explicit JobPart(JobItem* owner = nullptr, bool forInsulation = false);
    // Takes the geometry, with its angle as the fixed angle; the number is the caller's to give.
    JobPart(JobItem* owner, Part* geometry, int32_t material, int32_t gauge, int32_t perItem, int32_t remaining,
            int32_t unlimited);
    // Copies owner, material, gauge, quantities, angles, caches and kind; not the geometry, part reference,
    // number, check flags or marks.
    JobPart(const JobPart& other);
    JobPart& operator=(const JobPart&) = delete;
    ~JobPart() override;

    int32_t typeId() const override { return TypeId; }
    // See the class comment of the stored form in JobPart.cpp.
    int io(Archive& archive) override;
    // A copy for the new owner (this part's own when null) with every field and a deep copy of the geometry;
    // a section finds its part reference at the same index of the new owner's references. No marks.
    JobPart* clone(JobItem* newOwner) const;
    // The owner, and the owner's part reference at partRefIndex.
    void setOwner(JobItem* item);

    // --- quantities
    // n pieces to the nests: refused (0, nothing changed) when limited and fewer remain, unless forced.
    int takeQuantity(int n, int force);
    // n pieces back: refused when fewer were placed, unless forced.
    int returnQuantity(int n, int force);
    // An equal part merged into this one: its geometry is deleted, and the pieces added (or, with
    // perItemChange and nothing placed, the per-item count raised and the remaining count made anew).
    int addQuantity(Part* mergedGeometry, int n, int perItemChange);
    int available() const { return unlimited ? UnlimitedPieces : remaining; }
    int hasQuantityLeft() const { return unlimited || remaining > 0; }
    int totalCount() const;
    // A part formed apart (its forming record of kind 5): its pieces; else 0.
    int formedCount() const;

    // --- nesting tests
    int isNestable() const;
    int isKind6Nestable() const;
    int isInsulation() const { return insulationSide != 0; }
    // The int the geometry carries for costing; 0 without geometry.
    int geometryTag() const;
    // Whether two parts can stand for each other (equal angles, owners and geometry in the quick test).
    int matches(const JobPart& other) const;

    // --- rotation
    bool isRotationFree() const { return rotationStep == 360; }
    bool hasRestrictedRotation() const { return !isRotationFree(); }
    bool hasSetAngle() const { return setAngle != 360; }
    bool hasOutputRotation() const { return hasRestrictedRotation() || hasSetAngle(); }
    double outputAngle() const;
    void setSetAngle(double angle) { setAngle = angle; }
    void clearSetAngle() { setAngle = 360; }

    // --- identification
    String numberText() const;
    // The number text and "/count" of the owner's parts (3-2/7).
    String label() const;
    bool isSection() const { return partRef != nullptr; }
    // The part reference, or with toTop the top of its chain.
    PartRef* rootPartRef(bool toTop) const;
    Part* unsplitGeometry(bool toTop) const;

    // --- output and caches
    // A new geometry for output, owned by the caller; null without geometry or for an unknown mode.
    Part* makeOutputPart(uint32_t flags, const Machine* machine = nullptr);
    void invalidateCache(int value);
    Size extents();
    double area();

    // --- checking
    // Runs the checker on the geometry (preparing it when asked) and keeps its answer.
    int check(bool prepare);
    bool isChecked() const { return (checkFlags & 1) != 0; }
    int checkBits(int mask) const { return isChecked() ? checkFlags & mask : 0; }

    // --- costing inputs
    // The travel between consecutive islands' starts and the cut length of the islands; their sum.
    double travelAndCutLength(double& travel, double& cut) const;
    // The cutting time of one piece by the tool values of the machine (the current one when null).
    double estimateCutTime(const Machine* machine) const;
    // "(M)", "(Fb)" ... of the seam paths, each once, joined by ",".
    String seamLabels() const;

    // --- marks
    int collectMarks();
    PartMarkList* currentMarks(bool force);

    int32_t perItem = 1;
    int32_t placed = 0;               // pieces taken by nests
    int32_t partRefIndex = -1;        // of partRef in the owner's part references; -1 none
    JobItem* owner = nullptr;         // not owned, not stored
    PartRef* partRef = nullptr;       // not owned: the owner's
    Part* geometry = nullptr;         // owned; may be none
    int32_t checkFlags = 0;           // the checker's answer: 1 checked, then the fault bits
    int32_t material = -1;
    int32_t gauge = -1;
    int32_t number = 0;               // from 1; within a split, the section number
    int32_t remaining = 0;            // still to be nested
    int32_t unlimited = 0;            // nested as often as wanted
    int32_t insulationSide = 0;       // 1 inside or 2 outside for an insulation part
    double cachedArea = 0;
    Size cachedSize;
    int32_t areaValid = 0;
    int32_t sizeValid = 0;
    double fixedAngle = 0;            // the part's own angle
    double rotationStep = 360;        // 360 free; 0 (fixed orientation) to 89.9999 restricts it
    double setAngle = 360;            // chosen by the rotation search; 360 none
    double gaugeAddition = 0;
    int32_t partKind = PartKindPlain;
    PartMarkList* marks = nullptr;    // owned; none until collected
};

class PartRef : public Persistent {
public:
    static constexpr int32_t TypeId = 26069801;

    PartRef() = default;
    PartRef(const PartRef&) = delete;
    PartRef& operator=(const PartRef&) = delete;
    ~PartRef() override;

    int32_t typeId() const override { return TypeId; }
    // number, checkFlags, pieceCount, parentIndex, fixedAngle, rotationStep; end of part; the geometry
    // behind its flag; end of part; the extras as a list of blocks.
    int io(Archive& archive) override;
    // A deep copy (its extras too) for the new owner; the parent is found by index in the new owner's
    // references.
    PartRef* clone(JobItem* newOwner) const;
    void setOwner(JobItem* item);
    String numberText() const;
    // Of this reference and its parents, the topmost with extras; null when none has any.
    PartRef* topWithExtras();

    int32_t parentIndex = -1;         // of parent in the owner's part references; -1 none
    PartRef* parent = nullptr;        // not owned, not stored
    JobItem* owner = nullptr;         // not owned, not stored
    Part* geometry = nullptr;         // owned: the unsplit part
    int32_t checkFlags = 0;
    int32_t number = 0;               // of the unsplit part
    int32_t pieceCount = 0;           // sections
    double fixedAngle = 0;
    double rotationStep = 360;
    DynPtrArray<Persistent> extras;   // owned: objects handed over with the split
};

// Registers the job part, part reference and mark classes with the type registry.
void RegisterJobPartClasses();
