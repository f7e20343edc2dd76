#pragma once
// What the item detail window is asked to show: which job item, why it opens, what applying does and what
// it may do. Built on the stack by the main frame's deferred requests; the window keeps its own copy.

#include "foundation/String.h"

#include <cstdint>

class Job;
class JobItem;

class ItemWindowRequest {
public:
    // Every deferred request opens the window with every command bit but 0x2000.
    static constexpr int32_t RequestCommandMask = -8193;
    // The one bit the window reads: command 7776 is enabled while it is set.
    static constexpr int32_t CommandBit7776 = 0x4;

    ItemWindowRequest(Job* job, int32_t commandMask);
    ItemWindowRequest(const ItemWindowRequest& other);
    // Shares the item and the job; the path becomes an independent copy.
    ItemWindowRequest& operator=(const ItemWindowRequest& other);
    // Destroys the path only: the item and the job belong to others.
    ~ItemWindowRequest() = default;

    bool allowsCommand7776() const { return (commandMask & CommandBit7776) != 0; }

    JobItem* item = nullptr;     // not owned
    String path{32};             // the item's file; for kind 6 the catalogue folder; empty for kind 3
    int32_t kind = 0;            // 1 to 6; 0 only before a request is assigned
    int32_t editable = 1;        // 0 disables the window's apply command
    int32_t confirmReplace = 0;  // ask before saving over an existing file
    Job* job = nullptr;          // not owned; null for an item outside the job
    int32_t commandMask = 0;
};
