#pragma once
// A round or oval shell that an item may deliver as a rectangular blank of its own: the connector strip
// records that item builds collect in their job item (the builder cuts each enabled one as a strip part),
// and the shells of round and oval straights.

#include "foundation/Archive.h"
#include "foundation/String.h"

#include <cstdint>

enum : int32_t { ShellRound = 2, ShellOval = 3 };

class RolledShell : public Persistent {
public:
    static constexpr int32_t TypeId = 8109801;

    RolledShell() = default;
    // Both set seamIndex 0 and makeBlank from needsBlank.
    RolledShell(double diameter, double length, int32_t connectorIndex, int32_t endIndex, const char* label,
                double extraLength, int32_t kind);
    RolledShell(double secondAxis, double diameter, double length, int32_t connectorIndex, int32_t endIndex,
                const char* label, double extraLength, int32_t kind);

    int32_t typeId() const override { return TypeId; }
    // diameter, length, connectorIndex, endIndex, seamIndex, label, extraLength, kind, secondAxis, makeBlank.
    int io(Archive& archive) override;
    RolledShell* clone() const { return new RolledShell(*this); }

    // The takeoff settings' blank option of the kind: round (kind 2) or oval (kind 3); none for others.
    bool needsBlank() const;
    bool isOval() const { return kind == ShellOval; }
    // The diameter, or an oval's equivalent diameter of its two axes.
    double equivalentDiameter() const;
    // Round the shell: pi x equivalentDiameter, with allowances plus both allowances of its seam.
    double girth(bool withAllowances) const;
    // The length, with allowances plus the end's connector and extraLength.
    double blankLength(bool withAllowances) const;
    String labelText() const { return label; }

    int32_t makeBlank = 0;
    double diameter = 0;          // round: the diameter; oval: the first axis
    double secondAxis = 0;        // oval: the other axis
    double length = 0;
    String label;
    int32_t seamIndex = 0;        // 1-based seam of the shell's seam; 0 none
    int32_t connectorIndex = 0;   // the connector of end endIndex; 0 none
    int32_t endIndex = 0;         // the item's 1-based end whose connector the shell takes
    double extraLength = 0;
    int32_t kind = ShellRound;    // 2 round, 3 oval
};
