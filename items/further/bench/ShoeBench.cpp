// The cost of developing the round duct with the rectangular shoe: one developFlatPattern per round,
// median and 95th percentile, at its defaults and at the largest size a shop builds it (a 1600 duct with
// a 1200 x 800 branch), and how far the triangulated outer panel's developed sides stray from their
// lengths in space (the outer wall's steps at the cheeks).
// Usage: bench_ShoeBench [seconds per case]   (default 1)

#include "database/Database.h"
#include "foundation/Trig.h"
#include "foundation/bench/BenchTiming.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/Part.h"
#include "geometry/PathElement.h"
#include "items/further/ItemClass1303.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

// The largest difference between the outer panel's developed sides (its m wide ends left out) and the
// chords of the outer wall in space, matched in order of length.
double PanelSideError(ItemClass1303& shoe)
{
    Part* panel = shoe.parts.count() > 1 ? shoe.parts.at(1) : nullptr;
    std::vector<double> found, wanted;
    const double c = cosd(shoe.A);
    const auto& steps = shoe.profile;
    for (size_t i = 0; i + 1 < steps.size(); ++i) {
        const double chord = std::hypot((steps[i + 1].s - steps[i].s) / c, steps[i + 1].outer - steps[i].outer);
        wanted.insert(wanted.end(), {chord, chord});
    }
    for (int i = 0; panel && i < panel->islandCount(); ++i) {
        if (panel->island(i)->kind != IslandOuter)
            continue;
        for (int p = 0; p < panel->island(i)->pathCount(); ++p) {
            IslandPath* path = panel->island(i)->path(p);
            for (int e = 0; e < path->count(); ++e)
                if (PathElement* element = path->element(e))
                    if (std::fabs(element->length() - shoe.m) > 1e-6 && element->length() > 1e-9)
                        found.push_back(element->length());
        }
    }
    if (found.size() != wanted.size())
        return HUGE_VAL;
    std::sort(found.begin(), found.end());
    std::sort(wanted.begin(), wanted.end());
    double worst = 0;
    for (size_t i = 0; i < found.size(); ++i)
        worst = std::max(worst, std::fabs(found[i] - wanted[i]));
    return worst;
}

} // namespace

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::max(0.1, std::atof(argv[1])) : 1.0;
    GetDatabase();
    using D = ItemClass1303::Dimension;
    const struct {
        const char* name;
        std::vector<std::pair<int, double>> values;
    } cases[] = {
        {"shoe 1303, defaults", {}},
        {"shoe 1303, 1600 duct, 1200 x 800 branch",
         {{D::Diameter, 1600}, {D::DuctLength, 4000}, {D::Position, 2000}, {D::CentreHeight, 1000},
          {D::BranchHeight, 800}, {D::BranchWidth, 1200}, {D::ShoeThickness, 1.2}, {D::Extension, 30}}},
        {"shoe 1303, 1600 duct, square",
         {{D::Diameter, 1600}, {D::Lean, 0}, {D::DuctLength, 4000}, {D::Position, 2000}, {D::CentreHeight, 1000},
          {D::BranchHeight, 800}, {D::BranchWidth, 1200}, {D::ShoeThickness, 1.2}, {D::Extension, 30}}},
    };
    std::printf("round duct with rectangular shoe, per flat-pattern development:\n");
    for (const auto& c : cases) {
        ItemClass1303 shoe(1);
        shoe.upgradeParameters();
        for (const auto& [n, value] : c.values)
            shoe.parameter(n)->value = value;
        if (shoe.checkDimensions(0) != -1) {
            std::printf("  %-44s refused (%d)\n", c.name, shoe.checkDimensions(0));
            continue;
        }
        int parts = 0;
        const RoundSpread spread = MillisecondsSpread(seconds, 3, [&] {
            shoe.developFlatPattern();
            parts = shoe.parts.count();
        });
        std::printf("  %-44s %d parts  median %8.3f ms  p95 %8.3f ms  (%d rounds)  panel side error %.2e"
                    " (%zu steps, limit %.4f)\n",
                    c.name, parts, spread.median, spread.p95, spread.rounds, PanelSideError(shoe),
                    shoe.profile.size(), 0.0002 * shoe.unitScale());
    }
    return 0;
}
