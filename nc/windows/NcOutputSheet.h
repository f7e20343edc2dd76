#pragma once
// Before NC programs are written: the property sheet that lets the user check the NC file numbering of
// this run, or take the numbers from the job's own block instead. The page's answer decides whether the
// writer uses the job's numbers.

#include "controls/CaptionedDialog.h"
#include "controls/PropertySheet.h"

class EditBox;
class Job;
class NcFileNaming;

// One block of a job's NC numbers, first f, current c, step s: it ends at c, or for a step of 2 or more at
// the last number of the step-sized group that holds c.
struct NcNumberBlock {
    int first = 1;
    int current = 0;
    int step = 1;
    int end() const;
    int size() const { return end() - first + 1; }
    int remaining() const { return size() <= 0 ? 0 : end() - current; }
};

class NcOutputOptionsPage : public CaptionedDialog {
public:
    static constexpr int TemplateId = 4073;
    static constexpr int CaptionText = 1863;
    enum : int {
        ItemGroup = 4789, ItemUseJobNumbers = 5363, ItemMinimum = 4793, ItemMaximum = 4790, ItemNext = 4792,
        ItemStep = 4794, ItemPad = 4791, ItemWriteForGroup = 5498
    };

    // The job's block is offered (and checked) when it holds a number and enough remain for the numbers
    // the run needs.
    NcOutputOptionsPage(PropertySheet* sheet, NcFileNaming* naming, Job* job);

    int onInit(WindowMessage& m) override;
    int validate() override;

    // The block the page offers: the lathe block for the lathe numbering, else the sheets'.
    NcNumberBlock block() const;
    // The numbers the run needs: the job's sheets still without an NC number.
    int numbersNeeded() const;

    int jobNumbersAvailable = 0;
    int useJobNumbers = 0;

private:
    int onUseJobNumbersClicked(WindowMessage& m);
    void followJobNumbers();

    NcFileNaming* naming;   // not owned
    Job* job;               // not owned
    // What the four edits show: the numbering's fields, or the block's read-only.
    int minimum = 1, maximum = 1, next = 1, step = 1, pad = 1, writeForGroup = 0;
    EditBox* edits[4] = {};
};

class NcOutputSheet : public PropertySheet {
public:
    static constexpr int TitleText = 399;
    NcOutputSheet(Window* owner, NcFileNaming* naming, Job* job);
    // After OK: the page's choice.
    int useJobNumbers() const { return optionsPage ? optionsPage->useJobNumbers : 0; }

    NcOutputOptionsPage* optionsPage = nullptr;   // the sheet's
};
