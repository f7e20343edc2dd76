#pragma once
// A reducing round tee in one piece: an eccentric cone from D1 at end 1 to D2 at end 2 over its length, with
// a round branch standing on it whose foot covers the strip of the cone between the tangents from the
// branch's sides. The cone outside that strip and the branch's two halves (from its end down to the strip's
// edges on the two end circles) are developed by triangulation and joined along the strip's two edge lines
// into one outline of eight tagged paths.
//
// Frame: the cone along +x from end 1's centre at the origin to end 2's at (L, y, z); the branch end centre
// above the cone's middle at (L / 2, branch length, -offset). Angles round the cone: 0 across on +z, 90 up.

#include "items/model/CrossSection.h"
#include "items/model/Item.h"

#include <memory>
#include <vector>

class ReducerBranchModel;

class ItemClass1257 : public Item {
public:
    static constexpr int32_t TypeId = 1257;
    enum : int {
        EndDiameter1, EndDiameter2, ConeLength, SideOffset1, SideOffset2, Extension1, Extension2, BranchDiameter,
        BranchLength, BranchOffset, BranchExtension
    };
    enum : int { Allowance1, Allowance2, BranchAllowance };

    explicit ItemClass1257(int32_t patternNumber = 0);
    ~ItemClass1257() override;

    int32_t classId() const override { return TypeId; }
    int category() override { return CategoryRound; }
    int takeDimensionRecord(const DimensionRecord& record) override;
    void readDimensions() override;
    int checkDimensions(int showMessages) override;
    void developFlatPattern() override;
    void fillModel(Pattern3d* model) override;
    void declareConnectors() override;
    // The cone's length, not the end-2 diameter.
    double length() override;

    // The rings for n segments: the cone's two end arcs outside the branch's strip (N + 1 points each, from
    // the strip's end angle round to its start angle), and the branch's end and foot in the standard
    // layout, both started a quarter on.
    struct Rings {
        CrossSection cone1, cone2, end, foot;
    };
    Rings rings(int n);
    // The development's segment count: the diameter table's for the larger end, raised to a multiple of 4
    // (the foot's outline has fixed places at its quarters).
    int developmentSegments();

    double D1 = 0, D2 = 0, L = 0, d = 0, s1 = 0, s2 = 0;
    double farY = 0, farZ = 0;          // end 2's centre offsets
    double startAngle = 0, endAngle = 0;
    std::unique_ptr<ReducerBranchModel> branch;
};
