/*
 * Keeps a value and its time at the head of a singly linked chain of earlier ones, newest first,
 * in which each node owns the one behind it. setValue pushes the current pair one node down,
 * assign and the deep constructor copy whole chains, and io nests each earlier node in the block
 * of the newer one.
 */
#include "jobs/ValueHistory.h"

ValueHistory::ValueHistory(const ValueHistory& other, bool deep) : Persistent(), value(other.value), time(other.time)
{
    if (deep && other.previous)
        previous = new ValueHistory(*other.previous, true);
}

ValueHistory::~ValueHistory()
{
    // Unlinked one node at a time: a long history must not take one stack frame per change.
    ValueHistory* next = previous;
    while (next) {
        ValueHistory* after = next->previous;
        // Cut before the delete, or the node's own destructor would free the rest of the chain as
        // well.
        next->previous = nullptr;
        delete next;
        next = after;
    }
}

int ValueHistory::io(Archive& archive)
{
    archive.ioInt(value);
    archive.ioDateTime(time);
    archive.endFixedPart();
    int32_t follows = previous ? 1 : 0;
    if (archive.isReading()) {
        delete previous;
        previous = nullptr;
        // Cleared so that the old chain's flag cannot stand in for the one read.
        follows = 0;
    }
    archive.ioInt(follows);
    if (follows) {
        if (archive.isWriting())
            archive.writeObject(previous);
        else
            previous = archive.readObjectAs<ValueHistory>();
    }
    return archive.endBlock();
}

void ValueHistory::assign(const ValueHistory& other)
{
    if (&other == this)
        return;
    // The old chain goes first, so other must not be one of its nodes.
    delete previous;
    previous = other.previous ? new ValueHistory(*other.previous, true) : nullptr;
    value = other.value;
    time = other.time;
}

void ValueHistory::setValue(int32_t newValue)
{
    // Starting from 0, setValue(5) and then setValue(7) leave 7, 5, 0 and a depth of 2.
    auto* older = new ValueHistory(*this, false);
    older->previous = previous;
    previous = older;
    value = newValue;
    time = DateTime(true);
}

int ValueHistory::depth() const
{
    int n = 0;
    for (const ValueHistory* node = previous; node; node = node->previous)
        ++n;
    return n;
}

bool ValueHistory::equals(const ValueHistory& other) const
{
    const ValueHistory* a = this;
    const ValueHistory* b = &other;
    for (; a && b; a = a->previous, b = b->previous)
        if (a->value != b->value || !(a->time == b->time))
            return false;
    // Both chains must end together: one that is only the start of the other is not equal.
    return !a && !b;
}
