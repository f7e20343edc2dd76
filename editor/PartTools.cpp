// The part tools and settings of the editor's menus that work through a dialog: scaling, the part
// information, the snap settings, the AUTOTEXT label, the holes of set shape, translate and rotate, and
// the DXF export of the item's parts, the paste into a new part, simplify and separate.

#include "editor/PartEditor.h"

#include "controls/ProgressBox.h"
#include "editor/ConnectorTextDialog.h"
#include "editor/DialogRules.h"
#include "editor/DimensionStyleDialog.h"
#include "editor/EditorRules.h"
#include "editor/HoleDialogs.h"
#include "editor/PartCanvas.h"
#include "editor/PartInfoDialog.h"
#include "editor/PartPieces.h"
#include "editor/ScaleDialog.h"
#include "editor/SimplifyDialogs.h"
#include "editor/SnapSettingsDialog.h"
#include "editor/TranslateDialog.h"
#include "database/Database.h"
#include "database/Setup.h"
#include "database/Units.h"
#include "foundation/CommonTexts.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/ProgramPaths.h"
#include "framework/Application.h"
#include "framework/CommonDialogs.h"
#include "framework/Dialog.h"
#include "framework/MessageBox.h"
#include "geometry/ArcFitter.h"
#include "geometry/CircleElement.h"
#include "editor/CommonBlock.h"
#include "geometry/ElementIterator.h"
#include "geometry/Island.h"
#include "geometry/Part.h"
#include "geometry/PathElement.h"
#include "frame/FrameRequest.h"
#include "jobs/windows/ItemPropertiesDialog.h"
#include "jobs/JobItem.h"
#include "jobs/Job.h"
#include "jobs/JobPart.h"
#include "layouts/PrintDialog.h"
#include "layouts/windows/PageLayoutDialog.h"
#include "reports/ReportSettings.h"
#include "nc/NcFileNaming.h"
#include "nc/SheetNcWriter.h"
#include "windows/items/ItemFolderBrowser.h"
#include "nesting/Sheet.h"

#include <memory>
#include <vector>

namespace {

enum : int {
    ToolsScaleUndoText = 2120,
    ToolsHoleUndoText = 2754,
    ToolsImportItemTitle = 2757,
    ToolsImportUndoText = 1625,
    ToolsDxfPopupText = 2755,
    ToolsDxfSaveTitle = 2756,
    ToolsDxfWrittenText = 9128,
    ToolsPasteNewPartText = 4094,
    ToolsRepairUndoText = 2399
};
// What the sheet lets the user change on an item the editor did not make: neither its item number (0x1)
// nor its order number (0x40) nor field 359 (0x2000), which the job or the item file own.
constexpr uint32_t ToolsKnownItemPermissions = 56094;

// A menu text as an undo step's name: its access-key marker dropped.
String WithoutAccessKey(const char* text)
{
    // A null text gives an empty name, as the loop tests the pointer before it reads.
    String out;
    for (const char* c = text; c && *c; ++c)
        if (*c != '&')
            out.appendChar(*c);
    return out;
}

}  // namespace

// Scales the part by one factor in both directions. Cancelling and a factor of 1 both return
// before pushUndo, so neither leaves an undo step that changes nothing.
int PartEditor::scalePart()
{
    if (!canvas || !canvas->workingPart)
        return 0;
    ScaleDialog dialog(this, canvas);
    dialog.run(1);
    if (!dialog.accepted || dialog.values.factor == 1)
        return 0;
    canvas->pushUndo(DictionaryText(ToolsScaleUndoText), 1);
    ElementTransform scale;
    scale.scaleX = scale.scaleY = dialog.values.factor;
    // The scaled geometry is a new part; the working part stays as it is until replaceGeometry
    // takes the copy over. The picks go first because they refer to islands of the geometry being
    // replaced.
    Part* scaled = canvas->workingPart->transformedCopy(scale, dialog.scaleLeads != 0);
    canvas->forgetPartPicks();
    replaceGeometry(scaled);
    return 1;
}

int PartEditor::showPartInformation()
{
    if (!canvas || !canvas->workingPart)
        return 0;
    // A part developed from an item model counts its cutting contours together.
    PartInfoDialog dialog(this, canvas, editedItem.item != nullptr);
    dialog.run(1);
    return 1;
}

int PartEditor::editSnapSettings()
{
    if (!canvas)
        return 0;
    // The search radius and its switch are passed by address, so the dialog can write them
    // straight into the canvas. The mask and the pick radius come back in the dialog's own fields
    // and take effect through takeSnapSettings.
    SnapSettingsDialog dialog(this, canvas->snaps.snapMask, canvas->snaps.pickRadius, &canvas->searchRadiusOn,
                              &canvas->searchRadius);
    dialog.run(1);
    if (!dialog.accepted)
        return 0;
    takeSnapSettings(dialog.mask, dialog.pickRadius);
    return 1;
}

int PartEditor::editAutoText()
{
    if (!canvas || !canvas->workingPart)
        return 0;
    // With false the canvas just looks for a label; with true it makes one. The undo step is
    // pushed between the two calls, so it holds the part from before the new label, and a part
    // that already has a label gets no step here.
    TextElement* label = canvas->autoTextLabel(false);
    if (!label) {
        canvas->pushUndo("AUTOTEXT", 1);
        label = canvas->autoTextLabel(true);
    }
    {
        ConnectorTextDialog dialog(this, canvas, label, false);
        dialog.run(1);
    }
    canvas->workingPart->invalidate(false, false, false);
    canvas->invalidate();
    return 1;
}

// Makes an inner island from the shape set in a dialog and leaves it hanging on the mouse. Both
// shapes end up as a list of path elements, several for a rectangle and one for a circle, so
// everything after the dialogs is common to them. Nothing on the canvas changes before the dialog
// is accepted, which is why cancelling has nothing to undo.
int PartEditor::addHole(bool rectangular)
{
    if (!canvas || !canvas->workingPart)
        return 0;
    std::vector<PathElement*> outline;
    if (rectangular) {
        RectangleHole rectangle;
        RectangleDialog dialog(this, rectangle);
        dialog.run(1);
        if (!dialog.accepted)
            return 0;
        outline = RectangleHoleOutline(rectangle.width, rectangle.height, rectangle.cornerRadius,
                                       Point3(rectangle.x, rectangle.y), rectangle.angle);
    } else {
        // The dialog edits this circle in place, so it must exist beforehand. Until addElement
        // hands it to the island nothing else owns it, hence the delete on cancel.
        auto* circle = new CircleElement(0, 0, 10.0, 0, 0);
        CircleDialog dialog(this, *circle);
        dialog.run(1);
        if (!dialog.accepted) {
            delete circle;
            return 0;
        }
        outline.push_back(circle);
    }
    Island* island = canvas->newIsland(nullptr);
    island->kind = IslandInner;
    for (PathElement* element : outline)
        canvas->addElement(island, element);
    setMode(ModeDrafting, 0);
    // The island is already filled but not yet in the part, so the undo step holds the part
    // without the hole.
    canvas->pushUndo(DictionaryText(ToolsHoleUndoText), 1);
    canvas->clearPickedItems(1);
    canvas->workingPart->islands.insertAt(island, 0);
    canvas->workingPart->invalidate(false, true, false);
    canvas->tellChecker(island);
    canvas->pickIsland(island);
    // The hole follows the mouse from the snapped point, as a pasted island does.
    Extent box;
    island->extents(box, 2220);
    const Point3 middle = box.isValid() ? Point3((box.minX() + box.maxX()) / 2, (box.minY() + box.maxY()) / 2)
                                        : Point3(0, 0);
    const Point3 here = canvas->snappedPoint();
    // The box's middle is brought to the snapped point. With a box from 10 to 30 in x the middle
    // is 20; a snapped x of 50 gives a move by 30.
    island->move(Point3(here.x - middle.x, here.y - middle.y));
    // Needed a second time: the island has moved since the part was invalidated after the
    // insertion.
    canvas->workingPart->invalidate(false, true, false);
    canvas->refresh(1, 1);
    canvas->startCommand("move");
    return 1;
}

// Brings the islands of the first part of an item file into the working part, on the current
// layer. They are all picked, so the move command started at the end carries them as one group. A
// cancelled choice, a missing or unreadable file and a file without geometry all return before the
// working part is touched.
int PartEditor::importItemGeometry()
{
    if (!canvas || !canvas->workingPart)
        return 0;
    // The last item file chosen, for the next choice of this session.
    static String lastPath;
    String chosen;
    {
        ItemFolderBrowser browser(this, DictionaryText(ToolsImportItemTitle), lastPath.c_str(), nullptr, nullptr,
                                  false);
        browser.run(1);
        if (!browser.accepted)
            return 0;
        chosen = browser.chosenPath(0);
    }
    if (chosen.isEmpty() || !FileExists(chosen.c_str()))
        return 0;
    // Remembered before the file is read, so a file that then fails to load is still the starting
    // point of the next choice.
    lastPath = chosen;
    JobItem source;
    if (!source.loadFromFile(chosen.c_str(), 0, 0, false))
        return 0;
    JobPart* first = source.parts.count() ? source.parts.at(0) : nullptr;
    Part* geometry = first ? first->geometry : nullptr;
    if (!geometry || geometry->islands.isEmpty())
        return 0;
    canvas->pushUndo(DictionaryText(ToolsImportUndoText), 1);
    canvas->clearPickedItems(1);
    std::vector<Island*> added;
    for (Island* island : geometry->islands) {
        if (!island)
            continue;
        // The islands belong to the loaded item, a local that ends with this call, so the part is
        // given clones of them.
        Island* copy = island->clone();
        copy->setLayer(canvas->currentLayer);
        canvas->workingPart->appendIsland(copy);
        canvas->tellChecker(copy);
        canvas->pickIsland(copy);
        added.push_back(copy);
    }
    if (added.empty())
        return 0;
    setMode(ModeDrafting, 0);
    // The geometry hangs on the mouse by its own origin, as the item file drew it.
    const Point3 here = canvas->snappedPoint();
    // Every island gets the same displacement, which keeps their places relative to one another:
    // what the file drew at (0, 0) lands on the snapped point, what it drew at (5, 0) lands 5 to
    // the right of it.
    for (Island* island : added)
        island->move(Point3(here.x, here.y));
    canvas->workingPart->invalidate(false, true, false);
    canvas->refresh(1, 1);
    canvas->startCommand("move");
    return 1;
}

// Moves and turns either the picked islands or the whole part. The displacement is applied before
// the rotation, and both go into a single undo step pushed ahead of them.
int PartEditor::translatePart()
{
    if (!canvas || !canvas->workingPart)
        return 0;
    TranslateDialog dialog(this, canvas);
    dialog.run(1);
    canvas->invalidate();
    if (!dialog.accepted)
        return 0;
    canvas->pushUndo(" Translate", 1);
    Point3 displacement, centre;
    bool fromGiven = false;
    TranslateMove(dialog.codes, dialog.fromX, dialog.fromY, dialog.toX, dialog.toY, displacement, centre, fromGiven);
    Part& part = *canvas->workingPart;
    std::vector<Island*> picked;
    // Counts the islands that exist, not the slots. With five slots of which one is null, four
    // picked islands already make up the whole part.
    int present = 0;
    for (int i = 0; i < part.islandCount(); ++i)
        if (Island* island = part.island(i)) {
            ++present;
            if (canvas->selectionIndexOf(island) >= 0)
                picked.push_back(island);
        }
    // None picked or all picked: the whole part.
    const bool whole = picked.empty() || int(picked.size()) == present;
    if (displacement.x != 0 || displacement.y != 0) {
        if (whole)
            part.move(displacement);
        else
            for (Island* island : picked)
                island->move(displacement);
    }
    // The whole part turns about its own pivot, picked islands about the centre that TranslateMove
    // worked out. As the displacement has been applied by now, the islands turn from their new
    // places.
    if (dialog.rotation != 0) {
        if (whole) {
            Extent box;
            part.extents(box, 2220);
            part.rotate(part.pivot, dialog.rotation, true);
        } else {
            for (Island* island : picked)
                island->rotate(centre, dialog.rotation);
        }
    }
    // Moving and turning islands one by one goes past the part, so it is invalidated before the
    // canvas loads it again.
    part.invalidate(true, true, true);
    canvas->loadPart(1, 0);
    return 1;
}

int PartEditor::exportDxf()
{
    String proposed;
    ProgramPaths::pathString(proposed, PathDxf);
    // An empty folder gets no separator: the proposal is then a bare file name and not a path from
    // the root.
    if (!proposed.isEmpty() && proposed.lastChar() != '/' && proposed.lastChar() != '\\')
        proposed.appendChar('/');
    proposed.appendString(MakeValidFileName(editedItem.itemName.c_str(), true));
    static const char* const filters[] = {"DXF (*.DXF)", "*.DXF", nullptr};
    SaveFileDialog save(this, DictionaryText(ToolsDxfSaveTitle), proposed.c_str(), filters);
    if (!save.chosen)
        return 0;
    // "plate.dxf" is cut to "plate", as the export would otherwise end in ".dxf.DXF". Another
    // ending, as in "plate.v2", is kept as part of the name.
    String base = save.fileName();
    // The item adds ".DXF", or "-n.DXF" for each of several parts.
    if (FileExtension(base.c_str()).equalsNoCase(".DXF"))
        CutExtension(base);
    const IntPair size = IntPair(148, 64).inPixels();
    int written = 0;
    {
        // The popup has a block of its own, so it is gone before the message box opens.
        StatusPopup popup(this, DictionaryText(ToolsDxfPopupText), IntPoint(size.x, size.y), 0, -1);
        popup.show();
        written = editedItem.exportPartsDxf(base.c_str(), 0);
    }
    String text;
    text.format("%s %s", FileNamePart(base.c_str(), false).c_str(), DictionaryText(ToolsDxfWrittenText));
    MessageAnswer answer;
    ShowMessageBox(answer, this, text.c_str(), DictionaryText(TextInformationTitle), MB_OK | MB_ICONINFORMATION);
    return written;
}

// Adds a part to the edited item and pastes the clipboard into it. The current part is replaced by
// two, an empty one and a clone of the working part, in one job undo step; the paste then goes
// into the empty one. Returns 0 with nothing to paste or when the replacement fails.
int PartEditor::pasteIntoNewPart()
{
    if (!canvas || !canvas->workingPart || !currentPart() || canvas->clipboard.count() == 0)
        return 0;
    HCURSOR before = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    SetCapture(canvas->handle());
    // The new empty part takes the current index; the part as it stands follows it.
    DynPtrArray<Part> parts;
    parts.insertAt(new Part, -1);
    parts.insertAt(canvas->workingPart->clone(0), -1);
    // The picks and the working part are let go before pushJobUndo exchanges the item's parts, so
    // that the canvas holds nothing of the replaced geometry.
    canvas->forgetPartPicks();
    canvas->releaseWorkingPart();
    const int replaced =
        canvas->pushJobUndo(WithoutAccessKey(DictionaryText(ToolsPasteNewPartText)).c_str(), parts, nullptr);
    // Whatever is still in the list is deleted here, after a failure as after a success.
    parts.deleteAllObjects();
    ReleaseCapture();
    SetCursor(before);
    // The working part was released above, so after a failure the canvas has to load the current
    // part again.
    if (!replaced) {
        canvas->loadPart(1, 1);
        return 0;
    }
    // The index has not changed but now names the empty part. With partIndex 1, the new part is 1
    // and the earlier geometry is 2.
    selectPart(partIndex);
    canvas->insertClipboard(Point3(0, 0), 1);
    canvas->refresh(1, 1);
    return 1;
}

int PartEditor::editDimensionStyle()
{
    DimensionStyleDialog dialog(this);
    dialog.run(1);
    if (!dialog.accepted)
        return 0;
    // The style does not depend on a canvas; one is needed just for the redraw.
    if (canvas)
        canvas->invalidate();
    return 1;
}

namespace {

enum : int {
    ToolsNothingText = 682,
    ToolsSimplifyPartUndo = 2749,
    ToolsSimplifyIslandsUndo = 2750,
    ToolsSimplifiedText = 2751,
    ToolsSimplifyFewerText = 2752,
    ToolsSimplifyNothingText = 2753,
    ToolsSeparateUndo = 2121,
    ToolsInformationTitle = 1176,
    ToolsNcJobName = 389
};

void ToolsInformation(Window* owner, const char* text)
{
    MessageAnswer answer;
    ShowMessageBox(answer, owner, text, DictionaryText(ToolsInformationTitle), MB_OK | MB_ICONINFORMATION);
}

}  // namespace

// Replaces runs of elements by fewer ones, in the whole part or in the picked islands, as
// settings.flag says. Both ways fit a clone and count the elements before and after, and the
// working part is exchanged only once the fitting is done. The two counts then decide the report
// and the return value, which is 1 when the number fell.
int PartEditor::simplifyPart()
{
    if (!canvas || !canvas->workingPart)
        return 0;
    // A reference into the database's setup, not a copy: what the dialog writes there is also what
    // it starts from the next time.
    PartEditorDefaults& settings = GetDatabase().setup().editorDefaults;
    {
        SimplifySettingsDialog dialog(this, settings);
        dialog.run(1);
        if (!dialog.accepted)
            return 0;
    }
    // The closeness follows the number of decimals shown in the current units, so it changes when
    // the units do.
    int shown = 0;
    CurrentUnits().decimals(&shown, nullptr);
    const double closeness = SimplifyLengthTolerance(shown);
    const int turn = static_cast<int>(settings.value4);
    Part& part = *canvas->workingPart;
    int before = 0, after = 0;
    if (settings.flag) {
        before = ContourElementCount(part);
        ArcFitter fitter(part.clone(0), settings.value1, settings.value2, settings.value3, closeness, turn);
        fitter.run(true, true);
        if (!fitter.result)
            return 0;
        after = ContourElementCount(*fitter.result);
        canvas->pushUndo(DictionaryText(ToolsSimplifyPartUndo), 1);
        canvas->forgetPartPicks();
        // The fitter keeps its own result, and the canvas gets a clone that does not depend on the
        // fitter's lifetime.
        replaceGeometry(fitter.result->clone(0));
    } else {
        // Indexes are kept, not pointers: the selection refers to the working part's islands,
        // while the fitting is done on the clone's, and the same index leads from one to the
        // other.
        std::vector<int> picked;
        for (int i = 0; i < part.islandCount(); ++i)
            if (part.island(i) && canvas->selectionIndexOf(part.island(i)) >= 0)
                picked.push_back(i);
        if (picked.empty()) {
            ToolsInformation(this, DictionaryText(ToolsNothingText));
            return 0;
        }
        std::unique_ptr<Part> copy(part.clone(0));
        for (int i : picked) {
            Island* twin = copy->island(i);
            if (!twin)
                continue;
            ElementIterator was(751, twin);
            before += was.count();
            IslandFitter fitter(twin, twin->kind == IslandOuter, settings.value1, settings.value2, settings.value3,
                                closeness, turn);
            fitter.fitIsland(true, true);
            // Emptied paths are purged and the island invalidated before the second count, so that
            // it covers what is really left. Both counts use the same iterator mask and can be
            // compared.
            twin->purgeEmptyPaths(true);
            twin->invalidate(true);
            ElementIterator is(751, twin);
            after += is.count();
        }
        // Without a gain no undo step is pushed and the picks stay; the unique_ptr then deletes
        // the clone. With one, release passes the clone on to replaceGeometry.
        if (after < before) {
            canvas->pushUndo(DictionaryText(ToolsSimplifyIslandsUndo), 1);
            canvas->forgetPartPicks();
            copy->invalidate(true, true, true);
            replaceGeometry(copy.release());
        }
    }
    // The test for 0 comes first, as the percentage divides by before. From 40 elements to 30 the
    // report says 100 * 10 / 40 = 25.0 %.
    String report;
    if (before == 0)
        report = DictionaryText(ToolsNothingText);
    else if (after < before)
        report.format("%s\n\n%s %3.1f %%", DictionaryText(ToolsSimplifiedText), DictionaryText(ToolsSimplifyFewerText),
                      100.0 * (before - after) / before);
    else
        report = DictionaryText(ToolsSimplifyNothingText);
    ToolsInformation(this, report.c_str());
    return after < before ? 1 : 0;
}

// Splits the current part into its separate pieces, each a part of the item, in one job undo step.
// The work is done on a clone, so a part that turns out to be in one piece is left as it was.
int PartEditor::separatePart()
{
    if (!canvas || !canvas->workingPart || !currentPart())
        return 0;
    HCURSOR before = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    SetCapture(canvas->handle());
    DynPtrArray<Part> parts;
    Part* rest = canvas->workingPart->clone(0);
    // The clone is both the source of the pieces and the first entry of the list: what
    // SeparatePieces leaves in it counts as a piece too. A count of 1 therefore means that nothing
    // came apart.
    parts.insertAt(rest, -1);
    SeparatePieces(*rest, parts);
    int replaced = 0;
    if (parts.count() > 1) {
        SortPieces(parts);
        canvas->forgetPartPicks();
        // As in pasteIntoNewPart, the canvas lets go of the geometry before it is exchanged. The
        // pieces are sorted before that, because their order in the list is the order they get in
        // the item.
        canvas->releaseWorkingPart();
        replaced = canvas->pushJobUndo(WithoutAccessKey(DictionaryText(ToolsSeparateUndo)).c_str(), parts, nullptr);
    }
    parts.deleteAllObjects();
    ReleaseCapture();
    SetCursor(before);
    if (parts.count() == 0 && !replaced)
        return 0;
    // After a replacement partIndex names the first of the sorted pieces.
    if (replaced)
        selectPart(partIndex);
    else
        canvas->loadPart(1, 1);
    return replaced;
}

// Takes a detour through the edited item: pasteIntoNewPart makes the part there, a clone of it
// goes into a new item, and the part is then removed again. The new item is added to the job if
// there is one, and otherwise saved to a file. The return value is the answer to that request.
int PartEditor::pasteIntoNewItem()
{
    if (!pasteIntoNewPart())
        return 0;
    canvas->clipboard.deleteAllObjects();
    canvas->clipboard.setSize(0);
    // The history is dropped because the part just added leaves the item below without an undo
    // step; the steps recorded so far would no longer fit the item's parts.
    canvas->clearUndo();
    // A copy of the item without its parts takes the new part alone, in the first part's material.
    auto* item = new JobItem;
    item->copyFrom(editedItem, true);
    // The copied parts and part references are deleted and both lists set to size 0, so that the
    // part added next is the item's first and sole one.
    item->parts.deleteAllObjects();
    item->parts.setSize(0);
    item->partRefs.deleteAllObjects();
    item->partRefs.setSize(0);
    JobPart* firstPart = editedItem.parts.at(0);
    item->addPart(canvas->workingPart->clone(0), firstPart ? firstPart->material : -1,
                  firstPart ? firstPart->gauge : -1);
    {
        ItemPropertiesDialog properties(this, {item}, EditEverything, {});
        properties.run(1);
        // Cancelling the properties skips just their application; the item is sent below either
        // way.
        if (properties.allAccepted())
            properties.apply(this);
    }
    intptr_t answer = 0;
    // With a job the new item passes to the request and is not deleted here. Without one it is
    // deleted right after the send, so the save must be finished with it when SendFrameRequest
    // returns.
    if (request.job) {
        auto* add = new AddItemsRequest;
        add->items.insertAt(item);
        answer = SendFrameRequest(requestTarget, add);
    } else {
        auto* write = new SaveItemsRequest;
        write->items.insertAt(item);
        write->askOverwrite = 1;
        write->writePicture = 1;
        answer = SendFrameRequest(requestTarget, write);
        delete item;
    }
    // The new part leaves the edited item; the one before it is shown.
    canvas->forgetPartPicks();
    // Must come before removeAt, which deletes the part the canvas is showing.
    canvas->releaseWorkingPart();
    editedItem.parts.removeAt(partIndex, true);
    const int shown = partIndex > 0 ? partIndex - 1 : 0;
    // The old index now names another part or none, so it is reset before the buttons are updated
    // and a part is selected. After removing part 2, part 1 is shown; after removing part 0, the
    // new part 0.
    partIndex = -1;
    updatePartButtons();
    selectPart(shown);
    return static_cast<int>(answer);
}

// Writes the current part's NC as a sheet of its own and, if the editor's settings ask for it,
// goes on to print that sheet's reports. The return value is the count from WriteSheetNc, whatever
// becomes of the printing.
int PartEditor::writePartNc()
{
    JobPart* part = currentPart();
    if (!canvas || !part || !part->geometry)
        return 0;
    String folder;
    ProgramPaths::pathString(folder, PathMain);
    if (!folder.isEmpty() && folder.lastChar() != '/' && folder.lastChar() != '\\')
        folder.appendChar('\\');
    NcFileNaming naming(folder.c_str(), 0);
    int written = 0;
    std::unique_ptr<Sheet> sheet = WriteSheetNc(part, false, &naming, false, nullptr, &written);
    if (!sheet)
        return 0;
    // The sheet carries its number and the part's name, as a printed report of it would show.
    String name;
    name.format("%d %s", sheet->sheetNumber, shownPartName().c_str());
    sheet->setName(name.c_str(), sheet->sheetNumber);
    if (EditorSettings::printAfterNc()) {
        Job job;
        job.header.name = DictionaryText(ToolsNcJobName);
        // The job merely borrows the sheet, which the unique_ptr goes on owning. That is why it is
        // taken out again without deletion before the job ends.
        job.sheets.insertAt(sheet.get());
        std::unique_ptr<ReportSettings> setup(PrintSetup(folder.plus("PRINT96.INI").c_str()));
        // The sheet's own reports: the nest printout, nests, parts and tools.
        ReportSettings settings(*setup, true);
        settings.keepKindsForRun([](int type) {
            return type == ReportTypeNestPrintout || type == ReportTypeNests || type == ReportTypeParts ||
                   type == ReportTypeTools;
        });
        printChosen(settings, job);
        job.sheets.removeAt(0, false);
    }
    return written;
}

// Lets the user narrow the report kinds and then opens the print dialog. Returns 0 when there are
// no kinds or the selection is cancelled; 1 says that the dialog was opened, not that something
// was printed.
int PartEditor::printChosen(ReportSettings& settings, Job& job)
{
    if (settings.kinds.count() == 0 || !settings.editSelection(this, false))
        return 0;
    // The main window is the dialog's parent when there is one, otherwise the editor.
    PrintDialog dialog(TheApp() && TheApp()->mainWindow ? TheApp()->mainWindow : this, &settings, &job,
                       PrintDialog::ModePrint, DictionaryText(ToolsInformationTitle));
    dialog.run(1);
    return 1;
}

int PartEditor::editPageLayout()
{
    ReportSettings* settings = request.reportSettings;
    if (!settings)
        return 0;
    RunPageLayoutDialog(this, *settings, ReportTypePartWorksheet, nullptr);
    return 1;
}

// Prints the part reports for the edited item or for the shown part alone. It works on its own
// copy of the settings, so the choices made in printChosen do not narrow the request's kinds.
int PartEditor::printParts(bool shownPartOnly)
{
    ReportSettings* source = request.reportSettings;
    if (!source || !currentPart())
        return 0;
    // The part reports of the request's set-up, chosen from.
    ReportSettings settings(*source, false);
    // The list is emptied before ownsKinds is set, so the clones inserted below are all that these
    // settings own; the source's kinds stay with the source.
    settings.kinds.setSize(0);
    settings.ownsKinds = true;
    for (ReportKind* kind : source->kinds)
        if (kind && kind->typeCode == 13)
            settings.kinds.insertAt(kind->clone(&settings));
    if (settings.kinds.count() == 0)
        return 0;
    // One part of several: an item sharing the edited item's parts lists that part alone; its lists are
    // emptied before it goes, so the parts stay the edited item's.
    JobItem* printed = &editedItem;
    std::unique_ptr<JobItem> alone;
    if (shownPartOnly && partCount() > 1) {
        alone = std::make_unique<JobItem>();
        alone->copyFrom(editedItem, false);
        alone->parts.setSize(0);
        alone->partRefs.setSize(0);
        alone->parts.insertAt(currentPart());
        printed = alone.get();
    }
    Job job;
    if (request.job)
        job.header.assign(request.job->header);
    job.items.insertAt(printed);
    const int shown = printChosen(settings, job);
    // Taken out undeleted: the job borrows the item, which is either the editor's own member or
    // held by the unique_ptr.
    job.items.removeAt(0, false);
    if (alone) {
        alone->parts.setSize(0);
        alone->partRefs.setSize(0);
    }
    return shown;
}

// Removes the flagged elements and then starts the repair command, which runs even if there was
// nothing to remove. Called with true, removeFlaggedElements just counts, so the undo step is
// pushed only when something will go.
int PartEditor::repairPart()
{
    if (!canvas)
        return 0;
    if (mode == ModeSlice)
        setMode(ModeSelect, 0);
    startOneCommand();
    int removed = 0;
    if (Part* part = canvas->workingPart; part && part->removeFlaggedElements(true) > 0) {
        canvas->pushUndo(WithoutAccessKey(DictionaryText(ToolsRepairUndoText)).c_str(), 1);
        // The undo step may have stored the canvas's copy as the item's version: the working part is read
        // again after it.
        removed = canvas->workingPart->removeFlaggedElements(false);
        // Removing elements can leave an island with none, so the empty ones are cleared before
        // the redraw.
        canvas->removeEmptyIslands();
        canvas->refresh(1, 1);
    }
    canvas->startCommand("custrepair");
    return removed;
}

// Opens the property sheet for the edited item, with every field open for a new item and a
// restricted set for a known one. Cancelling returns before the working part is released, so the
// canvas then needs no reload.
int PartEditor::editItemProperties()
{
    if (!canvas)
        return 0;
    const bool newItem = request.addToJob != 0 || (request.closeFlags & PartEditRequest::CloseFlagNewItem) != 0;
    int applied = 0;
    {
        ItemPropertiesDialog properties(this, &editedItem, "", newItem ? EditEverything : ToolsKnownItemPermissions,
                                        "", -1);
        if (newItem && request.job)
            properties.prepareNewItem(*request.job);
        properties.run(1);
        if (!properties.allAccepted())
            return 0;
        // The sheet may give the item parts of its own: nothing may point into the ones shown until the
        // part is loaded again.
        canvas->forgetPartPicks();
        canvas->releaseWorkingPart();
        applied = properties.apply(this);
    }
    // Runs whether or not apply succeeded, because the working part has been released in both
    // cases.
    selectPart(partIndex);
    return applied;
}
