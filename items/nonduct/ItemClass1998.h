#pragma once
// The dimension-driven part item: its flat part is the owning job item's first job part, reshaped so that
// each driving dimension the user attached to it measures its parameter's value. Every dimension is one
// length parameter (label 0, its own name), which owns the dimension and stores it. No fixed parameters,
// options, connectors or seams; the class registry makes it with pattern number 888.
//
// A rebuild copies the job part, applies the dimensions within one island once (radial first, then
// aligned, vertical and horizontal, the smaller measure first in each kind), then moves islands for the
// dimensions between two islands until nothing moves or 25 passes have run (dimensions that fight each
// other stop there, and the part stays as the last pass left it).

#include "geometry/PartDimension.h"
#include "items/model/Item.h"

#include <memory>
#include <vector>

class Island;

// The dimension a parameter of the item owns: stored and cloned with the parameter.
class DimensionAttachment : public ParameterAttachment {
public:
    static constexpr int32_t TypeId = 13109946;

    DimensionAttachment() = default;
    explicit DimensionAttachment(PartDimension* dimension) : dimension(dimension) {}

    int32_t typeId() const override { return TypeId; }
    // A flag, then the dimension's own record.
    int io(Archive& archive) override;
    ParameterAttachment* clone() const override;

    std::unique_ptr<PartDimension> dimension;
};

// The points of one element of an island, as shares of the island's box, with their tags (1 start, 2 end,
// 4 centre): put back onto the reshaped elements after a dimension changed the island.
using CapturedPoints = RelativeElementPoints;

class ItemClass1998 : public Item {
public:
    static constexpr int32_t TypeId = 1998;
    static constexpr int32_t RegistryPattern = 888;
    // Between-island passes stop here even when islands still move.
    static constexpr int MostPasses = 25;
    enum : int32_t { TagStart = 1, TagEnd = 2, TagCentre = 4 };

    explicit ItemClass1998(int32_t patternNumber = 0);
    ~ItemClass1998() override;

    int32_t classId() const override { return TypeId; }
    int category() override { return CategoryNonDuct; }
    int takeDimensionRecord(const DimensionRecord&) override { return 1; }
    void readDimensions() override {}
    void upgradeParameters() override {}
    int redeclaresAttachments() override { return 0; }
    void developFlatPattern() override;
    void fillModel(Pattern3d* model) override;

    // --- the dimension editor's operations
    // Appends a length parameter with its own label text and the value, owning the dimension (the kind
    // argument is not used). Answers the parameter.
    Parameter* addDimensionParameter(int kind, PartDimension* dimension, const char* label, double value);
    // The parameter added last; none without parameters.
    Parameter* lastParameter() const;
    // The dimension parameter n owns; none.
    PartDimension* dimensionOf(int n) const;

    // Special value 0 drives with -1, special value 1 with 0.001; otherwise the value.
    double parameterValueForDimension(int n);
    // The parameters whose dimension lies within one island, sorted by kind and measure.
    void orderDimensions();
    // The parameters whose dimension links two islands, in parameter order.
    void collectBetweenIslands();
    // The reshaped part becomes the item's only part (nothing without an owner); keepEmpty keeps empty
    // paths and islands.
    void rebuild(bool keepEmpty);
    // Every island drops its empty paths; islands left without a path go.
    static void purgeEmptyIslands(Part& part);
    // The captured points of every element of the island (lines, arcs, circles).
    void captureIslandPoints(Island& island);

    const std::vector<Parameter*>& orderedDimensions() const { return ordered; }
    const std::vector<CapturedPoints>& capturedPoints() const { return captured; }
    // How many between-island passes the last rebuild ran, and the parameters in the order the last rebuild
    // applied them (within-island pass first).
    int lastPassCount() const { return passes; }
    const std::vector<int>& lastApplied() const { return applied; }

private:
    int parameterIndex(const Parameter* p) const;
    void applyWithinIslands();
    int applyBetweenIslands();

    Part* working = nullptr;            // owned while a rebuild reshapes it
    std::vector<CapturedPoints> captured;
    std::vector<Parameter*> ordered;    // not owned
    std::vector<Parameter*> between;    // not owned
    int passes = 0;
    std::vector<int> applied;
};
