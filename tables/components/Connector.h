#pragma once
// A connector: how the end of a duct fitting is joined to its neighbour (a flange, a swage ...). Job
// items name connectors by their 1-based index in the connector table (ConnectorTable.h); the flat-pattern
// builder, the part paths drawn with a connector and the job item's connector references ask the record
// for its sizes, allowances, drawing kind and draw parameters, and the costing asks it for the ancillaries
// one joint consumes. One base and a record class per duct section: rectangular, circular and oval. Only
// the table's none record is a bare Connector.
//
// Where an operation and a stored field would share a name, the field keeps it and the operation ends
// in "Of": drawingKindOf, sizeAllowanceOf, maximumSizeOf.

#include "foundation/Archive.h"
#include "foundation/String.h"

#include <cstdint>

class Ancillary;
class AncillaryTable;
class AncillaryTotals;
class CostLine;
class DatabaseMerger;
class Notch;
class ParameterSet;

// The section kinds a connector stores in its kind field.
enum : int32_t { ConnectorNone = 0, ConnectorRectangular = 1, ConnectorCircular = 2, ConnectorOval = 3 };

// The kind of ancillary the perimeter ancillaries and older rates are kept as.
constexpr int ConnectorPerimeterAncillaryKind = 32772;

// Draw-parameter rows: conditions 1 and 2 limit the two end dimensions; values 3 to 9 are the numbers.
enum : int { DrawConditionFirst = 1, DrawConditionSecond = 2, DrawValueFirst = 3, DrawValueFlangeAdjust = 8,
             DrawValueLast = 9 };
// The size limit of a row that fits every end.
constexpr double DrawRowAnySize = 99999;

class Connector : public Persistent {
public:
    static constexpr int32_t TypeId = 3031297;

    // The name loses the blanks at its ends; an empty one becomes the text for a new record.
    explicit Connector(const char* name = "");
    // Every field but origin (a clone sets it afterwards).
    Connector(const Connector& other);
    Connector& operator=(const Connector&) = delete;
    ~Connector() override;

    int32_t typeId() const override { return TypeId; }
    // The record's block: its class's own part first, then the base part (ioBase).
    int io(Archive& archive) override;

    // --- sizes and drawing (the base answers as the none record does)
    virtual double dimension(int which) const;
    virtual double mainSize() const { return dimension(0); }
    virtual double secondSize() const { return 0; }
    virtual bool exceedsMaximum() const { return false; }
    virtual double maximumSizeOf() const { return 0; }
    virtual double sizeAllowanceOf() const { return 0; }
    virtual bool halvesLengthD() const { return false; }
    // A rectangular connector drawn in one of the split kinds 2 to 5.
    virtual bool isSplit() const { return false; }
    // Pieces of ancillary A and B for an end of that size (lengths in the base unit).
    virtual double quantityA(double width, double depth) const;
    virtual double quantityB(double width, double depth) const;
    virtual int countC() const { return 0; }
    virtual double allowance(int which) const;
    // The joint's perimeter; 0 unless bare or the connector counts its perimeter ancillaries anyway.
    virtual double perimeter(double width, double depth, bool bare) const;
    virtual double widthWithAllowance(double width) const { return width; }
    virtual double depthWithAllowance(double depth) const { return depth; }
    virtual bool usesPerimeterAncillary() const { return false; }
    virtual bool drawingKindIsOne() const { return false; }
    virtual int drawingKindOf() const { return 6; }
    // The dictionary text of a drawing kind; -1 for the record's own.
    virtual String drawingKindText(int kind) const;
    virtual bool sameSize(const Connector* other) const;
    // A copy that came from another database takes this one's indices of the notches, ancillaries and
    // cost rates it names. Answers 1.
    virtual int remapReferences(DatabaseMerger& merger);
    // A new record of the same class, every field copied, origin included.
    virtual Connector* clone() const;

    // --- the rest
    // "name {origin}" for a merged connector.
    String description() const;
    String endTypeName() const;
    // The notch table's records of tnNotch and ntnNotch (its none notch for 0 or an empty slot); null
    // only while there is no notch table.
    const Notch* tnNotchRecord() const;
    const Notch* ntnNotchRecord() const;
    // The ancillary table's records the connector names (its none record for 0 or an empty slot).
    const Ancillary& ancillaryRecord(bool second) const;
    const Ancillary& ancillaryARecord() const;
    const Ancillary& ancillaryBRecord() const;
    const Ancillary& ancillaryCRecord() const;
    const Ancillary& ancillaryDRecord() const;
    // Value valueId of the draw-parameter row that fits an end of these two dimensions; 0 when none does.
    double drawParameter(double firstDimension, double secondDimension, int valueId) const;
    // The draw parameters, line type (ignoring the case of a-z), end type and both colours.
    bool sameDrawing(const Connector* other) const;
    // False for null, another kind or another name (ignoring the case of a-z); in mode 1 also the corner
    // value, the sizes and the drawing must agree. The origin never counts.
    bool equals(const Connector* other, int mode) const;
    // The names the table pattern asks every record for.
    bool sameAs(const Connector* other, int mode) const { return equals(other, mode); }
    int addReferencesToMerger(DatabaseMerger& merger) { return remapReferences(merger); }
    // Turns the rates of files older than the ancillary table into an ancillary of kind 32772 (found or
    // added in the ancillary table of the connector's own database), which becomes firstAncillary; the
    // rates are 0 afterwards. False when there were none or there is no such table.
    bool convertLegacyRates(AncillaryTable* ancillaries);

    // --- take-off: what one joint of an end of width x depth consumes, each ancillary the connector uses
    // counted or measured. swapSides pairs the width with the first perimeter ancillary of a split joint.
    // Adds the usage, times the multiplier, to the totals.
    void addAncillaryUsage(double width, double depth, double multiplier, bool swapSides,
                           AncillaryTotals& totals) const;
    // Price, time A, time B and weight of the joint; each term becomes a line of detail when given.
    double ancillaryCost(double width, double depth, bool swapSides, CostLine* detail) const;
    double ancillaryTotal1(double width, double depth, bool swapSides, CostLine* detail) const;
    double ancillaryTotal2(double width, double depth, bool swapSides, CostLine* detail) const;
    double ancillaryTotal3(double width, double depth, bool swapSides, CostLine* detail) const;

    int32_t kind = ConnectorNone;
    String name;
    String origin;                 // the file it was merged in from; empty for the shop's own
    int32_t reserved1 = 0;         // carried through copy and file only
    int32_t reserved2 = 0;
    int32_t reserved3 = 0;
    String group;                  // the heading lists and pickers show the record under
    int32_t tnNotch = 0;           // notch table indices; 0 none
    int32_t ntnNotch = 0;
    double cornerValue = 0;        // what the corner treatment of cut paths uses on an edge with it
    // Rates of files older than the ancillary table, converted once: price, weight per length, time A
    // per piece and per length, time B per piece and per length.
    double legacyRates[6] = {0, 0, 0, 0, 0, 0};
    int32_t costA = 0;             // 0-based rates of the cost table's first and second list
    int32_t costB = 0;
    int32_t firstAncillary = 0;    // the perimeter ancillaries; the second for the other pair of sides
    int32_t secondAncillary = 0;
    ParameterSet* drawParameters;  // owned; kind 6
    String lineType;
    int32_t colour1 = 1;
    int32_t colour2 = 1;
    int32_t endType = 2;

protected:
    // A length in the base unit in metres or feet: what rates per length, counts per perimeter and the
    // lengths handed to ancillaries are given in.
    static double inMetres(double length);

    enum AncillarySlot { SlotA, SlotB, SlotC, SlotD };
    // The index of the ancillary the class keeps in that slot; 0 for none.
    virtual int ancillaryIndex(AncillarySlot) const { return 0; }
    // The class's own part (before the base part); the base has none.
    virtual void ioOwnPart(Archive&) {}
    // After the base part was read: what the class's own part holds for it.
    virtual void afterBaseRead(Archive&) {}
    // The base part, with its reading rules.
    void ioBase(Archive& archive);
    // Fields of the base that a clone copies besides those of the copy constructor.
    Connector* finishClone(Connector* copy) const;

private:
    struct Usage;
    // The take-off walk: every ancillary the connector uses with its count and length.
    template <class Visit> void walkAncillaries(double width, double depth, bool swapSides, bool integerCounts,
                                                Visit visit) const;
};

class RectangularConnector : public Connector {
public:
    static constexpr int32_t TypeId = 4031297;

    explicit RectangularConnector(const char* name = "");

    int32_t typeId() const override { return TypeId; }
    double dimension(int which) const override { (void)which; return sizeB + sizeExtra; }
    double mainSize() const override { return sizeB; }
    double secondSize() const override { return sizeExtra; }
    bool exceedsMaximum() const override { return maximumOn && mainSize() > maximumSize; }
    double maximumSizeOf() const override { return maximumSize; }
    bool halvesLengthD() const override { return halveLengthD != 0; }
    bool isSplit() const override { return drawingKind >= 2 && drawingKind <= 5; }
    double quantityA(double width, double depth) const override;
    double quantityB(double width, double depth) const override;
    int countC() const override { return ancillaryC ? 4 : 0; }
    double allowance(int which) const override;
    double perimeter(double width, double depth, bool bare) const override;
    double widthWithAllowance(double width) const override { return width + allowanceW; }
    double depthWithAllowance(double depth) const override { return depth + allowanceD; }
    bool usesPerimeterAncillary() const override { return isSplit() || perimeterAncillaryOn; }
    bool drawingKindIsOne() const override { return drawingKind == 1; }
    int drawingKindOf() const override { return drawingKind; }
    String drawingKindText(int kind) const override;
    bool sameSize(const Connector* other) const override;
    int remapReferences(DatabaseMerger& merger) override;
    Connector* clone() const override;

    // The split variants: the four combinations of the two pairs.
    bool isKind2or4() const { return drawingKind == 2 || drawingKind == 4; }
    bool isKind3or5() const { return drawingKind == 3 || drawingKind == 5; }
    bool isKind2or3() const { return drawingKind == 2 || drawingKind == 3; }

    double sizeB = 0;
    double sizeExtra = 0;          // added to B by dimension
    double allowanceW = 0;         // added to the duct's width and depth
    double allowanceD = 0;
    int32_t perimeterAncillaryOn = 0;
    int32_t ancillaryC = 0;        // counted four times a joint
    int32_t countA = 0;
    int32_t drawingKind = 0;       // 0 to 5; 2 to 5 split the joint
    int32_t ancillaryA = 0;
    double rateA = 0;              // extra pieces of A per unit of perimeter
    int32_t ancillaryB = 0;
    int32_t countB = 0;
    double rateB = 0;
    int32_t ancillaryD = 0;        // measured along the perimeter
    int32_t halveLengthD = 0;
    int32_t showFlag1 = 0;
    int32_t maximumOn = 0;
    double maximumSize = 0;        // the largest B allowed while maximumOn is set

protected:
    int ancillaryIndex(AncillarySlot slot) const override;
    void ioOwnPart(Archive& archive) override;

private:
    double quantity(int ancillary, int count, double rate, double width, double depth) const;
};

// What circular and oval connectors share: their fields and most of their answers.
class RoundConnector : public Connector {
public:
    double dimension(int which) const override { return which == 1 ? sizeC : sizeB; }
    double sizeAllowanceOf() const override { return sizeAllowance; }
    bool halvesLengthD() const override { return halveLengthD != 0; }
    double quantityA(double width, double depth) const override;
    double quantityB(double width, double depth) const override;
    bool usesPerimeterAncillary() const override { return perimeterAncillaryOn != 0; }
    bool drawingKindIsOne() const override { return drawingKind == 1; }
    int drawingKindOf() const override { return drawingKind; }
    String drawingKindText(int kind) const override;
    bool sameSize(const Connector* other) const override;
    int remapReferences(DatabaseMerger& merger) override;

    double sizeB = 0;
    double sizeC = 0;
    int32_t perimeterAncillaryOn = 0;
    int32_t drawingKind = 0;       // 0 or 1
    int32_t ancillaryA = 0;
    int32_t countA = 0;
    double rateA = 0;
    int32_t ancillaryB = 0;
    int32_t countB = 0;
    double rateB = 0;
    int32_t ancillaryD = 0;
    int32_t halveLengthD = 0;
    double sizeAllowance = 0;      // what the connector adds to a round duct's size

protected:
    RoundConnector(const char* name, int32_t kind);
    int ancillaryIndex(AncillarySlot slot) const override;
    void ioOwnPart(Archive& archive) override;
    void afterBaseRead(Archive& archive) override;

private:
    double quantity(int ancillary, int count, double rate, double width, double depth) const;

    double legacyFlangeAdjust = 0;   // an older file's value 9 of every row, not kept
};

class CircularConnector : public RoundConnector {
public:
    static constexpr int32_t TypeId = 5031297;

    explicit CircularConnector(const char* name = "") : RoundConnector(name, ConnectorCircular) {}

    int32_t typeId() const override { return TypeId; }
    double perimeter(double width, double depth, bool bare) const override;
    Connector* clone() const override;
};

class OvalConnector : public RoundConnector {
public:
    static constexpr int32_t TypeId = 6031297;

    explicit OvalConnector(const char* name = "") : RoundConnector(name, ConnectorOval) {}

    int32_t typeId() const override { return TypeId; }
    double perimeter(double width, double depth, bool bare) const override;
    Connector* clone() const override;
};
