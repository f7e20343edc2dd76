#pragma once
// The pieces of the mitred round fittings (the Y-pieces): each the duct between an end section and a cut
// section, developed by a DevelopedSurface with the connectors of its ends and, where the cut is made of two
// mitres (a crotch and a joint), each half of the cut edge on its own connector and side.

#include <cstdint>
#include <vector>

class CrossSection;
class Item;

struct MitredPiece {
    int32_t title;
    CrossSection* end;             // not owned
    CrossSection* cut;             // not owned
    std::vector<int32_t> ends;     // the end's connector, then the cut's (its second and first halves)
    double extension;              // on the end's path
    bool roundEnd;                 // a square end: rolled to its true girth, its generators parallel
    bool halves;                   // the cut edge in two halves: the crotch's (first) and the joint's
    int crotchSide, jointSide;     // the connector sides of the halves, or of the whole cut edge (crotchSide)
    int32_t opening;               // the outline index the piece opens at
    int mirror;
};

// Each piece into the item's parts; w is the girth's segment width, markMode the surfaces' mark mode.
void DevelopMitredPieces(Item& item, const std::vector<MitredPiece>& pieces, double w, int markMode);
