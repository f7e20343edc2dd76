#pragma once
// The small stored records of nest layouts and sheets: an island of a layout as the cut paths know it, a
// text laid on a layout's part, the runs of a layout's cut path that extra cuts use, an answered tool
// condition and the machine settings a sheet was prepared with.

#include "cutpaths/ObjectRef.h"
#include "foundation/Archive.h"
#include "foundation/DynPtrArray.h"
#include "foundation/Point3.h"
#include "foundation/String.h"

#include <cstdint>

class ExtraCutOptions;
class GapSet;
class Island;
class PathElement;

class PlacedIsland : public Persistent {
public:
    static constexpr int32_t TypeId = 1060002;

    PlacedIsland() = default;
    PlacedIsland(int32_t islandIndex, int32_t builtIndex) : islandIndex(islandIndex), builtIndex(builtIndex) {}
    PlacedIsland(const PlacedIsland&) = delete;
    PlacedIsland& operator=(const PlacedIsland&) = delete;
    ~PlacedIsland() override;

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    // Holds a copy of the record (none: drops the one held); 1.
    int setLead(const GapSet* record);
    PlacedIsland* clone() const;
    void moveLead(const Point3& offset);
    void rotateLead(const Point3& centre, double angle);
    void mirrorLead(double x);
    // The held record replaces the built island's own; an empty one only removes it.
    void applyLead(Island& built) const;
    void dropLead();
    int memorySize() const { return lead ? 64 : 0; }

    int32_t islandIndex = -1;   // in the job part's geometry
    int32_t builtIndex = -1;    // in the part buildPart made last; not stored
    ObjectRef id;
    GapSet* lead = nullptr;     // owned, or none: overrides the island's own when the part is built
};

class LayoutMark : public Persistent {
public:
    static constexpr int32_t TypeId = 100070301;
    enum : int32_t { FromPart = 0, Label = 1 };

    LayoutMark() = default;
    LayoutMark(const LayoutMark&) = delete;
    LayoutMark& operator=(const LayoutMark&) = delete;
    ~LayoutMark() override;

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    PathElement* element = nullptr;   // owned, or none
    int32_t kind = Label;
    int32_t count = 1;
};

class PathRun : public Persistent {
public:
    static constexpr int32_t TypeId = 13110002;
    enum : int32_t { Other = -1, Straight = 0, Circular = 1 };

    PathRun() = default;
    PathRun(int32_t kind, double length, double radius) : kind(kind), length(length), radius(radius) {}

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    int32_t kind = Other;
    double length = 0;
    double radius = 0;
};

class PathRunList : public Persistent {
public:
    static constexpr int32_t TypeId = 13110003;

    PathRunList() = default;
    PathRunList(const PathRunList&) = delete;
    PathRunList& operator=(const PathRunList&) = delete;
    ~PathRunList() override;

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    // Adds a cut element: it continues the last run or starts a new one (extra length added to a new run).
    void addElement(PathElement* element, const ExtraCutOptions& settings, double extraLength);
    // Drops the last run when it is shorter than the settings' shortest run; forgets the last element.
    void closeRun(const ExtraCutOptions& settings);
    void finish(const ExtraCutOptions& settings) { closeRun(settings); }
    void forgetLastElement() { lastElement = nullptr; }

    PathElement* lastElement = nullptr;   // not owned, not stored
    DynPtrArray<PathRun> runs;            // owning
};

class ToolConditionValue : public Persistent {
public:
    static constexpr int32_t TypeId = 100071001;

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    // The text when the condition was answered with one, else the value in the database's decimals.
    String valueText() const;

    String name;
    String caption;
    double value = 0;
    String text;
    int32_t useText = 0;   // not stored: follows from the text on reading
};

class SheetMachineSettings : public Persistent {
public:
    static constexpr int32_t TypeId = 100071301;

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;
    void assign(const SheetMachineSettings& other)
    {
        machineName = other.machineName;
        prepareForCutting = other.prepareForCutting;
        addLabelMarks = other.addLabelMarks;
        commonLineLayouts = other.commonLineLayouts;
    }

    String machineName;
    int32_t prepareForCutting = 1;
    int32_t addLabelMarks = 1;
    int32_t commonLineLayouts = 0;
};
