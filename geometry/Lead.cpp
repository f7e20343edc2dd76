#include "geometry/Lead.h"

#include "geometry/GeometryHooks.h"
#include "geometry/IslandPath.h"

#include <cmath>

namespace {

bool SameShape(const IslandPath* a, const IslandPath* b)
{
    if (!a || !b)
        return !a && !b;
    return a->equals(*b);
}

// Reads or writes an owned shape behind its presence flag.
template <class T> void IoShape(Archive& archive, T*& shape)
{
    int32_t present = shape ? 1 : 0;
    if (archive.isReading()) {
        delete shape;
        shape = nullptr;
        present = 0;
    }
    archive.ioInt(present);
    if (!present)
        return;
    if (archive.isWriting())
        archive.writeObject(shape);
    else
        shape = archive.readObjectAs<T>();
}

} // namespace

Lead::Lead(const Lead& other) : Persistent()
{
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
    archive.ioInt(inKind);
    archive.ioDouble(inLength);
    archive.ioInt(outKind);
    archive.ioDouble(outLength);
    archive.ioDouble(overcut);
    archive.ioInt(loopKind);
    archive.ioDouble(loopSize);
    archive.ioDouble(loopAngle);
    archive.endFixedPart();
    IoShape(archive, inShape);
    IoShape(archive, outShape);
    IoShape(archive, spareShape);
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
    } else if (overcut != other.overcut || !SameShape(inShape, other.inShape)) {
        return false;
    }
    if (outKind < CustomLeadKind) {
        if (outKind != other.outKind || !match(outLength, other.outLength) || overcut != other.overcut)
            return false;
    } else if (overcut != other.overcut || !SameShape(outShape, other.outShape)) {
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
