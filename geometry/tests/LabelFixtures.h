/*
 * Fills the global hook table with look-ups over two fixed tables and a caller-built job item, for
 * as long as a LabelFixtures object lives. Records leave as pointers to opaque types, and the
 * other hooks cast them back to the fixture structs, so only pointers that began as those structs
 * may be passed in.
 */
#pragma once
// Stand-ins for what edge labels read of seams, connectors and the job item (records of later subsystems):
// small structs handed through the geometry's look-ups as the opaque classes they stand for.

#include "geometry/GeometryHooks.h"

#include <cstddef>
#include <vector>

struct FixtureSeam {
    const char* name;
    bool drawing;
};
struct FixtureConnector {
    const char* name;
    bool marksEnds;
};
struct FixtureReference {
    bool sEndFirst;
    double offsets[2];
};
struct FixtureJobItem {
    std::vector<FixtureReference> references;
};

// Rows are reached by one-based index, and each table holds one record with its flag clear and one
// with it set.
inline const FixtureSeam Seams[] = {{"Pittsburgh", false}, {"Slip", true}};
inline const FixtureConnector Connectors[] = {{"Drive cleat", false}, {"TDC flange", true}};

// The look-ups filled with the fixtures for one test; the hooks are put back afterwards.
class LabelFixtures {
public:
    // The table is copied before the body overwrites any hook; the destructor writes that copy
    // back whole.
    LabelFixtures() : saved(TheGeometryHooks())
    {
        GeometryHooks& hooks = TheGeometryHooks();
        hooks.seamRecordIfAny = [](int index) -> const Seam* {
            // Index 1 gives Pittsburgh, 2 gives Slip; 0 or 3 gives null.
            return index >= 1 && index <= 2 ? reinterpret_cast<const Seam*>(&Seams[index - 1]) : nullptr;
        };
        hooks.seamName = [](const Seam& seam) { return reinterpret_cast<const FixtureSeam&>(seam).name; };
        // Must follow the assignment it copies; out-of-range indexes give null here too.
        hooks.seamRecord = hooks.seamRecordIfAny;
        hooks.seamHasDrawing = [](const Seam& seam) { return reinterpret_cast<const FixtureSeam&>(seam).drawing; };
        hooks.connectorRecordIfAny = [](int index) -> const Connector* {
            return index >= 1 && index <= 2 ? reinterpret_cast<const Connector*>(&Connectors[index - 1]) : nullptr;
        };
        hooks.connectorName = [](const Connector& c) { return reinterpret_cast<const FixtureConnector&>(c).name; };
        hooks.connectorMarksEnds = [](const Connector& c) {
            return reinterpret_cast<const FixtureConnector&>(c).marksEnds;
        };
        hooks.connectorReference = [](const JobItem& item, int index) -> const ConnectorReference* {
            auto& references = reinterpret_cast<const FixtureJobItem&>(item).references;
            // References count from zero, unlike seams and connectors.
            if (index < 0 || std::size_t(index) >= references.size())
                return nullptr;
            // Points into the item's vector, so adding references may invalidate it.
            return reinterpret_cast<const ConnectorReference*>(&references[std::size_t(index)]);
        };
        hooks.referenceSEndFirst = [](const ConnectorReference& r) {
            return reinterpret_cast<const FixtureReference&>(r).sEndFirst;
        };
        hooks.referenceOffset = [](const ConnectorReference& r, int end) {
            // Indexes the array directly, so end must be 0 or 1.
            return reinterpret_cast<const FixtureReference&>(r).offsets[end];
        };
    }
    ~LabelFixtures() { TheGeometryHooks() = saved; }
    // A copy's destructor would restore the table a second time.
    LabelFixtures(const LabelFixtures&) = delete;
    LabelFixtures& operator=(const LabelFixtures&) = delete;

private:
    GeometryHooks saved;
};

// The result is the fixture's own address, so the item must outlive it.
inline const JobItem* AsJobItem(const FixtureJobItem& item)
{
    return reinterpret_cast<const JobItem*>(&item);
}

