#pragma once
// The grids of what a job item is fitted with: one row per connector, seam or damper reference of the job
// item, with its label, a picker of the record and a check of the reference's chosenByUser flag. The
// grids edit the references in place when saved; picking a record marks the row as the user's choice.

#include "controls/Multibox.h"

#include <memory>

class Bitmap;
class JobItem;

// "label  S2" or "S2" without a label (position 1): the seam and damper rows' labels.
String AttachmentRowLabel(const String& label, char letter, int position);

class AttachmentGrid : public Multibox {
public:
    AttachmentGrid(Window* parent, LayoutRule* rule, unsigned style, const LogFont* font, int id, bool headings);
    ~AttachmentGrid() override;

    // Empties the grid, then, with a job item, builds its rows; 1 when there is one.
    int setOwner(JobItem* owner, bool readOnly);
    // The first enabled picker becomes current; whether there was one.
    int focusFirstEditable();
    JobItem* owner() const { return jobItem; }
    bool isShut() const { return shut; }
    // Whether the job item has references for the grid to show.
    bool hasRows() const { return rowCount() > 0; }

protected:
    // The rows of the owner's list, and one row's label and cells.
    virtual int referenceCount() const = 0;
    virtual String rowLabel(int row) const = 0;
    virtual MultiboxCell* makePicker(int row, int tab) = 0;
    virtual int* chosenFlag(int row) const = 0;

    JobItem* jobItem = nullptr;   // not owned

private:
    int onCellChange(WindowMessage& m);

    bool headings;
    bool shut = false;
    std::unique_ptr<Bitmap> unchecked;
    std::unique_ptr<Bitmap> checked;
};

class ConnectorGrid : public AttachmentGrid {
public:
    ConnectorGrid(Window* parent, LayoutRule* rule, unsigned style, const LogFont* font, int id, bool headings,
                  bool secondList);

protected:
    int referenceCount() const override;
    String rowLabel(int row) const override;
    MultiboxCell* makePicker(int row, int tab) override;
    int* chosenFlag(int row) const override;

private:
    bool second;
};

class SeamGrid : public AttachmentGrid {
public:
    SeamGrid(Window* parent, LayoutRule* rule, unsigned style, const LogFont* font, int id, bool headings,
             bool secondList);

protected:
    int referenceCount() const override;
    String rowLabel(int row) const override;
    MultiboxCell* makePicker(int row, int tab) override;
    int* chosenFlag(int row) const override;

private:
    bool second;
};

class DamperGrid : public AttachmentGrid {
public:
    DamperGrid(Window* parent, LayoutRule* rule, unsigned style, const LogFont* font, int id, bool headings);

protected:
    int referenceCount() const override;
    String rowLabel(int row) const override;
    MultiboxCell* makePicker(int row, int tab) override;
    int* chosenFlag(int row) const override;
};
