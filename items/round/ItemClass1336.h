#pragma once
// A round bend of n equal gores, each spanning A / n between two radial planes, so both end faces are square
// to the ends. All gores being equal, each piece round the girth of the whole bend is laid out as one strip
// in which the gores follow each other, turned end for end in turn, separated by their cut curves; or each
// gore is developed as a part of its own.
//
// Dimensions: 0 the diameter, 1 the radius (throat or centreline by the owner's switch), 2 the angle, 3 and 4
// the extensions. Options: 0 gores, 1 seam angle, 2 pieces round, 3 gores one by one, 4 size measure.

#include "items/round/RoundBendItem.h"

#include <vector>

class ItemClass1336 : public RoundBendItem {
public:
    static constexpr int32_t TypeId = 1336;

    explicit ItemClass1336(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    int category() override { return CategoryRound; }
    void readDimensions() override;
    void developFlatPattern() override;
    int checkDimensions(int showMessages) override;
    void adjustDimensionsForThickness() override;
    void fillModel(Pattern3d* model) override;
    int dumpParameters() override { return 0; }
    void upgradeParameters() override;
    void declareConnectors() override;
    int addConnectionPoints(DynPtrArray<ConnectionPoint>& list) override;
    double costMeasure() override;
    double secondLength() override { return parameterValue(2); }
    int wantsSecondPass() override { return 1; }

    // The chord of one gore between its section centres.
    double goreChord() const;
    // The angles round the girth (0 at the throat) where piece i of P (1-based) starts and ends: the pieces
    // split at multiples of 360 / P from the seam.
    void pieceAngles(int i, int P, double& start, double& end) const;
    // Along a gore's middle (a plane of symmetry, so it develops straight) from angle a to angle b.
    double girthBetween(double a, double b) const;
    // Half a gore's length at the girth angle: the cut curve about the gore's middle.
    double halfGoreLength(double angle) const;

    double diameter = 0, throat = 0, angle = 0, extension1 = 0, extension2 = 0, goreAngle = 0, centreRadius = 0;
    int gores = 0;

private:
    void developGoresOneByOne(int P, int segments);
    void developStrips(int P, int segments);
};
