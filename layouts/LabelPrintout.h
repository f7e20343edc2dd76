#pragma once
// The printouts of the label kinds: one label layout per label position of a sheet of label stock, each
// position filled from the job through a record context, one page of labels bound at a time. Part labels
// (with nest and item labels in front on request), item, nest, oversize, decoiler and air turn labels.

#include "database/SetupSwitches.h"
#include "foundation/Point3.h"
#include "jobs/LabelPieces.h"
#include "layouts/LayoutReference.h"
#include "layouts/PagePanel.h"

#include <memory>
#include <vector>

class Job;
class JobItem;
class JobPart;
class LabelKind;
class Part;
class PartRef;
class Persistent;
class LabelLayout;
class Pen;
class ProgressBar;
class RecordContext;
class StatusPopup;

// The four database switches of label printing: those of the current database's set-up.
LabelSwitches& TheLabelSwitches();

// One entry of the part label sequence: a nest label (sheet only), an item label (item only) or a part
// label (running layout over all sheets, sheet and instance within the layout).
struct PartLabelEntry {
    int runningLayout = -1;
    int sheet = -1;
    int item = -1;
    int instance = -1;

    bool isPart() const { return runningLayout >= 0; }
    bool isItem() const { return !isPart() && sheet < 0; }
    bool operator==(const PartLabelEntry& other) const = default;
};
std::vector<PartLabelEntry> PartLabelSequence(const Job& job, bool withNestLabels, bool withItemLabels,
                                              const LabelSwitches& switches);
// Orders item indices by the values of report fields (negative: descending); equal items keep the job's
// order. A field the registry does not know orders nothing.
void SortItemsByFields(const Job& job, std::vector<int>& items, const std::vector<int>& keys);
// An item index per unit of quantity of each item present in the current revision.
std::vector<int> ItemLabelSequence(const Job& job);
// Every sheet that holds placed parts.
std::vector<int> NestLabelSequence(const Job& job);

// Per item present in the current revision and cut, one group per split root, repeated item quantity x
// the first part's quantity times.
std::vector<std::unique_ptr<OversizeGroup>> OversizeLabelSequence(const Job& job);
// Some item has a part cut from a split.
bool JobHasSplitParts(const Job& job);

// A decoiler label: the item's label (no piece) or one of its pieces.
struct DecoilerLabelEntry {
    int item = -1;
    bool hasPiece = false;
    DecoilerPiece piece;
};
// The items made on the decoiler line and cut, present in the current revision: the straights cut into
// sections (by the item sort keys of the first decoiler settings, key 5 without) before the other decoiler
// items (by keys 5 and 26); per unit of
// quantity the item's label first when withItemLabels, then a label per piece of every section.
std::vector<DecoilerLabelEntry> DecoilerLabelSequence(const Job& job, bool withItemLabels);

// An air turn label: the item and its air turn set.
struct AirturnLabelEntry {
    int item = -1;
    int airturn = -1;
    bool operator==(const AirturnLabelEntry& other) const = default;
};
// Per unit of quantity of each item present in the current revision, its air turn sets that name a record
// of the air turn table and were given a size.
std::vector<AirturnLabelEntry> AirturnLabelSequence(const Job& job);

// The page panel's erase with a grey page, then the first count cells of the grid filled white.
int EraseToWhiteCells(PagePanel& panel, WindowMessage& m, LayoutReference& cells, int count);
// A printout that has printed leaves the print dialog that made it (when owner is one).
void LeavePrintDialog(Window* owner, PagePanel* printout);

// While it lives, the page is drawn with a transparent text background and, when the context is not the
// printer (the preview), a solid black pen of one pixel.
class PreviewPen {
public:
    PreviewPen(DrawContext* dc, PrinterDC* printer);
    PreviewPen(const PreviewPen&) = delete;
    PreviewPen& operator=(const PreviewPen&) = delete;
    ~PreviewPen();

private:
    DrawContext* dc;
    std::unique_ptr<Pen> pen;
};

// Holds the part lists of one range of the job's sheets in one mode; moving the range keeps the lists of
// the sheets in both, and whatever ends the holder lets go of the rest.
class SheetRangeHold {
public:
    SheetRangeHold(Job* job, int mode) : job(job), mode(mode) {}
    SheetRangeHold(const SheetRangeHold&) = delete;
    SheetRangeHold& operator=(const SheetRangeHold&) = delete;
    ~SheetRangeHold() { move(-1, -1); }
    // Exactly sheets first to last (last below 0: first alone; first below 0: none).
    void move(int first, int last);
    std::pair<int, int> range() const { return {first, last}; }

private:
    void release(int from, int to);
    void acquire(int from, int to);
    Job* job;
    int mode;
    int first = -1, last = -1;
};

class LabelPrintout : public PagePanel {
public:
    // printerDefinition: the label printer's definition file (empty: the default printer).
    LabelPrintout(Window* parent, LabelKind* definition, const char* printerDefinition, Job* job, StatusPopup* popup);
    ~LabelPrintout() override;

    // The label sequence and one layout and record context per label position.
    virtual void build(ProgressBar* progress);
    virtual int labelCount() { return 0; }
    // Readies and lets go of what labels first to last read.
    virtual void prepareRange(int first, int last);
    virtual void releaseRange(int first, int last);
    // Points the context at the objects of one label.
    virtual int fillContext(RecordContext& context, int label);

    int paint(WindowMessage& m) override;
    int eraseBackground(WindowMessage& m) override;
    void printingFinished() override;

    // Holds the part lists of exactly sheets first to last (none for a negative index).
    void acquireSheets(int first, int last);
    std::pair<int, int> acquiredSheets() const { return hold.range(); }

    int labels() const { return count; }
    int labelsPerPage() const { return across * down; }
    // The layout a label position draws with on the page last prepared; null when none.
    const LabelLayout* cellLayout(int cell) const { return cell >= 0 && size_t(cell) < cells.size() ? cells[size_t(cell)] : nullptr; }
    const String& zonePath() const { return zoneFile; }
    LayoutReference stock;

protected:
    LabelLayout* loadLayout(const String& path) const;
    // The zone file of another label kind, with its own extension.
    static String zonePathOf(const LabelKind& kind);
    // Detaches the cells' fields from their labels; subclasses whose arrays own the cells' layouts call it
    // before the arrays go.
    void releaseCells();

    Window* owner;                       // not owned: the print dialog
    Job* job;                            // not owned
    LabelKind* definition;               // not owned
    std::unique_ptr<PrinterDC> printer;
    String zoneFile;
    // One slot per label position; the layouts are owned by ownLayouts or a subclass's arrays.
    std::vector<LabelLayout*> cells;
    std::vector<std::unique_ptr<LabelLayout>> ownLayouts;
    std::vector<std::unique_ptr<RecordContext>> contexts;
    int count = 0;
    int across = 0;
    int down = 0;
    Extent textUnit;
    int lastPainted = -1;

private:
    SheetRangeHold hold;
};

// Part labels: one per placed part instance, sheet by sheet, with nest and item labels when their
// definitions are given.
class PartLabelPrintout : public LabelPrintout {
public:
    PartLabelPrintout(Window* parent, LabelKind* definition, LabelKind* nestLabels, LabelKind* itemLabels,
                      const char* printerDefinition, Job* job, StatusPopup* popup);
    ~PartLabelPrintout() override;

    void build(ProgressBar* progress) override;
    int labelCount() override;
    void prepareRange(int first, int last) override;
    int fillContext(RecordContext& context, int label) override;

    const std::vector<PartLabelEntry>& sequence() const { return entries; }

private:
    LabelKind* nestDefinition;   // not owned
    LabelKind* itemDefinition;   // not owned
    std::vector<PartLabelEntry> entries;
    std::vector<std::unique_ptr<LabelLayout>> partLayouts, nestLayouts, itemLayouts;
};

class ItemLabelPrintout : public LabelPrintout {
public:
    using LabelPrintout::LabelPrintout;
    int labelCount() override;
    int fillContext(RecordContext& context, int label) override;

private:
    std::vector<int> items;
};

class NestLabelPrintout : public LabelPrintout {
public:
    using LabelPrintout::LabelPrintout;
    int labelCount() override;
    void prepareRange(int first, int last) override;
    int fillContext(RecordContext& context, int label) override;

private:
    std::vector<int> sheets;
};

// Decoiler labels, with the item labels in front of each unit when their definition is given.
class DecoilerLabelPrintout : public LabelPrintout {
public:
    DecoilerLabelPrintout(Window* parent, LabelKind* definition, LabelKind* itemLabels, const char* printerDefinition,
                          Job* job, StatusPopup* popup);
    ~DecoilerLabelPrintout() override;

    void build(ProgressBar* progress) override;
    int labelCount() override;
    void prepareRange(int first, int last) override;
    int fillContext(RecordContext& context, int label) override;

    const std::vector<DecoilerLabelEntry>& sequence() const { return entries; }

private:
    LabelKind* itemDefinition;   // not owned
    std::vector<DecoilerLabelEntry> entries;
    std::vector<std::unique_ptr<LabelLayout>> decoilerLayouts, itemLayouts;
};

// Air turn labels: one per air turn set of every unit of an item.
class AirturnLabelPrintout : public LabelPrintout {
public:
    using LabelPrintout::LabelPrintout;
    int labelCount() override;
    int fillContext(RecordContext& context, int label) override;

private:
    std::vector<AirturnLabelEntry> entries;
};

// Oversize labels: one per piece of every split part; the context holds the label's group.
class OversizeLabelPrintout : public LabelPrintout {
public:
    using LabelPrintout::LabelPrintout;
    int labelCount() override;
    int fillContext(RecordContext& context, int label) override;

private:
    std::vector<std::unique_ptr<OversizeGroup>> groups;
};
