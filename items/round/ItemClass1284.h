#pragma once
// A segmented round bend whose section is cut flat over a chord on a range of its joints: the flat lies a
// depth in from the circle, centred at an angle round the girth. Every gore (each end gore with its
// extension) is developed by triangulation between two rings of points into a part of its own.
//
// Dimensions: 0 the diameter, 1 the radius (throat or centreline by the owner's switch), 2 the angle, 3 and 4
// the extensions, 5 the flat's depth, 6 the angle of its centre. Options: 0 gores, 1 seam angle, 2 and 3 the
// first and last gore of the flat.

#include "items/round/RoundBendItem.h"

class Point3D;
template <class T> class DynPtrArray;

class ItemClass1284 : public RoundBendItem {
public:
    static constexpr int32_t TypeId = 1284;
    // A seam inside the flat: message 361.
    static constexpr int SeamInFlat = -2;

    explicit ItemClass1284(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    int category() override { return CategoryRound; }
    void readDimensions() override;
    void developFlatPattern() override;
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;
    int dumpParameters() override { return 0; }
    void upgradeParameters() override;
    void declareConnectors() override;
    double secondLength() override { return parameterValue(2); }
    // This bend keeps the plain answers of an item for end kinds and values set by kind.
    int connectorKind(int i) override { return Item::connectorKind(i); }
    int setValueByKind(int valueKind, double value, int a, int end) override
    {
        return Item::setValueByKind(valueKind, value, a, end);
    }

    // The ring of m segments at a point facing a direction: a circle of the diameter for an end face, else
    // the joint's ellipse; with flat the chord of the flat replaces its arc.
    void ring(const Point3D& at, double direction, bool endFace, bool flat, DynPtrArray<Point3D>& out) const;
    // Joint b's (0 the end-1 face, n the end-2 face) ring.
    void jointRing(int b, DynPtrArray<Point3D>& out) const;
    // Gore b's developed outline (the last part's) redrawn as four paths tagged with what joins each edge.
    void tagGoreOutline(int b);

    double diameter = 0, throat = 0, angle = 0, extension1 = 0, extension2 = 0, depth = 0;
    double flatCentre = 0, flatHalf = 0, flatStart = 0, flatEnd = 0, seam = 0, halfGore = 0, centreRadius = 0;
    int gores = 0, flatFirst = 0, flatLast = 0, segments = 0, split = 0;
};
