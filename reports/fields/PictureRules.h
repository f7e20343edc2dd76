#pragma once
// The sizing rules the picture fields share, kept apart from any drawing so that they can be checked on
// their own: the turn of a tall labelled part, the picture margin, the grid of an item's
// parts, the fitted rectangle of a bitmap, the blank of a duct piece with its cut lines, and the vanes of
// an airturn.

#include "foundation/IntGeometry.h"
#include "foundation/String.h"

#include <vector>

// A part whose extents are more than twice as high as wide and that carries a label is shown turned.
bool PictureTurnsPart(double width, double height, bool hasLabel);

// The rectangle less percent of its width off each side and of its height off top and bottom
// (integer division).
IntRect PictureMarginRect(const IntRect& rect, int percent);

// The grid in which an item's parts share a rectangle of the physical size width x height: r is the long
// side over the short one, k the rows and q the parts per row that came closest to r (d their distance);
// rows and columns as the cells are laid out.
struct PartsGrid {
    double ratio = 1;
    int k = 1;
    int q = 1;
    double distance = 0;
    int rows = 0;
    int columns = 0;
    bool exchanged = false;
};
// No grid (rows 0) without parts or with a non-positive size.
PartsGrid ChoosePartsGrid(double width, double height, int parts);
// The cells left to right, rows top to bottom; the last row takes the parts not yet placed.
std::vector<IntRect> PartsGridCells(const IntRect& rect, const PartsGrid& grid, int parts);

// Where a bitmap of bitmapWidth x bitmapHeight pixels is drawn in rect on a device of rx x ry device units
// per length unit: scaled to the rectangle's physical size keeping its physical aspect and centred.
// Empty when either resolution is 0.
IntRect FitBitmapRect(const IntRect& rect, int bitmapWidth, int bitmapHeight, double rx, double ry);

// The blank of a straight duct piece outside the item's split: the item's length across (breadth) and its
// connector's first dimension along (length), kept in proportion so that neither is lost.
struct DuctPieceBlank {
    double length = 0;
    double breadth = 0;
};
DuctPieceBlank DuctBlankOutsideSplit(double itemLength, double connectorDimension, bool fullWidth);
// In the split: the section's length along, the breadth following the rectangle's aspect (0 for a flat
// rectangle of no height).
DuctPieceBlank DuctBlankInSplit(double sectionLength, double rectWidth, double rectHeight, bool fullWidth);

// The positions of the cut lines from the blank's bottom edge: one after each piece (the first carrying the
// start allowance) and the last at the section length with both allowances.
std::vector<double> DuctCutLinePositions(const std::vector<double>& pieceLengths, double sectionLength,
                                         double startAllowance, double endAllowance);

// The vanes an airturn picture draws: at most 20, then spaced length / 21; the first vane's position
// centres them over the length.
struct AirturnVanes {
    int count = 0;
    double pitch = 0;
    double firstX = 0;
};
AirturnVanes AirturnPictureVanes(double length, int vaneCount, double pitch);

// The label of a duct piece: section number and count, with the piece number in parentheses when the
// section has two or more pieces ("2/3", "2/3 (1)").
String DuctPieceLabel(int sectionIndex, int sectionCount, int pieceIndex, int piecesInSection);
