#pragma once
// A segmented (gored) bend of n segments between mitre planes: the first and last are half segments that
// also carry the straight extensions of the two ends, the n - 2 middle ones are whole. The section is round
// or flat oval and may step from the inlet to the outlet size over the middle segments. The flat pattern is
// developed segment by segment (each split round the girth into pieces) or as longitudinal strips, each
// girth piece of all segments laid out as one strip, the gores turned end for end in turn so that a
// strip's throat and heel lengths make up for each other.
//
// The bend centre is the origin; the inlet plane lies along 180 degrees, the mitre planes at 180 - h,
// 180 - 3h ... and the outlet plane at 180 - A, the flow turning clockwise in the xy plane.

#include "items/components/PatternComponent.h"

#include "items/model/Point3D.h"

#include <cstdint>
#include <memory>
#include <vector>

class CrossSection;
class Island;
class Passer;
class StraightBranchTap;

class SegmentedBend : public PatternComponent {
public:
    // a x b the inlet, c x d the outlet (width across the bend, depth), r the throat radius, A the bend
    // angle, e1 and e2 the extensions, t the total rise, n the segment count.
    SegmentedBend(Item* owner, double a, double b, double c, double d, double r, double A, double e1, double e2,
                  double t, int n);

    void setCopies(int k) { copies = k; }
    // The bend's inlet stands on a main as the branch of this tap (not owned; none: a plain inlet): its
    // first segment runs down to the tap's saddle, and a strip's inlet edge follows the saddle.
    void linkBranchTap(StraightBranchTap* tap) { linkedTap = tap; }
    // The linked tap as the owner stands it: turned about the branch's axis against the bend (degrees, the
    // model's sense about y), the path value of the first gore's saddle edge (0: the tap's extension), and
    // where the main's origin lies in the bend's frame.
    void setCollar(double turn, double saddleValue, const Point3D& mainOrigin)
    {
        collarTurn = turn;
        collarValue = saddleValue;
        referencePoint = mainOrigin;
    }
    // The owner's three further gore values, kept with the development they were given for.
    void setGoreValues(double v1, double v2, double v3)
    {
        goreValues[0] = v1;
        goreValues[1] = v2;
        goreValues[2] = v3;
    }
    // The loft type the model's segments are joined with (1 by default).
    void setLoftStyle(int style) { loftStyle = style; }
    // The model stops at the joint after gore k (0 or the gore count: every gore and the outlet's extension),
    // for an owner that draws its own last piece from that joint.
    void setModelGoreCount(int k) { modelGoreCount = k; }
    // The model starts at the joint before gore k (1: at the inlet, with the inlet's extension), for an
    // owner whose own surface takes the first gores' place.
    void setModelFirstGore(int k) { modelFirstGore = k; }
    // An opening (a copy is kept) cut into whole segment k: laid onto the segment's heel generator, its
    // local x along the flow and its reference point `along` past the middle of the heel. A branch on the
    // heel of a gore opens here, in the gore's own part or in the strip that runs over its heel.
    void cutOpening(const Island* island, int k, double along);

    // The owner's entry. pieces round the girth; bySegment: segment by segment, else strips; seamAngle the
    // first split's angle (a seam code for an oval); markMode 3 turns off the corner marks; first and last
    // the segments to develop (-1: up to n). A bend of fewer than two segments develops nothing.
    void develop(const Passer* passer, int pieces, int bySegment, double seamAngle, int markMode, int first = 1,
                 int last = -1);

    double segmentRotation(int k) const;
    double segmentStartAngle(int k) const;

    virtual void buildModel(const Point3D& origin, double angle, int connectorA, int connectorB);
    virtual void setSplitIndexes(int segmentMode);
    void developSegment(int k);
    void developEndSegment(double extension, int atOutlet);
    void developNumberedSegment(int k);
    void developStrips(int first, int last);
    virtual void prepareStrips();
    virtual void drawFlatSides() {}

    // The length of segment k of a strip at outline index p (girth position) of the inlet section.
    double stripSegmentLength(int k, int p) const;
    // The linked tap's saddle in the bend's frame, in the inlet's layout of N segments: its branch end
    // centred on the inlet plane.
    CrossSection linkedSaddle(int segments) const;
    // How far below the inlet plane the linked tap's saddle lies at outline index p (0 without a tap).
    double ringOffset(int p) const;
    // The sizes at mitre plane j (1 .. n - 1), stepped from the inlet's: across (stretched by the mitre),
    // depth, the across flat (stretched), the depth flat, the radius across (stretched) and the depth radius.
    struct MitreSizes {
        double width, depth, flatAcross, flatDepth, radiusAcross, radiusDepth, drop;
    };
    MitreSizes mitreSizes(int j) const;
    bool developable() const { return segmentCount >= 2 && bendAngle > 0; }
    // The ends differ and the owner belongs to a kind-10 job item: the fine item draws its own outlet line.
    bool reducesOnKind10Owner() const;

    // Inputs.
    double a, b, c, d, throatRadius, bendAngle, e1, e2, rise;
    int32_t segmentCount;
    // Derived.
    double halfMitre = 0;   // h
    bool reducing = false;
    double inletFlatX = 0, inletFlatY = 0, inletRadius = 0;
    double outletFlatX = 0, outletFlatY = 0, outletRadius = 0;
    double centreRadius = 0, heelRadius = 0, mitreHeelRadius = 0;
    double mitreWidthIn = 0, mitreWidthOut = 0, mitreFlatIn = 0, mitreFlatOut = 0, mitreRadiusIn = 0,
           mitreRadiusOut = 0;
    double widthStep = 0, depthStep = 0, flatAcrossStep = 0, flatDepthStep = 0, radiusAcrossStep = 0,
           radiusDepthStep = 0, riseStep = 0;
    double mitreCentreRadius = 0, throatHalfStraight = 0, throatStraight = 0, inletGirth = 0;

    // Set by develop and the owner.
    std::vector<int32_t> splitIndexes;
    int32_t edgeConnector = 0, inletConnector = 0, outletConnector = 0, seamConnector = 0;
    double seamValueA = 0, seamValueB = 0;
    double keptSeamValueA = 0, keptSeamValueB = 0;   // negative seam values: separate seams
    int32_t pieces = 1;
    double seamAngle = 0;
    int32_t bySegment = 1;
    int32_t markMode = 2;
    double toolWidth = 0;
    int32_t copies = 1;
    int32_t loftStyle = 1;
    int32_t modelGoreCount = 0;
    int32_t modelFirstGore = 1;
    int32_t kind8 = 0;
    int32_t outlineSegments = 0;   // N of the developed sections
    std::vector<double> stripOffsets;         // the inlet's cut offset u(p) by outline index
    std::vector<double> ringOffsets;          // the linked tap's saddle below the inlet, by outline index
    StraightBranchTap* linkedTap = nullptr;   // not owned
    double collarTurn = 0, collarValue = 0;
    Point3D referencePoint;
    double goreValues[3] = {0, 0, 0};
    struct SegmentOpening {
        int segment;
        double along;
        std::shared_ptr<Island> island;
    };
    std::vector<SegmentOpening> openings;

protected:
    CrossSection mitreSection(int j, double planeAngle, int segments, double drop) const;
    CrossSection endSection(int atOutlet, double extension, int segments) const;
    void setUpSurface(class DevelopedSurface& surface) const;
    double endWidth(int atOutlet) const { return atOutlet ? c : a; }
    // A strip's inlet edge from outline index p1 back to p0 (girth apart): along the linked tap's saddle, or
    // straight with the inlet's connector.
    void drawBranchEndEdge(const CrossSection& inlet, int p0, int p1, double girth);
    // The openings of the segments that fall on the strip from p0 to p1, the strip's inlet edge at y = 0.
    void cutStripOpenings(const CrossSection& inlet, int p0, int p1, int first, int last);
};

class RoundSegmentedBend : public SegmentedBend {
public:
    RoundSegmentedBend(Item* owner, double d1, double d2, double r, double A, double e1, double e2, double t, int n);

    double inletDiameter, outletDiameter;
};

class OvalSegmentedBend : public SegmentedBend {
public:
    // flatSides: the flat sides are drawn as two parts of their own (strip mode in 4 pieces).
    OvalSegmentedBend(Item* owner, double a, double b, double c, double d, double r, double A, double e1, double e2,
                      double t, int n, int flatSides);

    void setSplitIndexes(int segmentMode) override;
    void drawFlatSides() override;

    bool tall;
    int32_t flatSides;
};
