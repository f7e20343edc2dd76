#pragma once
// The start-up picture, shown centred and top-most while the start-up work runs and closed a few timer
// ticks after the message loop has begun; and the panel that paints through operations of its owner.

#include "controls/Panel.h"

#include <cstring>

class Bitmap;
class DrawContext;
class Timer;

class IntroWindow : public Panel {
public:
    using StartupFunction = int (*)();

    // Shows the picture at once, then runs startup to its end; the answer of startup is ignored.
    IntroWindow(const char* bitmapPath, int tickLimit, StartupFunction startup);
    ~IntroWindow() override;

    int onClose(WindowMessage& m) override;
    int paint(WindowMessage& m) override;

    int tickCount() const { return ticks; }
    bool hasBitmap() const { return bitmap != nullptr; }
    bool hasTimer() const { return tickTimer != nullptr; }

private:
    static int onTick(void* self);

    Bitmap* bitmap = nullptr; // owned
    Timer* tickTimer = nullptr; // owned
    int tickLimit = 0;
    int ticks = 0;
};

// A panel that draws nothing itself: its owner hands it member operations for painting and erasing.
class CallbackPanel : public Panel {
public:
    CallbackPanel(Window* parent, LayoutRule* rule, unsigned style, unsigned exStyle);
    CallbackPanel(Window* dialog, int itemId);

    int onSize(WindowMessage& m) override;
    int paint(WindowMessage& m) override;
    int eraseBackground(WindowMessage& m) override;

    // A null owner switches the callback off.
    template <class T> void setPaintCallback(T* owner, int (T::*handler)(WindowMessage&, DrawContext*))
    {
        paintCallback.bind(owner, handler);
    }
    template <class T> void setEraseCallback(T* owner, int (T::*handler)(WindowMessage&, DrawContext*))
    {
        eraseCallback.bind(owner, handler);
    }
    int setRedrawOnSize(int flag);

private:
    // An owner and one of its member operations, kept without knowing the owner's class.
    struct Callback {
        using Invoker = int (*)(void* owner, const unsigned char* member, WindowMessage& m, DrawContext* dc);
        void* owner = nullptr; // not owned
        Invoker invoke = nullptr;
        unsigned char member[16] = {};

        template <class T> void bind(T* target, int (T::*handler)(WindowMessage&, DrawContext*))
        {
            static_assert(sizeof(handler) <= sizeof(member), "member-operation pointer too large");
            owner = target;
            std::memcpy(member, &handler, sizeof(handler));
            invoke = [](void* o, const unsigned char* bytes, WindowMessage& m, DrawContext* dc) {
                int (T::*h)(WindowMessage&, DrawContext*);
                std::memcpy(&h, bytes, sizeof(h));
                return (static_cast<T*>(o)->*h)(m, dc);
            };
        }
        int call(WindowMessage& m, DrawContext* dc) const { return owner && invoke ? invoke(owner, member, m, dc) : 0; }
    };

    Callback paintCallback;
    Callback eraseCallback;
    int redrawOnSize = 0;
};
