#pragma once
// A round duct whose one end is flattened on one side: at end 1 the circle is cut by a chord a depth h below
// its top, so that the end fits against a flat surface; end 2 is round. The surface between them is
// developed by triangulation in one piece seamed along the duct, or two pieces seamed half a girth apart.
// A seam that would fall inside the flat moves to the flat's middle.
//
// Dimensions: 0 the diameter, 1 the length between the ends, 2 the flat's depth, 3 and 4 the straight
// extensions at the flattened and the round end (model). Options: 0 the seam angle, 1 two pieces, 2 the seam
// notches' second value, 3 and 4 the seam notch sizes at ends 1 and 2, 5 stored only.

#include "items/model/Item.h"
#include "items/model/PointList.h"

#include <vector>

class ItemClass1288 : public Item {
public:
    static constexpr int32_t TypeId = 1288;

    explicit ItemClass1288(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    int category() override { return CategoryRound; }
    void readDimensions() override;
    void developFlatPattern() override;
    // The flat pattern at n segments round the girth, the working values read already.
    void developWithSegments(int n);
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;
    int dumpParameters() override { return 0; }
    void upgradeParameters() override;
    void declareConnectors() override;
    int offersField411() override { return 1; }

    // One point of the girth: its angle round the duct (90 the top, in [first seam, first seam + 360]) and
    // where it stands at the flattened end (the circle, the chord's end at s1 or s2, or the chord's middle).
    enum Place : int { OnCircle, AtFlatStart, AtFlatMiddle, AtFlatEnd };
    struct GirthPoint {
        double angle;
        Place place;
    };
    // The girth of n segments from the first seam round to it again: the round arc and the two halves of
    // the flat divided as the segment count asks, the seams and the flat's ends and middle among the points.
    std::vector<GirthPoint> girth(int n) const;
    // The girth's points at x at the round end or (flattened) at the flattened end.
    void ring(const std::vector<GirthPoint>& points, double x, bool flattened, PointList& out) const;
    // Index of the girth point at the angle (unwrapped into the girth's range); -1 when none.
    static int girthIndex(const std::vector<GirthPoint>& points, double angle);
    // True when the angle lies strictly inside the flat.
    bool inFlat(double angle) const;

    double D = 0, L = 0, h = 0, extension1 = 0, extension2 = 0, R = 0;
    double flatAngle = 0, flatStart = 0, flatEnd = 0, seam = 0, secondSeam = 0;
    int seamCount = 1, segments = 0;
    bool seamInFlat = false;

private:
    // The last part's developed outline, one path, redrawn as four tagged paths: the seams along the duct and
    // the two ends with their connectors and seam notches.
    void tagOutline();
};
