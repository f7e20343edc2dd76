#pragma once
// One row of the record form panel: a caption, one to three editors bound to the record, and for a
// lockable value a padlock that shows (and flips) the record's lock word, so that the value is kept when
// the item is calculated again.

#include "foundation/DynPtrArray.h"
#include "foundation/String.h"

#include <vector>

class Control;

// Where two editors split the editor area: at one third, one half or two thirds.
enum : int { SplitThird = -1, SplitHalf = 0, SplitTwoThirds = 1 };

class PanelGroup {
public:
    PanelGroup(const char* caption, int columnMode, int fieldId);
    ~PanelGroup();
    PanelGroup(const PanelGroup&) = delete;
    PanelGroup& operator=(const PanelGroup&) = delete;

    // The group takes the control; watched ones lock the group when the user changes them, tab stops join
    // the panel's tab order.
    void addEditor(Control* control, bool watched, bool tabStop);
    bool showsField(int controlId) const;
    // Without a lock word there is nothing to keep: lock disables the button, toggleLock flips it.
    void lock();
    void toggleLock();
    void loadAll();
    // Every editor saves, also after one failed; false when any did.
    bool saveAll();
    // Stops at the first editor that fails.
    bool validateAll();
    void disableAll();
    // The padlock image for the lock word: 1 closed, 0 open.
    int lockImage() const { return lockWord && *lockWord ? 1 : 0; }
    bool hasControl(const Control* control) const;

    String caption;
    int columnMode;
    int editBit = 0;
    int lockTable = 0;
    int fieldId;
    Control* captionControl = nullptr;   // owned
    Control* lockButton = nullptr;       // owned
    int* lockWord = nullptr;             // the record's
    DynPtrArray<Control> editors;        // owning, left to right
    std::vector<Control*> watched;       // not owned: among the editors
    std::vector<int> tabStops;           // one flag per editor

private:
    // Without a lock word the button alone is switched: flip toggles it, else it is disabled.
    void switchButton(bool flip);
    void showLock();
};
