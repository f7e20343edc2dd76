#pragma once
// The double taper with an inner hood: from end 1 a taper widens over a first length to a body section,
// from which a second taper narrows over a second length to end 2, each end with a collar. Inside the
// first taper a wedge-shaped hood stands with its base in the body section and its ridge towards end 1,
// held by flat brackets. Eight taper walls, the hood and the brackets are developed as parts.
//
// Dimensions: 0 and 1 end 1, 2 and 3 the body, 4 and 5 end 2 (width and depth), 6 and 7 the two tapers'
// lengths, 8 and 9 the hood's base, 10 its ridge, 11 its length, 12 and 13 the collars at ends 1 and 2, 14
// the brackets' height from the body section. Options: 0 to 2 the override values of the hood's base and
// end edges, of its corner seams and of the brackets' slanted edges; 3 the number of brackets.

#include "items/rectangular/RectangularItem.h"

#include <initializer_list>
#include <utility>

class ItemClass1306 : public RectangularItem {
public:
    static constexpr int32_t TypeId = 1306;
    enum Dimension : int {
        End1Width,
        End1Depth,
        BodyWidth,
        BodyDepth,
        End2Width,
        End2Depth,
        FirstLength,
        SecondLength,
        HoodWidth,
        HoodDepth,
        RidgeLength,
        HoodLength,
        Collar1,
        Collar2,
        BracketHeight
    };
    enum Choice : int { HoodEdgeValue, HoodSeamValue, BracketEdgeValue, BracketCount };

    explicit ItemClass1306(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    void readDimensions() override;
    void developFlatPattern() override;
    // The end and body sizes (0 to 5) at least 0.2 unit scales, the others not negative: a negative size
    // would develop parts that pass for valid.
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;
    void declareConnectors() override;
    void upgradeParameters() override;

    // Brackets are drawn only where there is a hood and a first taper to span between.
    bool bracketsWanted() const;
    int bracketCount();

    // Working values of the last readDimensions: the fifteen dimensions.
    double P[15] = {};

private:
    // A wall of the first (side 0) or the second taper (side 1).
    void drawTaperWall(int side, bool widthWall);
    // One plain "CT" path of strokes (length, angle) with an override value, and a mark after it.
    void drawMarkedPath(std::initializer_list<std::pair<double, double>> strokes, double value);
    void drawHood();
    void drawBracket();
};
