#pragma once
// Where an item meets the duct run it belongs to: the job item's run lists read these to join neighbouring
// items end to end. Item classes append one per connection to the list that Item::addConnectionPoints
// receives; the list owns them.

#include <cstdint>

class ConnectionPoint {
public:
    ConnectionPoint(int32_t part, int32_t reference, int32_t secondReference, double position, double angle)
        : part(part), reference(reference), secondReference(secondReference), position(position), angle(angle)
    {
    }

    int32_t part;              // 0 the main body, 1 a branch
    int32_t reference;         // 1-based connector references of the item's two ends there
    int32_t secondReference;   // 0: none
    double position;           // along the item
    double angle;
};
