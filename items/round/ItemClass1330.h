#pragma once
// A bought-in round in-line component (damper, silencer, filter): a casing of diameter d + c and length L
// between two spigots of diameter d and length E, shown only as a 3D model: it develops no parts. Pattern
// 530 has no first spigot, a full disc at its first end and stands upright; 555 draws a symbol on the
// casing by option 3 and tick lines, 556 a symbol by option 2; for 522 and 2522 the casing oversize is
// an input that the size convention can turn into an undersize.
//
// Dimensions: 0 d, 1 E, 2 L, 3 c (its special value: as long as L).

#include "items/model/Item.h"

class ItemClass1330 : public Item {
public:
    static constexpr int32_t TypeId = 1330;
    static constexpr int32_t CurrentVersion = 4;
    static constexpr int32_t UprightPattern = 530;
    static constexpr int32_t SymbolPattern = 555;
    static constexpr int32_t MarkPattern = 556;
    static constexpr int MostRings = 2000;

    explicit ItemClass1330(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    int category() override { return patternNumber <= 2000 ? CategoryRound : CategoryRoundAlternative; }
    int kind() override { return ItemKindModelOnly; }
    void readDimensions() override;
    void fillModel(Pattern3d* model) override;
    void upgradeParameters() override;
    void declareConnectors() override;
    double length() override { return parameterValue(2); }
    int connectorKind(int) override { return 2; }

    // The rings of symbol 4 on a casing of length L: none below two.
    static int RingCount(double length, double unit);

    double d = 0, E = 0, L = 0, c = 0;

private:
    bool sizedCasing() const { return patternNumber == 522 || patternNumber == 2522; }
    void addSymbols(Pattern3d& model);
};
