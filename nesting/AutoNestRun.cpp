// The work of an automatic nesting run, on the progress box's worker: group after group, sheet after sheet.
// It reaches windows only through sent messages (the box's status and bar, the progress view's senders).

#include "nesting/AutoNestWindow.h"

#include "controls/ProgressBox.h"
#include "database/Database.h"
#include "foundation/Dictionary.h"
#include "foundation/Hooks.h"
#include "nesting/AutoNestTexts.h"
#include "nesting/GapFillPass.h"
#include "nesting/LayoutRecords.h"
#include "nesting/NestCandidate.h"
#include "nesting/NestProgressView.h"
#include "nesting/PairSearch.h"
#include "nesting/Sheet.h"
#include "nesting/SheetRun.h"
#include "tables/materials/MaterialTable.h"

#include <windows.h>

#include <algorithm>

// Returns 1 whether the work ended or was stopped; finish tells the two apart by the worker's stop
// flag. The wait gives run time to set the worker's message targets before it sets armed, and a
// stop requested meanwhile ends the wait too.
int AutoNestWindow::step(std::atomic<int>* stop, void*)
{
    // The window takes the worker's messages once the box has started it; nothing is sent before that.
    while (armed.load() == 0 && stop->load() == 0)
        Sleep(1);
    // nestGroup marks remnants that took no part as tried; clearing the marks here offers them
    // again in a new run.
    remnants.clearTried();

    // The run's part gap, on the run's own copy: widened by the cell (a quarter of it with combined strips),
    // and halved for a raster strategy, whose every part raster carries half of the gap.
    const double allowance =
        NestingSwitches().useCombinedStrips.load() != 0 ? runOptions.autoNest.rasterCell / 4 : runOptions.autoNest.rasterCell;
    // With a part gap of 10 and a cell of 4 the gap becomes 14, or 11 with combined strips; a
    // raster strategy then works with 7 or 5.5. run copies the stored options afresh each time, so
    // the widening does not add up over several runs.
    runOptions.partGap += allowance;
    if (currentStrategy && currentStrategy->needsRaster())
        runOptions.partGap /= 2;

    machine = runOptions.autoNest.selectedMachine();
    // One gap fill pass serves all groups of the run; nestGroup runs it after the strategy on each
    // sheet that is not a repeat.
    GapFillPass gapFill;
    gapFill.setKeySource(keys);
    edgeSettings = runOptions.edges;

    // pollStop is asked before each group, so no further group starts after a stop, and an open
    // stop question holds the work here.
    for (int g = 0; g < groups.count() && !pollStop(stop); ++g)
        nestGroup(g, stop, gapFill);
    groups.select(-1);

    // The flag is read directly, not through pollStop, so the closing steps do not wait on an open
    // question.
    if (stop->load() != 0) {
        NestViewSetStatus(view, DictionaryText(TextNestStopped));
        if (box)
            box->sendStatus(DictionaryText(TextNestStopping));
        setBoxProgress(1, 1);
        if (box && box->handle())
            EnableWindow(GetDlgItem(box->handle(), IDCANCEL), FALSE);
    } else {
        NestViewSetStatus(view, DictionaryText(TextNestFinished));
    }
    return 1;
}

// Takes sheets for one group until no candidate is available, the run is stopped, no sheet can be
// had, or a sheet that is no remnant stays empty. Returns the number of sheets taken, counting
// those on which nothing was placed. The loop is left by break and not by return, so the borrowed
// sheets go back on each way out.
int AutoNestWindow::nestGroup(int index, std::atomic<int>* stop, GapFillPass& gapFill)
{
    setBoxProgress(1, 0);
    groups.select(index);
    NestGroup* group = groups.current();
    if (!group)
        return 0;
    // The run's copy, so the gap read from it is already widened by step.
    const NestOptions& o = runOptions;
    const double gap = o.partGap;
    const double cell = o.autoNest.rasterCell;
    // True while the group has no ordinary candidates. It goes back to false at the end of a pass
    // once no borrowed sheet of the group's material and gauge is left.
    bool specialOnly = group->countCandidates(0) == 0;
    const bool ripShear = group->isRipShear();
    const String material = group->describe();
    NestViewSetOrientation(view, o.autoNest.machineKindFor(group->kind));
    // Done before the first sheet is asked for, since sheetForGroup looks through the borrowed
    // sheets before it turns to stock.
    if (o.autoNest.perPartStep)
        borrowEmptyJobSheets(*group);

    // The table's size is only for the view while the candidates are prepared; without a table it
    // is empty. The extents are set again from the real sheet once one is taken.
    const MaterialTable* table = MaterialsOf(GetDatabase());
    const Size size = table ? table->sheetSize(group->material, group->gauge) : Size();
    const Extent whole = Extent::fromBounds(0, 0, size.width(), size.height());
    Extent inner = whole;
    inner.inflate(-o.edgeMargin);
    NestViewSetExtents(view, inner, whole);

    boxStatus(TextNestPreparing, material);
    // Rip-shear parts are prepared with neither gap nor cell, and later skip the raster passes,
    // repeats and gap fill.
    group->prepareCandidates(ripShear ? 0 : gap, ripShear ? 0 : cell, box ? box->progressBar() : nullptr, stop, view);
    setBoxProgress(1, 0);

    // The run of the sheet before this one, kept so that an equivalent sheet can reuse its derived
    // candidates or its whole layout.
    std::unique_ptr<SheetRun> previous;
    NestPassContext passes;
    passes.progress = box ? box->progressBar() : nullptr;
    passes.stop = stop;
    passes.keys = keys;
    passes.material = material;
    int sheets = 0;
    bool lastPass = false;
    while (!lastPass && !pollStop(stop)) {
        if (group->countAvailable(specialOnly, 1) < 1)
            break;
        // Called before the sheet is taken, so the first call for a group reports 0 sheets.
        if (sheetProbe)
            sheetProbe(*this, index, sheets);
        NestStatusPrintf(view, "%s %s", DictionaryText(TextNestFindingSheet), material.c_str());
        Sheet* sheet = sheetForGroup(*group);
        if (!sheet) {
            // No size to make a sheet of: the group ends here with the same error as an empty stock sheet.
            String text;
            text.format("%s %s", DictionaryText(TextNestNothingPlaced), material.c_str());
            FoundationMessage(text.c_str(), DictionaryText(TextNestSheetErrorTitle), HookOk | HookIconError);
            break;
        }
        ++sheets;
        currentSheet = sheet;
        NestViewSetSheet(view, sheet);
        NestViewSetExtents(view, sheet->stripBox(0), sheet->extent(false));

        auto sheetRun = std::make_unique<SheetRun>(group, gap, *sheet, o.autoNest.machineKindFor(group->kind));
        sheetRun->InitRemnantSheet(cell);
        // Sorted before the comparison with the previous sheet and before the searches; a sheet
        // that differs gets a further sort below, by its own extent.
        group->sortCandidates(0, nullptr);
        // Two comparisons are made with the previous sheet: this one decides whether the derived
        // candidates can stay, the one further down whether the placements themselves can be
        // copied.
        const bool sameSize = previous && previous->isEquivalent(*sheetRun, false);
        if (!sameSize) {
            // The derived candidates were searched for the previous sheet, so they are dissolved
            // before the searches run on this one. The first sheet of a group has none to
            // dissolve.
            if (previous)
                group->dissolveDerived(view);
            setBoxProgress(1, 0);
            const bool rasterPasses = !ripShear && currentStrategy && currentStrategy->needsRaster();
            if (o.autoNest.pairing && rasterPasses) {
                boxStatus(TextNestPairing, material);
                PairSearch(*group, o, *sheet, 0, -1, passes);
                PairSearch(*group, o, *sheet, -1, -1, passes);
                // The pair search can change the candidates, so they are put in order again before
                // the fill search reads them.
                group->sortCandidates(0, nullptr);
            }
            if (o.autoNest.extraPass && rasterPasses) {
                boxStatus(TextNestFilling, material);
                FillSearch(*group, o, *sheet, passes);
            }
            const Extent sheetBox = sheet->extent(false);
            group->sortCandidates(0, &sheetBox);
        }
        const int left = group->countAvailable(false, 1);
        const int ordinary = group->countCandidates(0);
        boxStatus(TextNestNesting, material);
        // The bar shows candidates used up: with 12 ordinary ones and 5 still available it stands
        // at 7 of 12.
        setBoxProgress(ordinary, ordinary - left);

        int placed = 0;
        bool repeated = false;
        // An equivalent sheet takes over the previous placements without a new search. If repeatOn
        // fails, repeated stays false and the sheet is nested in the ordinary way.
        if (previous && !ripShear && previous->isEquivalent(*sheetRun, true)) {
            NestViewSetStatus(view, DictionaryText(TextNestRepeating));
            if (previous->repeatOn(*sheetRun)) {
                placed = int(sheetRun->placementList().size());
                repeated = true;
                ++repeatedSheets;
            }
        }
        if (!repeated) {
            NestStatusPrintf(view, "%s %s", DictionaryText(TextNestNesting), material.c_str());
            currentStrategy = strategyFor(group);
            if (currentStrategy) {
                // Without a group strategyFor gives the options' default, so this is false only
                // when the group's request led to another strategy.
                const bool isDefault = currentStrategy == strategyFor(nullptr);
                NestViewSetStatus(view, currentStrategy->displayName().c_str());
                placed = currentStrategy->run(*sheetRun, o, stop, isDefault);
                edgeSettings = sheet->edgeSettings;
            }
            // The gap fill works on what the strategy left free, so it comes second, and its
            // pieces are added to the strategy's count. A sheet the strategy left empty can still
            // be kept if the gap fill places something.
            if (!pollStop(stop) && !ripShear && o.autoNest.finalStep) {
                NestViewSetStatus(view, DictionaryText(TextNestSplitting));
                sheetRun->splitRegions(0, sheetRun->smallestFreeArea());
                NestViewSetStatus(view, gapFill.displayName().c_str());
                placed += gapFill.run(*sheetRun, o, stop, false);
            }
        }

        // After a stop nothing is committed here; the sheet is already in usedSheets, where
        // restoreSheets finds it.
        if (!pollStop(stop)) {
            if (placed > 0) {
                NestViewSetStatus(view, DictionaryText(TextNestPlacing));
                // Commit comes before the machine and the sorting, which work on the sheet's
                // layouts.
                sheetRun->commit();
                if (!ripShear) {
                    if (machine) {
                        NestViewSetStatus(view, DictionaryText(TextNestAssigningMachine));
                        SheetMachineSettings settings;
                        sheet->assignMachine(job, machine, &settings);
                        // assignMachine fills the settings; the layouts are sorted here only if
                        // these do not ask for preparation for cutting.
                        if (!settings.prepareForCutting)
                            sheet->layouts.sortByCutOrder();
                    } else {
                        sheet->layouts.sortByCutOrder();
                    }
                }
                NestViewSetStatus(view, DictionaryText(TextNestSheetDone));
                // Must follow the commit, which uses up pieces; the next pass then counts only
                // what is still to be nested.
                group->retireExhausted();
            } else if (sheet->occupiedParts || sheet->remnantStored()) {
                // A remnant nothing fits on goes back and is not offered again in this run.
                remnants.addTried(sheet->sourceRemnantName.c_str());
                // The sheet stays in usedSheets without layouts, and finish deletes it once its
                // remnant is back in stock. lastPass is left alone, so the group goes on with
                // another sheet.
                sheet->returnRemnant();
            } else if (std::find(borrowedSheets.begin(), borrowedSheets.end(), sheet) != borrowedSheets.end()) {
                // A sheet of the job stays the job's: it goes back with the others, empty.
                lastPass = true;
            } else {
                // The box is hidden while the message is up, then shown again without taking the
                // focus.
                if (box && box->handle())
                    ShowWindow(box->handle(), SW_HIDE);
                String text;
                text.format("%s %s", DictionaryText(TextNestNothingPlaced), material.c_str());
                FoundationMessage(text.c_str(), DictionaryText(TextNestSheetErrorTitle), HookOk | HookIconError);
                if (box && box->handle())
                    ShowWindow(box->handle(), SW_SHOWNA);
                // The list, the view and currentSheet all let go of the sheet before it is
                // deleted; otherwise finish would handle a freed pointer.
                usedSheets.erase(std::find(usedSheets.begin(), usedSheets.end(), sheet));
                NestViewSetSheet(view, nullptr);
                currentSheet = nullptr;
                delete sheet;
                lastPass = true;
            }
        }
        if (countSpareSheets(*group) == 0)
            specialOnly = false;
        // The run just ended becomes the one the next sheet is compared with.
        previous = std::move(sheetRun);
    }
    previous.reset();
    returnBorrowedSheets();
    return sheets;
}
