#pragma once
// What an item reads of, and asks of, the job item that owns it. The job item lives in a later layer and
// implements this; an item without an owner (a free-standing or catalogue item) has none, and every item
// operation answers for that case on its own.
//
// Sides: during the second pass of a double-walled job item the item works with the job item's side-1
// (second-pass) records, otherwise with the side-0 ones.

#include "foundation/String.h"

// A connector reference as the model's connector annotations show it.
struct ConnectorFacts {
    String name;           // the connector record's name
    int mode = 0;          // 1 and 3: a connector of two sizes
    double firstSize = 0;
    double secondSize = 0;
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

    // --- connectors
    // The length value of connector reference n (1-based) of a side; 0 when there is none.
    virtual double connectorLength(int referenceNumber, int side) const = 0;
    // The connector strip records that a build collects; emptied before every build.
    virtual void clearConnectorStrips() = 0;
    virtual int connectorStripCount() const = 0;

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

    // --- what the 3D model's annotations show of the references (an owner without them keeps the defaults)
    // Connector reference n (1-based) of a side: its connector's name, mode and sizes; false when none.
    virtual bool connectorFacts(int /*referenceNumber*/, int /*side*/, ConnectorFacts& /*facts*/) const { return false; }
    // The seam name of seam reference n (1-based) of a side; empty when there is none.
    virtual String seamName(int /*referenceNumber*/, int /*side*/) const { return String(); }
};
