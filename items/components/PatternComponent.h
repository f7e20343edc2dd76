#pragma once
// The base of the pattern components: companions that an item class creates inside one of its own
// flat-pattern or model calls, hands its dimensions, asks to develop part of the pattern, takes the
// finished pieces from, and deletes again. A component is an item for the drawing routines' sake (pen,
// paths, connectors, finished parts) but never a catalogue class: it is not registered, stored or shown.
//
// The component works against its owner's job item, so connector, seam and blank-list look-ups resolve as
// for the owner, and every category question answers as for the owner.

#include "items/model/Item.h"

class PatternComponent : public Item {
public:
    // The owner must be live for the component's whole life; it is not owned.
    explicit PatternComponent(Item* owner);

    int category() override;

    // Appends deep copies of the finished pieces, in order, to the owner's finished parts; the
    // component keeps its own.
    void copyPiecesToOwner();
    // The blank list's usable sheet length less the allowances of the two ends' connectors and the two
    // extras; 0.0 when the job item keeps no blank list.
    double usableLength(int endA, int endB, double extra1, double extra2);
    // Divides a run into full pieces of the usable length: count and remainder, and length becomes the
    // usable length. A usable length not above 0 divides nothing (count 0, the whole run as remainder,
    // length unchanged) so that the owner's own check reports the run that cannot be cut. The result is
    // recorded in the blank list when there is one. The sixth argument is accepted for the callers' sake.
    void splitByUsableLength(double& length, int endA, int endB, int& count, double& remainder, int unused,
                             double extra1, double extra2);

    // Takes the allowances of the connectors of ends A and B off a run and its collars (the run loses both, a
    // collar shorter than its allowance becomes 0); with addBack the collars grow by them and the run comes
    // back to its length with them.
    void takeCollarAllowances(int endA, int endB, double& length, double& collar1, double& collar2, int addBack);

    // The island a loose drawing left in the component; the caller owns it, the component lets go of it.
    Island* takeLooseIsland();

    Item* owningItem;   // not owned: the item that created the component
};
