#pragma once
// The rectangular breeches with end depths and offsets: the breeches with a middle outlet in which the
// middle outlet and each leg end may have a depth and a depth offset of its own, the middle outlet may move
// sideways and carry an extension, and a throat may be given by its tangent length. The legs are solved
// and drawn by the breeches with a middle outlet's own steps.
//
// Dimensions 0 to 15 as there; 16 f1 and 17 f2 (the leg ends' depth offsets), 18 Dm (1e6: D), 19 d1,
// 20 d2, 21 fm (the middle outlet's depth offset), 22 p (sideways offset), 23 x (the middle outlet's
// extension). Options 0 and 1 add the tangent throat (2); 11 and 12 the heels' development.

#include "foundation/Point3.h"
#include "items/model/Point3D.h"
#include "items/transitions/ItemClass1227.h"

class ItemClass1290 : public ItemClass1227 {
public:
    static constexpr int32_t TypeId = 1290;
    static constexpr int32_t CurrentVersion = 5;
    enum FurtherDimension : int {
        EndOffset1 = 16, EndOffset2, MiddleDepth, Depth1, Depth2, MiddleOffset, Sideways, MiddleExtension
    };
    enum FurtherChoice : int { HeelDevelopment1 = 11, HeelDevelopment2 };

    explicit ItemClass1290(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    int takeDimensionRecord(const DimensionRecord& record) override;
    int checkDimensions(int showMessages) override;
    void adjustDimensionsForThickness() override;
    double costMeasure() override;
    void upgradeParameters() override;
    void declareConnectors() override;
    int addConnectionPoints(DynPtrArray<ConnectionPoint>& list) override;
    int connectorKind(int end) override;
    int setParameter(int n, double value) override;
    int wantsSecondPass() override { return 1; }

    // True when every present end is as deep as the main end and flush with it, the middle outlet is
    // neither moved nor extended and no throat is given by its tangent: the cheeks are flat and drawn as
    // the middle-outlet breeches draws them.
    bool flatForm() const;
    // The straights and extensions shortened by the connector allowances, the middle outlet's extension
    // taking its own as well, then the legs solved again.
    void applyConnectorAllowances() override;

    // One cheek's points of a leg in space (the front or the back copies) and as developed about the crotch.
    struct LegSide {
        Point3D A, K, T, H, TM, HM, TP, M;
        Point3 a, t, h, tm, hm, tp; // developed, the crotch at (0, 0)
        double endOffset = 0;       // the leg end's depth offset on this side
        double crotchOffset = 0;    // the crotch's
    };
    LegSide legSide(int leg, bool back) const;

    double Dm = 0, d1 = 0, d2 = 0, f1 = 0, f2 = 0, fm = 0, g1 = 0, g2 = 0, gm = 0, p = 0, x = 0;
    bool tangent1 = false, tangent2 = false, heelThrough1 = false, heelThrough2 = false;

protected:
    void readFurtherDimensions() override;
    ModelDepths modelDepths(ModelPlace place, int leg) const override;
    bool tangentThroat(int leg) const override { return leg == 1 ? tangent1 : tangent2; }
    // A calculated offset over a curved heel counts the leg's straight as well.
    double shownOffset(int leg) const override;

    // Ends that differ: the cheeks developed from their true distances and the strips tapered.
    void drawCheekPart(const NotchElement& notch, bool mirrored) override;
    void drawWrappersAndStrips(NotchElement& notch) override;

private:
    // The crotch's depth offsets at the front and the back: the crotches lie on straight lines from the
    // main end to the middle outlet.
    double crotchOffset(int leg, bool back) const;
    void drawDevelopedCheek(const NotchElement& notch, bool back);
    void drawTaperedWrapper(int leg, const NotchElement& notch);
    void drawTaperedStrips(const NotchElement& notch);
    // The heel's length along the leg (a straight heel's line or the arc) and the throat's.
    double heelLength(int leg) const;
    double throatLength(int leg) const;
};
