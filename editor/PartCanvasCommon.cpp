// The "common" layout: the part is copied into rows of copies packed against each other at a gap, and the
// block is replaced by one common-line part, in which neighbouring copies share their cuts, unless that
// part would take longer to cut and the user keeps the copies.

#include "editor/PartCanvas.h"

#include "controls/StatusBar.h"
#include "database/Database.h"
#include "editor/CommonBlock.h"
#include "editor/PartEditor.h"
#include "foundation/Dictionary.h"
#include "framework/MessageBox.h"
#include "geometry/CommonLineBuilder.h"
#include "geometry/Island.h"
#include "geometry/Part.h"
#include "geometry/PartChecker.h"
#include "jobs/JobPart.h"

#include <windows.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

enum : int {
    CommonUndoText = 2144,
    CommonMirrorWord = 1799,
    CommonRotateWord = 2135,
    CommonTooLargeText = 4601
};

Part* BuildWithGeometryBuilder(Part& part, double offset, double tolerance, int& succeeded)
{
    CommonLineBuilder builder;
    builder.setParameters(offset, tolerance, 0);
    DynPtrArray<Part> parts(false);
    parts.insertAt(&part);
    Part* built = builder.build(parts, nullptr, 0);
    succeeded = builder.succeeded;
    return built;
}

// A temporary job part of the editor's part's material and gauge holds the part while it is timed.
double CommonCutTime(PartCanvas& c, Part& part)
{
    JobPart timed;
    if (JobPart* current = c.editor ? c.editor->currentPart() : nullptr) {
        timed.material = current->material;
        timed.gauge = current->gauge;
    }
    timed.geometry = &part;
    const double t = timed.estimateCutTime(nullptr);
    timed.geometry = nullptr;
    return t;
}

}  // namespace

int PartCanvas::buildCommonArray(int rows, int perRow)
{
    if (!workingPart)
        return 0;
    const String arrangement = currentCommand.peekDefaultText(3);
    CommonArrangement kind = CommonArrangement::Copy;
    if (arrangement.equalsNoCase("m") || arrangement.equalsNoCase(DictionaryText(CommonMirrorWord)))
        kind = CommonArrangement::Mirror;
    else if (arrangement.equalsNoCase("r") || arrangement.equalsNoCase(DictionaryText(CommonRotateWord)))
        kind = CommonArrangement::Rotate;
    // A mistyped count must not build millions of copies: refused before anything changes.
    if (CommonBlockTooLarge(std::max(rows, 1), std::max(perRow, 1), ContourElementCount(*workingPart))) {
        if (editor && editor->statusBar)
            editor->statusBar->setPaneText(DictionaryText(CommonTooLargeText), 0);
        MessageBeep(MB_ICONHAND);
        return 0;
    }
    pushUndo(DictionaryText(CommonUndoText), 1);
    workingPart->removeLeads();
    std::vector<std::unique_ptr<Island>> copies = LayCommonBlock(*workingPart, rows, perRow, commonGap, kind);
    for (std::unique_ptr<Island>& island : copies) {
        Island* taken = island.release();
        workingPart->appendIsland(taken);
        tellChecker(taken);
    }
    clearPickedItems(0);
    workingPart->invalidate(true, true, true);
    if (copies.empty())
        return 0;
    return makeCommonLinePart();
}

int PartCanvas::makeCommonLinePart()
{
    if (!workingPart)
        return 0;
    if (editor)
        editor->showProgress("Common Line Array");
    int succeeded = 0;
    std::unique_ptr<Part> built(commonLineBuild ? commonLineBuild(*workingPart, commonGap / 2, commonTolerance, succeeded)
                                                : BuildWithGeometryBuilder(*workingPart, commonGap / 2, commonTolerance,
                                                                           succeeded));
    int replaced = 0;
    if (built && succeeded) {
        const double t0 = cutTimeOf ? cutTimeOf(*workingPart) : CommonCutTime(*this, *workingPart);
        const double t1 = cutTimeOf ? cutTimeOf(*built) : CommonCutTime(*this, *built);
        bool accept = true;
        if (t1 > t0) {
            String text;
            text.format("%s\n%s (%1.0f secs.)\n%s (%1.0f secs.)\n%s", "WARNING!",
                        "The common line part will take more machine time", t1, "than the original part!", t0,
                        "Continue?");
            MessageAnswer answer;
            ShowMessageBox(answer, editor, text.c_str(), "Common Line Cutting", MB_YESNO | MB_ICONQUESTION);
            accept = answer.answer == IDYES;
        }
        if (accept && editor && editor->currentPart()) {
            built->invalidate(true, true, true);
            PartChecker check(built.get());
            check.markAll();
            check.checkStandard();
            forgetPartPicks();
            editor->replaceGeometry(built.release());
            replaced = 1;
        }
    }
    // The part as it now stands is checked again, and its answer becomes the job part's.
    if (checker && workingPart) {
        checker->markAll();
        const int flags = checker->run(32, true);
        if (editor && editor->currentPart())
            editor->currentPart()->checkFlags = flags;
    }
    if (editor)
        editor->hideProgress();
    return replaced;
}
