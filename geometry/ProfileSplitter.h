#pragma once
// Divides the islands of a flat part along a profile (an open path such as a seam line drawn across a
// developed duct piece) and regroups the pieces into new parts: the parts on the first side of the profile
// (left of its travel) and those on the second. Every piece is closed along the profile itself, so each
// new part is a complete outline; a seam-tagged profile puts its seam on the new edges, with the seam side
// that belongs to each side of the cut. Islands the profile does not cross stay whole and go, with the
// holes they enclose, into the part on their side.
//
// Two variants reuse the machinery: OutlineGrouping clips islands to an outline, CutLayerGrouping trims a
// line to the outer "CT" and "BT" contours it crosses.

#include "foundation/DynPtrArray.h"
#include "foundation/Point3.h"

#include <cstdint>

class ContourHit;
class Island;
class IslandPath;
class Part;
class PathElement;

class ProfileSplitter {
public:
    ProfileSplitter();
    virtual ~ProfileSplitter();
    ProfileSplitter(const ProfileSplitter&) = delete;
    ProfileSplitter& operator=(const ProfileSplitter&) = delete;

    // Works on copies of the part and the profile. The profile's first path gives the seam tag that the
    // new edges take; an untagged profile leaves plain edges. Answers isReady.
    bool setup(Part& part, Island& profile, int markConnectorEnds, int markOtherEnds);
    // A source with an element, and a profile with a length.
    bool isReady();
    // The path as the profile (in an open island of its own).
    bool buildFromProfile(Part& part, const IslandPath& path, int markConnectorEnds, int markOtherEnds);
    // The element on a new tooling path with the seam tag (seamIndex, side, reference); false without one.
    bool buildFromElement(Part& part, const PathElement* element, int seamIndex, int side, int referenceNumber,
                          int markConnectorEnds, int markOtherEnds);

    // Moves the paths of one island, in order, to the end of another; the first is left without paths.
    static void appendIsland(Island& into, Island& from);

    // Divides the source and makes the parts of the sides asked for. Answers the number of parts, 0
    // without a source, -1 when not ready (the lists then empty).
    virtual int build(bool side1, bool side2);
    // -1 before build.
    int firstCount() const;
    int secondCount() const;
    int totalCount() const;
    // The part at the index; null before build or outside the list. take: the caller owns it and the slot
    // is emptied.
    Part* firstGroup(int index, bool take);
    Part* secondGroup(int index, bool take);

    // --- the steps of build, in order
    // Edges that run along the profile are cut out of the source's islands. Answers whether any was.
    bool removeOverlaps();
    // Cuts the crossed islands into pieces, sorted to the two sides; the others go whole to uncut.
    void splitIslands();
    // The pieces of one island whose contour has been cut at the hits; the island is consumed.
    void makePieces(Island* island, DynPtrArray<ContourHit>& hits);
    // Joins and closes the pieces of side 1 (firstPieces) or side 0 (secondPieces) into outlines.
    virtual void process(int side);
    // 1 or 2 (whichEnd: the piece's last or first element) when a mark belongs at that end of the cut.
    int endMarkChoice(Island& piece, int whichEnd);
    // One part of the side's outlines with the uncut islands they enclose; false when it got none.
    bool makePart(int side);
    // The uncut islands of the side into the last part (intoLast) or a new one; takeAll: every one.
    void addUncutIslands(int side, bool intoLast, bool takeAll);

    DynPtrArray<Part> firstParts;        // owned
    DynPtrArray<Part> secondParts;       // owned
    Part* source = nullptr;              // owned: the working copy of the part
    int32_t built = 0;
    DynPtrArray<Island> firstIslands;    // owned: the outlines of side 1
    DynPtrArray<Island> secondIslands;
    DynPtrArray<Island> firstPieces;     // owned: contour pieces of side 1
    DynPtrArray<Island> secondPieces;
    Island* profile = nullptr;           // owned
    double profileLength = 0;
    int32_t seamState = 2;               // 0: the new edges take the profile's seam tag
    int32_t seamIndex = 0;
    int32_t firstSide = 2;               // seam side of the side-1 outlines' new edges
    int32_t secondSide = 2;
    int32_t seamReference = -1;
    int32_t seamLetter = 0;
    int32_t markConnectorEnds = 0;
    int32_t markOtherEnds = 0;
    int32_t firstOnly = 0;               // only side-1 parts come back, with every uncut island
    DynPtrArray<Island> uncut;           // owned
    int32_t copyAttributes = 0;          // new parts take a copy of the source's attribute list

protected:
    // The first steps of build common to the variants: the idle islands set aside, the lists emptied.
    void beginBuild(DynPtrArray<Island>& idle);
    void endBuild(DynPtrArray<Island>& idle);
    // A clone of the profile for one side: reversed (with leads) for side 1, seam-tagged when asked.
    Island* profileForSide(int side, bool dropLeads);
    // A new result part with the source's values.
    Part* newPart() const;
    void clearResults();

    // Islands the overlap removal changed, by their index in the source: kept whole, for the islands
    // the profile then turns out not to cross.
    DynPtrArray<Island> beforeOverlap;   // owned; a slot may be empty
};

// Clips islands to a closed outline (the profile): the pieces inside it join the outline, the rest goes.
class OutlineGrouping : public ProfileSplitter {
public:
    void process(int side) override;
};

// The part of a copy of the islands that the outline clips them to, with the outline itself notched by
// what crosses it; the caller owns it. Null when nothing is left.
Part* SplitIslandsByOutline(Island& outline, DynPtrArray<Island>& islands, int markConnectorEnds, int markOtherEnds);
// Clips every island of the part to its outer island (the last one found), the open islands kept in
// front. Answers whether there was an outer island.
bool ClipIslandsToOutline(Part& part, int markConnectorEnds, int markOtherEnds);

// Trims a line island of the part to the stretches that lie inside the part's outer "CT" and "BT"
// contours: the line is replaced by them, at the front of the part. Lines on those layers stay unless
// force is set.
class CutLayerGrouping : public ProfileSplitter {
public:
    CutLayerGrouping(Part& part, Island* line, bool force);

    int build(bool side1, bool side2) override;
    void process(int side) override;

    DynPtrArray<Island> results;   // owned
};
