#pragma once
// The rectangular-to-oval transition: a straight transition from a rectangular end (end 1, W x D) to a
// flat-oval end (end 2, W2 x D2), the oval end offset both ways, with a straight part at the rectangular
// end and an extension at the oval end. The surface develops in one, two or four pieces from the chosen
// seam position, titled by where each starts; pattern 134 adds a straight part at the oval end, drawn as
// strips with the surface extended by it, else the oval extension is declared to the job item. The
// offsets are measured from a chosen side of each end, or between the centre lines when the job item
// measures to centre lines.
//
// Dimensions: 0 W, 1 D, 2 W2, 3 D2, 4 the length, 5 an angle the geometry does not use, 6 and 7 the
// offsets across the width and the depth, 8 the straight part at the rectangular end, 10 that at the oval
// end (134), 11 the oval extension; 9 hidden. Options: 0 pieces, 1 hidden, 2 how the oval end is measured,
// 3 the section marks, 4 and 5 what dimensions 6 and 7 measure from, 6 the seam position, 7 and 8 the
// strips' values (134).

#include "items/model/Item.h"

class CrossSection;

class ItemClass1249 : public Item {
public:
    static constexpr int32_t TypeId = 1249;
    static constexpr int32_t CurrentVersion = 5;
    enum : int { Width, Depth, Width2, Depth2, Length, Angle, OffsetWidth, OffsetDepth, Straight1, Hidden9,
                 Straight2, Extension2 };
    enum : int { Pieces, Orientation, Measure2, SectionMarks, OffsetWidthFrom, OffsetDepthFrom, SeamPosition,
                 StripValueA, StripValueB };

    explicit ItemClass1249(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    int category() override { return CategoryRectangular | CategoryOval; }
    int connectorKind(int) override { return 4; }
    double length() override { return parameterValue(Length); }
    void upgradeParameters() override;
    void readDimensions() override;
    int checkDimensions(int showMessages) override;
    void developFlatPattern() override;
    void fillModel(Pattern3d* model) override;
    void declareConnectors() override;
    int takeDimensionRecord(const DimensionRecord& record) override;
    // The measuring convention: offered while an offset is listed; switching rewrites the offsets so that
    // the fitting keeps its shape.
    int offersField148() override;
    void radiusToCentre() override { shiftOffsets(1); }
    void radiusToThroat() override { shiftOffsets(-1); }
    void shiftOffsets(double sign);

    // The outline index of the first seam for option 6's value on n segments.
    int seamIndex(int n);
    // End 1's allowance taken off the length and the straight part; withModel adds it back to the
    // straight part when the database draws connectors in models.
    void takeOffAllowance(bool forModel);

    // Working values of the last readDimensions (L and E8 after takeOffAllowance).
    double W = 0, D = 0, W2 = 0, D2 = 0, L = 0, O1 = 0, O2 = 0, E8 = 0, E10 = 0, X11 = 0, C1 = 0, C2 = 0, Lb = 0;
    int pieces = 2;
    bool toCentre = false;
};
