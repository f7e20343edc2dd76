#pragma once
// What the mains that may be flat oval or round share: the main's blank developed with its seam (on an oval
// an angle or a seam code; on a round main the seam's angle, a code standing at 0), every branch's opening
// cut in; the collars' models on the main; and the main's first seam taken at the first branch.

#include <vector>

class BranchTap;
class Item;
class RunWrap;

// The main's blank: end connectors 1 and endB, seam 1; the seam value and the oval's piece count; each
// collar's opening cut in with the opening value; cut along the girth and copied to the owner.
void DevelopOvalOrRoundMain(RunWrap& main, const std::vector<BranchTap*>& collars, double seam, int pieces,
                            double openingValue, int endB);
// Each collar's model on the main from the origin: its end groups[i] + 3, its number groups[i] + 1.
void BuildCollarModelsOnMain(RunWrap& main, const std::vector<BranchTap*>& collars, const std::vector<int>& groups);
// The main's first seam from an option with the special values at the first branch (0), opposite it (1)
// and the seam codes 1000 to 1002 (2 to 4); with no branch at all, the first two stand at 0.
double FirstSeamAtBranch(Item& item, int option, const std::vector<BranchTap*>& collars);
// Whether a branch of the given depth standing at the rotation on a round of radius R (a flat-oval main's
// round ends lie either side of the 180-degree line) reaches past it: its two sides' angles lie on either
// side of that line.
bool StraddlesOvalJoint(double rotation, double depth, double R);
// The main's block checked: its sizes and length from the unit scale up, its extensions not below 0. The
// first position out of range, else -1.
int MainBlockOutOfRange(Item& item, int width, int depth, int length, int extension1, int extension2);
