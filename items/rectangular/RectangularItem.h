#pragma once
// The frame of the rectangular fitting classes: each class derives from here, answers the rectangular
// category and takes the bodies that many classes share. A class's constructor adds its dimensions and
// options in index order (none for pattern number 0, which the registry uses before reading), stores the
// pattern number and applies its pattern rules; its working values are never stored (Item::io writes and
// reads the object) and readDimensions recomputes them before every development, check and model.
//
// checkDimensions convention: the parameters in index order through parameterInRange (inactive parameters
// and special values pass), the first failing index answered; then derived values, -1 when valid.

#include "items/model/Item.h"
#include "items/model/Point3D.h"

#include <initializer_list>
#include <vector>

class NotchElement;
class Pattern3d;

class RectangularItem : public Item {
public:
    int category() override { return CategoryRectangular; }

protected:
    // The bodies that classes share.
    // One seam: kind 0, number 0.
    void declareOneSeam();
    // Two connectors of the section (parameters 0 and 1) and a seam.
    void declareTwoConnectorsAndSeam();
    // The tapers' ends: end 1 sized by parameters 0 and 1, end 2 by 2 and 3, their straight lengths in
    // parameters 5 and 6, and one seam.
    void declareTaperConnectors();
    // The tapers' one connection point: the main body between connectors 1 and 2, at the costing measure.
    int addTaperConnectionPoint(DynPtrArray<ConnectionPoint>& list);

    // The choices of the many yes-or-no options: no, yes.
    static const int32_t NoYesChoices[3];

    // A dimension as a constructor appends it: label message, default in millimetres, unit kind.
    struct DimensionDefault {
        int32_t label;
        double value;
        int32_t unitKind = UnitKindLength;
    };
    // Appends the dimensions in order from index first on, each an input of group 0 with its default in the
    // database's units.
    void addDimensions(std::initializer_list<DimensionDefault> list, int first = 0);

    static Point3D midpoint(const Point3D& a, const Point3D& b) { return a.plusPoint(b).scaled(0.5); }

    // A face of four corners, left out when it has collapsed to a line or a point: a dimension of 0 leaves
    // no face behind, never a face of no area.
    static void addSolidQuad(Pattern3d& model, const Point3D& p0, const Point3D& p1, const Point3D& p2,
                             const Point3D& p3, int edgeMask);
    // The four faces between two rings of four corners taken in the same order (a band round a box).
    static void addBandFaces(Pattern3d& model, const Point3D (&a)[4], const Point3D (&b)[4], int edgeMask);

    // The cheek-and-wrapper fittings. A cheek's outline is side A from end 1's upper corner, end 2's edge
    // (width2, downward), side B back and end 1's edge (width1, upward); closeCheek draws end 1's edge and
    // finishes the part (the second cheek mirrored).
    void drawCheekEnd2(double width2);
    void closeCheek(double width1, bool mirrored);
    // A wrapper strip depth wide over the segments from end 1 to end 2, connector type 1 on its long
    // sides, notch at the joints as notchMode says (the Passer's fifth list); sides, when given, the
    // Passer's fourth list.
    // A notch of the given size, or one sized by its path (-1) when the size is not given.
    static NotchElement givenOrPathNotch(double size, double value);
    void drawWrapperStrip(double depth, const std::vector<double>& segments, const NotchElement& notch,
                          int notchMode, std::initializer_list<int32_t> sides = {});
};
