/*
 * Works out which labels a job needs and in what order, then draws them page by page onto the
 * cells of a label stock. Free functions turn the job into flat sequences, and each printout class
 * stores its sequence in labelCount and reads it back by label number in prepareRange and
 * fillContext. build must run before the first paint: it calls labelCount, sets the page range and
 * gives each cell of a page a layout and a record context. paint then maps the current page to a
 * run of label numbers, and on a page change it unbinds the old labels, prepares the new range and
 * binds the contexts again. The sheets whose part lists a page needs are held through a range that
 * moves along with the pages.
 */
#include "layouts/LabelPrintout.h"

#include "controls/ProgressBox.h"
#include "database/Database.h"
#include "database/RecordContext.h"
#include "database/ReportField.h"
#include "database/Setup.h"
#include "database/TableRegistry.h"
#include "foundation/Dictionary.h"
#include "foundation/Hooks.h"
#include "foundation/File.h"
#include "framework/GdiObject.h"
#include "framework/LayoutRule.h"
#include "framework/MessageBox.h"
#include "jobs/Job.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "layouts/LabelLayout.h"
#include "layouts/PrintDialog.h"
#include "layouts/PrinterDC.h"
#include "nesting/NestLayout.h"
#include "nesting/Sheet.h"
#include "reports/ReportSettings.h"
#include "tables/components/AirturnReference.h"
#include "tables/components/DuctSplit.h"
#include "tables/machines/DecoilerSettings.h"
#include "tables/machines/MachineTables.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

enum : int {
    TextPreparing = 491,
    TextZoneMissing = 465,
    TextZoneMissingTitle = 466,
    TextZoneDamaged = 11009,
    TextStockEmpty = 467,
    TextStockEmptyTitle = 290
};

// Part lists of the sheets, in the mode labels read them.
constexpr int LabelPartListMode = 3;

// Null when the entry is not a Sheet; LayoutCount turns that null into 0, so the sequences pass
// over such entries without a test of their own.
Sheet* SheetOf(const Job& job, int index)
{
    return dynamic_cast<Sheet*>(job.sheets.at(index));
}

int LayoutCount(const Sheet* sheet)
{
    return sheet ? sheet->layouts.count() : 0;
}

// The job part of each placed instance of a layout, in instance order (the entries by their counts).
template <class Visit> void ForEachInstance(const NestLayout& layout, Visit visit)
{
    // The number runs on across the entries: counts of 2 and 3 give instances 0 and 1 to the first
    // part and 2 to 4 to the second. A null entry uses up no number. The sequence and fillContext
    // both walk this way, so a stored instance number finds the same part again.
    int instance = 0;
    for (const NestPartEntry* entry : layout.parts.entries) {
        if (!entry)
            continue;
        for (int c = 0; c < entry->count; ++c)
            visit(instance++, entry->part);
    }
}

int IndexOfItem(const Job& job, const JobItem* item)
{
    for (int i = 0; i < job.itemCount(); ++i)
        if (job.itemAt(i) == item)
            return i;
    return -1;
}

int IndexOfPart(const JobItem& item, const JobPart* part)
{
    for (int j = 0; j < item.parts.count(); ++j)
        if (item.parts.at(j) == part)
            return j;
    return -1;
}

// A null item counts as absent, so callers may use the item without a further null check once this
// answers true.
bool PresentInRevision(const Job& job, const JobItem* item)
{
    return item && !item->isAbsentInRevision(job.currentRevision);
}

// Production methods of items made on the decoiler line: straights cut into sections, and the others.
enum : int { DecoilerStraights = 2, DecoilerOthers = 3, DecoilerAlso = 6 };

// The test for blankList comes first because DecoilerLabelSequence dereferences it for the items
// that pass.
bool IsDecoilerItem(const JobItem& item)
{
    return item.blankList && (item.itemType == DecoilerStraights || item.itemType == DecoilerOthers ||
                              item.itemType == DecoilerAlso);
}

} // namespace

// Orders item indices by the report fields named in keys, the first key weighing most; a negative
// key sorts that field descending. Keys for which no field opens are dropped, and with none left
// the order stays as it came.
void SortItemsByFields(const Job& job, std::vector<int>& items, const std::vector<int>& keys)
{
    struct Key {
        std::unique_ptr<ReportField> field;
        bool descending;
    };
    std::vector<Key> fields;
    for (int key : keys)
        if (ReportField* field = GetTableRegistry().openCopy(std::abs(key)))
            fields.push_back({std::unique_ptr<ReportField>(field), key < 0});
    if (fields.empty())
        return;
    RecordContext context(const_cast<Job*>(&job));
    for (Key& key : fields)
        key.field->setContext(&context);
    // The values of each item, read once.
    struct Values {
        // Both lists get one entry per key, a 0 or an empty text filling the one not used, so that
        // the same k indexes either of them in the comparison.
        std::vector<double> numbers;
        std::vector<std::string> texts;
    };
    // Indexed by item number and not by position in items, since the sort moves the positions
    // while it compares.
    std::vector<Values> values(size_t(job.itemCount()));
    for (int i : items) {
        // The context is shared by all the fields, so it is reset and pointed at the item before
        // any of them is read.
        context.reset(const_cast<Job*>(&job));
        context.setRecord(job.itemAt(i));
        for (Key& key : fields) {
            if (key.field->isNumeric()) {
                values[size_t(i)].numbers.push_back(key.field->numericValue(-1, 0, UnitCode(), 0));
                values[size_t(i)].texts.emplace_back();
            } else {
                String text;
                key.field->valueText(text, -1, 0, UnitCode(), 0);
                values[size_t(i)].numbers.push_back(0);
                values[size_t(i)].texts.emplace_back(text.c_str());
            }
        }
    }
    // Being stable, the sort leaves items that tie on all the keys in the order they came in,
    // which is job order for the callers here.
    std::stable_sort(items.begin(), items.end(), [&](int a, int b) {
        for (size_t k = 0; k < fields.size(); ++k) {
            const Values& x = values[size_t(a)];
            const Values& y = values[size_t(b)];
            int order = 0;
            if (fields[k].field->isNumeric())
                order = x.numbers[k] < y.numbers[k] ? -1 : x.numbers[k] > y.numbers[k] ? 1 : 0;
            else
                order = x.texts[k].compare(y.texts[k]) < 0 ? -1 : x.texts[k] == y.texts[k] ? 0 : 1;
            // The first key that differs decides. With keys 5 and -26, two items equal in field 5
            // are ordered by field 26, the larger value first.
            if (order != 0)
                return fields[k].descending ? order > 0 : order < 0;
        }
        return false;
    });
}


LabelSwitches& TheLabelSwitches()
{
    return GetDatabase().setup().switches.labels;
}

// ---- the label sequences

std::vector<PartLabelEntry> PartLabelSequence(const Job& job, bool withNestLabels, bool withItemLabels,
                                              const LabelSwitches& switches)
{
    // Per item the parts of the set still to come before the next item label, and the set's size.
    std::vector<std::vector<int>> total, left;
    // The rows are indexed by item number, and a null item keeps an empty row. Without item labels
    // both tables stay empty, so the code below must not index them unless withItemLabels is set.
    if (withItemLabels) {
        total.resize(size_t(job.itemCount()));
        for (int i = 0; i < job.itemCount(); ++i) {
            const JobItem* item = job.itemAt(i);
            if (!item)
                continue;
            // Per job item a single counter is kept, taken from the item's first part; otherwise
            // there is one counter for each part of the item.
            if (switches.itemLabelPerJobItem) {
                if (item->parts.count() > 0 && item->parts.at(0))
                    total[size_t(i)].push_back(item->parts.at(0)->perItem);
            } else {
                for (const JobPart* part : item->parts)
                    total[size_t(i)].push_back(part ? part->perItem : 0);
            }
        }
        // Starting at zero makes the first part met of an item call for its item label.
        left = total;
        for (auto& row : left)
            std::fill(row.begin(), row.end(), 0);
    }
    std::vector<PartLabelEntry> sequence;
    int layoutsBefore = 0;
    for (int s = 0; s < job.sheets.count(); ++s) {
        const Sheet* sheet = SheetOf(job, s);
        const int layouts = LayoutCount(sheet);
        if (layouts == 0)
            continue;
        // The entry for a sheet carries the sheet index alone and comes before the labels of the
        // parts placed on that sheet.
        if (withNestLabels)
            sequence.push_back({-1, s, -1, -1});
        for (int k = 0; k < layouts; ++k) {
            const NestLayout* layout = sheet->layoutAt(k);
            if (!layout)
                continue;
            ForEachInstance(*layout, [&](int e, const JobPart* part) {
                // A part left out here has still used up its instance number, so the numbers
                // stored for the parts after it keep matching the layout.
                if (!part || (switches.skipFillPartLabels && part->unlimited))
                    return;
                if (withItemLabels && part->owner) {
                    const int i = IndexOfItem(job, part->owner);
                    const int j = i >= 0 ? IndexOfPart(*part->owner, part) : -1;
                    if (switches.itemLabelPerJobItem) {
                        // Here the first part alone counts the sets. With 2 of it per item, its
                        // 1st, 3rd and 5th placed instances each get an item label in front.
                        if (i >= 0 && j == 0 && !left[size_t(i)].empty()) {
                            int& remaining = left[size_t(i)][0];
                            if (remaining == 0) {
                                sequence.push_back({-1, -1, i, -1});
                                remaining = total[size_t(i)][0];
                            }
                            --remaining;
                        }
                    } else if (i >= 0 && j >= 0 && size_t(j) < left[size_t(i)].size()) {
                        std::vector<int>& row = left[size_t(i)];
                        // A part whose share is used up opens a new set, and the whole set is
                        // added to what is still owed. With parts needing 1 and 2 per item, two
                        // instances of the first part give two item labels and leave the row at 0
                        // and 4, so the next four of the second part bring no further label.
                        if (row[size_t(j)] == 0) {
                            sequence.push_back({-1, -1, i, -1});
                            for (size_t c = 0; c < row.size(); ++c)
                                row[c] += total[size_t(i)][c];
                        }
                        --row[size_t(j)];
                    }
                }
                // The layout number runs over all sheets of the job, as locateLayout is given it
                // later. The instance is the position within that one layout.
                sequence.push_back({layoutsBefore + k, s, -1, e});
            });
        }
        // Advances by the full layout count, null layouts included, so that the running number
        // stays equal to the position in the job.
        layoutsBefore += layouts;
    }
    return sequence;
}

// One entry per unit, so an item with quantity 3 appears three times in a row and one with
// quantity 0 not at all.
std::vector<int> ItemLabelSequence(const Job& job)
{
    std::vector<int> items;
    for (int i = 0; i < job.itemCount(); ++i) {
        const JobItem* item = job.itemAt(i);
        if (!PresentInRevision(job, item))
            continue;
        for (int q = 0; q < item->quantity; ++q)
            items.push_back(i);
    }
    return items;
}

// The sheet indices come out ascending, which NestLabelPrintout::prepareRange relies on when it
// takes the first and last of a page as the bounds of its range.
std::vector<int> NestLabelSequence(const Job& job)
{
    std::vector<int> sheets;
    for (int s = 0; s < job.sheets.count(); ++s)
        if (LayoutCount(SheetOf(job, s)) > 0)
            sheets.push_back(s);
    return sheets;
}

// ---- oversize groups

std::vector<std::unique_ptr<OversizeGroup>> OversizeLabelSequence(const Job& job)
{
    std::vector<std::unique_ptr<OversizeGroup>> groups;
    for (int i = 0; i < job.itemCount(); ++i) {
        JobItem* item = job.itemAt(i);
        if (!PresentInRevision(job, item) || item->isExcludedFromCutting())
            continue;
        // Roots already handled for this item. Several parts may lead to the same split root, and
        // that root must give its labels once.
        std::vector<const PartRef*> done;
        for (JobPart* part : item->parts) {
            PartRef* root = OversizeGroup::splitRootOf(part);
            if (!root || std::find(done.begin(), done.end(), root) != done.end())
                continue;
            groups.push_back(std::make_unique<OversizeGroup>(item, root, -1));
            // This pointer stays good while the vector grows: growth moves the owning pointers,
            // not the group they own.
            const OversizeGroup* first = groups.back().get();
            // The group made above is the first of these, so the loop starts at 1. Quantity 3 with
            // 2 per item makes 6 labels: one group and five clones.
            const int pieces = item->quantity * part->perItem;
            for (int c = 1; c < pieces; ++c)
                groups.emplace_back(first->clone());
            done.push_back(root);
        }
    }
    return groups;
}

// Looks at all items of the job, whatever their revision or cutting state, so a true answer does
// not promise that OversizeLabelSequence finds a label.
bool JobHasSplitParts(const Job& job)
{
    for (int i = 0; i < job.itemCount(); ++i)
        if (const JobItem* item = job.itemAt(i))
            for (const JobPart* part : item->parts)
                if (OversizeGroup::splitRootOf(part))
                    return true;
    return false;
}

// ---- decoiler and air turn labels

std::vector<DecoilerLabelEntry> DecoilerLabelSequence(const Job& job, bool withItemLabels)
{
    std::vector<int> straights, others;
    for (int i = 0; i < job.itemCount(); ++i) {
        const JobItem* item = job.itemAt(i);
        if (!PresentInRevision(job, item) || !IsDecoilerItem(*item) || item->isExcludedFromCutting())
            continue;
        if (item->itemType == DecoilerStraights)
            straights.push_back(i);
        else if (item->itemType == DecoilerOthers)
            others.push_back(i);
    }
    // The straights come out in the order the decoiler output sends them: the item keys of the first
    // decoiler settings; the others by keys 5 and 26.
    std::vector<int> straightKeys{5};
    if (DecoilerSettings* settings = FirstDecoilerSettings(GetDatabase())) {
        // The default key is written into the settings object itself and not just into the local
        // list, so later readers of that object see it too.
        if (settings->optionsA.empty())
            settings->optionsA = {5};
        straightKeys.assign(settings->optionsA.begin(), settings->optionsA.end());
    }
    SortItemsByFields(job, straights, straightKeys);
    SortItemsByFields(job, others, {5, 26});
    std::vector<DecoilerLabelEntry> entries;
    // All straights come before the others, each group in its own sorted order.
    for (const std::vector<int>* group : {&straights, &others}) {
        for (int i : *group) {
            const JobItem& item = *job.itemAt(i);
            const DuctSplit& split = *item.blankList;
            for (int unit = 0; unit < item.quantity; ++unit) {
                // With item labels on, each unit of the quantity is led by its own, and the labels
                // of that unit's pieces follow it.
                if (withItemLabels)
                    entries.push_back({i, false, {}});
                // These items get one label per unit, with the piece left at its default values;
                // hasPiece still marks it as a label for the decoiler layout.
                if (item.itemType == DecoilerOthers) {
                    entries.push_back({i, true, {}});
                    continue;
                }
                // A remainder adds one shorter section. With 3 full sections, a remainder above 0
                // and 2 pieces per section there are 4 sections and 8 labels per unit, and the
                // full-section flag is 0 for the last two. The final number is the entry's own
                // position in the sequence, item labels counted: after a leading item label the
                // first piece gets 1.
                const int full = std::max(split.fullSections, 0);
                const int sections = split.remainder > 0 ? full + 1 : full;
                const int perSection = split.pieces.count();
                for (int j = 0; j < sections; ++j)
                    for (int p = 0; p < perSection; ++p)
                        entries.push_back({i, true, {p, perSection, j, sections, j < full ? 1 : 0, 1, int(entries.size())}});
            }
        }
    }
    return entries;
}

std::vector<AirturnLabelEntry> AirturnLabelSequence(const Job& job)
{
    std::vector<AirturnLabelEntry> entries;
    for (int i = 0; i < job.itemCount(); ++i) {
        const JobItem* item = job.itemAt(i);
        if (!PresentInRevision(job, item))
            continue;
        // Air turns with a zero valueA or without a record get no label. The rest are listed once
        // per unit, the whole set of a unit before the next unit.
        for (int unit = 0; unit < item->quantity; ++unit)
            for (int j = 0; j < item->airturns.count(); ++j)
                if (const AirturnReference* airturn = item->airturns.at(j);
                    airturn && airturn->valueA != 0 && airturn->hasRecord())
                    entries.push_back({i, j});
    }
    return entries;
}

// ---- the sheets held

PreviewPen::PreviewPen(DrawContext* dc, PrinterDC* printer) : dc(dc)
{
    dc->setBkMode(TRANSPARENT);
    // A pen is pushed just when drawing goes somewhere other than the printer. The destructor pops
    // it under the same condition, by testing whether a pen was made, so the pushes and pops of
    // the context stay paired.
    if (dc != printer) {
        pen = std::make_unique<Pen>(Colour(0, 0, 0));
        dc->pushPen(pen.get());
    }
}

PreviewPen::~PreviewPen()
{
    if (pen)
        dc->popPen();
}

// An empty or negative range, or a hold without a job, does nothing here and in acquire, so move
// may call both without checking.
void SheetRangeHold::release(int from, int to)
{
    if (job && from >= 0 && to >= from)
        job->releaseSheetPartLists(from, to);
}

void SheetRangeHold::acquire(int from, int to)
{
    if (job && from >= 0 && to >= from)
        job->acquireSheetPartLists(from, to, mode);
}

// Moves the held range by releasing and acquiring just the sheets that differ, so that those in
// both ranges stay loaded. From 2..5 to 4..8 it releases 2..3 and acquires 6..8. A negative
// newFirst lets go of everything; a negative newLast means the single sheet newFirst.
void SheetRangeHold::move(int newFirst, int newLast)
{
    if (newLast < 0)
        newLast = newFirst;
    int& a = first;
    int& b = last;
    if (newFirst < 0) {
        if (a >= 0)
            release(a, b);
    } else if (a >= 0) {
        // The limits are clipped to the old range here and to the new one in the acquires below,
        // which makes ranges that do not overlap work too: from 2..3 to 6..7 it releases 2..3 and
        // acquires 6..7.
        if (a < newFirst)
            release(a, std::min(b, newFirst - 1));
        if (newLast < b)
            release(std::max(newLast + 1, a), b);
        if (newFirst < a)
            acquire(newFirst, std::min(newLast, a - 1));
        if (b < newLast)
            acquire(std::max(b + 1, newFirst), newLast);
    } else {
        acquire(newFirst, newLast);
    }
    // With -1 stored, a second call with a negative range finds nothing to release, so the
    // destructors of a printout and of its base may both ask for it.
    a = newFirst < 0 ? -1 : newFirst;
    b = newFirst < 0 ? -1 : newLast;
}

void LabelPrintout::acquireSheets(int first, int last)
{
    hold.move(first, last);
}

// ---- the printout

LabelPrintout::LabelPrintout(Window* parent, LabelKind* definition, const char* printerDefinition, Job* job,
                             StatusPopup* popup)
    : PagePanel(parent, new FillLayoutRule(), WS_CHILD, 0, new PrinterDC(printerDefinition ? printerDefinition : "")),
      owner(parent), job(job), definition(definition), printer(printerContext()), hold(job, LabelPartListMode)
{
    Dictionary& d = TheDictionary();
    if (popup) {
        popup->setText("%s %s", d.text(TextPreparing), definition ? definition->name.c_str() : "");
        popup->setProgress(1, 0);
    }
    // The definition may be null; the printout then keeps an empty zone path and the default page
    // range.
    if (definition) {
        zoneFile = definition->zoneFile;
        ChangeExtension(definition->extension.c_str(), zoneFile);
    }
    // The user is told, but construction goes on. loadLayout passes over a missing file in
    // silence, so the labels come out with an empty layout.
    if (!FileExists(zoneFile.c_str())) {
        if (handle())
            ShowWindow(handle(), SW_HIDE);
        String text;
        text.format("%s\n\n", d.text(TextZoneMissing));
        text.appendString(zoneFile);
        MessageAnswer answer;
        ShowMessageBox(answer, parent, text.c_str(), d.text(TextZoneMissingTitle), MB_OK | MB_ICONINFORMATION);
    }
    if (definition)
        LabelStockOf(*definition, stock);
    stock.fitToPage(printer.get(), this);
    if (definition && definition->autosize)
        stock.preparePrinter(printer.get(), nullptr);
    if (definition) {
        // Pages count from 1. A lastPage of 0 stands for the end of the job and is replaced in
        // build, once the number of labels is known.
        firstPage = std::max(definition->firstPage, 1);
        lastPage = definition->lastPage;
        copies = std::max(definition->copies, 1);
    }
    if (DrawContext* dc = drawContext())
        dc->setBkMode(TRANSPARENT);
}

LabelPrintout::~LabelPrintout()
{
    acquireSheets(-1, -1);
    // The fields go before the contexts they were bound to, and the cells are emptied before the
    // layouts they point at are deleted.
    releaseCells();
    contexts.clear();
    ownLayouts.clear();
    printer.reset();
}

// The cells only borrow their layouts, so this frees the fields and forgets the pointers. It must
// run while the owning lists still exist.
void LabelPrintout::releaseCells()
{
    for (LabelLayout* layout : cells)
        if (layout)
            layout->releaseFields();
    cells.clear();
}

String LabelPrintout::zonePathOf(const LabelKind& kind)
{
    String path(kind.zoneFile);
    ChangeExtension(kind.extension.c_str(), path);
    return path;
}

// The caller owns the layout returned. It is not null even when nothing could be read, so a cell
// can draw it without a special case.
LabelLayout* LabelPrintout::loadLayout(const String& path) const
{
    auto* layout = new LabelLayout();
    // A layout that does not read whole is left empty by its load: the labels print empty, and the user
    // hears which file.
    if (FileExists(path.c_str()) && !layout->load(path.c_str())) {
        String text;
        text.format("%s\n\n%s", TheDictionary().text(TextZoneDamaged), path.c_str());
        FoundationMessage(text.c_str(), TheDictionary().text(TextZoneMissingTitle), HookOk | HookIconWarning);
    }
    // Must follow the load, since it makes one field for each cell read; without it draw would
    // find no field to show.
    layout->prepareFields();
    return layout;
}

void LabelPrintout::build(ProgressBar* progress)
{
    if (progress)
        progress->pushStage(2);
    // The virtual call makes the derived class build its sequence. It reaches the derived class
    // because build runs after construction, which is also why this is not done in the
    // constructor.
    count = labelCount();
    if (progress)
        progress->step();
    const IntPoint grid = stock.gridSize();
    across = grid.x;
    down = grid.y;
    const int perPage = across * down;
    int pages = 1;
    // A stock without positions would make the page count divide by zero. The user is told
    // instead, and pages stays at 1 with no cells.
    if (perPage == 0) {
        MessageAnswer answer;
        ShowMessageBox(answer, nullptr, TheDictionary().text(TextStockEmpty), TheDictionary().text(TextStockEmptyTitle),
                       MB_OK | MB_ICONINFORMATION);
    } else {
        // Rounds up so that a part-filled page counts: 25 labels at 12 per page give (25 + 11) /
        // 12 = 3 pages.
        pages = (count + perPage - 1) / perPage;
    }
    if (lastPage == 0 || lastPage > pages)
        lastPage = pages;
    const Extent first = stock.labelRect(0);
    const IntRect device = rectToDevice(first.minX(), first.minY(), first.maxX(), first.maxY());
    // The character cell is a seventieth of the label's device width and three times as high, the
    // height corrected for unequal resolutions. A label 700 dots wide gives 10 by 30 at equal
    // resolutions and 10 by 60 when the y resolution is twice the x one.
    const double unitWidth = (device.right - device.left) / 70.0;
    const double perMm = stock.resolution.x > 0 ? stock.resolution.y / stock.resolution.x : 1.0;
    const double unitHeight = unitWidth * 3 * perMm;
    // Both corners get the same values; the layout's draw takes the character size from the
    // minimum corner.
    textUnit = Extent(Point3(unitWidth, unitHeight, 0), Point3(unitWidth, unitHeight, 0));
    if (progress) {
        progress->step();
        progress->pushStage(std::max(perPage, 1));
    }
    // Each position has a layout and a context of its own, because the fields stay bound after a
    // paint and a repaint of the same page draws from them again.
    for (int c = 0; c < perPage; ++c) {
        ownLayouts.emplace_back(loadLayout(zoneFile));
        cells.push_back(ownLayouts.back().get());
        contexts.push_back(std::make_unique<RecordContext>(job));
        if (progress)
            progress->step();
    }
    if (progress) {
        progress->popStage();
        progress->popStage();
    }
}

void LabelPrintout::prepareRange(int, int) {}

void LabelPrintout::releaseRange(int, int) {}

// The base has no sequence to read, so it leaves the context as it was reset; 0 says nothing was
// filled.
int LabelPrintout::fillContext(RecordContext&, int)
{
    return 0;
}

int LabelPrintout::paint(WindowMessage&)
{
    DrawContext* dc = drawContext();
    if (!dc)
        return 0;
    const PreviewPen pen(dc, printer.get());
    const IntRect clip = pageRect();
    const int n = across * down;
    if (n > 0 && currentPage >= 1) {
        // Pages count from 1 and labels from 0: page 2 at 12 per page covers labels 12 to 23, cut
        // off at the last label of the job.
        const int first = (currentPage - 1) * n;
        const int last = std::min(first + n - 1, count - 1);
        bool rebind = false;
        // Only a page change loads data. A repaint of the same page goes straight to drawing with
        // the contexts still bound.
        if (currentPage != lastPainted) {
            if (lastPainted >= 1) {
                // The old labels are unbound before their range is released, so that no field
                // still refers to data about to go. It must also precede prepareRange, which may
                // put other layouts into the cells and leave the old ones out of reach.
                for (size_t c = 0; c < cells.size(); ++c)
                    if (cells[c]) {
                        contexts[c]->clear();
                        cells[c]->bindFields(contexts[c].get());
                    }
                releaseRange((lastPainted - 1) * n, std::min(lastPainted * n - 1, count - 1));
            }
            prepareRange(first, last);
            rebind = true;
        }
        for (int k = first; k <= last; ++k) {
            const size_t cell = size_t(k - first);
            // The index can pass the end when fewer cells were built than the page has positions,
            // and prepareRange may have set a cell to null.
            if (cell >= cells.size() || !cells[cell])
                continue;
            const Extent r = stock.labelRect(int(cell));
            LabelLayout* layout = cells[cell];
            layout->setTargetRect(rectToDevice(r.minX(), r.minY(), r.maxX(), r.maxY()));
            if (rebind) {
                // The order matters: the reset drops what the previous label left behind,
                // fillContext points the context at the new one, and bindFields then hands it to
                // the fields.
                contexts[cell]->reset(job);
                fillContext(*contexts[cell], k);
                layout->bindFields(contexts[cell].get());
            }
            // A new page is drawn in full, whatever the clip, because each cell now shows another
            // label; a repaint is limited to the cells that meet the clip.
            layout->draw(dc, &clip, &textUnit, printer.get(), rebind ? 1 : 0);
        }
    }
    lastPainted = currentPage;
    return 1;
}

// Erases the panel in grey, then fills the first count label positions with white. Answers what
// the panel's own erase answered.
int EraseToWhiteCells(PagePanel& panel, WindowMessage& m, LayoutReference& cells, int count)
{
    // The page grey, so that positions left empty show as white labels on it.
    panel.setPageColour(Colour(192, 192, 192), false);
    // The qualified name keeps the call from being virtual. LabelPrintout::eraseBackground calls
    // this function, so a virtual call would recurse without end.
    const int erased = panel.PagePanel::eraseBackground(m);
    DrawContext* dc = panel.drawContext();
    if (!dc || !panel.isMapped())
        return erased;
    Brush white(Colour(255, 255, 255));
    for (int c = 0; c < count; ++c) {
        const Extent r = cells.labelRect(c);
        dc->fillRect(panel.rectToDevice(r.minX(), r.minY(), r.maxX(), r.maxY()), &white);
    }
    return erased;
}

// Does nothing for an owner of another kind or a null owner, since the cast then gives null.
void LeavePrintDialog(Window* owner, PagePanel* printout)
{
    if (auto* printDialog = dynamic_cast<PrintDialog*>(owner))
        printDialog->removePrintout(printout);
}

int LabelPrintout::eraseBackground(WindowMessage& m)
{
    return EraseToWhiteCells(*this, m, stock, across * down);
}

void LabelPrintout::printingFinished()
{
    PagePanel::printingFinished();
    LeavePrintDialog(owner, this);
}

// ---- part labels

PartLabelPrintout::PartLabelPrintout(Window* parent, LabelKind* definition, LabelKind* nestLabels,
                                     LabelKind* itemLabels, const char* printerDefinition, Job* job,
                                     StatusPopup* popup)
    : LabelPrintout(parent, definition, printerDefinition, job, popup), nestDefinition(nestLabels),
      itemDefinition(itemLabels)
{
}

// The part, nest and item layouts are members of this class and are destroyed before the base
// destructor runs. The cells must drop their pointers to them here, or the base would release
// fields through dangling pointers.
PartLabelPrintout::~PartLabelPrintout()
{
    acquireSheets(-1, -1);
    releaseCells();
}

void PartLabelPrintout::build(ProgressBar* progress)
{
    if (progress)
        progress->pushStage(2);
    LabelPrintout::build(progress);
    // With part labels alone the layouts stay in ownLayouts and the cells keep pointing at them;
    // prepareRange leaves early in the same case, because partLayouts is then empty.
    if (!nestDefinition && !itemDefinition) {
        if (progress)
            progress->popStage();
        return;
    }
    if (progress) {
        progress->step();
        progress->pushStage(std::max(int(cells.size()), 1));
    }
    // Moving the owning pointer does not move the layout, so the pointers in cells stay good. Each
    // position then has one layout of each kind in use, from which prepareRange chooses.
    for (size_t c = 0; c < cells.size(); ++c) {
        partLayouts.push_back(std::move(ownLayouts[c]));
        if (nestDefinition)
            nestLayouts.emplace_back(loadLayout(zonePathOf(*nestDefinition)));
        if (itemDefinition)
            itemLayouts.emplace_back(loadLayout(zonePathOf(*itemDefinition)));
        if (progress)
            progress->step();
    }
    ownLayouts.clear();
    if (progress) {
        progress->popStage();
        progress->popStage();
    }
}

// Called from the base build, which needs the count for the pages; the entries stay fixed while
// the pages are painted.
int PartLabelPrintout::labelCount()
{
    entries = PartLabelSequence(*job, nestDefinition != nullptr, itemDefinition != nullptr, TheLabelSwitches());
    return int(entries.size());
}

void PartLabelPrintout::prepareRange(int first, int last)
{
    first = std::max(first, 0);
    last = std::min(last, int(entries.size()) - 1);
    if (last < first)
        return;
    // The lowest and highest sheet of the page. Item labels carry sheet -1 and are passed over, so
    // sheets 3, -1 and 4 give the range 3 to 4, and a page of item labels alone gives -1 and
    // releases all sheets.
    int low = -1, high = -1;
    for (int k = first; k <= last; ++k) {
        const int s = entries[size_t(k)].sheet;
        if (s < 0)
            continue;
        low = low < 0 ? s : std::min(low, s);
        high = std::max(high, s);
    }
    acquireSheets(low, high);
    if (!nestDefinition && !itemDefinition)
        return;
    const int n = labelsPerPage();
    // A page starts at a multiple of n, so k % n is the position on the page, the same one paint
    // works out as k - first.
    for (int k = first; k <= last && n > 0; ++k) {
        const size_t c = size_t(k % n);
        const PartLabelEntry& entry = entries[size_t(k)];
        std::vector<std::unique_ptr<LabelLayout>>& from =
            entry.isPart() ? partLayouts : entry.isItem() ? itemLayouts : nestLayouts;
        if (c < cells.size())
            cells[c] = c < from.size() ? from[c].get() : nullptr;
    }
}

int PartLabelPrintout::fillContext(RecordContext& context, int label)
{
    // A label outside the sequence gets a context located nowhere, so it does not keep showing an
    // earlier place.
    if (label < 0 || label >= int(entries.size())) {
        context.locateLayout(job, -1, -1);
        return 0;
    }
    const PartLabelEntry& entry = entries[size_t(label)];
    if (entry.isPart()) {
        context.locateLayout(job, entry.runningLayout, entry.instance);
        if (context.layout) {
            const NestLayout* layout = context.layout;
            // The entry stores no part, just its instance number; the same walk that numbered the
            // instances finds the part again.
            ForEachInstance(*layout, [&](int e, JobPart* part) {
                if (e == entry.instance)
                    context.setItemPart(part);
            });
        }
    } else if (entry.isItem()) {
        context.setRecord(job->itemAt(entry.item));
    } else {
        context.setSheet(job->sheets.at(entry.sheet) ? SheetOf(*job, entry.sheet) : nullptr);
    }
    return 1;
}

// ---- item and nest labels

int ItemLabelPrintout::labelCount()
{
    items = ItemLabelSequence(*job);
    return int(items.size());
}

int ItemLabelPrintout::fillContext(RecordContext& context, int label)
{
    if (label < 0 || label >= int(items.size()))
        return 0;
    context.setRecord(job->itemAt(items[size_t(label)]));
    return 1;
}

int NestLabelPrintout::labelCount()
{
    sheets = NestLabelSequence(*job);
    return int(sheets.size());
}

// Clamps the range first, because an empty page would otherwise index past the sequence. Sheets
// without layouts lying between the two ends are held along with the others.
void NestLabelPrintout::prepareRange(int first, int last)
{
    first = std::max(first, 0);
    last = std::min(last, int(sheets.size()) - 1);
    if (last < first)
        return;
    acquireSheets(sheets[size_t(first)], sheets[size_t(last)]);
}

int NestLabelPrintout::fillContext(RecordContext& context, int label)
{
    if (label < 0 || label >= int(sheets.size()))
        return 0;
    context.setSheet(SheetOf(*job, sheets[size_t(label)]));
    return 1;
}

// ---- oversize labels

int OversizeLabelPrintout::labelCount()
{
    groups = OversizeLabelSequence(*job);
    return int(groups.size());
}

int OversizeLabelPrintout::fillContext(RecordContext& context, int label)
{
    if (label < 0 || label >= int(groups.size()))
        return 0;
    // The printout owns the group and the context merely points at it, so groups must outlive the
    // binding.
    OversizeGroup* group = groups[size_t(label)].get();
    context.setRecord(group->item);
    context.oversizeGroup = group;
    return 1;
}

// ---- decoiler labels

DecoilerLabelPrintout::DecoilerLabelPrintout(Window* parent, LabelKind* definition, LabelKind* itemLabels,
                                             const char* printerDefinition, Job* job, StatusPopup* popup)
    : LabelPrintout(parent, definition, printerDefinition, job, popup), itemDefinition(itemLabels)
{
}

// The layout lists of this class die before the base destructor runs, so the cells must let go of
// them here.
DecoilerLabelPrintout::~DecoilerLabelPrintout()
{
    releaseCells();
}

void DecoilerLabelPrintout::build(ProgressBar* progress)
{
    LabelPrintout::build(progress);
    if (!itemDefinition)
        return;
    // The layouts change owner but not address, so the cells stay valid until prepareRange picks
    // between the two lists.
    for (size_t c = 0; c < cells.size(); ++c) {
        decoilerLayouts.push_back(std::move(ownLayouts[c]));
        itemLayouts.emplace_back(loadLayout(zonePathOf(*itemDefinition)));
    }
    ownLayouts.clear();
}

int DecoilerLabelPrintout::labelCount()
{
    entries = DecoilerLabelSequence(*job, itemDefinition != nullptr);
    return int(entries.size());
}

void DecoilerLabelPrintout::prepareRange(int first, int last)
{
    const int n = labelsPerPage();
    // Without item labels there is one kind of layout and decoilerLayouts is empty, so choosing
    // from it would set the cells to null.
    if (!itemDefinition || n <= 0)
        return;
    first = std::max(first, 0);
    last = std::min(last, int(entries.size()) - 1);
    for (int k = first; k <= last; ++k) {
        const size_t c = size_t(k % n);
        auto& from = entries[size_t(k)].hasPiece ? decoilerLayouts : itemLayouts;
        if (c < cells.size())
            cells[c] = c < from.size() ? from[c].get() : nullptr;
    }
}

int DecoilerLabelPrintout::fillContext(RecordContext& context, int label)
{
    if (label < 0 || label >= int(entries.size()))
        return 0;
    const DecoilerLabelEntry& entry = entries[size_t(label)];
    // The context is given the address of the piece inside entries, so that list must not change
    // while the label is bound.
    if (entry.hasPiece)
        context.setDecoilerPiece(&entry.piece);
    context.setRecord(job->itemAt(entry.item));
    return context.record ? 1 : 0;
}

// ---- air turn labels

int AirturnLabelPrintout::labelCount()
{
    entries = AirturnLabelSequence(*job);
    return int(entries.size());
}

int AirturnLabelPrintout::fillContext(RecordContext& context, int label)
{
    if (label < 0 || label >= int(entries.size()))
        return 0;
    JobItem* item = job->itemAt(entries[size_t(label)].item);
    // The item may be null, so the air turn is looked up only when there is one. The label counts
    // as filled when the air turn was found.
    AirturnReference* airturn = item ? item->airturns.at(entries[size_t(label)].airturn) : nullptr;
    context.setRecord(item);
    context.setAirturnReference(airturn);
    return airturn ? 1 : 0;
}
