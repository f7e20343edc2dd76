#pragma once
// The connection set (model only): duct ends placed freely in space, added one at a time through the
// item's command. A new item has no dimensions; each section brings nine (size, depth, stub length, the
// point x, y, z and three turns) in a group of its own and declares its end, labelled "#n". Two options
// name the sections that are the item's inlet and outlet ends. The model draws each section as a short
// stub with an arrow and its label, joined to the origin by a line.
//
// The section count is what the dimensions hold (their count over nine), so no stored value can make the
// builder run past the sections there are. A section's shape is read from the label of its size: the
// diameter's for a round section, the flat oval's for an oval one, the width's otherwise.

#include "items/further/TrayFamily.h"

class ItemClass1352 : public ModelOnlyItem {
public:
    static constexpr int32_t TypeId = 1352;
    static constexpr int32_t CurrentVersion = 3;
    static constexpr int SectionParameters = 9;
    // Offsets within a section's group.
    enum : int { Size, Depth, StubLength, PointX, PointY, PointZ, TurnX, TurnY, TurnZ };
    enum : int { InletSection, OutletSection, CategoryChoice };
    enum : int { RectangularSection = 1, RoundSection = 2, OvalSection = 3 };
    // The special values of the first turn: fixed directions that override the three turns.
    static constexpr int FixedDirections = 6;

    explicit ItemClass1352(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    int category() override;
    void readDimensions() override;
    void fillModel(Pattern3d* model) override;
    void upgradeParameters() override;
    int redeclaresAttachments() override { return 0; }
    // Each section declares its end when it is added.
    void declareConnectors() override {}
    int isRoundOrOval() override { return 1; }
    int primaryDrawFlag() override { return int(optionValue(OutletSection) - 1); }
    int alternateDrawFlag() override { return int(optionValue(InletSection) - 1); }
    int valueFor(String& text) override;
    void optionDialog() override;

    int sectionCount() const { return parameters.count() / SectionParameters; }
    // Appends section sectionCount() + 1 of the type (1 rectangular, 2 round, 3 flat oval) and declares its
    // end.
    void addSection(int type);
    // The section's type, from its size's label.
    int sectionType(int s) const;
    // The turns of section s (1-based) about x, y and z, a fixed direction applied.
    void sectionTurns(int s, double& ax, double& ay, double& az);
};
