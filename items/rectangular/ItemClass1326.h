#pragma once
// A bought-in plenum or casing box with an inlet and an outlet spigot, shown only as a 3D model: it develops
// no parts. The box is W wide (plus side margins M), D deep (plus bottom and top margins B and T) and L
// long, the spigots E1 (inlet) and E2 (outlet) long. Pattern 501 has no top margin of its own (it is B),
// 509 round spigots on a box as wide and deep as their diameter, 533 round spigots on rectangular collars,
// 914 rectangular collars with offset runs. Options draw symbols on the faces.
//
// Dimensions: 0 W (the diameter for 509), 1 D, 2 L, 3 E1, 4 M, 5 B, 6 T; from the upgrade: 7 E2, 8 d
// (spigot diameter, 533), 9 R (run length), 10 W2, 11 T2, 12 B2 (collar allowances, 914).

#include "items/model/Item.h"

class ItemClass1326 : public Item {
public:
    static constexpr int32_t TypeId = 1326;
    static constexpr int32_t CurrentVersion = 6;
    static constexpr int32_t NoTopPattern = 501;
    static constexpr int32_t RoundPattern = 509;
    static constexpr int32_t CollaredRoundPattern = 533;
    static constexpr int32_t CollaredPattern = 914;

    explicit ItemClass1326(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    int category() override;
    int kind() override { return ItemKindModelOnly; }
    void readDimensions() override;
    void fillModel(Pattern3d* model) override;
    void upgradeParameters() override;
    void declareConnectors() override;
    double length() override { return parameterValue(2); }
    int addConnectionPoints(DynPtrArray<ConnectionPoint>& list) override;
    int connectorKind(int) override { return 2; }
    int setValueByKind(int valueKind, double value, int a, int end) override;

    // Working values of the last readDimensions.
    double Wb = 0, Db = 0, ds = 0, L = 0, E1 = 0, Eo = 0, Rr = 0, W2 = 0, T2 = 0, B2 = 0, M = 0, Bm = 0, Tm = 0;
    double S1 = 0, S2 = 0;

private:
    bool roundSpigots() const { return patternNumber == RoundPattern || patternNumber == CollaredRoundPattern; }
    bool collared() const { return patternNumber == CollaredRoundPattern || patternNumber == CollaredPattern; }
    void addSymbols(Pattern3d& model, const Point3D& P);
};
