#pragma once
// The inclined rectangular hood: from a base flange up, a drop, a skirt that narrows by Rr on every side
// while it rises Rt, a body W x D that leans by the inclination As, a fold Fd and a collar Cl on top. Each
// of its four sides is developed as one panel. Pattern 321 stands upright (no inclination), its body
// height counting the skirt.
//
// Dimensions: 0 W, 1 D, 2 the body's height Hb, 3 the inclination As (degrees; with option 0 given, the
// rise over the option's run), 4 the skirt's rise Rt, 5 the skirt's angle At (degrees), 6 the base flange
// Fb, 7 the fold Fd, 8 the collar Cl, 9 the drop Dr (parameter set 2; pattern 321 only). Option 0
// (parameter set 3): the run that dimension 3 rises over.

#include "items/rectangular/RectangularItem.h"

class ItemClass1256 : public RectangularItem {
public:
    static constexpr int32_t TypeId = 1256;
    static constexpr int32_t CurrentVersion = 3;
    static constexpr int32_t UprightPattern = 321;
    enum Dimension : int {
        Width,
        Depth,
        BodyHeight,
        Inclination,
        SkirtRise,
        SkirtAngle,
        BaseFlange,
        Fold,
        Collar,
        Drop
    };
    enum Choice : int { InclinationRun };

    explicit ItemClass1256(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    void readDimensions() override;
    void developFlatPattern() override;
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;
    void upgradeParameters() override;
    void declareConnectors() override { declareOneSeam(); }
    int isRoundOrOval() override { return 1; }
    double length() override { return parameterValue(BodyHeight); }
    int connectorKind(int) override { return BodyHeight; }

    // Working values of the last readDimensions.
    double W = 0, D = 0, Hb = 0, Rt = 0, At = 0, Fb = 0, Fd = 0, Cl = 0, Dr = 0;
    double As = 0;                 // the inclination
    double Ws = 0, Hs = 0;         // the slanted width W / cos As and the taller side Hb + Ws sin As
    double Di = 0, Wi = 0;         // inside the folds: D - 2 Fd, W - 2 Fd
    double St = 0, Rr = 0;         // the skirt's slant Rt / sin At and its run St cos At
    double Dt = 0, Wt = 0;         // the skirt's foot: D + 2 Rr, Ws + 2 Rr
    double Dtf = 0, Wtf = 0;       // with the base flange: Dt + 2 Fb, Wt + 2 Fb

private:
    bool upright() const { return patternNumber == UprightPattern; }
    bool runGiven();
    // Panel 1 and 2 across the inclination, 3 and 4 along it.
    void drawPanel(int panel);
};
