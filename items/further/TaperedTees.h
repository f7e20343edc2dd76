#pragma once
// What the tees on tapered mains share: the branch record each keeps, the main's first seam angle, the
// development of the main with the branches' openings and of the branches, and one map, by pattern number,
// from a dimension record's dimensions to the main's and the first two branches' dimensions.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class ConeBranchTap;
class DimensionRecord;
class Item;
class RoundBranchPiece;

// A dimension's default, label and unit kind.
struct TaperedTeePlace {
    double value;
    int32_t label;
    int32_t unitKind;
};

// The main's five dimensions (0 to 4), then `count` blocks of the branch's seven from 5 on, the block's
// turn about the main's axis (its sixth) taken from turns; lengths in the database's units.
void AddTaperedTeeDimensions(Item& item, const TaperedTeePlace (&main)[5], const TaperedTeePlace (&branch)[7],
                             const double* turns, int count);

struct TaperedTeeBranch {
    int index = 0;             // the dimension block
    double angle = 0;          // the block's angle dimension
    double sideOffset = 0;
    std::unique_ptr<ConeBranchTap> piece;
};

// The main of the tees with numbered branch blocks (dimensions 0 to 4: diameters 1 and 2, length,
// extensions 1 and 2): the two diameters and the length at least the unit scale, the first extension not
// negative. Answers the first dimension that fails, or -1.
int CheckTaperedTeeMain(Item& item);

// The model's pieces: the main as group 0, each branch as group index + 3 with its connector index + 1.
void BuildTaperedTeeModel(RoundBranchPiece& main, const std::vector<TaperedTeeBranch>& branches);

// The main's first seam angle: at the first branch (special 0), opposite it (special 1), else the value.
double TaperedTeeFirstSeam(const TaperedTeeBranch& first, int special, double value);

// The main (mainPieces 0: none) of that many segments with each branch's opening, its paths carrying -openingValue / 2, then
// each branch (branchPieces 0: none) after split sets its split indexes; the main's pieces, cut at its seam
// angles and notched where an opening lands on a seam, follow the branches'.
void DevelopTaperedTee(RoundBranchPiece& main, const std::vector<TaperedTeeBranch>& branches, int segments,
                       int mainPieces, int branchPieces, double openingValue, double branchValue,
                       const std::function<void(ConeBranchTap&)>& split);

// Record dimension into dimension for the item's pattern number, in the map's order (a later step
// overwrites an earlier one); takeRecordDimension skips missing, inactive and locked dimensions.
void TakeTaperedTeeRecordDimensions(Item& item, const DimensionRecord& record);
