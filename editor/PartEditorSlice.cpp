// The editor's slice mode: entering it, linking the slice lines, lines from layers, and the slice command
// that cuts the current part into pieces and offers them as the item's new parts in one undo step.

#include "editor/PartEditor.h"

#include "editor/EditorRules.h"
#include "editor/PartCanvas.h"
#include "editor/SliceDialogs.h"
#include "editor/SliceRuler.h"
#include "foundation/CommonTexts.h"
#include "foundation/Dictionary.h"
#include "framework/MessageBox.h"
#include "geometry/ElementIterator.h"
#include "geometry/GeometryHooks.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/LineElement.h"
#include "geometry/Part.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Collects slice lines and cuts the current part along them. The lines all meet in
// canvas->sliceLines, whether drawn, copied from islands of chosen layers or made as a guide in
// sliceSettings, and linkSliceLines rebuilds sliceGraph from that list after it changes. slice()
// orders the lines by this graph, cuts a copy of the working part and hands the pieces to the job
// as one undo step. The seam number, set in either dialog, determines the allowance of the cuts.
enum : int { SliceUndoText = 10852, SliceRefusedText = 2748 };

constexpr const char* NoUncutLayersTitle = "Sorry";
constexpr const char* NoUncutLayersText =
    "No Uncut Layers are present\nYou need to add elements to an\nuncut layer type in this part";

// The part's extents are invalidated first so that they are worked out afresh. Only islands within
// the canvas's island mask count, and without a working part the box stays as constructed.
Extent WorkingBox(PartCanvas& canvas)
{
    Extent box;
    if (canvas.workingPart) {
        canvas.workingPart->invalidate(false, false, true);
        canvas.workingPart->extents(box, static_cast<uint32_t>(canvas.islandMask()));
    }
    return box;
}

// Copies, labelled "m", of the island's line elements appended to the list.
int CopyIslandLines(Island& island, DynPtrArray<PathElement>& lines)
{
    int n = 0;
    ElementIterator it(MaskContour, &island);
    if (!it.isValid())
        return 0;
    // The iterator already stands on its first element, and advance() returns true at the end;
    // testing before the first pass would skip an element.
    do {
        // Other kinds of element are passed over, so a curved stretch contributes no slice line.
        if (auto* line = dynamic_cast<LineElement*>(it.element())) {
            PathElement* copy = line->clone();
            copy->setLabel("m");
            copy->computeExtent();
            lines.insertAt(copy);
            ++n;
        }
    } while (!it.advance());
    return n;
}

}  // namespace

int PartEditor::enterSliceMode()
{
    if (!canvas || !canvas->workingPart)
        return 0;
    canvas->resetTransient();
    canvas->clearPicks();
    // Escape removes the slice lines in the inspection branch of leaveCommand, so slicing must not
    // start in the drafting state.
    if (draftingState == StateDrafting)
        draftingState = StateInspection;
    canvas->resetSliceMode(0);
    setMode(ModeSlice, 0);
    attachMenu(MenuSlicing);
    canvas->showSliceRulers();
    // showToolBars goes by the attached menu, so attachMenu has to come first.
    showToolBars();
    canvas->sliceSnap(canvas->sliceSnapOn ? 1 : 0, 1);
    // The lines kept from before and those of the marked layers, as the settings say.
    bool linked = false;
    if (EditorSettings::keepSliceLines()) {
        if (EditorSettings::sliceLayer() > 0)
            markLayerSliceLines(EditorSettings::sliceLayer());
        // Lines at hand here, kept or from the first layer, rule out the second layer; that one is
        // used only when this branch found none or keeping is switched off.
        if (canvas->sliceLines.count() > 0) {
            linkSliceLines();
            linked = true;
        }
    } else {
        canvas->endSliceMode(0, 1);
    }
    if (!linked && EditorSettings::secondSliceLayer() > 0)
        markLayerSliceLines(EditorSettings::secondSliceLayer());
    // Linked again because the second layer may have added lines since.
    linkSliceLines();
    postUpdateRequest();
    canvas->invalidate();
    return 1;
}

int PartEditor::linkSliceLines()
{
    if (!canvas)
        return 0;
    // The reach is a fifth of the pick radius, so a radius of 10 passes 2 to pixelLength.
    const double reach = canvas->pixelLength(EditorSettings::pickRadius() / 5.0);
    LinkSliceLines(sliceGraph, canvas->sliceLines, WorkingBox(*canvas), UnitTolerance(), reach);
    return sliceGraph.count();
}

bool PartEditor::sliceLinked(const PathElement* line) const
{
    // A line that the graph does not know counts as not linked.
    const SliceNode* node = sliceGraph.nodeOf(line);
    return node && node->isLinked();
}

// Appends copies and returns their number, but leaves sliceGraph untouched: the caller has to link
// afterwards.
int PartEditor::markLayerSliceLines(int32_t layer)
{
    if (!canvas || !canvas->workingPart)
        return 0;
    int n = 0;
    for (Island* island : canvas->workingPart->islands)
        if (island && island->layer == layer)
            n += CopyIslandLines(*island, canvas->sliceLines);
    return n;
}

int PartEditor::addSliceLinesFromLayers()
{
    if (!canvas || !canvas->workingPart)
        return 0;
    std::vector<int32_t> layers;
    // Each layer with islands that are not cut is listed once, in the order of first appearance.
    for (Island* island : canvas->workingPart->islands)
        if (island && !island->isSelectable() && std::find(layers.begin(), layers.end(), island->layer) == layers.end())
            layers.push_back(island->layer);
    if (layers.empty()) {
        MessageAnswer answer;
        ShowMessageBox(answer, this, NoUncutLayersText, NoUncutLayersTitle, MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    for (int32_t layer : layers) {
        auto at = std::find_if(canvas->sliceLayers.begin(), canvas->sliceLayers.end(),
                               [layer](const auto& c) { return c && c->layer == layer; });
        SliceLayerChoice* choice = nullptr;
        if (at == canvas->sliceLayers.end()) {
            // The second argument is the list's size before the append, so new choices are
            // numbered onward: with two present, the next gets 2.
            canvas->sliceLayers.push_back(std::make_unique<SliceLayerChoice>(
                layer, static_cast<int32_t>(canvas->sliceLayers.size()), 1));
            choice = canvas->sliceLayers.back().get();
        } else {
            choice = at->get();
        }
        // The choices outlive the dialog in the canvas, so this value is reset for old and new
        // ones alike each time.
        choice->values[1] = 0;
    }
    SliceLayersDialog dialog(this, canvas->sliceLayers, canvas);
    dialog.run(1);
    canvas->invalidate();
    if (!dialog.accepted)
        return 0;
    int n = 0;
    for (Island* island : canvas->workingPart->islands) {
        if (!island)
            continue;
        for (const auto& choice : canvas->sliceLayers)
            if (choice && choice->layer == island->layer && choice->givesLines())
                n += CopyIslandLines(*island, canvas->sliceLines);
    }
    linkSliceLines();
    canvas->invalidate();
    postUpdateRequest();
    return n;
}

int32_t PartEditor::sliceSeam() const
{
    return seamNumber;
}

int PartEditor::seamOptions()
{
    SliceSettingsDialog dialog(this, sliceSeam());
    dialog.run(1);
    if (!dialog.accepted)
        return 0;
    seamNumber = dialog.seam;
    return 1;
}

int PartEditor::sliceSettings()
{
    if (!canvas || !canvas->workingPart)
        return 0;
    const Extent box = WorkingBox(*canvas);
    // The guide runs level through the middle of the part: a box from 0,0 to 100,60 gives a line
    // from 0,30 to 100,30.
    const double y = (box.minY() + box.maxY()) / 2;
    auto* guide = new LineElement(box.minX(), y, box.maxX(), y);
    guide->setLabel("f");
    SliceLineDialog dialog(this, guide, box, sliceSeam());
    dialog.run(1);
    if (!dialog.accepted) {
        // The dialog may have put the guide into the list. It is taken out without being deleted,
        // then deleted here, so it is freed exactly once and no dangling pointer stays behind.
        canvas->sliceLines.eraseValue(guide, false);
        delete guide;
        canvas->invalidate();
        return 0;
    }
    seamNumber = dialog.seamNumber;
    // Inserted only if the dialog has not done so; a second entry would have the list hold the
    // same pointer twice.
    if (canvas->sliceLines.indexOf(guide) < 0)
        canvas->sliceLines.insertAt(guide);
    return slice();
}

int PartEditor::cutAlongSliceLines(DynPtrArray<Part>& parts)
{
    return CutPartsAlongSliceLines(parts, canvas->sliceLines, UnitTolerance(), SliceAllowanceOf(sliceSeam()));
}

void PartEditor::prepareCutGeometry(Part& part)
{
    for (Island* island : part.islands)
        if (island && island->isSelectable()) {
            // The leads change the island's geometry, so they are applied before the island and
            // then the part are invalidated.
            island->applyLayerLeads();
            island->invalidate(true);
        }
    part.invalidate(true, true, true);
}

int PartEditor::slice()
{
    if (!canvas || !canvas->workingPart)
        return 0;
    JobPart* current = currentPart();
    if (!current)
        return 0;
    const double tolerance = UnitTolerance();
    // A line being drawn or dragged takes part as it lies.
    if (canvas->rubberLine && canvas->rubberLine->label && canvas->rubberLine->length() > tolerance)
        canvas->putBackSliceLine();
    // Tested only now, since the line just put back may be the only one.
    if (canvas->sliceLines.count() == 0)
        return 0;
    beginWait();
    linkSliceLines();

    // The islands that are not cut go round the cutting and into every piece.
    std::unique_ptr<Part> work(canvas->workingPart->clone());
    DynPtrArray<Island> aside;
    // Runs backwards because removal shifts the later indices, and inserts at the front to keep
    // the order: with islands 1 and 3 not cut, 3 goes in first and 1 before it. The false hands
    // the island over without deleting it.
    for (int i = work->islandCount() - 1; i >= 0; --i)
        if (Island* island = work->island(i); island && !island->isSelectable())
            aside.insertAt(work->islands.removeAt(i, false), 0);
    DynPtrArray<Part> parts;
    parts.insertAt(work.release());

    // Relies on the graph linked above. The steps that follow drop, merge and chain lines, so the
    // graph is out of date afterwards and is linked again if the slice comes to nothing.
    OrderSliceLines(sliceGraph, canvas->sliceLines);
    for (int i = canvas->sliceLines.count() - 1; i >= 0; --i) {
        PathElement* line = canvas->sliceLines.at(i);
        line->clearFlag(~0u);
        line->computeExtent();
        // Lines shorter than the tolerance are deleted; going backwards keeps the remaining
        // indices valid.
        if (line->length() < tolerance)
            canvas->sliceLines.removeAt(i, true);
    }
    canvas->mergeSliceLines();
    canvas->chainSliceLines();
    cutAlongSliceLines(parts);
    endWait();

    if (parts.count() < 2) {
        // One piece: nothing changes and no undo step is taken.
        linkSliceLines();
        canvas->invalidate();
        postUpdateRequest();
        return 0;
    }
    // Every piece gets its own clones, since one island cannot belong to several parts; the
    // geometry is prepared once the piece is complete.
    for (Part* piece : parts) {
        for (Island* island : aside)
            piece->appendIsland(island->clone());
        // The marked layer keeps a drawing of the slice lines.
        canvas->makeSliceIsland(EditorSettings::sliceLayer(), piece);
        prepareCutGeometry(*piece);
    }
    // The number and the index are read now, because current may no longer be valid once the
    // pieces have replaced it.
    const String number = current->numberText();
    const int index = currentPartIndex();
    // The picks are dropped before the working part they refer to is released.
    canvas->forgetPartPicks();
    canvas->releaseWorkingPart();
    const int pushed = canvas->pushJobUndo(TheDictionary().text(SliceUndoText), parts, nullptr);
    // Needed after a refusal too, as the working part has been released and the canvas must be
    // given a part again.
    selectPart(index);
    if (!pushed) {
        MessageAnswer answer;
        String text;
        text.format("%s %s", TheDictionary().text(SliceRefusedText), number.c_str());
        ShowMessageBox(answer, this, text.c_str(), TheDictionary().text(TextInformationTitle), MB_OK | MB_ICONINFORMATION);
    } else {
        // The slice lines go only after success; after a refusal they stay for another try.
        canvas->endSliceMode(0, 1);
    }
    if (mode == ModeSlice)
        canvas->showSliceRulers();
    canvas->refresh(1, 1);
    postUpdateRequest();
    return pushed ? 1 : 0;
}
