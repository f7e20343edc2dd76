#pragma once
// The delayed tip of grids and list views: while the mouse rests over its owner, the tip asks the owner
// (program message 0x8062 with a TipInfo) whether a tip is wanted at that point, what it says, where it
// belongs and in which colours, and shows it beside the mouse, inside the work area.

#include "controls/Panel.h"
#include "foundation/Colour.h"
#include "foundation/IntGeometry.h"
#include "foundation/String.h"

class Font;
class OneShotTimer;

// The request the tip sends and the owner fills.
struct TipInfo {
    int x = 0;       // the mouse in the owner's client coordinates (filled by the tip)
    int y = 0;
    String text;
    IntRect rect;    // the area the tip belongs to, in the owner's client coordinates
    Colour backColour;
    Colour textColour;
    int align = -1;  // a wider text grows the rectangle: -1 to the right, 0 on both sides, 1 to the left
    int show = 0;    // nonzero: a tip is wanted

    TipInfo();
    TipInfo(const TipInfo& other);
    TipInfo& operator=(const TipInfo& other);
    // 0 only when show, align, x, y, the rectangle, both colours and the text are all equal.
    int differs(const TipInfo& other) const;
    void reset();
};

constexpr unsigned MsgTipRequest = 0x8062;

class HoverTip : public Panel {
public:
    // delay in ms; 0 shows tips at once.
    HoverTip(Window* owner, unsigned delay);
    ~HoverTip() override;

    int paint(WindowMessage& m) override;
    int onMessage(WindowMessage& m) override;

    void watch(Window* owner);
    void unwatch(Window* owner);
    int onOwnerMouseMove(WindowMessage& m);
    int onOwnerCancel(WindowMessage& m);
    // Asks the owner about the cursor's point and shows, moves or hides the tip.
    void update();
    void hide();
    // The tip's screen rectangle for the current answer.
    IntRect placement();

    bool isShown() const { return shown != 0; }
    const TipInfo& currentTip() const { return current; }
    bool isWaiting() const;

    // Tests replace how the Ctrl key is read.
    using ControlKeyReader = bool (*)();
    static void setControlKeyReader(ControlKeyReader reader);

private:
    static int onDelay(void* self);
    Font* tipFont();

    HWND savedCapture = nullptr;
    HWND hoverWindow = nullptr;
    int shown = 0;
    TipInfo current;
    OneShotTimer* delayTimer = nullptr; // owned
};
