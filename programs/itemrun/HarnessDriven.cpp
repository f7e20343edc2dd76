/*
 * Prepares a dimension-driven item from command-line text and a DXF file. ReadJobPart must run
 * before AddDimensions, because the anchors are looked up in the job item's first part. Parsing
 * checks only the form and range of the numbers; whether an anchor exists shows when the dimension
 * is added.
 */
#include "programs/itemrun/HarnessDriven.h"

#include "exchange/dxf/DxfReader.h"
#include "geometry/ElementIterator.h"
#include "geometry/Part.h"
#include "items/nonduct/ItemClass1998.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// The special values a fixture's parameter offers: "not given" and the smallest value.
const int32_t DrivenFixtureSpecials[] = {553, 554, -1};

// Puts the iterator on contour element anchor[1] of island anchor[0]. The default -1 fails the
// first test. The point kind, anchor[2], is left to the caller.
bool DrivenAnchorAt(Part& part, const int (&anchor)[3], ElementIterator& at)
{
    if (anchor[0] < 0 || anchor[0] >= part.islandCount() || !part.island(anchor[0]))
        return false;
    at = ElementIterator(MaskContour, part.island(anchor[0]));
    return at.seek(anchor[1]) && at.element();
}

} // namespace

// For example, "1,0,2,1=50" gives kind 1, island 0, element 2, point 1 and the value 50. On false,
// out may already be partly written, so use it only after true.
bool ParseDimensionFixture(const char* text, DimensionFixture& out)
{
    const char* equals = std::strchr(text, '=');
    if (!equals)
        return false;
    std::vector<long> numbers;
    const char* p = text;
    while (p < equals) {
        char* end = nullptr;
        const long n = std::strtol(p, &end, 10);
        if (end == p || (end != equals && *end != ','))
            return false;
        numbers.push_back(n);
        p = end == equals ? equals : end + 1;
    }
    // Four numbers are a kind and one anchor, seven a kind and two. The size is tested first, so
    // numbers[0] exists when it is read.
    if ((numbers.size() != 4 && numbers.size() != 7) || numbers[0] < 1 || numbers[0] > 4)
        return false;
    char* end = nullptr;
    out.value = std::strtod(equals + 1, &end);
    if (end == equals + 1 || *end != '\0')
        return false;
    out.kind = int(numbers[0]);
    for (size_t i = 1; i < numbers.size(); ++i) {
        if (numbers[i] < 0 || numbers[i] > 100000)
            return false;
        // Numbers 1 to 3 fill the first anchor and 4 to 6 the second: i = 5 gives anchors[1][1],
        // the second element.
        out.anchors[(i - 1) / 3][(i - 1) % 3] = int(numbers[i]);
    }
    return true;
}

bool ReadJobPart(const std::string& path, JobItem& jobItem, std::string& error)
{
    DxfReadSetup setup;
    setup.loadFromDatabase();
    DynPtrArray<LayerToolAssignment> layers;
    auto part = std::make_unique<Part>();
    {
        DxfReader reader(path.c_str(), nullptr, nullptr, nullptr, false, &layers, setup);
        if (reader.hasNestedInsertions())
            reader.expandNestedInsertions();
        while (reader.readEntity(part.get(), &layers)) {
        }
        // The loop above ends both at the end of the file and on a failure; only error() tells
        // them apart.
        if (reader.error()) {
            error = "cannot read the part " + path + ": " + reader.errorDetail().c_str();
            layers.deleteAllObjects();
            return false;
        }
    }
    layers.deleteAllObjects();
    if (part->islandCount() == 0) {
        error = "the part " + path + " holds nothing";
        return false;
    }
    // Ownership of the part passes to the JobPart, which goes in at the front of the list.
    jobItem.parts.insertAt(new JobPart(&jobItem, part.release(), 0, 0, 1, 1, 0), 0);
    return true;
}

bool AddDimensions(const std::vector<DimensionFixture>& dimensions, JobItem& jobItem, Item& item, std::string& error)
{
    auto* driven = dynamic_cast<ItemClass1998*>(&item);
    Part* part = jobItem.firstJobPartGeometry();
    if (!driven || !part) {
        error = "--dimension needs class 1998 and a --part";
        return false;
    }
    for (const DimensionFixture& d : dimensions) {
        auto dimension = std::make_unique<PartDimension>(part, d.kind);
        ElementIterator first, second;
        bool defined = false;
        if (!DrivenAnchorAt(*part, d.anchors[0], first)) {
            // An untouched second anchor still holds -1, which selects the dimension on a single
            // element.
            defined = false;
        } else if (d.anchors[1][0] < 0) {
            defined = dimension->defineFromElement(first, Point3(0, 0), 0) == 1;
        } else if (DrivenAnchorAt(*part, d.anchors[1], second)) {
            DimensionAnchor a(part, first, d.anchors[0][2], 0), b(part, second, d.anchors[1][2], 0);
            defined = dimension->defineFromAnchors(&a, &b, Point3(0, 0), 0) == 1;
        }
        if (!defined) {
            error = "a dimension names an anchor the part does not have";
            return false;
        }
        // The parameter takes over the dimension. Those added before a failing one stay on the
        // item.
        Parameter* p = driven->addDimensionParameter(d.kind, dimension.release(), "D", d.value);
        p->setSpecialValues(DrivenFixtureSpecials);
    }
    return true;
}
