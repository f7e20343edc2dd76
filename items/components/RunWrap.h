#pragma once
// Straight round and flat-oval duct runs, developed into blanks: the girth (the length of the section's
// outline) by the run's length, the end connectors on the two short edges and the longitudinal seam on the
// two long edges. A run longer than the usable sheet length is cut into full sheet lengths and a remainder
// (only for the owner patterns that ask for it); a blank can be cut lengthwise into pieces round the girth;
// openings are wrapped onto the girth; the run adds itself to the owner's 3D model.
//
// The blank lies with its length along +x and its girth along +y; end A is the edge at x = 0, drawn upwards
// from the origin, and the outline runs clockwise. The Passer (given to the constructor or to develop)
// gives ints1 [0], [1] the end connectors A and B and ints2 [0] the seam of the long edges and the cuts.

#include "items/components/PatternComponent.h"
#include "items/model/Point3D.h"

#include <vector>

class Island;

class RunWrap : public PatternComponent {
public:
    explicit RunWrap(Item* owner);
    ~RunWrap() override;

    // Keeps a copy of the passer in place of the one held; null keeps the one held.
    void setPasser(const Passer* given);
    // The seam path carries girth x percent / 100 as its extra allowance (a blank rolled a little wider).
    void setStretchPercent(double percent) { stretchPercent = percent; }

    // The blanks into the finished parts. value: the round run's end-A value (0: its allowance A); the oval
    // run's seam code (1000 to 1002, or an angle). pieceCount and side: the oval run's.
    virtual void develop(const Passer* passer, double value, int pieceCount, int side) = 0;
    // The run from the origin along +x, with the end styles of its two ends.
    virtual void buildModel(const Point3D& origin, int styleA, int styleB) = 0;
    // A copy of the island (its centre at the origin) on the blank, at x along the run and round the girth
    // where the angle (and a lateral offset) puts it; over or on an edge only what lies on the blank is cut.
    virtual void placeOpening(const Island* island, double along, double offset, double angle) = 0;
    // The blank just drawn cut lengthwise into pieces round the girth.
    virtual void cutAlongGirth() = 0;
    virtual bool isRound() const { return false; }
    // The radius of the round, or of an oval's round ends: what a branch tap sits on.
    virtual double roundRadius() const = 0;
    virtual bool isTall() const { return false; }
    virtual bool isWide() const { return false; }

    // The seam path's extra allowance for the stretch.
    double stretchValue(double girth) const;
    int connectorA() const;
    int connectorB() const;
    int seamConnector() const;

    Passer* passer = nullptr;   // owned copy, or none
    double stretchPercent = 0;
    double length = 0;          // of the run, less the end allowances
    double allowanceA = 0;      // the end connectors' allowances, on the end edges as extra allowances
    double allowanceB = 0;
    double girth = 0;

protected:
    // The blanks into the finished parts: full usable sheet lengths and a remainder when the owner's pattern
    // is the one that asks for it (extraA taken off the sheet with allowance B), else one of the whole run.
    void drawBlanks(int splitPattern, double extraA);
    virtual void drawBlank() = 0;
    // An end edge of the blank as one connector path: the pieces along the angle, a section mark between two
    // where marks asks for it, the end's allowance and its end mark.
    void drawEndEdge(int connector, const std::vector<double>& pieces, const std::vector<int>& marks, double angle,
                     double allowance);
    // A long edge of the blank on the seam, with the side's extra allowance and its end mark.
    void drawSeamEdge(double dx, double dy, int side, double allowance);
    // A girth position within the tolerance of 0 or of the girth is taken as that.
    double onGirth(double y);
    // Splits the rest of the blank at each girth position in turn (ascending): the piece below each cut
    // joins the finished parts, the rest goes on and comes last. ends: the end mark switches for the cuts.
    void cutAtGirthPositions(const std::vector<double>& positions, int markConnectorEnds, int markOtherEnds);
    // Copies of the island into the blank at (along, girthAt). One that crosses or lies on the seam or an end
    // loses its notches and becomes a notch in that edge; one straddling the seam is its other half as well,
    // a notch in the other long edge.
    void placeOnBlank(const Island* island, double along, double girthAt);
};

class RoundRunWrap : public RunWrap {
public:
    // length -1: the usable sheet length of the two end connectors less both allowances.
    RoundRunWrap(Item* owner, double diameter, double length, double allowanceA, double allowanceB,
                 const Passer* passer);

    void setLapShift(double v) { lapShift = v; }
    // An opening of width x height (round corners: half the smaller side) at the angle round the run.
    void addRoundOpening(double width, double height, double along, double angle, int roundCorners);

    void develop(const Passer* passer, double endValue, int unused1 = 0, int unused2 = 0) override;
    void buildModel(const Point3D& origin, int styleA, int styleB) override;
    void placeOpening(const Island* island, double along, double offset, double angle) override;
    // The cut angles after the first (the seam's reference angle), relative to it and in ascending order.
    void cutAlongGirth() override;
    bool isRound() const override { return true; }
    double roundRadius() const override { return radius; }

    double diameter;
    double radius;
    double endOverrideA = 0;
    double lapShift = 0;
    std::vector<double> cutAngles;   // the first is the seam's reference angle
    double width;
    double height;

protected:
    void drawBlank() override;
};

class OvalRunWrap : public RunWrap {
public:
    OvalRunWrap(Item* owner, double width, double height, double length, double allowanceA, double allowanceB,
                const Passer* passer);

    // seamCode 1000 the seam where a round end begins, 1001 in the middle of a flat, 1002 in the middle of a
    // round end, any other value an angle on a round end (above 180 taken less 180).
    void develop(const Passer* passer, double seamCode, int pieceCount, int side) override;
    void buildModel(const Point3D& origin, int styleA, int styleB) override;
    void placeOpening(const Island* island, double along, double offset, double angle) override;
    // Nothing below two pieces; two at half the girth; more at the round ends' boundaries (seam code 1000)
    // or the quarters.
    void cutAlongGirth() override;
    bool isTall() const override { return height > width; }
    bool isWide() const override { return width > height; }
    double roundRadius() const override { return radius; }

    double width;
    double height;
    double smaller;
    double larger;
    double radius;
    double halfRound;
    double flat;
    double segments[5] = {0, 0, 0, 0, 0};   // s1 .. s5 from the seam round the girth
    int32_t marks[4] = {0, 0, 0, 0};         // a mark after s1, s2, s3 and before s5
    double seamCode = 0;
    double seamAngle = 0;
    int32_t pieceCount = 1;
    int32_t seamCodeFlag = 0;                // the seam lies where a round end begins

protected:
    void drawBlank() override;
};

// An oval run when the two sizes differ, else a round one; the caller owns it.
RunWrap* MakeRunWrap(Item* owner, double width, double height, double length, double allowanceA, double allowanceB);
