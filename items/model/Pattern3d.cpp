// The model itself: construction, the two lists and the group through which every building operation
// adds, copies, extents, the stored form, DXF faces and the refinement of faces for depth sorting.

#include "items/model/Pattern3d.h"

#include "framework/MessageBox.h"
#include "geometry/DxfWriter.h"
#include "items/model/Def3DLine.h"
#include "items/model/Item.h"
#include "items/model/ItemOwner.h"

#include <algorithm>
#include <new>

namespace {

// The extents before the first point widens them.
constexpr double ExtentLimit = 2147483647.0;

// A count and the objects of a list, each a block headed by its class id; reading appends. A count that
// promises an object that is not there, or one of another class, marks the file damaged.
template <class T> void IoObjectList(Archive& archive, DynPtrArray<T>& list)
{
    int count = list.count();
    archive.ioCount(count);
    if (archive.isWriting()) {
        for (T* object : list)
            archive.writeObject(object);
        return;
    }
    for (int i = 0; i < count && !archive.failed(); ++i) {
        T* object = archive.readObjectAs<T>();
        if (!object) {
            archive.failDamaged();
            return;
        }
        list.appendGrowing(object);
    }
}

} // namespace

Pattern3d::Pattern3d() = default;

Pattern3d::Pattern3d(Item* owner)
    : owner(owner), maxCorner(-ExtentLimit, -ExtentLimit, -ExtentLimit), minCorner(ExtentLimit, ExtentLimit, ExtentLimit)
{
}

Pattern3d::~Pattern3d()
{
    groupEntities.setSize(0);
    groupFaces.setSize(0);
    entities.deleteAllObjects();
    faces.deleteAllObjects();
}

// ------------------------------------------------------------------------------------------------
// Settings

void Pattern3d::setSortMode(int mode)
{
    if (mode == 1 || mode == 2)
        sortMode = mode;
}

Point3D Pattern3d::setReferencePoint(const Point3D& p)
{
    referencePoint = p;
    return referencePoint;
}

bool Pattern3d::connectorsWanted() const
{
    return owner && (owner->stateBits & 0x2) != 0;
}

bool Pattern3d::ownerIsKind10() const
{
    return owner && owner->owner && owner->owner->itemKind() == ItemKindFine;
}

// ------------------------------------------------------------------------------------------------
// Adding and groups

void Pattern3d::addEntity(Def3D* entity)
{
    if (!entity)
        return;
    entities.appendGrowing(entity);
    if (groupOpen)
        groupEntities.appendGrowing(entity);
}

void Pattern3d::addFace(Def3DFace* face)
{
    if (!face)
        return;
    if (owner)
        face->passTag = owner->secondPass;
    faces.appendGrowing(face);
    if (groupOpen)
        groupFaces.appendGrowing(face);
}

void Pattern3d::beginGroup()
{
    groupOpen = 1;
    groupEntities.setSize(0);
    groupFaces.setSize(0);
    // A new group starts small, whatever the last one grew to.
    groupEntities.setGrowthStep(0);
    groupFaces.setGrowthStep(0);
}

void Pattern3d::rotateGroup(const Point3D& about, double ax, double ay, double az)
{
    // The centre is copied first: it may be a point of the group itself.
    const Point3D c(about.x, about.y, about.z);
    for (Def3D* entity : groupEntities)
        entity->rotateAbout(c, ax, ay, az);
    for (Def3DFace* face : groupFaces)
        face->rotateAbout(c, ax, ay, az);
}

void Pattern3d::rotateAll(double ax, double ay, double az, const Point3D* about)
{
    // A plan-only item is always seen from above.
    if (owner && owner->modelHintB)
        return;
    const Point3D c = about ? Point3D(about->x, about->y, about->z) : Point3D(centre.x, centre.y, centre.z);
    for (Def3D* entity : entities)
        entity->rotateAbout(c, ax, ay, az);
    for (Def3DFace* face : faces)
        face->rotateAbout(c, ax, ay, az);
}

// ------------------------------------------------------------------------------------------------
// Copies and extents

Def3DFace* Pattern3d::copyFace(const Def3DFace& face)
{
    return new (std::nothrow) Def3DFace(face);
}

void Pattern3d::append(const Pattern3d& other)
{
    for (const Def3D* entity : other.entities)
        addEntity(CloneEntity(entity));
    for (const Def3DFace* face : other.faces)
        if (face)
            addFace(copyFace(*face));
}

Pattern3d* Pattern3d::clone() const
{
    auto* copy = new (std::nothrow) Pattern3d();
    if (!copy)
        return nullptr;
    copy->owner = owner;
    for (const Def3D* entity : entities)
        if (Def3D* e = CloneEntity(entity))
            copy->entities.appendGrowing(e);
    for (const Def3DFace* face : faces)
        if (Def3DFace* f = face ? copyFace(*face) : nullptr)
            copy->faces.appendGrowing(f);
    copy->centre = centre;
    copy->minCorner = minCorner;
    copy->maxCorner = maxCorner;
    copy->exactFaces = exactFaces;
    copy->sortMode = sortMode;
    return copy;
}

void Pattern3d::computeExtents()
{
    maxCorner.set(-ExtentLimit, -ExtentLimit, -ExtentLimit);
    minCorner.set(ExtentLimit, ExtentLimit, ExtentLimit);
    for (Def3D* entity : entities)
        entity->extendExtents(minCorner, maxCorner);
    for (const Def3DFace* face : faces)
        face->extendExtents(minCorner, maxCorner);
    computeCentre();
}

void Pattern3d::computeCentre()
{
    centre.set((minCorner.x + maxCorner.x) / 2, (minCorner.y + maxCorner.y) / 2, (minCorner.z + maxCorner.z) / 2);
}

// ------------------------------------------------------------------------------------------------
// Stored form and DXF

int Pattern3d::io(Archive& archive)
{
    // No stored record of the system holds a model: a call means someone stored one by mistake.
    MessageAnswer answer;
    ShowInfoMessage(answer, "Pattern3d::io - ERROR");

    IoObjectList(archive, entities);
    IoObjectList(archive, faces);
    archive.ioObject(&centre);
    archive.ioObject(&minCorner);
    archive.ioObject(&maxCorner);
    archive.ioInt(sortMode);
    return archive.endBlock();
}

int Pattern3d::saveDxf(const char* path) const
{
    DxfWriter writer(path);
    if (!writer.isOpen())
        return 0;
    for (const Def3DFace* face : faces)
        face->writeDxf(writer);
    return writer.finish();
}

// ------------------------------------------------------------------------------------------------
// Refinement for depth sorting

void Pattern3d::refineForSorting()
{
    if (exactFaces || !owner || !owner->refinesModelFaces())
        return;
    const double step = minCorner.distanceTo(maxCorner) / 15;
    // A model without size (or without faces, whose extents are inside out) has nothing to cut.
    if (!(step > 0) || step >= ExtentLimit)
        return;
    DynPtrArray<Def3DFace> visit(false);
    visit.appendAll(faces);
    // Every visited face is still in the list (a split replaces only the face split), so none is looked
    // up: a lookup per face made a model of many faces cost the square of their count.
    for (Def3DFace* face : visit)
        refineListedFace(face, step);
    visit.setSize(0);
}

void Pattern3d::refineFace(Def3DFace* face, double step)
{
    if (faces.indexOf(face) < 0 || !(step > 0))
        return;
    refineListedFace(face, step);
}

void Pattern3d::refineListedFace(Def3DFace* face, double step)
{
    const Point3D* p = face->corners;
    const double u = std::max(p[1].distanceTo(p[2]), p[0].distanceTo(p[3]));
    const double v = std::max(p[0].distanceTo(p[1]), p[3].distanceTo(p[2]));
    const int h = std::max(1, int(u / step));
    const int m = std::max(1, int(v / step));
    if (h > 1 || m > 1)
        splitFace(face, h, m);
}

void Pattern3d::splitFace(Def3DFace* face, int h, int m)
{
    if (faces.indexOf(face) < 0)
        return;
    const Point3D* p = face->corners;
    LineList lines1, lines2;
    for (int i = 1; i < h; ++i) {
        const double f = double(i) / h;
        lines1.insertAt(Def3DLine(p[0].plusPoint(p[3].minus(p[0]).scaled(f)), p[1].plusPoint(p[2].minus(p[1]).scaled(f)),
                                  63, StyleModelLine));
    }
    for (int i = 1; i < m; ++i) {
        const double f = double(i) / m;
        lines2.insertAt(Def3DLine(p[0].plusPoint(p[1].minus(p[0]).scaled(f)), p[3].plusPoint(p[2].minus(p[3]).scaled(f)),
                                  63, StyleModelLine));
    }
    replaceFace(face, lines1, lines2);
    lines1.clear();
    lines2.clear();
}

void Pattern3d::replaceFace(Def3DFace* face, LineList& lines1, LineList& lines2)
{
    if (faces.indexOf(face) < 0 || (lines1.count() <= 1 && lines2.count() <= 1))
        return;
    DynPtrArray<Def3DFace> cells(false);
    face->subdivide(lines1, lines2, cells);
    faces.eraseValue(face, false);
    groupFaces.eraseValue(face, false);
    delete face;
    for (Def3DFace* cell : cells)
        addFace(cell);
    cells.setSize(0);
}
