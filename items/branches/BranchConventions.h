#pragma once
// What every branch fitting shares: the category by pattern number, the end a following fitting continues
// from, the position of a centred branch, where a group of the seven-parameter layout begins, and the two
// measuring conventions of branch lengths and positions with the conversions between them.
//
// Surface convention: the position runs along the main from end 1 to where the branch's near side meets
// the main's top line, and the length along the branch from where it leaves the main's surface. Centre-line
// convention: the position runs to where the branch's axis meets the main's axis, the length along the
// branch's axis from the main's axis. With r half the branch along the main, R half the main and a the
// angle, the length differs by r / tan a + R / sin a and the position by r / sin a - R / tan a.

#include <vector>

class Item;

// 4 (round) up to pattern number 2000, the round alternative 0x100 above.
int BranchCategory(int patternNumber);
// The main outlet (end index 1) while the item has its main duct, else the first branch (2).
int BranchOutletEnd(Item& item);

// The first parameter of group g (from 0) in the seven-parameter layout: 4 + 7g for the first two groups;
// later groups were added after positions 18 to 20 had been taken, so they begin at 21 + 7(g - 2).
int SevenParameterGroupStart(int g);

// An angle of 0 is read as a square branch everywhere in the family.
double BranchAngle(double angle);
// The centred branch: its axis meets the main's top line at half the main's length L. On the surface the
// position is (L - d / sin a) / 2 for the branch size d along the main; on the centre line L / 2 - R / tan a.
double CentredPositionOnSurface(double L, double d, double angle);
double CentredPositionOnCentreLine(double L, double R, double angle);

// The main's sizes in their places 0 to 3: the diameter (and the length, withLength) from the unit scale
// up, the two extensions from 0; the first place out of range, else DimensionsValid.
int CheckMainSizes(Item& item, bool withLength);

// One branch group's parameter positions.
struct BranchGroupPlaces {
    int size;       // the branch size along the main (diameter or width)
    int length;
    int angle;
    int position;
};

// Which groups a conversion skips: 1226 and 1344 leave a group at an angle of 0 or below as it is; others
// convert at every angle.
enum class BranchAngleRule { SkipNotPositive, Every };

// The conversions over the groups, in place; a position holding a special value is left alone. R is half
// the main's size.
void BranchMeasuresToCentreLine(Item& item, const std::vector<BranchGroupPlaces>& groups, double R,
                                BranchAngleRule rule);
void BranchMeasuresToSurface(Item& item, const std::vector<BranchGroupPlaces>& groups, double R,
                             BranchAngleRule rule);
// The places of the family's thickness procedure.
struct BranchDerivePlaces {
    int mainSize;
    int mainLength;
    int extension1;
    int extension2;
    std::vector<BranchGroupPlaces> groups;
    std::vector<int> extensions;   // each group's branch extension, in group order
};

// The family's adjustment for the thickness pass: into the centre-line convention (unless already there),
// a centred position worked out, each branch size given twice the thickness allowance and its extension
// the section allowance, then the main's size and extensions the same, and back into the item's own
// convention.
void DeriveBranchDimensions(Item& item, const BranchDerivePlaces& places);
