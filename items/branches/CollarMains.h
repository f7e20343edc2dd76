#pragma once
// What the round mains with collar branches share: the first two branch groups of the seven-parameter
// layout with the family's defaults, the main's first seam by its option (at the first branch, opposite it,
// or an angle), the main developed with every collar's opening cut in, and the frame plate round an
// opening.

#include "items/model/Item.h"

#include <vector>

class BranchTap;
class Pattern3d;
class RoundBranchPiece;
class RunWrap;

// The main's places 0 to 3: the diameter and length given, both extensions 50.
void AddRoundMainParameters(Item& item, double diameter, double length);

// Diameter 200, length 50, angle 45, position 200, offset 0, rotation 90 (270 for the second), extension 50
// labelled extensionLabel, for the groups from 4 and 11.
void AddTwoRoundBranchGroups(Item& item, int extensionLabel);

// The main's first seam in [0, 360): the option's special value 0 puts it at the first branch's angle round
// the main, 1 opposite it; with no branch (hasBranch false) either special value gives 0; otherwise the
// option's angle.
double MainSeamStart(Item& item, int option, bool hasBranch, double branchAngle);

// The main's blank developed (its end connectors 1 and endB, its seam 1), each collar's opening cut in with
// the opening value, cut along the girth and copied to the owner.
void DevelopMainWithOpenings(RunWrap& main, const std::vector<BranchTap*>& collars, double openingValue, int endB);

// The frame plate round the collar's opening: margins along and across the main (nothing when neither is
// positive), the opening's paths at minus half the opening value, a rectangle or the opening's outline.
void DrawOpeningFrame(Item& item, BranchTap& collar, double along, double across, double openingValue,
                      bool rectangle);

// The reducer behind the main's second end developed into the owner's parts, its seams already set: its
// joint with the main (end joint) and its outlet (end 2), the main's seam.
void DevelopOutletReducer(RoundBranchPiece& reducer, int joint);

// The main's model from the origin along x, a reducer behind its second end when there is one, and, outside
// the thickness pass, the main's diameter, length, both ends and its seam (at seamAlong) annotated.
void BuildMainWithReducer(Item& item, Pattern3d& model, RunWrap& main, RoundBranchPiece* reducer, double L, double R,
                          double seamAlong);

// Whether two openings overlap: along the main the branches' feet, round it the arcs from `from` over
// `sweep` degrees.
bool OpeningsOverlap(const BranchTap& a, double fromA, double sweepA, const BranchTap& b, double fromB,
                     double sweepB);
// Whether the openings of two branches on a round main of radius R overlap: along the main their feet,
// round it the arcs between the lines where their sides (offset +- half the depth) meet the main's circle.
bool BranchOpeningsOverlap(const BranchTap& a, const BranchTap& b, double R);
// The first collar (from the second on) whose opening overlaps an earlier one's; -1 when none does.
int FirstOverlappingOpening(const std::vector<BranchTap*>& collars, double R);

// The collars of an owning list, as taps.
template <class Tap, class List> std::vector<BranchTap*> TapList(List& list)
{
    std::vector<BranchTap*> out;
    for (int i = 0; i < list.count(); ++i)
        out.push_back(static_cast<Tap*>(list.at(i)));
    return out;
}

// The collar developed into the owner's parts: its end connector, its seam and the value of its free edges.
void DevelopCollar(BranchTap& collar, int end, int seam, double value);

// A main's flat pattern in the family's order: the main with every opening (when withMain), then each collar:
// its own pieces (developOne(collar, index)) and the frame round its opening, its margin across the main
// from acrossOption and along it from alongOption (across's value while alongOption holds a special value).
template <class Tap, class List, class DevelopOne>
void DevelopMainCollarsAndFrames(Item& item, RunWrap& main, List& collars, bool withMain, double openingValue,
                                 int endB, int acrossOption, int alongOption, bool rectangularFrames,
                                 DevelopOne developOne)
{
    if (withMain)
        DevelopMainWithOpenings(main, TapList<Tap>(collars), openingValue, endB);
    const double across = item.optionValue(acrossOption);
    const double along = item.optionSpecialIndex(alongOption) >= 0 ? across : item.optionValue(alongOption);
    for (int i = 0; i < collars.count(); ++i) {
        Tap& collar = *collars.at(i);
        developOne(collar, i);
        DrawOpeningFrame(item, collar, along, across, openingValue, rectangularFrames);
    }
}
