#pragma once
// A grille or register box W wide, D long and H high with blades, a rectangular connection on its bottom
// face and, for pattern 996, a round spigot on top (with diagonal lines on the top in place of blades);
// shown only as a 3D model: it develops no parts.
//
// Dimensions: 0 W, 1 D, 2 H, 3 d (spigot diameter, pattern 996), 4 E (spigot length). Options: 0 blade
// style (across the width, both ways, along the length, slanted; slanted blades turn the height over),
// 1 a frame choice the model does not show, 2 the blade count n (0 to 20).

#include "items/model/Item.h"

class ItemClass1329 : public Item {
public:
    static constexpr int32_t TypeId = 1329;
    static constexpr int32_t CurrentVersion = 2;
    static constexpr int32_t PlainPattern = 503;
    static constexpr int32_t SpigotPattern = 996;
    static constexpr int MostBlades = 20;
    enum : int { BladesAcross, BladesBothWays, BladesAlong, BladesSlanted };

    explicit ItemClass1329(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    int category() override;
    int kind() override { return ItemKindModelOnly; }
    void readDimensions() override;
    void fillModel(Pattern3d* model) override;
    void upgradeParameters() override;
    void declareConnectors() override;
    // The working height: negative for slanted blades.
    double length() override;
    int connectorKind(int) override { return 2; }

    double W = 0, D = 0, H = 0, d = 0, E = 0;
    int bladeCount = 0;

private:
    void addBlades(Pattern3d& model, int style);
    void addTopDiagonals(Pattern3d& model, int style);
};
