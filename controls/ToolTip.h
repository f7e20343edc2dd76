#pragma once
// The common-controls tooltip of a dialog or tool bar: shows the texts of the controls registered with
// it. A control registered without a text is asked for one (Window::tooltipText) when the tip shows.

#include "controls/Control.h"

class ToolTip : public Control {
public:
    // Created at once as a popup of the owner's nearest window.
    ToolTip(Window* owner, unsigned style);
    ~ToolTip() override;

    void create() override;
    void enableWindow() override;
    void disableWindow() override;

    // Each does nothing (answering 0) when the control or the tooltip has no window.
    int addTool(Window* control, const char* text);
    int setToolText(Window* control, const char* text);
    int removeTool(Window* control);
    void pop();
    void update();
    bool isShowing() const { return showing != 0; }

private:
    int onShow(WindowMessage& m);
    int onPop(WindowMessage& m);
    void registerNotices();

    int showing = 0;
    Window* noticeOwner = nullptr;
    HWND noticeWindow = nullptr;
};
