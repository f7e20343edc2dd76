#pragma once
// What the tool tables ask of the material table, which lies above them in the layers: the material table
// installs these at start-up. Until then (and in tests that install their own) no material is known.

#include "foundation/String.h"

struct MaterialLookup {
    // The name and gauge thickness of a material and one of its gauges by their indices; false when the
    // table has no such pair. The name points into the material table and stays good while it is unchanged.
    bool (*lookup)(int material, int gauge, const char*& name, double& thickness) = nullptr;
    // The material of that name (ignoring case) and its gauge nearest to the thickness, within 0.0005.
    bool (*findGauge)(const char* name, double thickness, int& material, int& gauge) = nullptr;
    // The gauge's text as the set-up shows gauges: its gauge number, or its thickness with the units'
    // decimals. False when there is no such gauge.
    bool (*gaugeText)(int material, int gauge, String& text) = nullptr;
    // The number of material slots, and of a material's gauge slots (empty slots included: lookup skips
    // them). 0 when unknown.
    int (*materialCount)() = nullptr;
    int (*gaugeCount)(int material) = nullptr;
};
MaterialLookup& TheMaterialLookup();
