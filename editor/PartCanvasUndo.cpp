// The canvas's undo history in the editor's context: which part a step belongs to, the stored versions of
// the edited item, the questions, and the reload after a restore.

#include "editor/PartCanvas.h"

#include "editor/EditorRules.h"
#include "editor/PartEditor.h"
#include "foundation/CommonTexts.h"
#include "foundation/Dictionary.h"
#include "framework/MessageBox.h"
#include "geometry/Part.h"
#include "geometry/PartChecker.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"

#include <windows.h>

namespace {

enum : int {
    UndoCaptionText = 1030,
    UndoLaterStepsText = 3656,
    UndoContinueText = 708,
    RevertCaptionText = 2119,
    RevertExplainText = 3651,
    RevertWarningText = 274,
    RevertLostText = 3652,
    RevertBlockedCaptionText = 290,
    RevertBlockedText = 3653,
    RevertBlockedHowText = 3654,
    RevertBlockedThenText = 3655
};

// Callers go on only at IDYES, so any other answer leaves the part and its history as they are.
int AskUndoQuestion(Window* owner, const String& text, int caption)
{
    MessageAnswer answer;
    ShowMessageBox(answer, owner, text.c_str(), TheDictionary().text(caption), MB_YESNO | MB_ICONWARNING);
    return answer.answer;
}

}  // namespace

// Stores the part in one of two ways. A working part the canvas owns goes into the job item in
// place of the current part, and the step remembers the last partRefs entry; if the canvas does
// not own it, or the replacement is refused, the step keeps a clone of the geometry instead.
int PartCanvas::pushUndo(const char* text, int modified)
{
    // Room for the new step: the history keeps at most the levels' number of steps.
    undoHistory.prune(EditorSettings::undoLevels(), 1);
    JobPart* part = editor->currentPart();
    if (!part || !workingPart)
        return 0;
    JobItem& item = editor->editedItem;
    // The parent step is looked up before the replacement below can change the current part.
    auto* step = new UndoStep(UndoHistory::stepText(text).c_str(), latestUndoForPart(), editor->draftingState);
    bool stored = false;
    if (ownsWorkingPart) {
        DynPtrArray<Part> sections(false);
        sections.insertAt(workingPart);
        if (item.replacePartWithSections(editor->currentPartIndex(), sections, nullptr, 0)) {
            step->jobEntry = item.partRefs.at(item.partRefs.count() - 1);
            ownsWorkingPart = false;
            stored = true;
        }
    }
    if (!stored)
        step->snapshot = workingPart->clone(0);
    // Fetched again, because the replacement may have put another JobPart at the current index.
    part = editor->currentPart();
    step->addPartText(part->numberText().c_str());
    undoHistory.append(step);
    // The flags are cleared before the modified bit is set; the other way round the bit would be
    // lost. A modified part in drafting thus ends with CheckModifiedByEditor alone.
    if (editor->draftingState != 0)
        part->checkFlags = 0;
    if (modified)
        part->checkFlags |= CheckModifiedByEditor;
    postUpdateRequest();
    return 0;
}

// Replaces the current part by several in one step. The step carries the number text of each part
// now standing there, so it can be found from any of them: index 2 with three pieces names parts
// 2, 3 and 4. A refused replacement records no step.
int PartCanvas::pushJobUndo(const char* text, DynPtrArray<Part>& parts, DynPtrArray<Persistent>* other)
{
    JobItem& item = editor->editedItem;
    const int index = editor->currentPartIndex();
    // The count and the parent step are taken first, so neither depends on what the replacement
    // does to the list or the current part.
    const int count = parts.count();
    UndoStep* parent = latestUndoForPart();
    if (!item.replacePartWithSections(index, parts, other, 0))
        return 0;
    auto* step = new UndoStep(text, parent, editor->draftingState);
    step->jobEntry = item.partRefs.at(item.partRefs.count() - 1);
    for (int i = 0; i < count; ++i)
        if (JobPart* part = item.parts.at(index + i))
            step->addPartText(part->numberText().c_str());
    undoHistory.steps.insertAt(step);
    return 1;
}

// The lookup goes by number text, not by pointer, so a step is still found after the JobPart
// object has been replaced.
UndoStep* PartCanvas::latestUndoForPart() const
{
    JobPart* part = editor->currentPart();
    return part ? undoHistory.latestFor(part->numberText().c_str()) : nullptr;
}

int PartCanvas::undo(int ask, int apply)
{
    pickedPoints.clear();
    return restoreUndo(latestUndoForPart(), ask, apply);
}

void PartCanvas::dropDependentUndo(UndoStep* step)
{
    undoHistory.dropDependents(step, &editor->editedItem);
}

int PartCanvas::clearUndo()
{
    undoHistory.clear();
    return 0;
}

// Answers 1 when the step was restored or there was none, and 0 when the user declined or the job
// item could not restore the part. With ask 0 the later steps are dropped without a question.
int PartCanvas::restoreUndo(UndoStep* step, int ask, int apply)
{
    clearPicks();
    if (!step)
        return 1;
    if (step->children.count() > 0) {
        if (ask) {
            String text;
            text.format("%s\n\n%s", TheDictionary().text(UndoLaterStepsText), TheDictionary().text(UndoContinueText));
            if (AskUndoQuestion(editor, text, UndoCaptionText) != IDYES)
                return 0;
        }
        dropDependentUndo(step);
    }
    JobItem& item = editor->editedItem;
    // The working part may be the part's own geometry, which the restore replaces; picks on it would point
    // into the part let go.
    forgetPartPicks();
    releaseWorkingPart();

    JobPart* restored = nullptr;
    if (step->jobEntry) {
        // The step holds the entry itself and its position is looked up now, since positions shift
        // as entries come and go.
        restored = item.restorePart(item.partRefs.indexOf(step->jobEntry));
        // The working part has already been released, so the canvas must load the part again even
        // though nothing was restored.
        if (!restored) {
            loadPart(1, 1);
            return 0;
        }
        step->jobEntry = nullptr;
    } else if (JobPart* part = editor->currentPart()) {
        // With apply the step hands over its snapshot; without it the part gets a clone, so the
        // step can be restored again.
        part->replaceGeometry(apply ? step->releaseSnapshot() : (step->snapshot ? step->snapshot->clone(0) : nullptr));
    }
    // Read before the step is removed from the history, after which it must not be touched.
    const bool stepDrafting = step->value > 0;
    if (apply)
        undoHistory.remove(step);
    if (restored)
        editor->selectPartOf(restored);
    else
        loadPart(1, 1);
    // The step's drafting state is compared as a yes or no, so the editor toggles only when it
    // stands on the other side.
    if (apply && stepDrafting != editor->isDrafting())
        editor->toggleDrafting(0, 0);
    postUpdateRequest();
    return 1;
}

int PartCanvas::revertToSaved()
{
    JobPart* part = editor->currentPart();
    JobItem& item = editor->editedItem;
    if (!part || !part->partRef)
        return 0;
    const int refIndex = item.partRefs.indexOf(part->partRef);
    if (!item.canRestorePart(refIndex))
        return 0;
    String text;
    text.format("%s\n\n!!%s!!\n%s\n\n%s", TheDictionary().text(RevertExplainText), TheDictionary().text(RevertWarningText),
                TheDictionary().text(RevertLostText), TheDictionary().text(UndoContinueText));
    if (AskUndoQuestion(editor, text, RevertCaptionText) != IDYES)
        return 0;
    // An entry that a step still refers to is restored through that step, which keeps the history
    // in agreement with the item. The user has already confirmed, hence ask 0.
    for (int i = undoHistory.count() - 1; i >= 0; --i)
        if (UndoStep* step = undoHistory.at(i); step && step->jobEntry == part->partRef)
            return restoreUndo(step, 0, 1);
    // Any step left blocks the direct restore, also one of another part, because the count covers
    // the whole history.
    if (undoHistory.count() > 0) {
        String warning;
        warning.format("%s\n\n%s\n%s", TheDictionary().text(RevertBlockedText), TheDictionary().text(RevertBlockedHowText),
                       TheDictionary().text(RevertBlockedThenText));
        MessageAnswer answer;
        ShowMessageBox(answer, editor, warning.c_str(), TheDictionary().text(TextWarningTitle),
                       MB_OK | MB_ICONWARNING);
        return 0;
    }
    releaseWorkingPart();
    JobPart* restored = item.restorePart(refIndex);
    if (!restored) {
        loadPart(1, 1);
        return 0;
    }
    editor->selectPartOf(restored);
    return 1;
}
