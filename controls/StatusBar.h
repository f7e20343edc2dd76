#pragma once
// The common-controls status window at one edge of a window: messages in its first pane, which takes what
// the others leave, and small windows (buttons and the like) in further panes at its right end. It docks
// itself through a dock rule, so its parent's other children are laid out around it.

#include "controls/Control.h"
#include "foundation/DynPtrArray.h"
#include "foundation/MessageTarget.h"

#include <vector>

class StatusBar;

// The message pane 0 shows when it is given no text.
constexpr int StatusReadyMessage = 298;

class StatusPane : public MessageTarget {
public:
    // A text pane, or (with a window) a pane that shows the window; width -1 for the pane that takes the
    // rest of the bar.
    StatusPane(StatusBar* bar, const char* text, int width, int style);
    StatusPane(StatusBar* bar, Window* window, int width, int style);

    virtual void setText(const char* value);
    virtual String text() const;
    // A window pane moves its window into the rectangle; answers nonzero when the bar must be repainted.
    virtual int onPlaced(const IntRect& r);

    String textValue;
    StatusBar* bar = nullptr; // not owned
    int width = -1;
    int style = 0;            // SBT_ flags sent with the text
    Window* window = nullptr; // not owned
};

// The right edges of the parts for the panes' widths in a bar whose client area ends at right: placed from
// the right, so the last pane ends at the bar's end and pane 0's own width is not used. One pane: {-1}.
std::vector<int> StatusPartEdges(const std::vector<int>& widths, int right);

class StatusBar : public Control {
public:
    // firstText null: message 298. style: CCS_TOP docks at the top, otherwise the bar docks at the bottom.
    StatusBar(Window* parent, const char* firstText, unsigned style, int id);
    ~StatusBar() override;

    void create() override;
    int onSize(WindowMessage& m) override;

    // Answers the pane's previous text (empty for a pane that does not exist); null for pane 0 is message
    // 298, for other panes an empty text.
    String setPaneText(const char* text, int pane);
    int setPaneStyle(int style, int pane);
    // Each answers the new pane's index (-1 for a null pane).
    int addTextPane(int width, const char* text, int style);
    int addPane(StatusPane* pane);
    int paneCount() const { return panes.count(); }
    StatusPane* pane(int index) const { return panes.at(index); }
    void layoutPanes();

    int height() const;
    // Answers the previous height; the parent is laid out again.
    int setHeight(int height);
    int dockSide() const;

private:
    // SB_SETTEXTA of the pane's text with its style; 1 when the control took it.
    int sendText(int index, const char* text, int style);

    DynPtrArray<StatusPane> panes; // owning, pane 0 first
};
