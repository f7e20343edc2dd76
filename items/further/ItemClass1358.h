#pragma once
// The round vessel (model only): a cylindrical shell of diameter D between two ends, each dished (half an
// ellipsoid of its height) or flat (height 0), standing upright in the finished model. The user adds round
// connections one at a time through the item's command; each sits on the shell, at a position along the
// vessel and a rotation round it, or in the middle of either end, and declares its end, labelled "#n".
// Two options name the connections that are the item's inlet and outlet ends.
//
// Dimensions: 0 D, 1 L, 2 H2 (far end), 3 H1 (start end); then five per connection: diameter, length,
// position (special values: on the start end, on the far end), rotation, offset. Options: 0 inlet, 1 outlet,
// 2 category. The connection count is kept in the item's int list; it is held to the connections the
// dimensions hold, so that no stored count can make the builder run past them.

#include "foundation/DynPtrArray.h"
#include "items/further/TrayFamily.h"

class Def3DFace;
class Pattern3d;
class Point3D;

class ItemClass1358 : public ModelOnlyItem {
public:
    static constexpr int32_t TypeId = 1358;
    static constexpr int FirstConnection = 4, ConnectionParameters = 5;
    enum : int { Diameter, Length, FarHeight, StartHeight };
    // Offsets within a connection's five.
    enum : int { ConnectionDiameter, ConnectionLength, Position, Rotation, Offset };
    enum : int { InletConnection, OutletConnection, CategoryChoice };
    enum : int { OnShell = -1, OnStartEnd = 0, OnFarEnd = 1 };

    explicit ItemClass1358(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    int category() override { return optionValue(CategoryChoice) == 1 ? CategoryRoundAlternative : CategoryRound; }
    int isRoundOrOval() override { return 1; }
    void readDimensions() override;
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;
    void upgradeParameters() override;
    int redeclaresAttachments() override { return 0; }
    void declareConnectors() override {}
    int primaryDrawFlag() override { return int(optionValue(OutletConnection) - 1); }
    int alternateDrawFlag() override { return int(optionValue(InletConnection) - 1); }
    int valueFor(String& text) override;
    void optionDialog() override;
    // A shell connection's length and position between the conventions, as a branch at 90 degrees on the
    // vessel's diameter: from the centre line to the surface and back. Connections on the ends keep theirs.
    void radiusToThroat() override;
    void radiusToCentre() override;
    void convertShellConnections(bool toSurface);

    // The stored count held to the connections present.
    int connectionCount() const;
    void addConnection();
    // Where connection n (1-based) sits: on the shell, the start end or the far end.
    int connectionPlace(int n);

    // The connection on a dished end as a tube cut against the dome's faces (dome) and joined to its end
    // ring; false, with nothing added, when its lines miss the dome.
    bool standOnDome(Pattern3d& model, const DynPtrArray<Def3DFace>& dome, const Point3D& endCentre,
                     const Point3D& inside, double d, double direction, int segments, int n);

    // Working values of the last readDimensions.
    double D = 0, L = 0, H1 = 0, H2 = 0, S = 0;
};
