#pragma once
// The doubly linked list of values that remembers the node last reached, so that walking it by index in
// order costs one step per element. It holds small value collections (numbers, points, Strings, records)
// and lists of pointers; for pointers it never deletes what they point to.
//
// A template over the element type: CursorList<String>, CursorList<int>, CursorList<Island*>. Forward-declare
// it as
//     template <class T> class CursorList;
//
// Index rules: 0-based; insertion at a negative index or past the end appends, removal at a negative index
// or past the end takes the last node, and a read out of range answers a shared default element.

#include "foundation/SortGuard.h"

#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

class Point3;

// The element a read out of range answers. Value-initialised unless an element type says otherwise by
// specialising this next to its class (a reference list answers a cleared reference, for instance).
template <class T> struct CursorListDefault {
    static T make() { return T(); }
};

// Exchanges two points whole, tolerance included.
void SwapPoint3(Point3& a, Point3& b);

template <class T>
class CursorList {
public:
    // Non-zero when a must come before b.
    using Condition = int (*)(const T* a, const T* b);

    struct Node {
        Node* next;
        Node* prev;
        T value;
    };

    CursorList() = default;
    ~CursorList() { clear(); }
    // A copy keeps the sort condition; copyFrom into an existing list keeps that list's own.
    CursorList(const CursorList& other) : cond(other.cond) { copyFrom(other); }
    CursorList& operator=(const CursorList& other)
    {
        copyFrom(other);
        return *this;
    }
    CursorList(CursorList&& other) noexcept { take(other); }
    CursorList& operator=(CursorList&& other) noexcept
    {
        if (&other != this) {
            clear();
            take(other);
        }
        return *this;
    }

    int count() const { return nodes; }
    bool isEmpty() const { return nodes == 0; }
    int cursorIndex() const { return cursorAt; }
    Node* cursorNode() const { return cursor; }
    Node* head() const { return headNode; }
    Node* tail() const { return tailNode; }
    Condition condition() const { return cond; }
    void setCondition(Condition c) { cond = c; }

    // Moves the cursor to the node at index, walking from where it stands (never from the nearer end), so
    // in-order walks cost one step each. Callers pass a valid index; a walk off the list clears the cursor.
    Node* seek(int index)
    {
        if (index == cursorAt)
            return cursor;
        if (nodes == 0)
            return cursor;
        if (index == 0 && headNode) {
            cursor = headNode;
            cursorAt = 0;
            return cursor;
        }
        if (index == nodes - 1 && tailNode) {
            cursor = tailNode;
            cursorAt = nodes - 1;
            return cursor;
        }
        if (!cursor) {
            // Only after a failed seek: start again from the head.
            cursor = headNode;
            cursorAt = 0;
        }
        while (cursor && cursorAt != index) {
            if (index > cursorAt) {
                cursor = cursor->next;
                ++cursorAt;
            } else {
                cursor = cursor->prev;
                --cursorAt;
            }
        }
        if (!cursor)
            cursorAt = -1;
        return cursor;
    }

    // The element at index; out of range a shared default element, reset on every such call (one per
    // thread), so writing into it changes no list.
    T& at(int index)
    {
        if (index >= 0 && index < nodes) {
            if (Node* node = seek(index))
                return node->value;
        }
        return defaultSlot();
    }

    // Answers the new count, or -1 when the place cannot be reached. The new node becomes the cursor.
    int insertAt(T value, int index = -1)
    {
        if (index < 0 || index > nodes)
            index = nodes;
        Node* before = nullptr;
        if (index < nodes) {
            before = seek(index);
            if (!before)
                return -1;
        }
        Node* node = new Node{nullptr, nullptr, std::move(value)};
        if (before) {
            node->next = before;
            node->prev = before->prev;
            if (before->prev)
                before->prev->next = node;
            else
                headNode = node;
            before->prev = node;
        } else {
            node->prev = tailNode;
            if (tailNode)
                tailNode->next = node;
            else
                headNode = node;
            tailNode = node;
        }
        ++nodes;
        cursor = node;
        cursorAt = index;
        return nodes;
    }

    // Answers the new count (0 when the list was or became empty), or -1 when the node cannot be reached.
    // The cursor moves to the node that takes the removed place, or to the new last node.
    int removeAt(int index = -1)
    {
        if (nodes == 0)
            return 0;
        if (index < 0 || index >= nodes)
            index = nodes - 1;
        Node* node = seek(index);
        if (!node)
            return -1;
        if (node->prev)
            node->prev->next = node->next;
        else
            headNode = node->next;
        if (node->next)
            node->next->prev = node->prev;
        else
            tailNode = node->prev;
        --nodes;
        if (nodes == 0) {
            cursor = nullptr;
            cursorAt = -1;
        } else if (node->next) {
            cursor = node->next;
            cursorAt = index;
        } else {
            cursor = tailNode;
            cursorAt = nodes - 1;
        }
        delete node;
        return nodes;
    }

    void clear()
    {
        Node* node = headNode;
        while (node) {
            Node* next = node->next;
            delete node;
            node = next;
        }
        headNode = tailNode = cursor = nullptr;
        nodes = 0;
        cursorAt = -1;
    }

    // The cursor ends at the head.
    void copyFrom(const CursorList& other)
    {
        if (&other == this)
            return;
        clear();
        for (Node* node = other.headNode; node; node = node->next)
            append(node->value);
        if (headNode) {
            cursor = headNode;
            cursorAt = 0;
        }
    }

    // Pointers compare by identity, elements with an equals operation (String, references) by it, others
    // by ==. The found node becomes the cursor.
    int indexOf(const T& value, int start = 0)
    {
        if (start < 0)
            start = 0;
        if (start >= nodes)
            return -1;
        Node* node = seek(start);
        for (int i = start; node; node = node->next, ++i) {
            if (same(node->value, value)) {
                cursor = node;
                cursorAt = i;
                return i;
            }
        }
        return -1;
    }

    // 1 when appended, 0 when already present.
    int addUnique(const T& value)
    {
        if (indexOf(value, 0) >= 0)
            return 0;
        insertAt(value, -1);
        return 1;
    }

    // The nodes change places (the values stay in their nodes); a cursor on one of them keeps its index.
    void swap(int a, int b)
    {
        if (a == b || a < 0 || b < 0 || a >= nodes || b >= nodes)
            return;
        Node* na = seek(a);
        Node* nb = seek(b);
        if (na && nb)
            swapNodes(na, nb);
    }

    // The pointer array's sort over the nodes: they are gathered in order, sorted as pointers and linked
    // again in their new order, so nodes change places and values stay where they are. A cursor keeps its
    // index (and so names the node that now stands there). Nothing without a condition.
    void sort()
    {
        if (nodes < 2 || !cond)
            return;
        std::vector<Node*> order;
        order.reserve(std::size_t(nodes));
        for (Node* n = headNode; n; n = n->next)
            order.push_back(n);
        const Condition c = cond;
        sortguard::Quicksort(order.data(), 0, nodes - 1, [c](const Node* a, const Node* b) { return c(&a->value, &b->value); });
        Node* previous = nullptr;
        for (Node* n : order) {
            n->prev = previous;
            if (previous)
                previous->next = n;
            previous = n;
        }
        previous->next = nullptr;
        headNode = order.front();
        tailNode = previous;
        if (cursorAt >= 0 && cursorAt < nodes)
            cursor = order[std::size_t(cursorAt)];
    }

    class iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = T*;
        using reference = T&;

        iterator() = default;
        explicit iterator(Node* n) : node(n) {}
        T& operator*() const { return node->value; }
        T* operator->() const { return &node->value; }
        iterator& operator++()
        {
            node = node->next;
            return *this;
        }
        iterator operator++(int)
        {
            iterator before = *this;
            node = node->next;
            return before;
        }
        bool operator==(const iterator& o) const { return node == o.node; }
        bool operator!=(const iterator& o) const { return node != o.node; }

    private:
        Node* node = nullptr;
    };
    // Walks the nodes without moving the cursor.
    iterator begin() const { return iterator(headNode); }
    iterator end() const { return iterator(nullptr); }

private:
    static T& defaultSlot()
    {
        static thread_local T slot = CursorListDefault<T>::make();
        slot = CursorListDefault<T>::make();
        return slot;
    }

    static bool same(T& a, const T& b)
    {
        if constexpr (requires { a.equals(b); })
            return a.equals(b) != 0;
        else
            return a == b;
    }

    void append(const T& value)
    {
        Node* node = new Node{nullptr, tailNode, value};
        if (tailNode)
            tailNode->next = node;
        else
            headNode = node;
        tailNode = node;
        ++nodes;
    }

    void take(CursorList& other)
    {
        headNode = other.headNode;
        tailNode = other.tailNode;
        cursor = other.cursor;
        nodes = other.nodes;
        cursorAt = other.cursorAt;
        cond = other.cond;
        other.headNode = other.tailNode = other.cursor = nullptr;
        other.nodes = 0;
        other.cursorAt = -1;
    }

    void swapNodes(Node* a, Node* b)
    {
        if (a == b)
            return;
        if (b->next == a)
            std::swap(a, b);
        if (a->next == b) {
            // Neighbours: a b  ->  b a
            Node* before = a->prev;
            Node* after = b->next;
            if (before) before->next = b; else headNode = b;
            if (after) after->prev = a; else tailNode = a;
            b->prev = before;
            b->next = a;
            a->prev = b;
            a->next = after;
        } else {
            Node* aPrev = a->prev;
            Node* aNext = a->next;
            Node* bPrev = b->prev;
            Node* bNext = b->next;
            if (aPrev) aPrev->next = b; else headNode = b;
            if (aNext) aNext->prev = b;
            if (bPrev) bPrev->next = a;
            if (bNext) bNext->prev = a; else tailNode = a;
            if (!aNext) tailNode = b;
            if (!bPrev) headNode = a;
            a->prev = bPrev;
            a->next = bNext;
            b->prev = aPrev;
            b->next = aNext;
        }
        if (cursor == a)
            cursor = b;
        else if (cursor == b)
            cursor = a;
    }

    Node* headNode = nullptr;
    Node* tailNode = nullptr;
    Node* cursor = nullptr;
    int nodes = 0;
    int cursorAt = -1;
    Condition cond = nullptr;
};
