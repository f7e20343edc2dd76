// The automatic grouping of the gored bend on sheets no group fits (every group tried, then the gores one by
// one: n (n + 1) / 2 + 2 developments), and the bend cut from a 100 m tube filled with short fillers.
// Printed per development: the developments or cuts made, median and 95th percentile of single rounds.
// Usage: bench_GoredBendBench [seconds per case]   (default 2)

#include "database/Database.h"
#include "foundation/bench/BenchTiming.h"
#include "geometry/Part.h"
#include "items/model/ItemOwner.h"
#include "items/round/ItemClass1009.h"
#include "items/round/ItemClass1328.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// An owner whose sheets are too small for every part; nothing else of a job item.
class GoredBenchOwner : public ItemOwner {
public:
    String name() const override { return String("bench"); }
    String description() const override { return String(""); }
    int settingWord() const override { return 0; }
    int drawingModeWord() const override { return 0; }
    int itemKind() const override { return 1; }
    void materialAndGauge(int& m, int& g) const override { m = g = -1; }
    void linerMaterialAndGauge(int& m, int& g) const override { m = g = -1; }
    int linerSide() const override { return 0; }
    void secondMaterialAndGauge(int& m, int& g) const override { m = g = -1; }
    bool isDoubleWalled() const override { return false; }
    int passSide(int) const override { return 0; }
    int passValue(int) const override { return 0; }
    bool passSidesEqual() const override { return true; }
    double connectorLength(int, int) const override { return 0; }
    bool connectorReference(int, int, ConnectorReferenceFacts&) const override { return false; }
    void resetConnectorMode(int, int) override {}
    void swapConnectorSizes(int, int, int) override {}
    bool seamReference(int, int, SeamReferenceFacts&) const override { return false; }
    void addConnector(int, const char*, int) override {}
    int changeConnectorType(int, int, const char*, int) override { return 0; }
    void addDamper(int, const char*) override {}
    void setSilencer(int, int, int) override {}
    void addSeam(int, int, const char*) override {}
    void clearConnectorStrips() override {}
    int connectorStripCount() const override { return 0; }
    void addConnectorStrip(const ConnectorStrip&) override {}
    bool connectorStrip(int, ConnectorStrip&) const override { return false; }
    const NotchElement* notchTemplate() const override { return nullptr; }
    bool splitsPaths() const override { return false; }
    int applySpecification(int) override { return 0; }
    void updateConnectorPositions(int) override {}
    void refreshAttachmentPositions() override {}
    void refreshParameterAttachment() override {}
    bool usableSheetLength(double&) const override { return false; }
    void setBlankDivision(int, double) override {}
    void setUsableSheetLength(double) override {}
    void clearBlankPieces() override {}
    void addBlankPiece(const BlankPieceFacts&) override {}
    int blankPieceCount() const override { return 0; }
    bool blankPiece(int, BlankPieceFacts&) const override { return false; }
    void setBlankPieceEdges(int, int, int, int, int) override {}
    int damperReferenceCount() const override { return 0; }
    bool damperReference(int, DamperReferenceFacts&) const override { return false; }
    bool partsTooLarge(const DynPtrArray<Part>& tried, std::vector<int32_t>& indexes) override
    {
        for (int i = 0; i < tried.count(); ++i)
            indexes.push_back(i);
        return !indexes.empty();
    }
};

} // namespace

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::max(0.2, std::atof(argv[1])) : 2.0;
    GoredBenchOwner owner;
    std::printf("gored bend, automatic grouping on undersized sheets, per development:\n");
    for (int gores : {4, 20, 100}) {
        ItemClass1009 bend(1);
        bend.setOwner(&owner);
        bend.ensureCalculated();
        bend.option(0)->value = gores;
        bend.option(9)->value = 1;
        int made = 0;
        const RoundSpread spread = MillisecondsSpread(seconds, 1, [&] {
            bend.option(14)->value = bend.option(15)->value = 0;
            bend.developFlatPattern();
            made = bend.developments;
        });
        std::printf("  %3d gores  %6d developments  median %10.3f ms  p95 %10.3f ms  (%d rounds)\n", gores, made,
                    spread.median, spread.p95, spread.rounds);
    }
    std::printf("bend cut from a tube, per layout and development:\n");
    const struct {
        double tube, filler1, filler2;
    } tubes[] = {{100000, 300, 120}, {100000, 5, 2}};
    for (const auto& t : tubes) {
        ItemClass1328 tube(1);
        tube.setOwner(&owner);
        tube.ensureCalculated();
        tube.option(3)->value = t.tube;
        tube.option(4)->value = t.filler1;
        tube.option(5)->value = t.filler2;
        int cuts = 0;
        const RoundSpread spread = MillisecondsSpread(seconds, 3, [&] {
            tube.developFlatPattern();
            cuts = tube.parts.count() > 0 ? tube.parts.at(0)->islandCount() : 0;
        });
        std::printf("  tube %.0f, fillers %.0f and %.0f  %6d cuts  median %10.3f ms  p95 %10.3f ms  (%d rounds)\n",
                    t.tube, t.filler1, t.filler2, cuts, spread.median, spread.p95, spread.rounds);
    }
    return 0;
}
