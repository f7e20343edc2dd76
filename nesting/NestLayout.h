#pragma once
// One placement on a nest sheet: the job parts it stands for, where its part lies, at which angle,
// whether mirrored, and how many copies of it are cut, one per strip, a pitch apart along y. Each island
// of its part that takes part in cutting is a placed island with an identity the cut path list names.

#include "foundation/Archive.h"
#include "foundation/CursorList.h"
#include "foundation/DynPtrArray.h"
#include "foundation/Point3.h"
#include "nesting/LayoutRecords.h"
#include "nesting/NestPartList.h"

#include <cstdint>
#include <vector>

class CutPathList;
class DrawingColours;
class ExtraCutOptions;
class Island;
class Job;
class JobPart;
class Machine;
class Part;
class PathElement;
class TextElement;
class ToolTable;
class ViewTransform;

// The machine's marking tool: the first tool table named "PT..." whose text height (TI22) is above 0, else
// the first "MT..." one; none when neither.
const ToolTable* MarkingToolOf(const Machine& machine);

// Bits of NestLayout::buildPart's mode besides the output kind in its low six bits.
constexpr int LayoutModeKindMask = 0x3F;
constexpr int LayoutModeAllCopies = 0x200;

// Whether a layout's copies are pieces of its parts: strips by layout in the installation's options.
bool CopiesCountAsPieces();

class NestLayout : public Persistent {
public:
    static constexpr int32_t TypeId = 1060003;

    NestLayout() = default;
    // With the part (when given) at count 0.
    NestLayout(JobPart* part, const Point3& position, double angle);
    // With n pieces taken from the parts of the list.
    NestLayout(const NestPartList& list, int n, const Point3& position, double angle);
    NestLayout(const NestLayout&) = delete;
    NestLayout& operator=(const NestLayout&) = delete;
    ~NestLayout() override;

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    void reset(const Point3& where, double turn);
    // The parts, placement, copies, measures and placed islands (ids kept); no marks or path runs.
    NestLayout* clone() const;

    JobPart* part() const { return parts.at(0); }
    // The island of the part's geometry that placed island i stands for.
    Island* sourceIsland(int i) const;
    PlacedIsland* findIsland(const ObjectRef& id, const DynPtrArray<NestLayout>* others = nullptr) const;

    Extent extent(bool withCopies);
    Size size(bool withCopies);
    double area(bool withCopies);
    double cutLength(bool withCopies);
    void resetMeasures() { measured = 0; }
    int equals(const NestLayout& other) const;
    int sameCopySetup(const NestLayout* other) const;
    int memorySize() const;

    // --- pieces of the job's parts
    bool takeQuantity();
    bool returnQuantity();
    bool changeQuantity(int d);
    bool setCopies(int count, double newPitch, int automatic, bool adjustQuantities);

    // --- transforms, the layout's cut path elements with them
    void move(CutPathList* cutPaths, const Point3& offset);
    void rotate(CutPathList* cutPaths, const Point3& centre, double turn);
    void mirror(CutPathList* cutPaths, double x);

    // --- building
    // The placed part for output (the caller's); null without a part.
    Part* buildPart(int mode, const Machine* machine, CutPathList* cutPaths);
    // Copy k of the placed part (the caller's) as output with tools cuts it: its own part of the list,
    // mirrored, turned and placed k pitches up; marks and measures stay as they are. Null without a part.
    Part* placedCopy(int k) const;
    void assignBuiltIndices(Part& built);
    // Appends the ids of the placed islands before the one with id that it encloses (holes, strokes);
    // answers how many were appended.
    int collectEnclosedIslands(const ObjectRef& id, CursorList<ObjectRef>& list, bool unique) const;
    void dropLeadsAndMarks();
    // The layout's placed island ids.
    CursorList<ObjectRef> islandIds() const;

    // --- binding after reading
    bool storeIndices(const Job& job);
    bool restoreParts(const Job& job, int fileVersion);

    // --- marking texts (LayoutMarks.cpp). Kind 0: texts of the part; kind 1: labels and numbers; kind 2
    // turns the labels into mark islands (strokes of the scribe font, or texts when the post-processor
    // prints them itself).
    int rebuildMarks(int kind, const Job* job, const Machine* machine, bool textOutput, int numberOffset,
                     int layoutNumber);
    // Appended as a mark of the kind, shifted by copy index times the pitch; 0 for no element.
    int addMark(int kind, PathElement* element, int copyIndex);
    int addPartTexts();
    int addLabelMarks(const Job* job, const Machine* machine, int numberOffset, int layoutNumber);
    // The label lines of piece i from the machine's label fields; answers how many.
    int composeLabelLines(int copyIndex, const Job* job, const Machine& machine, std::vector<String>& lines) const;
    int placeLabelLines(int copyIndex, const std::vector<String>& lines, const Machine& machine);
    // The first "AUTOTEXT" mark's text, taken out of the marks (the caller's); none when there is none.
    TextElement* takeAutoTextTemplate();
    // A label text placed where the lines fit inside the part, straight or turned; none when they fit nowhere.
    TextElement* makeAutoText(const std::vector<String>& lines, const Machine& machine);
    int addNumberMarks(const Machine& machine, int numberOffset, int layoutNumber);
    int marksToIslands(const Machine* machine, bool textOutput);
    void deleteMarkIslands();
    // The label marks on screen, in the colour table's marking colour when one is given.
    void drawMarks(ViewTransform& view, const DrawingColours* colours);

    // --- path runs of NC output
    void beginPathRuns();
    void addPathRunElement(PathElement* element, const ExtraCutOptions& settings, double extraLength);
    void closePathRun(const ExtraCutOptions& settings);
    void finishPathRuns(const ExtraCutOptions& settings);
    void deletePathRuns();

    int32_t itemIndex = -1;
    int32_t partIndex = -1;
    NestPartList parts;
    Point3 position;
    double angle = 0;
    int32_t mirrored = 0;
    int32_t copies = 1;
    double pitch = 0;
    int32_t automaticPitch = 1;
    int32_t splitOff = 0;
    DynPtrArray<LayoutMark> marks;            // owning
    DynPtrArray<Island> markIslands;          // owning
    CursorList<int32_t> markIslandCounts;
    DynPtrArray<PlacedIsland> placedIslands;  // owning
    int32_t excluded = 0;
    int32_t measured = 0;
    double cachedArea = 0;
    double cachedCutLength = 0;
    Extent cachedExtent;
    Size cachedSize;
    PathRunList* pathRuns = nullptr;          // owned, or none

private:
    void measure();
};
