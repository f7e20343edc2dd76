#pragma once
// The walk along the profile that turns one side's contour pieces into closed outlines: a piece is joined
// with the pieces that continue it further along the profile, the stretches of the profile between them
// bridging the gaps, and what is still open is closed along the profile. The profile splitter and its
// variants differ only in the rules. For the splitter's sources only.

#include "foundation/DynPtrArray.h"
#include "foundation/Point3.h"
#include "foundation/String.h"

class Island;
class ProfileSplitter;

struct ProfileWalkRules {
    bool strictlyAfter = false;        // the next piece must start beyond the end, not at it
    bool anyDirection = false;         // look for a next piece also when the piece runs against the profile
    bool keepProfileSettings = false;  // bridges keep the profile's names and direction codes
};

class ProfileWalk {
public:
    // The profile clone of the side (the walk neither owns nor changes it).
    ProfileWalk(ProfileSplitter& splitter, Island& line, ProfileWalkRules rules = {});

    // Joins to c the pieces that continue it, taken out of the list and deleted.
    void join(Island& c, DynPtrArray<Island>& pieces);
    // Closes c along the profile when it does not end where it starts.
    void close(Island& c);

    // When set, the bridges are kept here (new open islands) instead of being added to the piece, and the
    // pieces' own geometry is dropped: only where they begin and end counts.
    DynPtrArray<Island>* bridges = nullptr;

private:
    double at(const Point3& point);
    void bridge(Island& c, const Point3& from, const Point3& to, int markFrom, int markTo);

    ProfileSplitter& splitter;
    Island& line;
    ProfileWalkRules rules;
    bool closedLine;
    Point3 start;        // of the piece being built
    Point3 end;
    int endMark = 0;     // the mark choice for the end of the piece last joined
    String name;         // the piece's layer
    int direction = 0;   // and compensation side
};

// Every piece joined with those that continue it and closed, an outer outline each, into the outlines.
void JoinAll(ProfileWalk& walk, DynPtrArray<Island>& pieces, DynPtrArray<Island>& outlines);
// Pieces of open islands go to the outlines as they are.
void MoveOpenPieces(DynPtrArray<Island>& pieces, DynPtrArray<Island>& outlines);
// By the profile position of their start.
void SortAlongProfile(DynPtrArray<Island>& pieces, Island& line);
// The first piece, taken out of the list; null when none is left.
Island* TakeFirst(DynPtrArray<Island>& pieces);
// An outer island with fresh caches.
void FinishOutline(Island& outline);
