/*
 * Stores the bends of a part in order, mirrors them with it and builds the text that describes
 * them. Each bend carries a kind that decides how mirror and describe treat its offset. The list
 * owns its bends and adds two flags: one lets all-zero bends into the text, the other reverses the
 * order on a mirror. Since describe walks the list from front to back, the stored order is also
 * the order of the text.
 */
#include "geometry/PartBend.h"

#include "foundation/Dictionary.h"
#include "geometry/GeometryHooks.h"

#include <algorithm>
#include <cmath>

PartBend::PartBend(int32_t kind, double offset, double angle, int32_t number, double extra)
    : kind(kind), angle(angle), number(number), offset(offset), extra(extra)
{
}

int PartBend::io(Archive& archive)
{
    // The angle is stored before the offset, while the constructor takes the offset first.
    archive.ioInt(kind);
    archive.ioDouble(angle);
    archive.ioDouble(offset);
    archive.ioInt(number);
    archive.ioDouble(extra);
    return archive.endBlock();
}

PartBend* PartBend::clone() const
{
    return new PartBend(kind, offset, angle, number, extra);
}

bool PartBend::equals(const PartBend& other) const
{
    // Exact comparison suits values that are copied or negated but never recalculated here.
    return kind == other.kind && angle == other.angle && number == other.number && offset == other.offset &&
           extra == other.extra;
}

void PartBend::mirror()
{
    angle = -angle;
    // A kind 1 bend with angle 90 and offset 10 becomes -90 and -10; a kind 2 bend keeps its
    // offset, which is a position.
    if (kind == 1)
        offset = -offset;
}

PartBendList::~PartBendList()
{
    bends.deleteAllObjects();
}

int PartBendList::io(Archive& archive)
{
    // Reading replaces the contents, so the old bends are deleted before any new one arrives.
    if (archive.isReading())
        bends.deleteAllObjects();
    int n = 0;
    // Only filled slots are counted, because the writing loop skips empty ones and the count must
    // match the objects that follow. When reading, ioCount replaces this number.
    for (PartBend* bend : bends)
        n += bend ? 1 : 0;
    archive.ioCount(n);
    if (archive.isWriting()) {
        for (PartBend* bend : bends)
            if (bend)
                archive.writeObject(bend);
    } else {
        for (int i = 0; i < n && !archive.failed(); ++i)
            if (PartBend* bend = archive.readObjectAs<PartBend>())
                bends.insertAt(bend, -1);
    }
    archive.ioInt(describeAll);
    archive.ioInt(reverseOnMirror);
    return archive.endBlock();
}

void PartBendList::addBend(double offset, double angle, int32_t number, int32_t all, double extra)
{
    // The flag belongs to the whole list, so the latest call decides it for bends added earlier
    // too.
    describeAll = all;
    bends.insertAt(new PartBend(1, offset, angle, number, extra), -1);
}

void PartBendList::addPositionedBend(double offset, double angle, int32_t number)
{
    bends.insertAt(new PartBend(2, offset, angle, number, 0), -1);
}

PartBendList* PartBendList::clone() const
{
    auto* copy = new PartBendList;
    for (PartBend* bend : bends)
        if (bend)
            copy->bends.insertAt(bend->clone(), -1);
    copy->describeAll = describeAll;
    copy->reverseOnMirror = reverseOnMirror;
    return copy;
}

bool PartBendList::equals(const PartBendList& other) const
{
    if (bends.count() != other.bends.count() || describeAll != other.describeAll ||
        reverseOnMirror != other.reverseOnMirror)
        return false;
    for (int i = 0; i < bends.count(); ++i) {
        const PartBend* mine = bends.at(i);
        const PartBend* theirs = other.bends.at(i);
        if (!mine || !theirs ? mine != theirs : !mine->equals(*theirs))
            return false;
    }
    return true;
}

void PartBendList::mirror()
{
    for (PartBend* bend : bends)
        if (bend)
            bend->mirror();
    // Mirroring twice restores the list, as both the sign changes and the reversal undo
    // themselves.
    if (reverseOnMirror)
        std::reverse(bends.begin(), bends.end());
}

String PartBendList::describe() const
{
    // Whole millimetres, or hundredths of an inch.
    int decimals = UnitsAreMetric() ? 0 : 2;
    // The hook may be unset, in which case the offset keeps precedence for kind 1.
    auto option = TheGeometryHooks().partGeometryOption;
    bool angleFirst = option && option() != 0;
    String text;
    int32_t previousKind = 0;
    for (const PartBend* bend : bends) {
        if (!bend || (bend->angle == 0 && bend->offset == 0 && !describeAll))
            continue;
        // The heading text appears once for a run of bends of one kind; skipped bends do not break
        // the run.
        if (bend->kind != previousKind) {
            if (bend->kind == 2)
                text.append(TheDictionary().text(1533));
            else if (bend->kind == 1)
                text.append(TheDictionary().text(10856));
            previousKind = bend->kind;
        }
        if (bend->number > 0)
            text.appendFormat(" C%i", int(bend->number));
        // One value is shown per bend. For kind 1 with offset 12 and angle 90 that is the offset,
        // or the angle when angleFirst is set. Kind 2 always prefers a non-zero angle. When both
        // are 0, plain kind 1 shows the offset and the other cases the angle.
        bool showOffset;
        if (bend->kind == 2 || angleFirst)
            showOffset = bend->offset != 0 && bend->angle == 0;
        else
            showOffset = !(bend->angle != 0 && bend->offset == 0);
        double value = showOffset ? bend->offset : bend->angle;
        // The sign is told by a word, which is why the number itself is formatted from its
        // absolute value; zero gets no word.
        if (value < 0)
            text.append(" ").append(TheDictionary().text(1536));
        else if (value > 0)
            text.append(" ").append(TheDictionary().text(1535));
        String number;
        if (showOffset) {
            number.formatNumber(std::fabs(value), decimals, decimals, false, false);
            text.appendFormat(" %s", number.c_str());
        } else {
            // Angles are rounded to whole degrees in either unit system, and the trailing < sets
            // them apart from offsets.
            number.formatNumber(std::fabs(value), 0, 0, false, false);
            text.appendFormat(" %s<", number.c_str());
        }
        if (bend->kind == 1 && bend->extra > 0) {
            number.formatNumber(bend->extra, decimals, decimals, false, false);
            text.appendFormat(" @%s", number.c_str());
        }
    }
    return text;
}
