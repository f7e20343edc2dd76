/*
 * Runs an automatic nesting from checked options to sheets in the job. The calls build on each
 * other: reset() makes the strategies, confirmOptions() settles the options, start() copies them
 * and sorts the parts into groups, work() nests group after group, and finish() commits or
 * restores. Inside work(), nestGroup() takes one sheet at a time, repeats the previous layout
 * where it can and otherwise lets a strategy and the gap filling place parts. New sheets wait in
 * usedSheets until finish() passes them to the job, and a shared stop flag is polled between the
 * steps.
 */
#include "nesting/AutoNestEngine.h"

#include "database/Database.h"
#include "database/DatabaseHooks.h"
#include "foundation/Dictionary.h"
#include "foundation/Hooks.h"
#include "jobs/Job.h"
#include "jobs/JobItem.h"
#include "nesting/AutoNestTexts.h"
#include "nesting/GapFillPass.h"
#include "nesting/LayoutRecords.h"
#include "nesting/NestCandidate.h"
#include "nesting/NestViewSenders.h"
#include "nesting/PairSearch.h"
#include "nesting/Sheet.h"
#include "nesting/SheetPlacementCheck.h"
#include "nesting/SheetRun.h"
#include "tables/materials/MaterialTable.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

// The right that lets a user keep the options a run was started with.
constexpr unsigned RightKeepNestOptions = 2;

} // namespace

// Appends to names without clearing it and returns how many were added, at most
// NestDefaultStrategyChoices. The list comes from the same maker as the engine's own, so with an
// empty vector the position of a name is also the strategy index the options use.
int AutoNestStrategyNames(std::vector<String>& names)
{
    NestStrategyList list = MakeNestStrategyList();
    int n = 0;
    for (const auto& strategy : list) {
        if (n >= NestDefaultStrategyChoices)
            break;
        names.push_back(strategy->displayName());
        ++n;
    }
    return n;
}

AutoNestEngine::AutoNestEngine(Job* job, NestOptions* options) : job(job), options(options) {}

// Sheets still in usedSheets belong to the engine and are deleted here. After a commit finish()
// has emptied that list, so sheets the job has taken over are not touched.
AutoNestEngine::~AutoNestEngine()
{
    groups.clear();
    for (Sheet* sheet : usedSheets)
        delete sheet;
    returnBorrowedSheets();
}

// Must come before confirmOptions() and start(), which look strategies up in the list made here.
// Replacing the list destroys the old strategies, so currentStrategy has to be cleared as well or
// it would point at one of them.
void AutoNestEngine::reset()
{
    strategies = MakeNestStrategyList();
    for (auto& strategy : strategies)
        strategy->setKeySource(keys);
    repeatedSheets = 0;
    sheetsTaken = 0;
    workEnded = 0;
    currentSheet = nullptr;
    borrowedSheets.clear();
    currentStrategy = nullptr;
    sortReport = NestSortReport();
    leftOut.free();
}

// Returns false when the raster cell check refuses the run. Otherwise it returns true, whether or
// not the user may keep the options: without the right they are merely not saved.
bool AutoNestEngine::confirmOptions()
{
    options->autoNest.confirmRasterCell(options->partGap);
    const int index = options->autoNest.strategy;
    NestStrategy* chosen = index >= 0 && index < int(strategies.size()) ? strategies[size_t(index)].get() : nullptr;
    // The first strategy that works without a raster is handed to the check as the alternative. If
    // there is none, the check gets -1 and an empty name.
    int other = -1;
    for (size_t i = 0; i < strategies.size(); ++i)
        if (!strategies[i]->needsRaster()) {
            other = int(i);
            break;
        }
    const String otherName = other >= 0 ? strategies[size_t(other)]->displayName() : String();
    if (!RasterCellAllowsRun(*options, chosen && chosen->needsRaster(), other, otherName.c_str()))
        return false;
    if (UserHasRights(RightKeepNestOptions))
        options->save(0);
    return true;
}

// Returns whether a group has at least one candidate, so false means there is nothing to nest. A
// null items differs from an empty list: listedItems records which it was, and finish() passes the
// list on for the left-out lines only if one was given.
bool AutoNestEngine::start(const std::vector<JobItem*>* items)
{
    // The work's own copy: whatever the user does to the stored options while the run goes on (the window
    // is modeless) the run keeps its own, and the stored part gap never carries the run's widening.
    runOptions = *options;
    listedItems = items != nullptr;
    runItems = items ? *items : std::vector<JobItem*>();
    SortNestMaterials(groups, *job, items, runOptions, view, &sortReport, sizeQuestion);
    ShowNestSortWarning(sortReport);
    bool any = false;
    for (int g = 0; g < groups.count(); ++g)
        any = any || groups.at(g)->countCandidates(255) > 0;
    // work() reads this before a group is selected, to decide on halving the part gap, so it must
    // be set here.
    currentStrategy = strategyFor(nullptr);
    return any;
}

// The strategy index of the options is the base, and one outside the list falls back to 0: with
// five strategies, index 7 gives the first. A group that requests a kind overrides it, unless the
// kind is 0 or not in the list. The result stays owned by strategies, and is null only when that
// list is empty.
NestStrategy* AutoNestEngine::strategyFor(NestGroup* group) const
{
    if (strategies.empty())
        return nullptr;
    int index = runOptions.autoNest.strategy;
    if (index < 0 || index >= int(strategies.size()))
        index = 0;
    NestStrategy* chosen = strategies[size_t(index)].get();
    if (group) {
        const int kind = group->requestedStrategyKind(runOptions);
        if (kind != 0) {
            const int at = NestStrategyIndexOfKind(strategies, kind);
            if (at >= 0)
                chosen = strategies[size_t(at)].get();
        }
    }
    return chosen;
}

// Both a pause point and a stop test: it blocks in 10 ms sleeps while the reporter holds the work,
// and a stop request ends the hold. Without a stop flag it returns false once the hold is over.
bool AutoNestEngine::pollStop(const std::atomic<int>* stop)
{
    while (reporter && reporter->holdWork() && !(stop && stop->load() != 0))
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return stop && stop->load() != 0;
}

void AutoNestEngine::boxStatus(int textNumber, const String& material)
{
    if (!reporter)
        return;
    String text;
    text.format("%s %s", DictionaryText(textNumber), material.c_str());
    reporter->boxStatus(text.c_str());
}

void AutoNestEngine::boxProgress(double total, double position)
{
    if (reporter)
        reporter->boxProgress(total, position);
}

// The progress box is hidden while the message is up and shown again afterwards.
void AutoNestEngine::showSheetError(const String& material)
{
    if (reporter)
        reporter->showBox(false);
    String text;
    text.format("%s %s", DictionaryText(TextNestNothingPlaced), material.c_str());
    FoundationMessage(text.c_str(), DictionaryText(TextNestSheetErrorTitle), HookOk | HookIconError);
    if (reporter)
        reporter->showBox(true);
}

// Needs a preceding start(), which makes a fresh copy of the options. A second call on the same
// copy would widen the part gap again. The stop flag must not be null, because it is read directly
// after the groups.
int AutoNestEngine::work(std::atomic<int>* stop)
{
    remnants.clearTried();
    // The run's part gap, on the run's own copy: widened by the cell (a quarter of it with combined strips),
    // and halved for a raster strategy, whose every part raster carries half of the gap.
    const double cell = runOptions.autoNest.rasterCell;
    // For example, a gap of 10 and a cell of 2 give 12, or 10.5 with combined strips; a raster
    // strategy then halves that to 6 or 5.25.
    runOptions.partGap += NestingSwitches().useCombinedStrips.load() != 0 ? cell / 4 : cell;
    if (currentStrategy && currentStrategy->needsRaster())
        runOptions.partGap /= 2;

    machine = runOptions.autoNest.selectedMachine();
    GapFillPass gapFill;
    gapFill.setKeySource(keys);
    edgeSettings = runOptions.edges;

    for (int g = 0; g < groups.count() && !pollStop(stop); ++g)
        nestGroup(g, stop, gapFill);
    groups.select(-1);

    if (stop->load() != 0) {
        NestViewSetStatus(view, DictionaryText(TextNestStopped));
        if (reporter) {
            reporter->boxStatus(DictionaryText(TextNestStopping));
            reporter->boxProgress(1, 1);
            reporter->runStopping();
        }
    } else {
        NestViewSetStatus(view, DictionaryText(TextNestFinished));
    }
    workEnded = 1;
    return 1;
}

// With stopped set, the sheets are restored and committed stays empty, so the placement check
// further down has nothing to look at. Otherwise the sheets pass to the job first, and the item
// states and left-out lines follow from that.
void AutoNestEngine::finish(bool stopped)
{
    String previous;
    std::vector<Sheet*> committed;
    placementFaults.free();
    if (stopped) {
        previous = NestStatusPrintf(view, "%s...", DictionaryText(TextNestRestoring));
        restoreSheets();
    } else {
        previous = NestStatusPrintf(view, "%s...", DictionaryText(TextNestCommitting));
        for (Sheet* sheet : usedSheets) {
            // A remnant sheet without layouts is dropped, but if its remnant is still stored it
            // must be returned first. When that return fails, the sheet goes into the job like the
            // others instead of being lost.
            const bool dropped = sheet->hasRemnantName() && sheet->layouts.count() == 0 &&
                                 (!sheet->remnantStored() || sheet->returnRemnant());
            if (dropped) {
                delete sheet;
            } else {
                job->sheets.insertAt(sheet);
                committed.push_back(sheet);
            }
        }
        // The job holds these sheets now. Left in the list, they would be deleted a second time by
        // the destructor.
        usedSheets.clear();
        for (JobItem* item : job->items)
            if (item)
                item->refreshNestedState();
        leftOut = NestLeftOutLines(*job, listedItems ? &runItems : nullptr, runOptions, sortReport);
    }
    NestViewSetSheet(view, nullptr);
    if (view && !previous.isEmpty())
        NestViewSetStatus(view, previous.c_str());
    numberSheets();
    ripShearSheets();
    // The last look before anything is cut: a sheet whose parts leave it or lie on each other is kept for
    // the user to mend, and the run says which.
    for (Sheet* sheet : committed) {
        const std::vector<SheetPlacementFault> faults = FindSheetPlacementFaults(*sheet);
        if (faults.empty())
            continue;
        // Sheets are counted from 1 for the user, so the one at index 0 is passed as number 1.
        const String name = SheetPlacementName(*sheet, job->sheets.indexOf(sheet) + 1);
        placementFaults.appendString(SheetPlacementFaultLines(*sheet, name.c_str(), faults));
    }
    if (!placementFaults.isEmpty())
        NestViewSetStatus(view, DictionaryText(TextNestCheckTitle));
    // Pairs and fills of the last group give back what they reserved; nothing is held past the run.
    groups.clear();
    currentSheet = nullptr;
}

// Returns the number of sheets tried, including those that stayed empty, or 0 if the index selects
// no group. The loop ends when no parts are available, no sheet is found, a new or borrowed sheet
// stays empty, or the user stops.
int AutoNestEngine::nestGroup(int index, std::atomic<int>* stop, GapFillPass& gapFill)
{
    boxProgress(1, 0);
    groups.select(index);
    NestGroup* group = groups.current();
    if (!group)
        return 0;
    const NestOptions& o = runOptions;
    const double gap = o.partGap;
    const double cell = o.autoNest.rasterCell;
    bool specialOnly = group->countCandidates(0) == 0;
    const bool ripShear = group->isRipShear();
    const String material = group->describe();
    NestViewSetOrientation(view, o.autoNest.machineKindFor(group->kind));
    if (o.autoNest.perPartStep)
        borrowEmptyJobSheets(*group);

    const MaterialTable* table = MaterialsOf(GetDatabase());
    const Size size = table ? table->sheetSize(group->material, group->gauge) : Size();
    const Extent whole = Extent::fromBounds(0, 0, size.width(), size.height());
    Extent inner = whole;
    // A negative inflation shrinks the box, leaving the edge margin free.
    inner.inflate(-o.edgeMargin);
    NestViewSetExtents(view, inner, whole);

    boxStatus(TextNestPreparing, material);
    // Rip shear groups are prepared with neither gap nor raster cell.
    group->prepareCandidates(ripShear ? 0 : gap, ripShear ? 0 : cell, o.autoNest.rotationSearch != 0,
                             reporter ? reporter->progressBar() : nullptr, stop, view);
    boxProgress(1, 0);

    std::unique_ptr<SheetRun> previous;
    NestPassContext passes;
    passes.progress = reporter ? reporter->progressBar() : nullptr;
    passes.stop = stop;
    passes.keys = keys;
    passes.material = material;
    int sheets = 0;
    bool lastPass = false;
    while (!lastPass && !pollStop(stop)) {
        if (group->countAvailable(specialOnly, 1) < 1)
            break;
        if (sheetProbe)
            sheetProbe(*this, index, sheets, probeContext);
        NestStatusPrintf(view, "%s %s", DictionaryText(TextNestFindingSheet), material.c_str());
        Sheet* sheet = sheetForGroup(*group);
        if (!sheet) {
            // No size to make a sheet of: the group ends here with the same error as an empty stock sheet,
            // unless the user stopped the run instead of giving one.
            if (stop->load() == 0)
                showSheetError(material);
            break;
        }
        ++sheets;
        ++sheetsTaken;
        currentSheet = sheet;
        NestViewSetSheet(view, sheet);
        NestViewSetExtents(view, sheet->stripBox(0), sheet->extent(false));

        auto sheetRun = std::make_unique<SheetRun>(group, gap, *sheet, o.autoNest.machineKindFor(group->kind));
        sheetRun->InitRemnantSheet(cell);
        group->sortCandidates(0, nullptr);
        // Two degrees of likeness are used. The looser one here lets the pairs and fills made for
        // the previous sheet stay; the stricter one below is needed before its whole layout is
        // repeated.
        const bool sameSize = previous && previous->isEquivalent(*sheetRun, false);
        if (!sameSize) {
            // Derived candidates were made for the previous sheet, so they are dissolved before
            // new ones are searched for this one.
            if (previous)
                group->dissolveDerived(view);
            boxProgress(1, 0);
            const bool rasterPasses = !ripShear && currentStrategy && currentStrategy->needsRaster();
            if (o.autoNest.pairing && rasterPasses) {
                boxStatus(TextNestPairing, material);
                PairSearch(*group, o, *sheet, 0, -1, passes);
                PairSearch(*group, o, *sheet, -1, -1, passes);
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
        // With 40 ordinary candidates and 12 still available, the bar shows 28 of 40.
        boxProgress(ordinary, ordinary - left);

        int placed = 0;
        bool repeated = false;
        if (previous && !ripShear && previous->isEquivalent(*sheetRun, true)) {
            NestViewSetStatus(view, DictionaryText(TextNestRepeating));
            // If the repeat fails, repeated stays false and the sheet is nested in the normal way.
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
                // Compares pointers, so a group whose request leads to the strategy of the options
                // still counts as the default.
                const bool isDefault = currentStrategy == strategyFor(nullptr);
                NestViewSetStatus(view, currentStrategy->displayName().c_str());
                placed = currentStrategy->run(*sheetRun, o, stop, isDefault);
                edgeSettings = sheet->edgeSettings;
            }
            if (!pollStop(stop) && !ripShear && o.autoNest.finalStep) {
                NestViewSetStatus(view, DictionaryText(TextNestSplitting));
                sheetRun->splitRegions(0, sheetRun->smallestFreeArea());
                NestViewSetStatus(view, gapFill.displayName().c_str());
                // Fills add to the count, so a sheet on which the strategy placed nothing can
                // still be committed.
                placed += gapFill.run(*sheetRun, o, stop, false);
            }
        }

        // After a stop the sheet is neither committed nor removed here; finish() deals with it.
        if (!pollStop(stop)) {
            if (placed > 0) {
                NestViewSetStatus(view, DictionaryText(TextNestPlacing));
                sheetRun->commit();
                if (!ripShear) {
                    if (machine) {
                        NestViewSetStatus(view, DictionaryText(TextNestAssigningMachine));
                        SheetMachineSettings settings;
                        sheet->assignMachine(job, machine, &settings);
                        // Layouts are sorted by cut order unless the machine settings already ask
                        // for preparation for cutting.
                        if (!settings.prepareForCutting)
                            sheet->layouts.sortByCutOrder();
                    } else {
                        sheet->layouts.sortByCutOrder();
                    }
                }
                NestViewSetStatus(view, DictionaryText(TextNestSheetDone));
                group->retireExhausted();
            } else if (sheet->occupiedParts || sheet->remnantStored()) {
                // A remnant nothing fits on goes back and is not offered again in this run.
                remnants.addTried(sheet->sourceRemnantName.c_str());
                sheet->returnRemnant();
            } else if (std::find(borrowedSheets.begin(), borrowedSheets.end(), sheet) != borrowedSheets.end()) {
                // A sheet of the job stays the job's: it goes back with the others, empty.
                lastPass = true;
            } else {
                showSheetError(material);
                // The sheet must be in usedSheets, as erase needs a valid position. The list, the
                // view and currentSheet all let go of it before it is deleted.
                usedSheets.erase(std::find(usedSheets.begin(), usedSheets.end(), sheet));
                NestViewSetSheet(view, nullptr);
                currentSheet = nullptr;
                delete sheet;
                lastPass = true;
            }
        }
        // Once no spare sheets are left, the next availability count is no longer limited by
        // specialOnly.
        if (countSpareSheets(*group) == 0)
            specialOnly = false;
        // Kept for the comparison with the next sheet.
        previous = std::move(sheetRun);
    }
    // The last run refers to its sheet, so it is released before the borrowed sheets go back to
    // the job.
    previous.reset();
    returnBorrowedSheets();
    return sheets;
}
