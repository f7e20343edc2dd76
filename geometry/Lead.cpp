/*
 * Keeps a lead's settings and the shapes it owns: storing them, copying, comparing and scaling
 * them, and filling in custom shapes from a list. The kind numbers steer the rest, since from
 * CustomLeadKind up a side also depends on its shape and name. Each shape pointer is deleted
 * before it is replaced, so it must be null or owned by this lead alone.
 */
#include "geometry/Lead.h"

#include "geometry/GeometryHooks.h"
#include "geometry/GeometryInternal.h"
#include "geometry/IslandPath.h"

#include <cmath>

Lead::Lead(const Lead& other) : Persistent()
{
    // The in-class defaults have made the shape pointers null by now, so the deletes inside assign
    // are harmless.
    assign(other);
}

Lead::~Lead()
{
    delete inShape;
    delete outShape;
    delete spareShape;
}

int Lead::io(Archive& archive)
{
    // The order of these calls is the layout of the stored record; moving or inserting one changes
    // how existing records are read.
    archive.ioInt(inKind);
    archive.ioDouble(inLength);
    archive.ioInt(outKind);
    archive.ioDouble(outLength);
    archive.ioDouble(overcut);
    archive.ioInt(loopKind);
    archive.ioDouble(loopSize);
    archive.ioDouble(loopAngle);
    archive.endFixedPart();
    IoOptional(archive, inShape);
    IoOptional(archive, outShape);
    IoOptional(archive, spareShape);
    archive.ioString(inName);
    archive.ioString(outName);
    return archive.endBlock();
}

void Lead::reset()
{
    inKind = outKind = 0;
    inLength = outLength = overcut = 0;
    loopKind = 0;
    loopSize = 0;
    loopAngle = 90.0;
    delete inShape;
    delete outShape;
    delete spareShape;
    inShape = outShape = nullptr;
    spareShape = nullptr;
    inName = "";
    outName = "";
}

void Lead::assign(const Lead& other)
{
    // Without this test a custom shape would be deleted and then cloned from the freed object.
    if (&other == this)
        return;
    inKind = other.inKind;
    inLength = other.inLength;
    outKind = other.outKind;
    outLength = other.outLength;
    overcut = other.overcut;
    if (inKind >= CustomLeadKind) {
        delete inShape;
        inShape = other.inShape ? other.inShape->clone() : nullptr;
        inName = other.inName;
    }
    if (outKind >= CustomLeadKind) {
        delete outShape;
        outShape = other.outShape ? other.outShape->clone() : nullptr;
        outName = other.outName;
    }
    loopKind = other.loopKind;
    loopSize = other.loopSize;
    loopAngle = other.loopAngle;
}

bool Lead::equals(const Lead& other) const
{
    double t = UnitTolerance();
    auto match = [t](double a, double b) { return std::fabs(a - b) < t; };
    if (inKind < CustomLeadKind) {
        if (inKind != other.inKind || !match(inLength, other.inLength))
            return false;
    } else if (overcut != other.overcut || !SameOptional(inShape, other.inShape)) {
        return false;
    }
    // The overcut is compared exactly, in both branches here, so the built-in lead-in test above
    // can leave it out.
    if (outKind < CustomLeadKind) {
        if (outKind != other.outKind || !match(outLength, other.outLength) || overcut != other.overcut)
            return false;
    } else if (overcut != other.overcut || !SameOptional(outShape, other.outShape)) {
        return false;
    }
    return loopKind == other.loopKind && loopSize == other.loopSize && loopAngle == other.loopAngle;
}

void Lead::scale(double factor)
{
    inLength *= factor;
    outLength *= factor;
    overcut *= factor;
    loopSize *= factor;
}

bool Lead::resolveCustomLeads(std::span<const CustomLeadShape> customLeads)
{
    auto resolve = [&](int32_t kind, String& name, IslandPath*& shape) {
        name = "";
        delete shape;
        shape = nullptr;
        // Kind 102 takes entry 2 and needs a list of at least three. The lower bound is tested
        // first because a negative difference would turn into a huge unsigned index.
        if (kind < CustomLeadKind || std::size_t(kind - CustomLeadKind) >= customLeads.size())
            return false;
        const CustomLeadShape& entry = customLeads[std::size_t(kind - CustomLeadKind)];
        if (entry.name)
            name = *entry.name;
        shape = entry.shape ? entry.shape->clone() : nullptr;
        return true;
    };
    // Both sides are resolved before the results are combined; a direct || would skip the lead-out
    // once the lead-in succeeded.
    bool in = resolve(inKind, inName, inShape);
    bool out = resolve(outKind, outName, outShape);
    return in || out;
}
