#pragma once
// The warning an import shows when a record it brings clashes with one already in the database: up to
// three ways on (skip, keep both under a new name, replace), OK, an extra button that answers for every
// further clash, and Cancel. The choice comes back as bit flags.

#include "controls/FormDialog.h"
#include "foundation/String.h"

// Bits of the initial, offer and result flags.
enum : int {
    ClashChoice1 = 0x1, ClashChoice2 = 0x2, ClashChoice3 = 0x4, ClashExtraUsed = 0x80,
    ClashOfferCancel = 0x4000, ClashOfferExtra = 0x8000, ClashCancelled = 0x4001
};

// What the dialog shows for its flags, without a window: the choice selected at first (0 to 2), which
// choices may be picked, and which of the three button places (0 OK's, 1 the extra button's, 2 Cancel's)
// each button takes; -1 hides it.
struct ClashWarningLayout {
    int selected = 1;
    bool enabled[3] = {false, false, false};
    int okPlace = 0;
    int extraPlace = 1;
    int cancelPlace = 2;

    static ClashWarningLayout of(int initialFlags, int offerFlags);
    // The result flags for an accepted choice.
    static int result(int choice, bool extra) { return (1 << choice) | (extra ? ClashExtraUsed : 0); }
};

class ClashWarningDialog : public FormDialog {
public:
    static constexpr int TemplateId = 2120;
    enum : int { ItemIcon = 3381, ItemText = 3380, ItemGroup = 3379, ItemChoice1 = 3376, ItemChoice2 = 3377,
                 ItemChoice3 = 3378, ItemExtra = 3374 };

    ClashWarningDialog(Window* owner, const char* information, const char* caption, int initialFlags,
                       int offerFlags, int iconKind);

    int onInit(WindowMessage& m) override;
    int validate() override;
    // The result flags once the dialog has ended: ClashCancelled unless it was accepted.
    int answer() const { return acceptedFlags; }

private:
    int onExtra(WindowMessage& m);

    String information;
    String caption;
    int initialFlags;
    int offerFlags;
    int iconKind;
    int selected;
    bool extraUsed = false;
    int acceptedFlags = ClashCancelled;
};

// Shows the warning modally; the choice's bit (1, 2 or 4) with 0x80 for the extra button, or 16385 when
// the dialog was cancelled or closed.
int ShowClashWarning(Window* owner, const char* information, const char* caption, int initialFlags, int offerFlags,
                     int iconKind);
