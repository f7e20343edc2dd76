/*
 * Lets the user type the rotation step and stores it when the dialog is accepted. The constructor
 * reads the present step from the move and rotate tool's static getter, the edit box works on that
 * copy, and validate carries it into the shared nesting options.
 */
#include "windows/sheets/RotationStepDialog.h"

#include "controls/EditBox.h"
#include "controls/StaticText.h"
#include "database/DatabaseHooks.h"
#include "foundation/Dictionary.h"
#include "foundation/FontEnumerator.h"
#include "framework/GdiObject.h"
#include "framework/User.h"
#include "nesting/NestOptions.h"
#include "windows/sheets/MoveRotateTool.h"
#include "windows/sheets/SheetView.h"

#include <cmath>

namespace {

enum : int { TextExplainTitle = 582, TextExplainShift = 583, TextExplainCtrl = 584, TextExplainNone = 585 };

} // namespace

RotationStepDialog::RotationStepDialog(SheetView* view, MoveRotateTool*)
    : FormDialog(view, ResourceRef(TemplateId), 1, 1), value(MoveRotateTool::rotationStep())
{
}

int RotationStepDialog::onInit(WindowMessage&)
{
    // The field is bound to the member, not to the options, so cancelling leaves the step in force
    // as it was.
    new IntEdit(this, ItemStep, &value, 0, LargestStep);
    auto* explanation = new StaticText(this, ItemExplanation);
    LogFont status;
    explanation->setFont(new Font(SystemLogFont(status, SystemFontStatus)), false, true);
    String text;
    text.format("%s:\n    %s\n %s\n%s.", DictionaryText(TextExplainTitle), DictionaryText(TextExplainShift),
                DictionaryText(TextExplainCtrl), DictionaryText(TextExplainNone));
    explanation->setText(text);
    centre(true);
    return 1;
}

int RotationStepDialog::validate()
{
    if (int keepOpen = FormDialog::validate())
        return keepOpen;
    NestOptions& options = InstalledNestOptions();
    // A difference of up to 0.01 counts as no change: 15 against a stored 15.005 touches neither
    // the options nor the file, while 20 against 15 goes on.
    if (std::fabs(value - options.view.rotationStep) > 0.01) {
        options.view.rotationStep = value;
        // Shared settings reach the file only with the right to change them; otherwise the step holds for
        // this run alone.
        if (UserHasRights(RightChangeShared))
            options.save(1);
    }
    return 0;
}
