#pragma once
// The curved-sided hood with a round spigot: from a large rectangle W1 x D1 up a height L to a cap W2 x D2
// placed anywhere over it, the four corner edges circular arcs of one included angle, so that the four
// side panels curve. The panels are developed segment by segment from the arcs' true lengths; the cap is
// a plate with the spigot's hole. The large end carries a collar.
//
// Dimensions: 0 W1, 1 D1, 2 W2, 3 D2, 4 the spigot's diameter, 5 L, 6 the cap's centre across the width
// (special value 0: the middle), 7 across the depth (special values 0 flush with the first depth side, 1
// with the second, 2 the middle), 8 the collar, 9 the spigot's length, 10 the arcs' included angle
// (degrees; 0 gives straight corner edges). No options.

#include "items/rectangular/RectangularItem.h"
#include "items/model/Point3D.h"

class Def3DArc2;

class ItemClass1317 : public RectangularItem {
public:
    static constexpr int32_t TypeId = 1317;
    enum Dimension : int {
        LargeWidth,
        LargeDepth,
        CapWidth,
        CapDepth,
        SpigotDiameter,
        Height,
        CapAcrossWidth,
        CapAcrossDepth,
        Collar,
        SpigotLength,
        ArcAngle
    };
    // The corner arcs: A and B on the first width side, C and D on the second; A and C on the first depth
    // side.
    enum Arc : int { ArcA, ArcB, ArcC, ArcD };

    explicit ItemClass1317(int32_t patternNumber = 0);
    ~ItemClass1317() override;

    int32_t classId() const override { return TypeId; }
    void readDimensions() override;
    void developFlatPattern() override;
    // The cap must lie strictly inside the width (6) and inside the depth (7, flush allowed); the spigot
    // must fit the cap (4).
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;
    void upgradeParameters() override;

    // The eight corners: a1, b1, c1, d1 at the large end, a2, b2, c2, d2 at the cap.
    void cornerPoints(Point3D (&large)[4], Point3D (&cap)[4]) const;
    // The four corner arcs for the model (segmentSetting) or a development (patternSegmentSetting).
    void buildArcs(bool forModel);
    void deleteArcs();

    // Working values of the last readDimensions.
    double W1 = 0, D1 = 0, W2 = 0, D2 = 0, spigot = 0, L = 0;
    double capW = 0, capD = 0;     // the cap's centre across the width and the depth
    double collar = 0, spigotLength = 0;
    double nearD = 0, farD = 0;    // the margins beside the cap across the depth
    double nearW = 0, farW = 0;    // and across the width
    int32_t segments = 0;
    Def3DArc2* arcs[4] = {nullptr, nullptr, nullptr, nullptr};   // owned, or none

private:
    // The arc from the large-end corner Q to the cap corner P in the plane of the cap corner's depth, its z
    // ramping from Q's to P's; mirrored arcs (C, D) bend the other way.
    Def3DArc2* arcThrough(const Point3D& P, const Point3D& Q, double angle, bool mirrored) const;
    void drawPanel(const Def3DArc2& first, const Def3DArc2& second, bool depthPanel, bool mirror);
};
