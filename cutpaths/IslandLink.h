#pragma once
// The links between two placed islands of one cut path. A chain link leaves the first island at its link
// point and enters the second, so both need one pierce; a bridge link cuts out to the second island, all
// round it and back, so that the two stay joined by an uncut bridge.

#include "cutpaths/ObjectRef.h"
#include "foundation/Archive.h"
#include "foundation/Point3.h"
#include "tables/machines/LinkSettings.h"

#include <cstdint>

class CutPathList;
class Island;
class Setup;
class ViewTransform;

enum : int32_t { LinkNone = 0, LinkChain = 1, LinkBridge = 2 };

class IslandLink : public Persistent {
public:
    static constexpr int32_t TypeId = 1060004;

    IslandLink() = default;
    IslandLink(const IslandLink& other) = default;
    IslandLink& operator=(const IslandLink&) = delete;

    int32_t typeId() const override { return TypeId; }
    // The two references and the kind.
    int io(Archive& archive) override;
    virtual int size() const { return int(sizeof(IslandLink)); }
    virtual IslandLink* clone() const { return new IslandLink(*this); }
    // Joins islandB into islandA; 1 on success. The base joins nothing.
    virtual int buildGeometry(Island* islandA, Island* islandB, int showMessages);
    virtual void moveEnd(const ObjectRef&, const Point3&) {}
    virtual void rotate(const ObjectRef&, const Point3&, double) {}
    virtual void mirrorX(const ObjectRef&, double) {}
    // 1 when something was drawn.
    virtual int draw(ViewTransform&, int, const Extent*) { return 0; }

    int involves(const ObjectRef& ref) const { return obj1.equals(ref) || obj2.equals(ref); }
    // Builds the geometry between the islands of the paths holding the two objects and merges those paths.
    int applyTo(CutPathList& list, int showMessages);

    ObjectRef obj1;
    ObjectRef obj2;
    int32_t linkType = LinkNone;
};

// The two link kinds share their points and transforms; Settings is the record each kind carries.
template <class Settings>
class PointLink : public IslandLink {
public:
    PointLink() = default;
    PointLink(const PointLink& other) : IslandLink(other), p1(other.p1), p2(other.p2)
    {
        settings.assign(other.settings);
    }

    int io(Archive& archive) override
    {
        archive.ioPoint3(p1);
        archive.ioPoint3(p2);
        archive.ioObject(&settings);
        archive.endFixedPart();
        return IslandLink::io(archive);
    }
    int size() const override { return int(sizeof(PointLink)); }
    void moveEnd(const ObjectRef& ref, const Point3& offset) override;
    void rotate(const ObjectRef& ref, const Point3& centre, double angle) override;
    void mirrorX(const ObjectRef& ref, double axisX) override;

    double leadLength() const { return settings.size; }
    double overlap() const { return settings.overcut; }

    Point3 p1;
    Point3 p2;
    Settings settings;
};

class ChLink : public PointLink<ChainSettings> {
public:
    static constexpr int32_t TypeId = 1060005;
    ChLink() { linkType = LinkChain; }
    ChLink(const ChLink& other) = default;
    int32_t typeId() const override { return TypeId; }
    IslandLink* clone() const override { return new ChLink(*this); }
    int buildGeometry(Island* islandA, Island* islandB, int showMessages) override;
    int draw(ViewTransform& view, int drawLine, const Extent* clipBox) override;
    // A link made in the sheet view starts from the set-up's chain defaults.
    void takeSetupSettings(const Setup& setup);
};

class BrLink : public PointLink<BridgeSettings> {
public:
    static constexpr int32_t TypeId = 1060006;
    BrLink() { linkType = LinkBridge; }
    BrLink(const BrLink& other) = default;
    int32_t typeId() const override { return TypeId; }
    IslandLink* clone() const override { return new BrLink(*this); }
    int buildGeometry(Island* islandA, Island* islandB, int showMessages) override;
    int draw(ViewTransform& view, int drawLine, const Extent* clipBox) override;
    void takeSetupSettings(const Setup& setup);
};
