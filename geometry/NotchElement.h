#pragma once
// Markers that stand between two elements of a contour and are resolved later: the V notch or slit that
// notch cutting cuts into the contour (kind 9), the notch taken from the notch table (kind 10) and the
// placeholder that items put where they cut no notch (kind 11).

#include "geometry/PathElement.h"

class NotchRecord;

// Notch sizes that the notch cutting resolves from the paths.
constexpr double NotchSizeOfSeam = -1;        // the seam allowance of the notch's path
constexpr double NotchSizeOfAllowances = -2;  // the allowances of the two paths that meet at the notch

class NotchElement : public PathElement {
public:
    static constexpr int32_t TypeId = 8031297;

    NotchElement() : NotchElement(0, 0, 0, 0) {}
    // A negative opening becomes 0 (a slit).
    NotchElement(double size, double opening, int32_t ownDirection, int32_t flagB);

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    PathElement* clone() const override;
    // Twice the depth.
    double length() override;
    void update() override;

    // Replaces the corner the iterator's notch (this one) stands at by a V of the notch's depth and
    // opening, or by a slit, trimming the neighbours to it (NotchCutting.cpp). The new line from the first
    // neighbour to the apex is moved by offsetBefore (half the tool width of the path before the notch),
    // the one from the apex by offsetAfter. 1 when cut; the iterator ends on the notch.
    int cutInto(ElementIterator& iterator, double offsetBefore, double offsetAfter);

    double size = 0;          // depth from the corner to the apex; 0: no notch
    double opening = 0;       // degrees; 2 or less makes a slit
    int32_t ownDirection = 0; // 0: the cutting reverses the island around the cut
    int32_t flagB = 0;        // stored and copied only
    int32_t plain = 0;        // derived: the opening is 0
    int32_t reserved = 0;
    int32_t sizeIsSeam = 0;       // derived: size is NotchSizeOfSeam
    int32_t sizeIsAllowance = 0;  // derived: size is NotchSizeOfAllowances
    int32_t spare = 0;
};

class NamedNotchElement : public PathElement {
public:
    static constexpr int32_t TypeId = 7031297;

    NamedNotchElement() : NamedNotchElement(0, 0, 0, 0) {}
    // The record comes from the path's connector record (notch index -1).
    NamedNotchElement(int32_t side, int32_t code, int32_t endSelector, double value);
    // The notch table's record.
    NamedNotchElement(int32_t side, const NotchRecord* record, int32_t code);

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    PathElement* clone() const override;
    // Toggles the side the notch faces; answers the new side.
    int mirrorX(double x) override;
    // The notch to shape: the notch table's record of notchIndex; with notchIndex -1 the notch record of
    // the connector of the iterator's current path that endSelector picks. Null when there is none (no
    // iterator or path, no table).
    const NotchRecord* notchRecord(ElementIterator* iterator) const;

    int32_t side = 0;         // 0 or 1: the side of the contour the notch faces
    int32_t endSelector = 0;  // which notch record of the path's connector record applies
    int32_t active = 1;
    int32_t code = 0;
    int32_t notchIndex = -1;  // the notch table's index; -1: from the path's connector record
    double value = 0;
};

class PlaceholderElement : public PathElement {
public:
    static constexpr int32_t TypeId = 1230298;

    PlaceholderElement() : PlaceholderElement(0) {}
    explicit PlaceholderElement(double value);

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    PathElement* clone() const override;

    double value = 0;
    int32_t flag = 1;
};
