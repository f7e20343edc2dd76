#pragma once
// Keys held for a test through the program's one key-state reader (KeyHeld and KeyHeldNow, Window.h): while
// a HeldKeys lives, exactly the keys in its table count as held, for the message being handled and for
// this moment alike; the reader it replaced comes back when it goes. One at a time.

#include "framework/Window.h"

#include <initializer_list>
#include <set>

class HeldKeys {
public:
    explicit HeldKeys(std::initializer_list<int> keys = {}) : previous(SetKeyStateReader(&read))
    {
        table() = std::set<int>(keys);
    }
    ~HeldKeys()
    {
        table().clear();
        SetKeyStateReader(previous);
    }
    HeldKeys(const HeldKeys&) = delete;
    HeldKeys& operator=(const HeldKeys&) = delete;

    void hold(int virtualKey) { table().insert(virtualKey); }
    void release(int virtualKey) { table().erase(virtualKey); }
    void releaseAll() { table().clear(); }

private:
    static std::set<int>& table()
    {
        static std::set<int> keys;
        return keys;
    }
    static bool read(int virtualKey, bool) { return table().count(virtualKey) != 0; }

    KeyStateReader previous;
};
