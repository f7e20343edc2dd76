#pragma once
// A straight flat-oval main (depth D, width W, lying: flats on top and below) with one flat-oval branch on
// its top: the branch's end, d along the main by w across it, stands l above the main's top and its walls
// flare down to the main, along the main by the angle a (each wall l tan a out) and across it by the angle
// b. The branch is developed as one surface between its end and the saddle where it meets the main; the
// main is developed with the saddle's rectangle, its developed size, cut out.
//
// Frame: the main's axis along +x from end 1 at the origin, y up (the top flat at y = D / 2), z across;
// angles round a round part of the main from its outward side (0) up to its top (90).

#include "items/model/Item.h"

#include <memory>

class CrossSection;
class OvalRunWrap;

class ItemClass1361 : public Item {
public:
    static constexpr int32_t TypeId = 1361;
    enum : int {
        MainDepth, MainWidth, MainLength, MainExtension1, MainExtension2, BranchDepth, BranchWidth, BranchLength,
        AngleAlong, AngleAcross, BranchPosition, BranchExtension
    };
    enum : int { MainPieces, BranchPieces, MainSeam, MainAllowance, BranchAllowance, BranchValue1, BranchValue2,
                 OpeningValue };

    explicit ItemClass1361(int32_t patternNumber = 0);
    ~ItemClass1361() override;

    int32_t classId() const override { return TypeId; }
    int category() override { return CategoryOval; }
    void upgradeParameters() override;
    void readDimensions() override;
    int checkDimensions(int showMessages) override;
    void developFlatPattern() override;
    void fillModel(Pattern3d* model) override;
    void declareConnectors() override;
    double length() override;

    // The branch's end and its saddle on the main, n segments each, paired point by point.
    void branchSections(int n, CrossSection& end, CrossSection& saddle) const;
    // Across the main, the opening's developed width: the top flat and the two arcs down to phi.
    double openingAcross() const;
    double openingAlong() const { return d + 2 * s; }

    // The working values of the last readDimensions.
    std::unique_ptr<OvalRunWrap> main;
    double D = 0, W = 0, L = 0, e1 = 0, e2 = 0, F = 0, R = 0;
    double d = 0, w = 0, l = 0, a = 0, b = 0, x = 0, e3 = 0, f = 0, r = 0;
    double phi = 0;   // where the branch's side meets the main's round part
    bool sideOnFlat = false;   // the side meets the top flat instead, zSide from the middle
    double zSide = 0;
    double s = 0;     // each wall's reach along the main, l tan a
};
