/*
 * Stores a notch, compares it with others and works out the geometry of its two sides. leadVector
 * turns a side's angle and the seam's allowance into a first vector; extent and endPoint start at
 * its end and add the side's steps one after another. profile picks the side's step list for the
 * point methods, so an unknown side behaves like one without steps.
 */
#include "tables/components/Notch.h"

#include "database/DatabaseMerger.h"
#include "database/RecordTable.h"
#include "foundation/CommonTexts.h"
#include "foundation/Trig.h"
#include "tables/components/Seam.h"

#include <algorithm>

namespace {


void IoProfile(Archive& archive, std::vector<Point3>& profile)
{
    int count = int(profile.size());
    // The second argument is the stored size of one step: three coordinates of 4 bytes as floats,
    // or of 8 bytes as doubles.
    archive.ioCount(count, archive.hasFloats() ? 12 : 24);
    // A negative count read from the archive becomes an empty profile, since as a size_t it would
    // turn into a huge size.
    if (archive.isReading())
        profile.assign(std::size_t(count > 0 ? count : 0), Point3());
    for (Point3& step : profile)
        archive.ioPoint3(step);
}

bool SameSteps(const std::vector<Point3>& a, const std::vector<Point3>& b)
{
    // Coordinates are compared exactly, without a tolerance; passing both ends makes lists of
    // different length unequal.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Point3& p, const Point3& q) {
        return p.x == q.x && p.y == q.y && p.z == q.z;
    });
}

} // namespace

Notch::Notch(const char* text, int32_t kind, int32_t seam, double angleM, double angleF)
    : kind(kind), name(text), seam(seam), angleM(angleM), angleF(angleF)
{
    if (name.isEmpty())
        name.assign(TheDictionary().text(TextNewRecord));
}

int Notch::io(Archive& archive)
{
    // The endFixedPart calls divide the record, so a new field cannot be put in or moved without
    // changing the stored layout.
    archive.ioInt(kind);
    archive.endFixedPart();
    IoProfile(archive, profileM);
    IoProfile(archive, profileF);
    archive.endFixedPart();
    archive.ioString(name);
    archive.ioString(origin);
    archive.endFixedPart();
    archive.ioInt(seam);
    archive.ioDouble(angleM);
    archive.ioDouble(angleF);
    archive.ioInt(optionM);
    archive.ioInt(optionF);
    return archive.endBlock();
}

String Notch::displayName() const
{
    return RecordDisplayName(name, origin);
}

bool Notch::sameAs(const Notch* other, int mode) const
{
    if (!other || kind != other->kind)
        return false;
    // Outside mode 1 a match needs just the same kind and name, so two notches of different shape
    // can count as the same.
    if (mode != 1)
        return name.equalsNoCase(other->name.c_str());
    if (angleM != other->angleM || angleF != other->angleF || !name.equalsNoCase(other->name.c_str()))
        return false;
    return !isProfile() || (SameSteps(profileM, other->profileM) && SameSteps(profileF, other->profileF));
}

const std::vector<Point3>* Notch::profile(int side) const
{
    return side == 0 ? &profileM : side == 1 ? &profileF : nullptr;
}

double Notch::angle(int side) const
{
    return side == 0 ? angleM : side == 1 ? angleF : 0;
}

int Notch::pointCount(int side) const
{
    const std::vector<Point3>* steps = profile(side);
    return steps ? int(steps->size()) : 0;
}

Point3 Notch::point(int index, int side) const
{
    const std::vector<Point3>* steps = profile(side);
    if (!steps || index < 0 || index >= int(steps->size()))
        return Point3();
    return (*steps)[std::size_t(index)];
}

PolarVector Notch::leadVector(const Seam* seam, int side) const
{
    if (!seam)
        return PolarVector();
    // Kept off 0 and 180 degrees, where the lead would never rise; NaN counts as too small.
    double a = angle(side);
    // Written as a negated comparison because any comparison with NaN is false; a plain a < 1
    // would let NaN through to the sine below.
    if (!(a >= 1))
        a = 1;
    else if (a > 179)
        a = 179;
    // Rise is length times sine, so an allowance of 10 at 30 degrees needs a length of 10 / 0.5 =
    // 20. An angle of 0 is raised to 1 first, which keeps the divisor above zero.
    return PolarVector(a, seam->allowance(side) / sind(a));
}

Extent Notch::extent(const Seam* seam, int side) const
{
    Point3 at = leadVector(seam, side).toPoint();
    // The box starts as the origin alone, so it contains the origin even when the lead and all
    // steps lie to one side of it.
    Extent box{Point3(), Point3()};
    auto take = [&box](const Point3& p) {
        box.min.x = std::min(box.min.x, p.x);
        box.min.y = std::min(box.min.y, p.y);
        box.max.x = std::max(box.max.x, p.x);
        box.max.y = std::max(box.max.y, p.y);
    };
    take(at);
    for (int i = 0; i < pointCount(side); ++i) {
        at = at.plus(point(i, side));
        take(at);
    }
    return box;
}

Point3 Notch::endPoint(const Seam* seam, int side) const
{
    Point3 at = leadVector(seam, side).toPoint();
    for (int i = 0; i < pointCount(side); ++i)
        at = at.plus(point(i, side));
    return at;
}

bool Notch::marksSide(bool forSideM) const
{
    // Kind one marks both sides and kind three side F only; the other kinds mark a side just when
    // its option is set.
    if (forSideM)
        return kind == NotchKindOne || optionM != 0;
    return kind == NotchKindOne || kind == NotchKindThree || optionF != 0;
}

bool Notch::shapesSide(bool forSideM) const
{
    // A notch without steps, as the built-in ones are, shapes a side only through that side's
    // option.
    if (forSideM)
        return (kind != NotchNone && !profileM.empty()) || optionM != 0;
    return (kind != NotchNone && !profileF.empty()) || optionF != 0;
}

int Notch::addReferencesToMerger(DatabaseMerger& merger)
{
    merger.resolveSeam(seam);
    return 1;
}
