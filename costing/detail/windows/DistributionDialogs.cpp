/*
 * Runs the small dialogs through controls bound to the addresses of values that the dialog or its
 * calculation object holds. Change handlers save the typed controls into those values, recompute,
 * and load the results back into the dependent edits. validate() hands the values on: it returns 0
 * once they are taken and non-zero to refuse them. AdjustRowsDialog can open the weights dialog
 * from inside its own validate(), when the adjustment asks for weights. Amounts in the message
 * texts go through CostDetailMoney.
 */
#include "costing/detail/windows/DistributionDialogs.h"

#include "controls/Button.h"
#include "controls/EditBox.h"
#include "controls/TrackBar.h"
#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "foundation/Hooks.h"

#include <windows.h>

namespace {

enum : int {
    MsgWeightsCaption = 2833, MsgWeightsRefused = 2881, MsgPercentSign = 8280, MsgDetailBoxTitle = 8281,
    MsgNotDistributed = 2872, MsgRemaining = 8282, MsgLowerToNothing = 3134, MsgContinue = 3135,
    MsgBookedCaption = 2864, MsgAdjustCaption = 2852
};

// Converted to a UnitCode to look up the unit name that follows an amount.
constexpr uint32_t DetailCurrencyUnit = 0x40000;

} // namespace

String CostDetailMoney(double amount)
{
    String number;
    number.formatNumber(amount, 2, 2, true, false);
    String text;
    text.format("%s %s", number.c_str(), CurrentUnits().unitName(UnitCode(DetailCurrencyUnit)).c_str());
    return text;
}

// ------------------------------------------------------------------------------------------------
// Weights

DistributionWeightsDialog::DistributionWeightsDialog(Window* parent, DistributionWeights& weights)
    : FormDialog(parent, ResourceRef(TemplateId), 1, 1), target(weights), copy(weights)
{
}

int DistributionWeightsDialog::onInit(WindowMessage&)
{
    setText(TheDictionary().text(MsgWeightsCaption));
    for (int k = 0; k < KindCount; ++k) {
        // The controls are bound to copy, not to target, so leaving the dialog without OK keeps
        // the caller's weights as they were.
        checks[k] = new CheckBox(this, CheckIds[k], &copy.flags[k]);
        checks[k]->load();
        onButton(this, &DistributionWeightsDialog::onChanged, CheckIds[k]);
        tracks[k] = new TrackBar(this, TrackIds[k], &copy.weights[k], 1, 9);
        tracks[k]->onScroll(this, &DistributionWeightsDialog::onChanged);
    }
    // Has to follow the loop, because it uses the track bars of all kinds.
    showPercentages();
    return 1;
}

int DistributionWeightsDialog::onChanged(WindowMessage&)
{
    // One handler serves the check boxes and the track bars and does not ask which one moved, so
    // it reads them all.
    for (int k = 0; k < KindCount; ++k) {
        checks[k]->save();
        tracks[k]->save();
    }
    showPercentages();
    return 1;
}

void DistributionWeightsDialog::showPercentages()
{
    double p[KindCount];
    copy.percentages(p);
    for (int k = 0; k < KindCount; ++k) {
        String text;
        text.format("%1.2f%s", p[k], TheDictionary().text(MsgPercentSign));
        SetDlgItemTextA(handle(), PercentIds[k], text.c_str());
        // A kind that is switched off keeps its weight in copy; only its track bar is disabled, so
        // ticking the kind again brings back the earlier setting.
        tracks[k]->enable(copy.flags[k] != 0);
    }
}

int DistributionWeightsDialog::validate()
{
    // A refusal by the base is passed on before the percentages are tested or target is touched.
    if (const int refused = FormDialog::validate())
        return refused;
    double p[KindCount];
    if (!copy.percentages(p)) {
        Dictionary& dictionary = TheDictionary();
        FoundationMessage(dictionary.text(MsgWeightsRefused), dictionary.text(MsgDetailBoxTitle), MB_OK | MB_ICONERROR);
        // AdjustRowsDialog reads accepted after run() to tell OK from cancel, so a refusal must
        // leave it at 0.
        accepted = 0;
        return 1;
    }
    // The one place where the caller's weights change.
    target = copy;
    return 0;
}

// ------------------------------------------------------------------------------------------------
// Booked amount

BookedAmountDialog::BookedAmountDialog(Window* parent, CostDetailTable& table, int row)
    : FormDialog(parent, ResourceRef(TemplateId), 1, 1), booking(table, row), total(booking.total),
      booked(booking.booked), remaining(booking.remainingAfter(0.0))
{
}

int BookedAmountDialog::onInit(WindowMessage&)
{
    setText(TheDictionary().text(MsgBookedCaption));
    // These two edits are filled once and not needed again, so local pointers are enough; the new
    // amount and the remainder are used by the handlers and kept as members.
    auto* totalEdit = new NumberEdit(this, ItemTotal, &total, 2, 2, -1e15, 1e15);
    auto* bookedEdit = new NumberEdit(this, ItemBooked, &booked, 2, 2, -1e15, 1e15);
    // The booking sets the range of the new amount; the other edits get wide limits because they
    // only display.
    newEdit = new NumberEdit(this, ItemNew, &amount, 2, 2, booking.lowest(), booking.highest());
    remainingEdit = new NumberEdit(this, ItemRemaining, &remaining, 2, 2, -1e15, 1e15);
    for (NumberEdit* edit : {totalEdit, bookedEdit, newEdit, remainingEdit})
        edit->load();
    for (NumberEdit* edit : {totalEdit, bookedEdit, remainingEdit})
        edit->setReadOnly(true);
    // Attached after the loads, so filling the edits cannot run onNewAmount.
    newEdit->onChange(this, &BookedAmountDialog::onNewAmount);
    newEdit->setFocus();
    // Goes with the setFocus above: a non-zero answer to WM_INITDIALOG lets Windows place the
    // focus itself.
    return 0;
}

int BookedAmountDialog::onNewAmount(WindowMessage&)
{
    // A half-typed number ("-", "1.") keeps the last amount that read.
    newEdit->save();
    remaining = booking.remainingAfter(amount);
    remainingEdit->load();
    return 1;
}

int BookedAmountDialog::validate()
{
    // A number that cannot be read stops here: book() is then not called, and the last readable
    // amount left by onNewAmount is not booked by mistake.
    const bool read = newEdit && newEdit->save();
    if (!read || !booking.book(amount)) {
        MessageBeep(MB_ICONWARNING);
        if (newEdit)
            newEdit->setFocus();
        return 1;
    }
    // Set by hand, since this validate() does not go through the base.
    accepted = 1;
    return 0;
}

// ------------------------------------------------------------------------------------------------
// Adjusting rows

AdjustRowsDialog::AdjustRowsDialog(Window* parent, CostDetailTable& table, DistributionWeights& weights,
                                   std::vector<int> rows)
    : FormDialog(parent, ResourceRef(TemplateId), 1, 1), adjustment(table, rows, weights), rowCount(rows.size())
{
}

int AdjustRowsDialog::onInit(WindowMessage&)
{
    setText(TheDictionary().text(MsgAdjustCaption));
    methods = new RadioGroup(this, ItemMethod, ItemByKind, ItemByTotal, &adjustment.method);
    methods->load();
    methods->onClick(this, &AdjustRowsDialog::onMethod);
    for (int k = 0; k < KindCount; ++k) {
        kindEdits[k] = new NumberEdit(this, KindIds[k], &adjustment.kinds[k], 2, 2, -1e15, 1e15);
        kindEdits[k]->onChange(this, &AdjustRowsDialog::onKind);
    }
    unitTotalEdit = new NumberEdit(this, ItemUnitTotal, &adjustment.unitTotal, 2, 2, -1e15, 1e15);
    unitTotalEdit->onChange(this, &AdjustRowsDialog::onUnitTotal);
    // Has no change handler: nothing else in the dialog is recomputed while a new total is typed.
    totalEdit = new NumberEdit(this, ItemTotal, &adjustment.total, 2, 2, -1e15, 1e15);
    hold = new CheckBox(this, ItemHold, &adjustment.holdAfterwards);
    hold->load();
    // With several rows selected, only the method by total can be chosen.
    if (rowCount > 1)
        for (int id : {ItemByKind, ItemByUnitPrice})
            EnableWindow(GetDlgItem(handle(), id), FALSE);
    // The change handlers are already attached when the edits are filled for the first time, so
    // this relies on the writing flag.
    showTotals();
    applyMethod();
    return 1;
}

void AdjustRowsDialog::showTotals()
{
    // A change raised by load() must not pass for typing: onKind saves all kind edits, so after
    // the first load it would put the still empty ones over adjustment.kinds.
    writing = true;
    for (NumberEdit* edit : kindEdits)
        edit->load();
    unitTotalEdit->load();
    totalEdit->load();
    writing = false;
}

void AdjustRowsDialog::applyMethod()
{
    // The adjustment decides what the chosen method may edit; the dialog only mirrors its answer.
    for (int k = 0; k < KindCount; ++k)
        kindEdits[k]->setReadOnly(!adjustment.kindEditable(k));
    unitTotalEdit->setReadOnly(!adjustment.unitTotalEditable());
    totalEdit->setReadOnly(!adjustment.totalEditable());
}

int AdjustRowsDialog::onMethod(WindowMessage&)
{
    // The method has to be in the adjustment first, because the editable tests depend on it. The
    // numbers in the edits stay as they are.
    methods->save();
    applyMethod();
    return 1;
}

int AdjustRowsDialog::onKind(WindowMessage&)
{
    // Takes typing only while the kinds are the input; under another method, or while the dialog
    // writes, the edits merely display.
    if (writing || adjustment.method != RowAdjustment::ByKind)
        return 1;
    for (NumberEdit* edit : kindEdits)
        edit->save();
    adjustment.kindsChanged();
    // Only the derived totals are reloaded; loading the kind edits as well would rewrite the text
    // being typed.
    writing = true;
    unitTotalEdit->load();
    totalEdit->load();
    writing = false;
    return 1;
}

int AdjustRowsDialog::onUnitTotal(WindowMessage&)
{
    if (writing || adjustment.method != RowAdjustment::ByUnitPrice)
        return 1;
    unitTotalEdit->save();
    adjustment.unitTotalChanged();
    writing = true;
    totalEdit->load();
    writing = false;
    return 1;
}

int AdjustRowsDialog::validate()
{
    if (const int refused = FormDialog::validate())
        return refused;
    DistributionMessages prompts;
    // apply() calls back when it needs weights. The lambda returns false if the weights dialog was
    // not accepted, and in that case the weights are unchanged.
    const RowAdjustment::Outcome outcome = adjustment.apply(
        [this](DistributionWeights& weights) {
            DistributionWeightsDialog dialog(this, weights);
            dialog.run(1);
            return dialog.accepted != 0;
        },
        prompts);
    if (outcome == RowAdjustment::Adjusted) {
        accepted = 1;
        return 0;
    }
    // A shortfall is explained with the amount left over; any other failed outcome gives just the
    // beep. Both keep the dialog open.
    if (outcome == RowAdjustment::Shortfall) {
        Dictionary& dictionary = TheDictionary();
        String text;
        text.format("%s (%s %s)", dictionary.text(MsgNotDistributed), dictionary.text(MsgRemaining),
                    CostDetailMoney(adjustment.shortfall).c_str());
        FoundationMessage(text.c_str(), dictionary.text(MsgDetailBoxTitle), MB_OK | MB_ICONERROR);
    }
    MessageBeep(MB_ICONHAND);
    accepted = 0;
    return 1;
}

// ------------------------------------------------------------------------------------------------
// Message boxes

bool DistributionMessages::confirmLowering()
{
    Dictionary& dictionary = TheDictionary();
    String text;
    // The punctuation comes from the format. An answer other than Yes counts as a refusal.
    text.format("%s!\n\n%s?", dictionary.text(MsgLowerToNothing), dictionary.text(MsgContinue));
    return FoundationMessage(text.c_str(), dictionary.text(MsgDetailBoxTitle), MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
}

void DistributionMessages::reportRemainder(double remainder)
{
    Dictionary& dictionary = TheDictionary();
    String text;
    // Same wording as the shortfall in AdjustRowsDialog, but as information: nothing is returned,
    // so the caller cannot be stopped from here.
    text.format("%s (%s %s)", dictionary.text(MsgNotDistributed), dictionary.text(MsgRemaining),
                CostDetailMoney(remainder).c_str());
    FoundationMessage(text.c_str(), dictionary.text(MsgDetailBoxTitle), MB_OK | MB_ICONINFORMATION);
}
