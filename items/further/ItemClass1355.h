#pragma once
// The structural steel member (model only): a straight length of an I-section, channel, angle, hollow box,
// round bar or tube, or tee, with ends that may be cut at angles about the vertical and the horizontal
// axis and an optional row of holes through the faces at a depth below the top. The section lies in the x-y
// plane with its top-left corner at the origin (y downwards negative); the member runs along +z from the
// front end (end 1) to the back end (end 2) at z = L, or along x when turned (option 1).
//
// Dimensions: 0 H (or D), 1 W, 2 L, 3 T (flanges, walls), 4-6 kept, 7 t (web), 8-11 the end angles, 12 and
// 13 the lips, 14-19 the hole row (first position, depth, size across, size along, pitch, count). Options:
// 0 the shape, 1 turned, 2 solid bar or tube.

#include "items/further/TrayFamily.h"

#include "items/model/Point3D.h"

#include <array>
#include <vector>

class ItemClass1355 : public ModelOnlyItem {
public:
    static constexpr int32_t TypeId = 1355;
    static constexpr int32_t CurrentVersion = 5;
    enum : int { Height, Width, Length, Flange, SecondThickness, Fifth, Sixth, Web, FrontAcross, BackAcross,
                 FrontAlong, BackAlong, LipDepth, LipWidth, FirstHole, HoleDepth, HoleAcross, HoleAlong, HolePitch,
                 HoleCount };
    enum : int { Shape, Turned, Tube };
    enum : int { ISection, Channel, Angle, Box, RoundBar, Tee };
    // The holes a member holds at most, so that a crafted pitch cannot make the builder run for ever.
    static constexpr int MostHoles = 1000;

    explicit ItemClass1355(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    int category() override { return CategoryRectangular; }
    int isRoundOrOval() override { return 0; }
    void readDimensions() override;
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;
    void upgradeParameters() override;
    void declareConnectors() override;
    double length() override { return parameterValue(Length); }

    // The front ring's points (z = 0) in order, closed by a copy of the origin.
    std::vector<Point3D> sectionOutline() const;
    // The end faces' quads as ring indexes.
    std::vector<std::array<int, 4>> endQuads() const;
    // The hole row as the model builds it: count and pitch worked out from whichever is not given; no holes
    // when neither can be (a count of 1 without pitch, a pitch of 0 or less without count).
    void holeRow(int& count, double& pitch) const;

    // Working values of the last readDimensions.
    double height = 0, width = 0, memberLength = 0, flangeThickness = 0, webThickness = 0;
    double secondThickness = 0, fifth = 0, sixth = 0;
    double endAngles[4] = {0, 0, 0, 0};
    double lipDepth = 0, lipWidth = 0;
    double firstHole = 0, holeDepth = 0, holeAcross = 0, holeAlong = 0, holePitch = 0, holeCountValue = 0;
    int sectionShape = 0;
    double flangeOffset = 0;   // a
    double clearHeight = 0;    // h

private:
    void buildRound(Pattern3d& model);
};
