#pragma once
// A job item's lining (inside) or wrapping (outside): the insulation material and gauge (the gauge's
// thickness is the insulation's), an optional facing, and the insulation amount of the item's part shapes.
// From it the job item builds one flat insulation part per distinct part shape, sized by the take-off
// settings' insulation offsets. The item dialogs and the part preview work on copies.

#include "foundation/Archive.h"

#include <cstdint>

class Extent;
class Facing;
class Part;

enum : int32_t { InsulationNone = 0, InsulationInside = 1, InsulationOutside = 2 };

// What buildParts reads of, and does to, the job item whose insulation parts it makes. The job item lies
// above the tables and gives one of these for the duration of a build.
class InsulationPartOwner {
public:
    virtual ~InsulationPartOwner() = default;
    virtual int partCount() const = 0;
    // The shape of job part i (none for a part without geometry), its quantity and whether it is an
    // insulation part.
    virtual Part* partShape(int i) const = 0;
    virtual int partQuantity(int i) const = 0;
    virtual bool isInsulationPart(int i) const = 0;
    // Removes and deletes job part i.
    virtual void removePart(int i) = 0;
    // The job item's material amount of one part shape (area, extent box, quantity).
    virtual double materialAmount(double area, const Extent& extent, int quantity) const = 0;
    // Appends an insulation part made of the geometry (taken over), numbered after source part number
    // sourcePart, with the quantity of its source.
    virtual void addInsulationPart(Part* geometry, int sourcePart, int quantity) = 0;
};

class Insulation : public Persistent {
public:
    static constexpr int32_t TypeId = 13019901;

    Insulation() = default;
    Insulation(const Insulation& other) : Persistent() { assign(other); }
    Insulation& operator=(const Insulation&) = delete;

    int32_t typeId() const override { return TypeId; }
    // side, materialIndex, gaugeIndex, amount, makeParts, facingIndex; no end of a fixed part.
    int io(Archive& archive) override;

    void reset();
    void assign(const Insulation& other);
    // Side, material, gauge and facing; the amount and the last build's choice are not compared.
    bool equals(const Insulation& other) const;
    bool notEquals(const Insulation& other) const { return !equals(other); }
    bool isSet() const { return side != InsulationNone && materialIndex >= 0 && gaugeIndex >= 0; }
    // The material table's facing; its none facing for 0 or an empty slot; null without a material table.
    const Facing* facing() const;
    // The insulation's gauge thickness; 0 when the material is missing, no insulation, or has no such gauge.
    double thickness() const;
    // What the take-off settings of the side add to a part's width (dx) and height (dy).
    void dimensionOffsets(double& dx, double& dy) const;
    // Removes the owner's insulation parts and builds them again: one per distinct shape, when set and
    // asked to make parts; the amount is summed over the shapes whenever the record is set or has a facing.
    void buildParts(InsulationPartOwner& owner, bool makeInsulationParts);

    int32_t side = InsulationNone;
    int32_t materialIndex = -1;   // 0-based, an insulation material of the material table
    int32_t gaugeIndex = -1;
    double amount = 0;            // summed over the item's part shapes by buildParts
    int32_t makeParts = 0;        // the last buildParts was asked for parts
    int32_t facingIndex = 0;      // 1-based in the material table's facings; 0 none
};

// A new copy of the shape whose outline is stretched about the centre of its box so that its width grows by
// dx and its height by dy (a shape too small to keep a positive size is copied unchanged on that axis).
// The caller owns it.
Part* InsulationOutline(const Part& shape, double dx, double dy);
