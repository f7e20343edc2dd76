#pragma once
// The items of a tool bar: the base class is the separator (no size, no id, a line where the layout puts
// it); image buttons send a command when clicked, labels only show a text, and the hosted kinds carry a
// combo box or an edit field whose id is their command. Items belong to their bar.

#include "foundation/IntGeometry.h"
#include "foundation/MessageTarget.h"
#include "foundation/String.h"

class ComboBox;
class Control;
class DrawContext;
class EditBox;
class Pen;
class ToolBar;

class ToolButton : public MessageTarget {
public:
    ToolButton() = default;
    ~ToolButton() override = default;

    // The tooltip text.
    virtual String name() const;
    // Index in the bar's image list; -1 for none.
    virtual int image() const;
    // The id enabling, checking and hit testing match; only items with an id of 0 or more take the mouse.
    virtual int id() const;
    // Sent when the item is clicked.
    virtual int command() const;
    // Drawn sunken.
    virtual int isDown() const;
    // 1 when the state changed.
    virtual int setChecked(int checked);
    // In pixels; (0, 0) takes no room in the layout.
    virtual IntPoint preferredSize() const;
    virtual IntRect rect() const;
    virtual void setRect(const IntRect& r);
    virtual void setBar(ToolBar* bar);
    // 1 when it changed.
    virtual int setEnabled(int state);
    // The separator's line: a shadow line and a highlight line one pixel right of (or below) it.
    virtual int paint(DrawContext& context, Pen* highlight, Pen* shadow);
    virtual int paintFrame(DrawContext& context);
    // Hosted controls: the control's rectangle made from the item's, and the handlers on the control.
    virtual void adjustControlRect(IntRect& r);
    virtual void attachHandlers();
    virtual void detachHandlers();
    virtual Control* control() const;

    ToolBar* bar() const { return owner; }

    int hot = 0;
    int pressed = 0;
    int enabled = 1;

protected:
    IntRect itemRect;
    ToolBar* owner = nullptr; // not owned
};

// A text shown on the bar; never hot, no tooltip, no command.
class TextToolButton : public ToolButton {
public:
    // textAlign: 0 centred, 1 right, anything else left.
    TextToolButton(const char* text, int width, int textAlign);

    IntPoint preferredSize() const override;
    int paint(DrawContext& context, Pen* highlight, Pen* shadow) override;

    String text;
    int textAlign = 0;
    int width = 0;
};

class ImageToolButton : public ToolButton {
public:
    // size in dialog units.
    ImageToolButton(int command, int image, const char* text, bool checked, const IntPoint& size);

    String name() const override { return text; }
    int image() const override { return imageIndex; }
    int id() const override { return commandId; }
    int command() const override { return commandId; }
    int isDown() const override { return pressed || checked; }
    int setChecked(int state) override;
    IntPoint preferredSize() const override;
    int paint(DrawContext& context, Pen* highlight, Pen* shadow) override;
    // Sunken when down, raised when hot, otherwise erased in the face colour; answers 1.
    int paintFrame(DrawContext& context) override;

    int imageIndex = -1;
    IntPoint size;       // dialog units
    String text;
    int commandId = 0;
    int checked = 0;
};

// An item that carries a control; the control paints itself, and its id is the item's id and command.
class ControlToolButton : public ToolButton {
public:
    ~ControlToolButton() override;

    String name() const override { return text; }
    int id() const override { return controlId; }
    IntPoint preferredSize() const override;
    // The control takes the item's rectangle at its preferred height, centred, then adjustControlRect.
    void setRect(const IntRect& r) override;
    // The control moves into the bar's window (made again there) with its handlers.
    void setBar(ToolBar* bar) override;
    int setEnabled(int state) override;
    int paint(DrawContext& context, Pen* highlight, Pen* shadow) override;
    Control* control() const override { return hosted; }

    int ownsControl = 0;
    String text;
    int controlId = -1;
    int width = 0;

protected:
    ControlToolButton() = default;
    // Called by the concrete kinds once they are built, so that their handlers are the ones attached. An
    // owned control held before is unhooked and deleted.
    void setControl(ToolBar* bar, Control* control, bool owns, int itemWidth, const char* itemText);

private:
    Control* hosted = nullptr; // owned when ownsControl
};

// A combo box: a new selection is saved into the bound variable, then the item fires.
class ComboToolButton : public ControlToolButton {
public:
    ComboToolButton(ToolBar* bar, ComboBox* combo, bool owns, int width, const char* text);
    ~ComboToolButton() override;

    // The rectangle reaches 150 pixels down for the dropped list.
    void adjustControlRect(IntRect& r) override;
    void attachHandlers() override;
    void detachHandlers() override;

private:
    int onSelectionChange(WindowMessage& m);
    ComboBox* combo() const;
};

// An edit field: ")" or a carriage return fires the item; every change is saved into the bound variable.
class EditToolButton : public ControlToolButton {
public:
    EditToolButton(ToolBar* bar, EditBox* edit, bool owns, int width, const char* text);
    ~EditToolButton() override;

    void attachHandlers() override;
    void detachHandlers() override;

private:
    int onCharacter(WindowMessage& m);
    int onTextChange(WindowMessage& m);
    EditBox* edit() const;
};
