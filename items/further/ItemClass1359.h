#pragma once
// The fan scroll casing (model only): a flat box of height H whose plan outline winds round a round opening
// of diameter R in its top face, from the outer wall of a straight rectangular outlet (W wide, H high)
// round three arcs of falling radius back to the outlet's inner wall, with an optional inlet box under the
// opening and a round spigot on it. Built in plan with the opening's centre at the origin and the top face
// at z = 0, then mirrored and turned in plan, box and spigot with it.
//
// Dimensions: 0 W, 1 H, 2 X (extent across the outlet direction), 3 Y (extent along the mouth), 4 Xo and
// 5 Yo (the opening's centre from the mouth and from the outer wall), 6 R, 7 the turn in plan, 8-11 the
// inlet box and spigot sizes. Options: 0 mirrored, 1 whether parameter 10 is the box's own height.

#include "items/further/TrayFamily.h"

class ItemClass1359 : public ModelOnlyItem {
public:
    static constexpr int32_t TypeId = 1359;
    static constexpr int32_t CurrentVersion = 2;
    enum : int { MouthWidth, Height, ExtentX, ExtentY, CentreX, CentreY, Opening, Turn, BoxLength, BoxWidth,
                 BoxHeight, SpigotLength };
    enum : int { Mirrored, BoxHeightGiven };

    explicit ItemClass1359(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    int category() override { return CategoryRectangular | CategoryRound; }
    void readDimensions() override;
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;
    void upgradeParameters() override;
    void declareConnectors() override;

    // Working values of the last readDimensions: the three arc radii a > b > c and the end angle phi of the
    // last arc (degrees), where the inner wall of the outlet leaves it.
    double W = 0, H = 0, X = 0, Y = 0, Xo = 0, Yo = 0, R = 0;
    double a = 0, b = 0, c = 0, phi = 0;
    // The inlet box's length from the centre, width and own height (parameter 10 less H and the spigot
    // unless option 1 says it is the box's), and the spigot's length.
    double boxLength = 0, boxWidth = 0, boxHeight = 0, spigot = 0;
    // The arcs are nested and the last one reaches the mouth's inner wall.
    bool outlineFits() const;
    // Parameters 8, 9 and 10 all given.
    bool boxWanted();

private:
    // Under the opening: a straight box from the opening's middle, a transition to the opening's width and
    // a half round end round its far side.
    void addInletBox(Pattern3d* model);
};
