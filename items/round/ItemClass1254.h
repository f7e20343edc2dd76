#pragma once
// The end cap of a round duct: a flat disc with a collar (the rim) that fits over the duct. By pattern it
// carries one round spigot anywhere on the disc (79), four spigots on a bolt circle (856), or a dome on the
// disc (2060); 60 and 2060 are plain caps. The class draws the disc with its holes; the rim and the spigot
// collars are strips the job item makes from the markers the disc leaves.
//
// Dimensions: 0 the cap's diameter, 1 and 2 the spigot's offsets (1 always hidden), 3 the spigot's
// diameter, 4 the rim height (not given: the connector's extension), 5 to 20 the four spigots of 856 (each
// diameter, angle, distance from the centre, collar height), 21 the dome height. Options: 0 the cap's size
// measure, 1 the four spigots' size measure.

#include "items/model/Item.h"

class ItemClass1254 : public Item {
public:
    static constexpr int32_t TypeId = 1254;
    static constexpr int32_t CurrentVersion = 4;

    // Pattern number 0 makes the empty object that reading fills.
    explicit ItemClass1254(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    int takeDimensionRecord(const DimensionRecord& record) override;
    int category() override;
    void readDimensions() override;
    void developFlatPattern() override;
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;
    void upgradeParameters() override;
    void declareConnectors() override;
    int addConnectionPoints(DynPtrArray<ConnectionPoint>& list) override;
    int setValueByKind(int valueKind, double value, int a, int end) override;

    // The working values of the last readDimensions: the spigot hole's offsets x and y are measured from
    // the disc's edge to the hole's edge.
    double diameter = 0;
    double radius = 0;
    double spigot = 0;
    double offsetX = 0;
    double offsetY = 0;
    double rim = 0;
    double dome = 0;
};
