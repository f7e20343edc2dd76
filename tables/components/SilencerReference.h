#pragma once
// A job item's record of the silencer built into its fitting: the silencer table's record (1-based, 0 none),
// the numbers of the item parameters that give its two cross sizes and its length, those sizes as last taken,
// the infill material and facing, and the standard element width chosen for the actual width.

#include "foundation/Archive.h"
#include "foundation/String.h"

#include <cstdint>

class Silencer;

class SilencerReference : public Persistent {
public:
    static constexpr int32_t TypeId = 22030287;

    SilencerReference(int32_t parameterA = 0, int32_t parameterB = 0, int32_t parameterC = 0,
                      int32_t firstIsWidth = 0);

    int32_t typeId() const override { return TypeId; }
    // silencerIndex, parameterA, parameterB, parameterC, sizeA, sizeB, sizeL, materialIndex, firstIsWidth,
    // approximated, standardWidth, facingIndex.
    int io(Archive& archive) override;
    SilencerReference* clone() const { return new SilencerReference(*this); }

    // The silencer table's silencer, or its none record; null without a table.
    const Silencer* record() const;
    // Its name, or empty.
    String silencerName() const;
    // The infill material's name; empty without one.
    String materialName() const;
    // The facing's name; the none facing's for 0.
    String facingName() const;
    void setSizes(double a, double b, double l);
    // The standard width when asked, else the cross size across which the elements stand.
    double width(bool standard) const;
    double height() const;

    double sizeA = 0;
    double sizeB = 0;
    int32_t silencerIndex = 0;
    int32_t parameterA = 0;
    int32_t parameterB = 0;
    int32_t parameterC = 0;
    int32_t materialIndex = -1;    // 0-based in the material table; -1 none
    int32_t facingIndex = 0;       // 1-based facing; 0 none
    double sizeL = 0;
    int32_t firstIsWidth = 0;      // sizeA is the width (else the height)
    int32_t approximated = 0;      // the standard width only approximates the actual one
    double standardWidth = 0;
};
