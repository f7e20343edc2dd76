#pragma once
// How a job item's straight duct is made: cut into standard sections (how many full ones, how long the
// last), and for a rectangular section the one, two or four pieces wrapped around its girth, each with its
// bends and the seams at its two edges.

#include "foundation/Archive.h"
#include "foundation/DynPtrArray.h"

#include <cstdint>
#include <vector>

class GirthPiece : public Persistent {
public:
    static constexpr int32_t TypeId = 5119801;

    GirthPiece() = default;
    GirthPiece(double girth, const std::vector<double>& bends, int32_t pieceNumber);

    int32_t typeId() const override { return TypeId; }
    // girth; the bend count and the bends; seam1, seamKind1, seam2, seamKind2, pieceNumber.
    int io(Archive& archive) override;
    GirthPiece* clone() const { return new GirthPiece(*this); }
    void assign(const GirthPiece& other) { *this = other; }

    double girth = 0;             // developed width of the piece
    std::vector<double> bends;    // positions across the piece
    int32_t seamKind1 = 2;        // the item's seam kinds at the two edges
    int32_t seamKind2 = 2;
    int32_t seam1 = -1;           // seam numbers at the two edges; -1 none
    int32_t seam2 = -1;
    int32_t pieceNumber = 0;      // 1 to 4 in making order
};

class DuctSplit : public Persistent {
public:
    static constexpr int32_t TypeId = 4119801;

    DuctSplit() = default;
    DuctSplit(const DuctSplit& other) : Persistent() { assign(other); }
    DuctSplit& operator=(const DuctSplit&) = delete;
    ~DuctSplit() override;

    int32_t typeId() const override { return TypeId; }
    // sectionLength, fullSections, remainder, the piece count and each piece as its own block,
    // customStraight. Reading replaces the pieces.
    int io(Archive& archive) override;
    DuctSplit* clone() const { return new DuctSplit(*this); }
    // Every field; the pieces become clones of the other's.
    void assign(const DuctSplit& other);
    void addPiece(double girth, const std::vector<double>& bends, int32_t pieceNumber);

    double sectionLength = 0;     // one full section with the allowances of its two ends
    int32_t customStraight = 0;   // made as custom straights on the decoiler line
    int32_t fullSections = 0;
    double remainder = 0;         // the last, shorter section; 0 none
    DynPtrArray<GirthPiece> pieces;   // owned, in making order
};
