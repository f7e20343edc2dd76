#include "windows/jobs/PartRotationDialog.h"

#include "controls/Button.h"
#include "controls/ComboBox.h"
#include "controls/EditBox.h"
#include "controls/ListBox.h"
#include "foundation/Dictionary.h"
#include "framework/LayoutRule.h"
#include "framework/MessageBox.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "jobs/JobPartPreview.h"
#include "jobs/PartRotator.h"
#include "tables/machines/PartPreviewView.h"

#include <windows.h>

namespace {

enum : int {
    RotationTextCaption = 11651,
    RotationTextShortSide = 11652,
    RotationTextLongSide = 11653,
    RotationTextStepOutOfRange = 11654,
    RotationTextPlacedKept = 11655,
    RotationTextItem = 239,
    RotationTextPart = 766,
    RotationTextError = 290,
    RotationTextInformation = 1041,
};

constexpr double RotationLargestStep = 90;
constexpr int RotationAngleDecimals = 2;

}  // namespace

PartRotationDialog::PartRotationDialog(Window* parent, const std::vector<JobPart*>& chosen)
    : FormDialog(parent, ResourceRef(TemplateId), 1, 1)
{
    setFlags(DialogCentre);
    for (JobPart* part : chosen)
        if (part)
            parts.push_back(part);
    // The first part's own limit is the one offered.
    if (!parts.empty()) {
        const JobPart& first = *parts.front();
        choice.angle = first.outputAngle();
        if (first.rotationStep <= 0)
            choice.limit = PartRotationChoice::LimitFixed;
        else if (first.rotationStep < RotationLargestStep) {
            choice.limit = PartRotationChoice::LimitStep;
            choice.step = first.rotationStep;
        }
    }
}

int PartRotationDialog::onInit(WindowMessage&)
{
    setText(DictionaryText(RotationTextCaption));
    list = new ListBox(this, ItemParts, nullptr);
    for (size_t i = 0; i < parts.size(); ++i) {
        String text;
        const JobItem* owner = parts[i]->owner;
        text.format("%s %s, %s %s", DictionaryText(RotationTextItem), owner ? owner->fullName().c_str() : "",
                    DictionaryText(RotationTextPart), parts[i]->label().c_str());
        list->addItem(text.c_str(), intptr_t(i));
    }
    list->onSelChange(this, &PartRotationDialog::onPartChosen);
    const IntRect frame = DialogItemRect(handle(), ItemPreview);
    ShowWindow(GetDlgItem(handle(), ItemPreview), SW_HIDE);
    preview = new PartPreviewView(this, LayoutRule::constructWithRect(frame), true, nullptr, false, false,
                                  WS_EX_CLIENTEDGE);
    preview->show(SW_SHOW);
    angleEdit = new NumberEdit(this, ItemAngle, &choice.angle, 10, RotationAngleDecimals, -360, 360);
    goals = new ComboBox(this, ItemGoal, &goalIndex);
    goals->addText(DictionaryText(RotationTextShortSide));
    goals->addText(DictionaryText(RotationTextLongSide));
    goals->setCurSel(goalIndex);
    onButton(this, &PartRotationDialog::onFind, ItemFind);
    limits = new RadioGroup(this, ItemLimitGroup, ItemFree, ItemStep, &choice.limit);
    limits->onClick(this, &PartRotationDialog::onLimit);
    stepEdit = new NumberEdit(this, ItemStepValue, &choice.step, 10, RotationAngleDecimals);
    if (!parts.empty())
        list->select(0, false);
    showCurrent();
    WindowMessage none{};
    onLimit(none);
    return 1;
}

JobPart* PartRotationDialog::currentPart()
{
    const int at = list ? list->currentIndex() : -1;
    return at >= 0 && size_t(at) < parts.size() ? parts[size_t(at)] : (parts.empty() ? nullptr : parts.front());
}

void PartRotationDialog::showCurrent()
{
    if (preview)
        ShowJobPart(*preview, currentPart(), false);
}

void PartRotationDialog::findAngle(int goal)
{
    JobPart* part = currentPart();
    if (!part)
        return;
    const int rotatorGoal = goal == 1 ? PartRotator::GoalLongSide : PartRotator::GoalShortSide;
    choice.angle = PartGoalAngle(*part, rotatorGoal, PartGoalAim(*part, rotatorGoal));
    if (angleEdit)
        angleEdit->load();
}

int PartRotationDialog::onPartChosen(WindowMessage&)
{
    showCurrent();
    return 0;
}

int PartRotationDialog::onFind(WindowMessage&)
{
    if (goals)
        goals->save();
    findAngle(goalIndex);
    return 1;
}

int PartRotationDialog::onLimit(WindowMessage&)
{
    if (limits)
        limits->save();
    EnableWindow(GetDlgItem(handle(), ItemStepValue), choice.limit == PartRotationChoice::LimitStep ? TRUE : FALSE);
    return 0;
}

int PartRotationDialog::validate()
{
    if (FormDialog::validate() != 0)
        return 1;
    if (choice.limit == PartRotationChoice::LimitStep && !(choice.step > 0 && choice.step < RotationLargestStep)) {
        MessageAnswer answer;
        ShowMessageBox(answer, this, DictionaryText(RotationTextStepOutOfRange), DictionaryText(RotationTextError),
                       MB_OK | MB_ICONERROR);
        accepted = 0;
        return 1;
    }
    kept = ApplyPartRotation(parts, choice);
    if (!kept.empty()) {
        String text(DictionaryText(RotationTextPlacedKept));
        for (const JobPart* part : kept)
            text.appendFormat("\n%s %s, %s %s", DictionaryText(RotationTextItem),
                              part->owner ? part->owner->fullName().c_str() : "", DictionaryText(RotationTextPart),
                              part->label().c_str());
        MessageAnswer answer;
        ShowMessageBox(answer, this, text.c_str(), DictionaryText(RotationTextInformation), MB_OK | MB_ICONINFORMATION);
    }
    return 0;
}
