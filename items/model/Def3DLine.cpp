/*
 * Implements the straight segment by passing each operation on to its two end points, which are
 * held by value, so a line owns nothing else.
 */
#include "items/model/Def3DLine.h"

#include "foundation/DebugLog.h"

#include <new>

Def3DLine::Def3DLine(const Point3D& from, const Point3D& to, int viewMask, int lineStyle)
    : viewMask(viewMask), from(from), to(to)
{
    // style is inherited, so it cannot stand in the initialiser list with the line's own members.
    style = lineStyle;
}

int Def3DLine::io(Archive& archive)
{
    // Reading and writing share this sequence, so a change of order changes the stored layout.
    archive.ioObject(&from);
    archive.ioObject(&to);
    archive.ioInt(viewMask);
    archive.ioInt(style);
    return archive.endBlock();
}

void Def3DLine::rotateAbout(const Point3D& centre, double ax, double ay, double az)
{
    from.rotateAbout(centre, ax, ay, az);
    to.rotateAbout(centre, ax, ay, az);
}

void Def3DLine::translate(double dx, double dy, double dz)
{
    from.translate(dx, dy, dz);
    to.translate(dx, dy, dz);
}

void Def3DLine::dump()
{
    DebugLog& log = TheDebugLog();
    log.printf("\nLine");
    log.printf("\n  From ");
    from.dump();
    log.printf("\n  To ");
    to.dump();
    log.printf("\n  Display In Views = %i", int(viewMask));
    log.printf("\n  Style = %i", int(style));
    log.printf("\n");
}

void Def3DLine::extendExtents(Point3D& min, Point3D& max)
{
    from.extendExtents(min, max);
    to.extendExtents(min, max);
}

Def3D* Def3DLine::clone() const
{
    // The copy belongs to the caller and is null when memory runs out.
    return new (std::nothrow) Def3DLine(*this);
}

void Def3DLine::setPoints(const Point3D& a, const Point3D& b)
{
    from = a;
    to = b;
}
