#pragma once
// What an item reads of, and asks of, the job item that owns it. The job item lives in a later layer and
// implements this; an item without an owner (a free-standing or catalogue item) has none, and every item
// operation answers for that case on its own.
//
// Sides: during the second pass of a double-walled job item the item works with the job item's side-1
// (second-pass) records, otherwise with the side-0 ones.

#include "foundation/DynPtrArray.h"
#include "foundation/String.h"

#include <cstdint>
#include <vector>

class Item;
class NotchElement;
class Part;

// What the item reads of one of the owner's connector references.
struct ConnectorReferenceFacts {
    int32_t connectorIndex = 0;        // the connector table's record; 0 none
    double ownSize = -1000000.0;       // a size of the end given by hand: counts when above 0
    int32_t kind = 0;                  // 1: the connector may ask for tabs
    // What the 3D model's connector annotations show.
    String connectorName;              // the connector record's name
    int32_t mode = 0;                  // 1 and 3: a connector of two sizes
    double firstSize = 0;              // the end's width or diameter
    double secondSize = 0;             // its depth
};

// What the item reads of one of the owner's seam references.
struct SeamReferenceFacts {
    int32_t seamIndex = 0;             // the seam table's record; 0 none
    int32_t seamKind = 0;
    int32_t seamNumber = 0;
    String seamName;                   // the seam record's name, as the 3D model's seam annotations show it
};

// One piece record of the owner's blank list: a piece of a rectangular run's girth, its width, the bends
// across it, its number in making order and the seams (and their kinds) at its first and last edge.
struct BlankPieceFacts {
    double girth = 0;
    std::vector<double> bends;
    int32_t pieceNumber = 0;
    int32_t seam1 = -1;                // -1 none
    int32_t seamKind1 = 2;
    int32_t seam2 = -1;
    int32_t seamKind2 = 2;
};

// One stiffener position of the owner: where a stiffener crosses the item and the holes it needs.
struct StiffenerPositionFacts {
    int32_t kind = 0;                  // 1: at a duct end
    int32_t end = 0;                   // the end (connector reference) it is measured from
    double offset = 0;
    double holeDiameter = 0;
    int32_t holeCounts[2] = {0, 0};    // chosen by the edge's selector
    int32_t holeFlag = 0;
};

// What the item reads of one of the owner's damper references: a damper it holds whose record was found.
struct DamperReferenceFacts {
    int32_t holeFlag = 0;              // the damper's spindle holes are cut into the duct
    int32_t bladeFlag = 0;             // its blade is cut as a part of its own
    double holeSize = 0;               // the first hole's diameter, or a hole code (HoleCodeMarkLine ...)
    double secondHoleSize = 0;
    double inset = 0;                  // how far the holes lie in from the duct end
    double position = 0;               // where round the girth the first hole lies, in degrees
    double bladeDiameter = 0;
    int32_t bladeGauge = -1;           // the gauge the blade is cut from (owner's material); -1 none
};

// One piece of the owner's silencer, cut as a part of its own.
struct SilencerPartFacts {
    String name;
    double size1 = 0;
    double size2 = 0;
    int32_t count = 0;
    int32_t material = -1;
    int32_t gauge = -1;
    int32_t scratchIndex = 6;
};

// One connector strip record: a band cut as a part of its own, round (mode 2, its length pi x diameter) or
// oval (mode 3 with two sizes, its length pi x their equivalent diameter).
struct ConnectorStrip {
    double diameter = 0;
    double secondSize = 0;             // mode 3: the other axis; 0 for round strips
    double width = 0;
    int32_t connectorIndex = 0;        // of the end the strip belongs to
    int32_t referenceNumber = 0;       // that end's 1-based connector reference
    String label;
    double value = 0;                  // the extra allowance of the strip's connector edge
    int32_t mode = 2;
};

class ItemOwner {
public:
    virtual ~ItemOwner() = default;

    // --- texts of the item's warning boxes
    virtual String name() const = 0;
    virtual String description() const = 0;

    // --- words the item reads
    // The owner's measuring-convention switch (Item::ownerSetting).
    virtual int settingWord() const = 0;
    // Switches it (an item brought up from a record measured the other way). Base: nothing.
    virtual void setSettingWord(int) {}
    // 1 asks for the alternate end of the connector marks (Item::effectiveDrawFlag).
    virtual int drawingModeWord() const = 0;
    // The item kind the owner records; 10 makes the flat-pattern tolerances ten times finer.
    virtual int itemKind() const = 0;

    // --- materials: table indices of the material table, -1 none
    virtual void materialAndGauge(int& material, int& gauge) const = 0;
    // The liner (inside/outside) material pair of the thickness mode.
    virtual void linerMaterialAndGauge(int& material, int& gauge) const = 0;
    // The inside/outside choice of the thickness mode: 1 inside, 2 outside, anything else none.
    virtual int linerSide() const = 0;
    // The second material record of a double-walled item, whose gauge gives the wall thickness.
    virtual void secondMaterialAndGauge(int& material, int& gauge) const = 0;

    // --- double walls and the two passes
    virtual bool isDoubleWalled() const = 0;
    // The inside/outside word of pass 0 (first) or 1 (second); 1 is the inside.
    virtual int passSide(int pass) const = 0;
    // The value the owner stamps on the parts of pass 0 or 1.
    virtual int passValue(int pass) const = 0;
    // The two pass words are equal: the adjusted pass of a two-pass build is then the first.
    virtual bool passSidesEqual() const = 0;

    // --- connectors and seams
    // The length value of connector reference n (1-based) of a side; 0 when there is none.
    virtual double connectorLength(int referenceNumber, int side) const = 0;
    // Connector and seam reference n (1-based) of a side: false outside the list.
    virtual bool connectorReference(int referenceNumber, int side, ConnectorReferenceFacts& out) const = 0;
    virtual bool seamReference(int referenceNumber, int side, SeamReferenceFacts& out) const = 0;
    // Connector reference n of a side shows as a connector of one size from now on (its mode becomes 0);
    // nothing outside the list.
    virtual void resetConnectorMode(int, int) {}
    // Connector references a and b of a side exchange their end sizes (nothing outside the list).
    virtual void swapConnectorSizes(int, int, int) {}
    // Connector reference n of a side stands for that many identical joints (the costing counts each);
    // nothing outside the list.
    virtual void setConnectorQuantity(int, int, int) {}
    // The declarations of Item::declareConnector and its kin: two equal references, one in each side's
    // list. Type 1 and 2 take the default rectangular and round connector, any other type is a connector
    // table index.
    virtual void addConnector(int type, const char* label, int mode) = 0;
    // Side-0 connector reference index (0-based) takes the type: 0 when there is none, or when it has the
    // type already and force is 0; otherwise also the label when one is given, the type's default record
    // and the user's choice cleared: 1.
    virtual int changeConnectorType(int index, int type, const char* label, int force) = 0;
    // A damper for the connector just declared (its 0-based number).
    virtual void addDamper(int connectorNumber, const char* label) = 0;
    virtual void setSilencer(int a, int b, int c) = 0;
    virtual void addSeam(int kind, int number, const char* label) = 0;
    // The connector strip records that a build collects; emptied before every build.
    virtual void clearConnectorStrips() = 0;
    virtual int connectorStripCount() const = 0;
    virtual void addConnectorStrip(const ConnectorStrip& strip) = 0;
    // Strip i (0-based): false outside the list.
    virtual bool connectorStrip(int i, ConnectorStrip& out) const = 0;

    // The fitting the owner holds (for a pattern component, not the component itself); none by default.
    virtual Item* heldItem() const { return nullptr; }
    // The geometry of the owner's first job part (none without one): the part a dimension-driven item
    // reshapes. Not owned.
    virtual Part* firstJobPartGeometry() const { return nullptr; }

    // --- the blank list: the sheet length straight runs are cut to, and how the last run was divided
    // The usable sheet length; false when the owner keeps no blank list.
    virtual bool usableSheetLength(double&) const { return false; }
    // Records the full-piece count and the remainder of the last division (nothing without a list).
    virtual void setBlankDivision(int, double) {}
    // The usable sheet length as a run cut in one piece asks for it (nothing without a list).
    virtual void setUsableSheetLength(double) {}
    // The piece records round the girth: emptied with the list's flag, appended, counted, read, and the
    // seams at the two edges of record i set (nothing without a list or outside it).
    virtual void clearBlankPieces() {}
    virtual void addBlankPiece(const BlankPieceFacts&) {}
    virtual int blankPieceCount() const { return 0; }
    virtual bool blankPiece(int, BlankPieceFacts&) const { return false; }
    virtual void setBlankPieceEdges(int, int, int, int, int) {}

    // --- dampers (none until the owner keeps them); n is 1-based
    virtual int damperReferenceCount() const { return 0; }
    virtual bool damperReference(int, DamperReferenceFacts&) const { return false; }

    // --- the silencer's pieces (none until the owner keeps a silencer reference): each piece's text, two
    // sizes, count, the part material and gauge its kind takes (-1 the owner's own) and its scratch index
    virtual void silencerParts(std::vector<SilencerPartFacts>& out) const { out.clear(); }

    // --- splitter and air turn sets (none until the owner keeps them); n is 0-based
    // The splitter table's record of set n; 0 none.
    virtual int splitterRecordIndex(int) const { return 0; }
    // The air turn table's record of set n; 0 none (a set switched off counts none).
    virtual int airturnRecordIndex(int) const { return 0; }
    // Set n keeps the sizes its piece was made for: the bend's two legs, its angle and the size across.
    virtual void setAirturnSizes(int, double, double, double, double) {}
    // Set n takes no air turns, and keeps that over automatic changes; the set is made when missing.
    virtual void switchOffAirturns(int) {}

    // --- sheets: the owner tries copies of the parts on the sheets of their material and lists the
    // indexes of those that fit on none; false when every part fits (or the owner keeps no sheets). Each
    // part is judged on its own, whatever else is in the list: an item may judge a part once for all the
    // lists it comes in.
    virtual bool partsTooLarge(const DynPtrArray<Part>&, std::vector<int32_t>&) { return false; }

    // --- stiffener positions (none until the owner keeps them)
    virtual int stiffenerPositionCount() const { return 0; }
    virtual bool stiffenerPosition(int, StiffenerPositionFacts&) const { return false; }

    // --- notches and split paths
    // The notch the owner has edges marked with; null when it holds none.
    virtual const NotchElement* notchTemplate() const = 0;
    // The owner asks for the paths of its islands to be split at steps.
    virtual bool splitsPaths() const = 0;

    // --- the category the owner records for the item, for items whose options change it
    virtual void recordCategory(int) {}

    // --- refreshes around a build (Item::prepareOwnerParts)
    // useSpecification 1 applies the owner's specification; 0 only refreshes the connector, damper and
    // silencer references from the item.
    virtual int applySpecification(int useSpecification) = 0;
    // Recomputes the placement of the connector references of a side from the item.
    virtual void updateConnectorPositions(int side) = 0;
    // Refreshes the position of each of the other positioned attachments.
    virtual void refreshAttachmentPositions() = 0;
    // Refreshes the attachment record that takes its values from the item's parameters.
    virtual void refreshParameterAttachment() = 0;
};
