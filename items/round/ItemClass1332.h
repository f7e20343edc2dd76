#pragma once
// A bought-in body with up to four round ports (a valve body), shown only as a 3D model: it develops no
// parts. Each port is a cone narrowing from its diameter to the body's centre, with an extension or a
// connector solid at its mouth; an optional spheroid body sits at the centre, and on a stepped stem a
// hand wheel (a ring with spokes) or an actuator block. With option 4 at 1 the cones give way to an
// in-line body: the spheroid between two straight ends.
//
// Dimensions: 0-3 d1-d4, 4-7 L1-L4 (ends 2 to 4 take end 1's when not given), 8 S stem length, 9 W wheel
// diameter, 10 t rim tube and first stem step, 11 a turn of the wheel, 12 n spokes, 13 s spoke diameter;
// from the upgrade: 14-17 E1-E4 extensions, 18 h stem offset, 19 B body length, 20 b body diameter,
// 21-23 the actuator's sizes along x, y, z, 24 and 25 the further stem steps.

#include "items/model/Item.h"

#include <vector>

class ItemClass1332 : public Item {
public:
    static constexpr int32_t TypeId = 1332;
    static constexpr int32_t CurrentVersion = 6;
    static constexpr int MostSpokes = 360;

    explicit ItemClass1332(int32_t patternNumber = 0);
    ~ItemClass1332() override;

    int32_t classId() const override { return TypeId; }
    int category() override { return CategoryRoundAlternative; }
    int kind() override { return ItemKindModelOnly; }
    void readDimensions() override;
    void fillModel(Pattern3d* model) override;
    void upgradeParameters() override;
    void declareConnectors() override;
    int connectorKind(int) override { return 2; }

    std::vector<double> diameters, lengths, extensions;
    bool inLine = false, actuator = false;

private:
    // Parameter n, or when not given the length its end's connector prescribes (kept as its fallback).
    double lengthOrConnectorLength(int n, int end);
    void addPorts(Pattern3d& model);
    void addInLineBody(Pattern3d& model);
    void addWheel(Pattern3d& model);
};
