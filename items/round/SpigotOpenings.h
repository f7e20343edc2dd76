#pragma once
// What the rectangular bodies with spigot openings (1231 and 1320) share: how an opening's given sizes make
// its shape, where its spigot stands on each face of the body, and the spigot itself in the model.
//
// Faces of a body W x D x L along x, centred on the axis: 0 the face at +D/2 (across measured from +W/2),
// 1 the face at +W/2, 2 the face at -D/2, 3 the face at -W/2, 4 the far end, 5 the near end.

#include "items/model/Point3D.h"

class Item;
class Pattern3d;
class SlotOpening;

enum SpigotShape : int { SpigotRectangle = 1, SpigotRound = 2, SpigotOval = 3 };

// An opening given as width a, height b (1000000: not given, round) and corner radius r (1000000 or 0:
// sharp, 1000001: half the smaller side). A round opening takes its size with the connector of the end
// (the size measure option, the end's connector), an oval one both sizes together. Answers the shape.
int ResolveSpigotShape(Item& item, double& a, double& b, double& r, int measureOption, int end);

struct SpigotPlace {
    Point3D anchor;
    double angle1 = 0;
    double angle2 = 0;
};

// The spigot's anchor on a face, a along and b across (from the face's own edge, as the body measures).
SpigotPlace PlaceSpigot(int face, double a, double b, double width, double depth, double length);

// The opening's spigot as a short run of its section from the anchor, at least one unit scale long.
void AddOpeningSpigot(Item& item, Pattern3d& model, const SlotOpening& opening, const SpigotPlace& place,
                      int connector);
