/*
 * Edits NC file numbering on a property sheet of one page, showing either the naming's own values
 * or, read-only, a job's number block. The page works on copies: the constructor fills them, the
 * edits are bound to them, followJobNumbers switches their source and validate writes them back.
 * Naming and job may each be null; without a naming nothing is written back.
 */
#include "nc/windows/NcOutputSheet.h"

#include "controls/Button.h"
#include "controls/EditBox.h"
#include "foundation/Dictionary.h"
#include "jobs/Job.h"
#include "nc/NcFileNaming.h"

#include <climits>

int NcNumberBlock::end() const
{
    // The last number of the step group that holds current: with step 5, both 10 and 12 give 14,
    // and 14 gives itself.
    return step < 2 ? current : current + step - (current % step) - 1;
}

NcOutputOptionsPage::NcOutputOptionsPage(PropertySheet* sheet, NcFileNaming* naming, Job* job)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), DictionaryText(CaptionText)), naming(naming), job(job)
{
    if (naming) {
        minimum = naming->minimumFileNumber;
        maximum = naming->maximumFileNumber;
        next = naming->nextSheetNumber;
        step = naming->stepValue;
        pad = naming->padToLength;
        writeForGroup = naming->writeNcForGroup;
    }
    if (job) {
        const NcNumberBlock numbers = block();
        // The block is offered, and ticked from the start, only if it is not empty and has enough
        // numbers left. For the lathe the need is 0.
        if (numbers.size() >= 1 && numbers.remaining() >= numbersNeeded())
            jobNumbersAvailable = useJobNumbers = 1;
    }
}

NcNumberBlock NcOutputOptionsPage::block() const
{
    NcNumberBlock numbers;
    if (!job)
        return numbers;
    const JobHeader& header = job->header;
    if (naming && naming->machineKind == NcFileNaming::LatheKind)
        numbers = {header.latheFirst, header.latheLast, header.latheStep};
    else
        numbers = {header.ncFirst, header.ncLast, header.ncStep};
    return numbers;
}

int NcOutputOptionsPage::numbersNeeded() const
{
    // Lathe parts carry no NC number record yet: the lathe block needs none.
    if (!job || (naming && naming->machineKind == NcFileNaming::LatheKind))
        return 0;
    return job->countSheetsWithoutNcNumber();
}

int NcOutputOptionsPage::onInit(WindowMessage&)
{
    auto* box = new CheckBox(this, ItemUseJobNumbers, &useJobNumbers);
    box->onCommand(this, &NcOutputOptionsPage::onUseJobNumbersClicked, ItemUseJobNumbers, BN_CLICKED);
    if (!jobNumbersAvailable)
        EnableWindow(GetDlgItem(handle(), ItemUseJobNumbers), FALSE);
    // These four are kept because their values change with the source; pad length and the group
    // switch do not depend on it.
    edits[0] = new IntEdit(this, ItemMinimum, &minimum);
    edits[1] = new IntEdit(this, ItemMaximum, &maximum);
    edits[2] = new IntEdit(this, ItemNext, &next);
    edits[3] = new IntEdit(this, ItemStep, &step, 1, INT_MAX);
    new IntEdit(this, ItemPad, &pad, 1, NcFileNaming::MaximumPad);
    new CheckBox(this, ItemWriteForGroup, &writeForGroup);
    if (jobNumbersAvailable)
        followJobNumbers();
    return 1;
}

int NcOutputOptionsPage::onUseJobNumbersClicked(WindowMessage&)
{
    useJobNumbers = IsDlgButtonChecked(handle(), ItemUseJobNumbers) == BST_CHECKED ? 1 : 0;
    followJobNumbers();
    return 0;
}

void NcOutputOptionsPage::followJobNumbers()
{
    const bool fromJob = jobNumbersAvailable && job && useJobNumbers;
    if (fromJob) {
        const NcNumberBlock numbers = block();
        minimum = numbers.first;
        next = numbers.first;
        // One past the group's end: current 12 with step 5 shows 15.
        maximum = numbers.end() + 1;
        step = numbers.step;
    } else if (naming) {
        // Read afresh from the naming, so unticking the box also drops values typed earlier.
        minimum = naming->minimumFileNumber;
        maximum = naming->maximumFileNumber;
        next = naming->nextSheetNumber;
        step = naming->stepValue;
    }
    for (EditBox* edit : edits) {
        if (!edit)
            continue;
        // The edits show the changed copies only after a load.
        edit->load();
        edit->setReadOnly(fromJob);
    }
}

int NcOutputOptionsPage::validate()
{
    const int refused = CaptionedDialog::validate();
    if (refused || !naming)
        return refused;
    // Only the numbering's own values go back into it, never the block shown read-only.
    if (!useJobNumbers) {
        naming->minimumFileNumber = minimum;
        naming->maximumFileNumber = maximum;
        naming->nextSheetNumber = next;
        naming->stepValue = step;
    }
    // Written whichever source is chosen, as both stay editable beside a job's block.
    naming->padToLength = pad;
    naming->writeNcForGroup = writeForGroup;
    return 0;
}

namespace {
// The title shares its text with the menu command: without the command's key mark.
String OptionsSheetTitle()
{
    String title;
    // Drops each ampersand, a doubled one too: "&Options" becomes "Options".
    for (const char* p = DictionaryText(NcOutputSheet::TitleText); *p; ++p)
        if (*p != '&')
            title.appendChar(*p);
    return title;
}
}

NcOutputSheet::NcOutputSheet(Window* owner, NcFileNaming* naming, Job* job)
    : PropertySheet(owner, OptionsSheetTitle().c_str(), PSH_NOAPPLYNOW, false)
{
    optionsPage = new NcOutputOptionsPage(this, naming, job);
    addPage(optionsPage);
}
