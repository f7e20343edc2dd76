#pragma once
// The list of parts that did not pass their check, shown before an item is saved: a message window whose
// OK button saves and whose second button asks for the listed parts to be fixed first (disabled when the
// list is empty).

#include "controls/MessageWindow.h"

class PartCheckReport : public MessageWindow {
public:
    PartCheckReport(Window* owner, const char* message, const char* list, const char* title, unsigned type);

    int onInit(WindowMessage& m) override;
    int onCancel() override;

    // Runs the window (answers itself where nobody answers: accepted, no fix).
    void runReport();

    // OK, or the second button.
    bool wasAccepted() const { return answer == 1 || fixRequested; }

    bool fixRequested = false;
};
