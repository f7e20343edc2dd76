#pragma once
// What the item model reads of tables that live in later layers. The material table installs its
// handler when it registers at start-up; until then (and in tests, which install fixtures) the defaults
// below apply.

struct ItemModelHooks {
    // The thickness of a gauge of a material: false when the material index is not valid or the material
    // has no such gauge (thickness untouched).
    bool (*materialThickness)(int material, int gauge, double& thickness) = nullptr;
};
ItemModelHooks& TheItemModelHooks();

// The table's thickness of the pair; 0 when there is no table or no such gauge.
double MaterialThickness(int material, int gauge);
