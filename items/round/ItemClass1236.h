#pragma once
// The mitred Y-piece: an inlet leg along +Y up to the origin and two outlet legs leaving it symmetrically,
// each turned by A from the inlet's axis (plan directions 90 - A and 90 + A). Three straight legs mitred
// together develop as three pieces, each cut by its two mitre planes, and the model lofts the same legs
// with their end extensions.
//
// 1236 is the round piece (diameter D); 1363 (ItemClass1363.h) the flat-oval one, built on this class with
// its own parameter indexes, sizes and connector order.
//
// Dimensions of 1236: 0 D, 1 L1 (inlet), 2 L2 (each outlet leg), 3 A, 4 the inlet's extension, 5 the
// extension of the leg at 90 + A, 6 that of the leg at 90 - A. Options: 0 how D is measured, 1 the angle
// of every piece's opening round the girth.

#include "items/model/CrossSection.h"
#include "items/model/Item.h"

#include <vector>

class ItemClass1236 : public Item {
public:
    static constexpr int32_t TypeId = 1236;
    static constexpr int32_t CurrentVersion = 3;
    enum : int { Diameter, InletLength, LegLength, LegAngle, InletExtension, LeftExtension, RightExtension };
    enum : int { SizeMeasure, OpeningAngle };

    explicit ItemClass1236(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    int takeDimensionRecord(const DimensionRecord& record) override;
    int category() override;
    void readDimensions() override;
    void developFlatPattern() override;
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;
    void upgradeParameters() override;
    void declareConnectors() override;
    double costMeasure() override;
    double secondLength() override { return parameterValue(firstIndex() + 3); }
    int connectorKind(int end) override;
    // The owner's switch that measures the legs to the point where their axes meet.
    int offersField148() override { return 1; }
    void radiusToCentre() override { shiftLegLengths(1); }
    void radiusToThroat() override { shiftLegLengths(-1); }

    // The three end sections and three mitre sections at the origin, N segments each.
    struct Sections {
        CrossSection inlet, left, right;
        CrossSection crotch, jointRight, jointLeft;
    };
    void buildSections(int n, Sections& out) const;
    // The index of the outline point each piece opens at, on n segments.
    virtual int openingIndex(int n);

    // Working values of the last readDimensions: the section sizes (W across the Y's plane, D up; W = D
    // for the round piece), r = W / 2 the mitre radius, rho the section's half-size, the flats fW and fD,
    // the lengths, the extensions of the inlet and of the legs at 90 + A and 90 - A, and the offsets t2 and
    // t1 of the crotch and the joint along the legs and the inlet.
    double W = 0, D = 0, r = 0, rho = 0, fW = 0, fD = 0, L1 = 0, L2 = 0, A = 45;
    double Ein = 0, Eleft = 0, Eright = 0, t1 = 0, t2 = 0;

    Point3D inletEnd() const { return Point3D(0, -(t1 + L1), 0); }
    Point3D rightEnd() const { return Point3D().polarXY(t2 + L2, 90 - A); }
    Point3D leftEnd() const { return Point3D().polarXY(t2 + L2, 90 + A); }

protected:
    // Where a subclass's own parameters start: its dimensions from L1 on share 1236's order.
    virtual int firstIndex() const { return 1; }
    // The connector records of the pieces' ends and the joints, as declared.
    struct Records {
        int inlet, left, right, crotch, joint;
    };
    virtual Records records() const { return {3, 4, 5, 1, 2}; }
    virtual CrossSection endSection(const Point3D& at, double angle, int n) const;
    virtual double segmentWidth(int n) const;
    virtual int patternSegments();
    virtual void readSizes();
    virtual void readExtensions();
    virtual void addEndRun(Pattern3d* model, double length, const Point3D& at, double angle, int n, int record);
    virtual void annotateSizes(Pattern3d* model, const Point3D& at);
    virtual void annotateConnectors(Pattern3d* model);
    // The stored L1 and L2 move by the offsets of the mitres (direction +1 to the axes' meeting point).
    void shiftLegLengths(int direction);
    struct LengthShift {
        int direction = 0;
        double before = 0, after = 0;
    };
    LengthShift lengthShifts[2];   // of L1 and L2, by the last switch
    void readLegs();
};
