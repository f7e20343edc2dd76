#pragma once
// The sheet-metal surface between two duct cross-sections, developed into flat pieces: every pair of
// corresponding outline points laid down flat (triangles from true lengths, or parallel lines for straight
// runs), split into pieces at given outline indexes, each piece one part with its end edges tagged with
// the end connectors, its side edges with the seam and match numbers, bend lines, and the marks, islands
// and openings that the fabricator aligns the pieces by.
//
// Outline numbering (the base index): N + 8 points and the closing one, each quadrant point (0, c/4, c/2,
// 3c/4 with c = N + 8) between the point before and after it, so the outline falls into four quarter
// zones. Sections with r further repeated points are converted to and from it.

#include "items/components/PatternComponent.h"

#include "foundation/DynPtrArray.h"
#include "foundation/Point3.h"

#include <cstdint>
#include <vector>

class CrossSection;
class Island;
class Passer;
class SurfaceMesh;

// An island the owner asks to place on the surface: distance from side B along the generator at an
// outline index (base numbering). PlacedIsland without a prefix is the nest layouts' stored island record.
class SurfacePlacedIsland {
public:
    SurfacePlacedIsland(const Island* island, double distance, int index);
    SurfacePlacedIsland(const SurfacePlacedIsland&) = delete;
    SurfacePlacedIsland& operator=(const SurfacePlacedIsland&) = delete;
    ~SurfacePlacedIsland() { destroyIsland(); }
    SurfacePlacedIsland* clone() const;
    void destroyIsland();

    Island* island = nullptr;   // owned copy
    double distance = 0;
    int32_t index = 0;
};

// The transition code of two section kinds (0 for pairs that need no special marks).
int TransitionCode(int kindA, int kindB);
// Every how many zone boundaries a spaced mark falls for the mark spacing setting and N; 0 none.
int MarkSpacingFor(int setting, int segmentCount);

class DevelopedSurface : public PatternComponent {
public:
    // The sections are not owned; their starts are shifted to the first split index. passer may be null.
    DevelopedSurface(Item* owner, CrossSection* sectionA, CrossSection* sectionB,
                     const std::vector<int32_t>& splitIndexes, const Passer* passer, int repeatedPoints, int unused);
    ~DevelopedSurface() override;

    void setMirrorMode(int mode) { mirrorMode = mode; }
    void setTitles(const std::vector<int32_t>& list) { titles = list; }
    void setMarkElementMode(int v) { markElementMode = v; }

    // Develops and draws every piece into the finished parts; mirror mirrors each.
    void developPieces(int mirror);
    // Piece-local index i: 0 on a quadrant point, else the first (wantStart) or last index of its zone;
    // shortEnd treats the zone's last index as outside.
    int zoneEnd(int i, int wantStart, int shortEnd);
    int baseIndex(int j, int keepEnd);
    int relativeIndex(int x) const;
    int toSection(int a) const;

    // --- one piece (public for the owners and component families built on this one)
    void developPiece();
    void drawPiece(int piece, int pieceCount);
    // The spindle holes of the damper at end A (the job item's damper reference of that number) that fall
    // on the piece: a round side A developed by parallel lines only.
    void drawSpindleHoles();
    void boundaryMark(int j, int sideA);
    void markRoundEnd(int sideA);
    void placeIslands();
    // Every opening of surfaceMeshes that reaches onto the piece, whole or, across the piece's first or last
    // generator, the share on this side of it.
    void placeSurfaceMeshes();
    // After developPieces: the first mesh no piece received any share of (an opening lost); -1 for none.
    int firstUnplacedMesh() const;
    void sliceLastPart();

    CrossSection* sectionA;                    // not owned
    CrossSection* sectionB;                    // not owned
    std::vector<int32_t> splitIndexes;         // after construction: counted from the first split point
    std::vector<int32_t> titles;
    std::vector<int32_t> forcedMarks;
    std::vector<int32_t> levelPieces;          // 1-based
    double girthStepA = 0.0;
    double girthStepB = 0.0;
    std::vector<Point3> flatA;                 // the piece being drawn
    std::vector<Point3> flatB;
    DynPtrArray<SurfacePlacedIsland> placedIslands;   // owning
    DynPtrArray<SurfaceMesh>* surfaceMeshes = nullptr;   // not owned
    int32_t parallel = 0;
    int32_t endConnectorA = 0;
    int32_t endConnectorB1 = 0;
    int32_t endConnectorB2 = 0;
    int32_t seamConnector = 0;                 // the seam reference of both side edges
    int32_t sliceConnector = 0;
    int32_t startIndex = 0;
    int32_t segmentCount = 0;
    double cornerValueA = 2147483647.0;        // 2147483647: not set
    double cornerValueB = 2147483647.0;
    double overrideB1 = 0.0;
    double overrideB2 = 0.0;
    double overrideA = 0.0;
    int32_t pieceStart = 0;
    int32_t pieceEnd = 0;
    int32_t markCounter = 0;
    int32_t markSpacing = 0;
    double generatorLength = 0;
    double turnAngle = 90;
    int32_t splitBConnector = 0;
    int32_t connectorValueB1 = 0;
    int32_t connectorValueB2 = 0;
    int32_t connectorValueB = 0;
    int32_t connectorValueA = 0;
    int32_t splitBOverride = 0;
    int32_t marksOnB = 1;
    double rangeFactor = 0.0;
    int32_t rangeOverride = 0;
    int32_t rangeStart = 0;
    int32_t rangeEnd = 0;
    int32_t drawingA = 0;
    int32_t markElementMode = 0;
    int32_t mirrorMode = 0;
    int32_t cornerMarks = 1;
    int32_t sliceCount = 1;
    int32_t repeatedPoints = 0;
    int32_t seamFlagStart = 0;
    int32_t seamFlagEnd = 1;
    double fixedStep = 0.0;
    int32_t clearTitle = 1;
    int32_t startLabel = 0;                    // the match numbers of the piece being drawn
    int32_t endLabel = 0;
    std::vector<int32_t> meshShares;           // per mesh, the shares of its opening placed so far

private:
    void readPasser(const Passer* passer);
    // The share of the mesh's opening on this piece, its first column laid on the surface's generator from;
    // answers how many islands were placed.
    int placeMeshShare(SurfaceMesh& mesh, const Island& outline, int from);
    int outlineCount() const { return segmentCount + 8; }
    bool isQuadrant(int x) const;
    bool entersCorner(int j, int sideA);
    bool leavesCorner(int j, int sideA);
    bool cornerHandled(int sideA) const;
    void cornerBefore(int j, int sideA, bool firstSegment);
    void cornerAfter(int j, int sideA, bool lastSegment);
    void cornerNotch(int sideA, int flag);
    void cornerAtPieceEnd(int entering, int sideA);
    void beginCornerPath(int sideA);
    void mark(int forced, int sideA);
    int lineTo(const Point3& p);
    void useBConnector(int t);
    void switchBConnector(int t);
    void startBOverride(int t);
    void switchBOverride(int t);
    void drawBendLines();
    void drawOutline();
    int sideKind(int sideA) const;
};
