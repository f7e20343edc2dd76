#pragma once
// Statics over the Win32 "STATIC" class: plain texts, the icon static that can carry an editable note,
// and a static used as a container whose children's commands go on to its parent.

#include "controls/Control.h"

class Bitmap;
class Icon;
class OneShotTimer;

class StaticText : public Control {
public:
    StaticText(Window* parent, int controlId);
    StaticText(Window* parent, LayoutRule* rule, unsigned style, const char* text, int controlId);
};

// An icon, optionally with a note: with a String bound, resting the mouse on the icon for a second shows
// the note (or the hint when it is empty), and a click opens a prompt to edit it unless read-only.
class IconStatic : public Control {
public:
    IconStatic(Window* parent, int controlId, Icon* icon, bool owns);
    IconStatic(Window* parent, int controlId, Bitmap* bitmap, bool deleteBitmap, const IntPoint& size, Colour mask);
    IconStatic(Window* parent, LayoutRule* rule, unsigned style, int controlId, Bitmap* bitmap, bool deleteBitmap,
               const IntPoint& size, Colour mask);
    ~IconStatic() override;

    int onMouseMove(WindowMessage& m) override;
    int onButtonDown(WindowMessage& m) override;

    // Answers the previous icon, or null when it was owned and so deleted.
    Icon* setIcon(Icon* icon, bool owns);
    // Image 0 of the bitmap cut to size (the bitmap's own size when either side is below 1) with the mask
    // colour transparent; a failed conversion keeps the previous icon.
    void setIconFromBitmap(Bitmap* bitmap, bool deleteBitmap, const IntPoint& size, Colour mask);
    // Image index of a system image list (HIMAGELIST); the list is destroyed when asked.
    void setIconFromList(int index, void* imageList, bool destroyList);
    void setPrompt(const char* caption, const char* prompt, String* variable, int lines, const char* hint);
    int setReadOnly(int flag);
    Icon* icon() const { return iconObject; }
    bool isHovering() const;

private:
    void init();
    static int onHoverTimer(void* self);
    void endHover();
    // The note popup beside the icon, and the prompt that edits the text value.
    void showNote(const String& note);
    void editNote();

    int ownsIcon = 0;
    int readOnly = 0;
    Icon* iconObject = nullptr;
    String caption;
    String prompt;
    String hint;
    int lines = 1;
    OneShotTimer* hoverTimer = nullptr; // owned
};

// A static holding other controls: it takes the mouse instead of letting it through, and the commands of
// its children go on to its parent.
class StaticGroup : public Control {
public:
    StaticGroup(Window* parent, int controlId);
    int onMessage(WindowMessage& m) override;
};
