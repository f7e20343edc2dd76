/*
 * Builds grids in which a user picks the connector, seam or damper record for the references of
 * one job item. setOwner empties the grid, asks the derived grid for its row count, and fills the
 * rows through rowLabel, makePicker and chosenFlag. The cells are given addresses of fields inside
 * the job item's references, so the item and its lists must stay in place while the rows exist. A
 * changed picker comes back as a posted MsgCellChanged, on which onCellChange saves the pick, sets
 * the flag and reloads the check.
 */
#include "windows/items/AttachmentGrids.h"

#include "controls/MultiboxCell.h"
#include "foundation/Dictionary.h"
#include "framework/Bitmap.h"
#include "jobs/JobItem.h"
#include "tables/components/ConnectorPickers.h"
#include "tables/components/ConnectorReference.h"
#include "tables/components/SeamPickers.h"
#include "tables/components/SeamReference.h"
#include "tables/components/DamperReference.h"
#include "tables/components/ItemAttachments.h"
#include "tables/further/FurtherPickers.h"

namespace {

constexpr int MsgRecordHeading = 15;
constexpr int MsgSeamNone = 38;
constexpr int UncheckedBitmap = 2012;
constexpr int CheckedBitmap = 2013;
// Seams without a corner notch.
constexpr int SeamNotchNone = 0;

// Returns the item's own list by reference, so addresses taken from its entries lead to the live
// data and not to a copy.
DynPtrArray<ConnectorReference>& ConnectorsOf(JobItem& item, bool second)
{
    return second ? item.secondPassConnectors : item.connectors;
}

}  // namespace

// With label "A" and position 1, ReferenceLabel gives "A S2"; the blank inserted at 1 + 1 = 2
// makes it "A  S2". Without a label there is nothing to set off and "S2" stays as it is.
String AttachmentRowLabel(const String& label, char letter, int position)
{
    // The grids set the label off by two blanks, the other lists by one.
    String text = ReferenceLabel(label, letter, position);
    // insertAt counts from 1: the blank goes after the label's last character.
    if (!label.isEmpty())
        text.insertAt(" ", label.length() + 1);
    return text;
}

AttachmentGrid::AttachmentGrid(Window* parent, LayoutRule* rule, unsigned style, const LogFont* font, int id,
                               bool withHeadings)
    : Multibox(parent, rule, style, font, id), headings(withHeadings)
{
    addHandler(this, &AttachmentGrid::onCellChange, MsgCellChanged);
}

// The bitmap members are destroyed after this body but before the Multibox base, so clearing
// cannot be left to the base.
AttachmentGrid::~AttachmentGrid()
{
    // The check cells show the bitmaps: they go first.
    clear();
}

// The row methods are pure virtual in this class, so the rows are built here and not in the
// constructor. A null owner leaves the grid empty and returns 0.
int AttachmentGrid::setOwner(JobItem* owner, bool readOnly)
{
    suspendRedraw();
    clear();
    jobItem = owner;
    shut = readOnly;
    if (jobItem) {
        // The bitmaps are loaded for the first editable owner and reused by later calls; a grid
        // that has only been read-only loads none.
        if (!shut && !checked) {
            unchecked = std::make_unique<Bitmap>(ResourceRef(UncheckedBitmap));
            checked = std::make_unique<Bitmap>(ResourceRef(CheckedBitmap));
        }
        columns.insertAt(new MultiboxColumn(20, 1, ""), -1);
        columns.insertAt(new MultiboxColumn(70, -1, headings ? DictionaryText(MsgRecordHeading) : ""), -1);
        if (!shut)
            columns.insertAt(new MultiboxColumn(10, -1, ""), -1);
        const int n = referenceCount();
        insertRows(0, n);
        for (int r = 0; r < n; ++r) {
            setCell(0, r, new LabelCell(this, rowLabel(r).c_str(), -1));
            MultiboxCell* picker = makePicker(r, r);
            setCell(1, r, picker);
            // A read-only row ends after two cells, as the third column was not added. Its
            // disabled picker also makes focusFirstEditable pass over the row.
            if (shut)
                picker->disable();
            else
                setCell(2, r, new CheckCell(this, unchecked.get(), checked.get(), r, chosenFlag(r)));
        }
    }
    resumeRedraw(true, true);
    refresh();
    return jobItem ? 1 : 0;
}

int AttachmentGrid::focusFirstEditable()
{
    for (int r = 0; r < rowCount(); ++r) {
        MultiboxCell* picker = cell(1, r);
        if (picker && picker->isEnabled() && canBecomeCurrent(picker)) {
            setCurrentCell(CellPosition(1, r), false);
            return 1;
        }
    }
    return 0;
}

int AttachmentGrid::onCellChange(WindowMessage& m)
{
    // Posted: the grid may show another job item by now.
    const int column = int(m.wParam);
    const int row = int(m.lParam);
    // The row is held against the references as well as the grid, since the list may have become
    // shorter after the rows were built. Only column 1 holds pickers, and a shut grid has no check
    // cell to reload.
    if (column != 1 || shut || !jobItem || row < 0 || row >= rowCount() || row >= referenceCount())
        return 0;
    MultiboxCell* picker = cell(1, row);
    MultiboxCell* check = cell(2, row);
    int* flag = chosenFlag(row);
    if (!picker || !check || !flag)
        return 0;
    picker->save();
    *flag = 1;
    // The check cell reads the flag through the pointer it was given, so it is reloaded only after
    // the flag is set.
    check->load();
    return 1;
}

ConnectorGrid::ConnectorGrid(Window* parent, LayoutRule* rule, unsigned style, const LogFont* font, int id,
                             bool withHeadings, bool secondList)
    : AttachmentGrid(parent, rule, style, font, id, withHeadings), second(secondList)
{
}

// Of the four row methods this one alone accepts a missing job item; the others dereference it and
// need a row below this count.
int ConnectorGrid::referenceCount() const
{
    return jobItem ? ConnectorsOf(*jobItem, second).count() : 0;
}

String ConnectorGrid::rowLabel(int row) const
{
    return ConnectorsOf(*jobItem, second).at(row)->labelAt(row);
}

MultiboxCell* ConnectorGrid::makePicker(int row, int tab)
{
    ConnectorReference* reference = ConnectorsOf(*jobItem, second).at(row);
    return new ConnectorCell(this, &reference->connectorIndex, nullptr, reference->sectionType, false, tab);
}

int* ConnectorGrid::chosenFlag(int row) const
{
    return &ConnectorsOf(*jobItem, second).at(row)->chosenByUser;
}

SeamGrid::SeamGrid(Window* parent, LayoutRule* rule, unsigned style, const LogFont* font, int id,
                   bool withHeadings, bool secondList)
    : AttachmentGrid(parent, rule, style, font, id, withHeadings), second(secondList)
{
}

int SeamGrid::referenceCount() const
{
    return jobItem ? (second ? jobItem->secondPassSeams : jobItem->seams).count() : 0;
}

String SeamGrid::rowLabel(int row) const
{
    return AttachmentRowLabel((second ? jobItem->secondPassSeams : jobItem->seams).at(row)->label, 'S', row);
}

MultiboxCell* SeamGrid::makePicker(int row, int tab)
{
    SeamReference* reference = (second ? jobItem->secondPassSeams : jobItem->seams).at(row);
    return new SeamChoiceCell(this, &reference->seamIndex, nullptr, SeamNotchNone, tab, MsgSeamNone);
}

int* SeamGrid::chosenFlag(int row) const
{
    return &(second ? jobItem->secondPassSeams : jobItem->seams).at(row)->chosenByUser;
}

DamperGrid::DamperGrid(Window* parent, LayoutRule* rule, unsigned style, const LogFont* font, int id,
                       bool withHeadings)
    : AttachmentGrid(parent, rule, style, font, id, withHeadings)
{
}

int DamperGrid::referenceCount() const
{
    return jobItem ? jobItem->dampers.count() : 0;
}

String DamperGrid::rowLabel(int row) const
{
    return AttachmentRowLabel(jobItem->dampers.at(row)->label, 'D', row);
}

MultiboxCell* DamperGrid::makePicker(int row, int tab)
{
    return new DamperCell(this, &jobItem->dampers.at(row)->damperIndex, nullptr, tab);
}

int* DamperGrid::chosenFlag(int row) const
{
    return &jobItem->dampers.at(row)->chosenByUser;
}
