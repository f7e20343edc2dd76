#pragma once
// The rectangular breeches with a middle outlet: the main end (end 1, W x D) divides into leg 1 turning to
// the right, leg 2 turning to the left and an optional straight middle outlet, every end D deep. Each leg is
// a bend of its own (straight s, throat radius r, turn a, end w, extension e); its heel runs into the crotch
// beside the middle outlet, or into the other leg's heel when there is none. The heels are solved from the
// length, the given offsets or the widths. Flat pattern: two cheeks (the second mirrored), a throat wrapper
// per leg and the heel, crotch or straight-side strips, with their fold and bend records.
//
// Dimensions: 0 W, 1 D, 2 Wm (0: no middle outlet), 3 w1, 4 w2 (0: no leg 2), 5 L (1e6: calculated), 6 o1
// and 7 o2 (the crotches' heights; 1e6: calculated), 8 r1, 9 r2, 10 a1, 11 a2, 12 s1, 13 s2, 14 e1, 15 e2.
// Options: 0 and 1 the throats (1: mitred), 2 to 5 the notches, 6 and 7 the heels (1: straight), 8 and 9
// the crotch mark, 10 the crotch strip without a middle outlet (1: two pieces).

#include "items/rectangular/RectangularItem.h"

class NotchElement;

class ItemClass1227 : public RectangularItem {
public:
    static constexpr int32_t TypeId = 1227;
    static constexpr int32_t CurrentVersion = 3;
    // The parts' titles.
    static constexpr int TitleCheek = 1110, TitleOtherCheek = 1111, TitleWrapper1 = 1116, TitleWrapper2 = 1117;
    static constexpr int TitleHeel1 = 1518, TitleHeel2 = 1519, TitleSide = 1108, TitleCrotch = 1499;
    enum Dimension : int {
        Width, Depth, MiddleWidth, Width1, Width2, Length, Offset1, Offset2,
        Radius1, Radius2, Angle1, Angle2, Straight1, Straight2, Extension1, Extension2
    };
    enum Choice : int {
        Throat1, Throat2, CheekNotchSize, StripNotchSize, CheekNotchValue, StripNotchValue, Heel1, Heel2,
        CrotchMark, CrotchNotchValue, CrotchPieces
    };

    explicit ItemClass1227(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    int takeDimensionRecord(const DimensionRecord& record) override;
    void readDimensions() override;
    void developFlatPattern() override;
    int checkDimensions(int showMessages) override;
    void adjustDimensionsForThickness() override;
    void fillModel(Pattern3d* model) override;
    void upgradeParameters() override;
    void declareConnectors() override;
    double length() override;
    int addConnectionPoints(DynPtrArray<ConnectionPoint>& list) override;
    double costMeasure() override;
    int connectorKind(int end) override;
    int setParameter(int n, double value) override;

    // The straights and extensions shortened by the ends' connector allowances, then the legs solved again.
    virtual void applyConnectorAllowances();
    // The heel radii, heel angles and heel straights from the working values.
    void solveLegs();
    int leg2End() const { return has1 ? 3 : 2; }
    int middleEnd() const { return 2 + int(has1) + int(has2); }
    // The leg which a refusal of its leg angle against its heel angle names (1 or 2), 0 when none does.
    int legAngleBelowHeel() const;

    // Working values of the last readDimensions.
    double W = 0, D = 0, Wm = 0, w1 = 0, w2 = 0, L = 0, o1 = 0, o2 = 0;
    double r1 = 0, r2 = 0, a1 = 0, a2 = 0, s1 = 0, s2 = 0, e1 = 0, e2 = 0;
    bool hasMid = false, has1 = false, has2 = false;
    bool mitred1 = false, mitred2 = false, straight1 = false, straight2 = false;
    bool lengthGiven = false, offset1Given = false, offset2Given = false;
    double R1 = 0, sigma1 = 0, S1 = 0, R2 = 0, sigma2 = 0, S2 = 0;
    double x1 = 0, x2 = 0;  // a straight heel's extra beyond the leg end line
    bool reversed1 = false; // leg 1's straight heel reached with a1 below its heel angle
    double allowMain = 0, allowMid = 0, allow1 = 0, allow2 = 0;
    // The middle outlet's move across the width (leg 1's crotch moves by it, leg 2's against it) and its
    // extension beyond the length; both 0 unless the form has them.
    double sideways = 0, middleExtension = 0;

    // Where a point of the model lies, for its depths.
    enum class ModelPlace { Main, LegEnd, Middle, Crotch };
    struct ModelDepths {
        double front, back;
    };

protected:
    // Set by a form whose offsets count from the main end: a straight heel is solved with the middle
    // outlet's offset, the crotch of two legs lies a straight further on, an absent leg's offset is the
    // length and an absent leg 2 leaves a side that turns towards the moved middle outlet at leg 1's straight.
    bool legsFromMainEnd = false;
    // The front and back depths (z) of a point of the model at the place, of leg 1 or 2 where it matters.
    virtual ModelDepths modelDepths(ModelPlace, int) const { return {0, -D}; }
    // Leg 1's or 2's throat given by its tangent length: two straights through the tangent point.
    virtual bool tangentThroat(int) const { return false; }
    // The refusal of a main end wider than the legs' shares and the middle outlet can take (-1 when it fits).
    int widthRefusal(double share1, double share2, double middle);
    // The dimensions outside their ranges (the first one), -1 when all are in range.
    int rangeRefusal();
    // Run by readDimensions after the shared values are read and before the legs are solved, for a form
    // with further dimensions of its own.
    virtual void readFurtherDimensions() {}
    // The offset shown for a leg (1 or 2) once the legs are solved.
    virtual double shownOffset(int leg) const { return leg == 1 ? o1 : o2; }
    // Options 8 and 9 at version 2 and option 10 at version 3.
    void addCrotchOptions();
    // Options 0 to 7, the throats' choices given.
    void addShapeOptions(const int32_t* throatChoices);
    // The ends' connectors with the depth dimensions given and the seam (twice on request).
    void declareEnds(int depth1, int depth2, int middleDepth, bool seamTwice);
    // A hidden leg-1 angle made an input again (90 when it held 0).
    void restoreAngle1();
    // The record's options (the layout without offsets or with one leg reads some from other places).
    void takeRecordOptions(const DimensionRecord& record, bool noOffsets, bool oneLeg);

    // The crotch's mark on the cheek: a notch or a marker, as option 8 asks.
    void crotchMark();
    // The measure costed: the middle straight and both legs' middle lines, in single precision.
    double costOfSolvedLegs() const;

    // The two cheeks (the second mirrored), then the wrappers and strips, with the cheek's and the strips'
    // notches.
    virtual void drawCheekPart(const NotchElement& notch, bool mirrored) { drawCheek(notch, mirrored); }
    virtual void drawWrappersAndStrips(NotchElement& notch);

private:
    // A warped face is laid as two triangles along its first diagonal, each keeping its own edges' marks.
    static void addModelFace(Pattern3d& model, const Point3D& a, const Point3D& b, const Point3D& c,
                             const Point3D& d, int mask);
    void drawCheek(const NotchElement& notch, bool mirrored);
    void drawStrips(NotchElement& notch);
};
