#pragma once
// The chain offset: a run of consecutive elements of one path (an imported polyline) moved sideways as one
// chain, its corners joined the way the island offset joins them (a round join outside a turn, a trim at
// the crossing inside it). At distance 0 nothing moves: the chain's neighbours and its two ends are only
// made to meet where they lie within the tolerance, and the path's empty slots are purged.
//
// A closed chain (its last end meets its first start) is joined round its closing corner as well.

class IslandPath;

class ChainOffset {
public:
    // Elements first to last (inclusive) of the path; distance to the left of travel (negative: right).
    ChainOffset(IslandPath& path, int first, int last, double distance, double tolerance);

    // Answers the number of elements the chain holds afterwards; 0 when the range held none.
    int run();

private:
    bool close(const double ax, const double ay, const double bx, const double by) const;

    IslandPath& path;
    int first;
    int last;
    double distance;
    double tolerance;
};
