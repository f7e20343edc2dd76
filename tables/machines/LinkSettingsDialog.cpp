/*
 * Edits the chain and bridge link values on one page. The constructor fills the working copies,
 * onInit ties the number fields to them and lays out the groups by which records were given, and
 * validate writes the copies back once the base class has accepted the page. The records are held
 * by pointer and must outlive the page.
 */
#include "tables/machines/LinkSettingsDialog.h"

#include "controls/EditBox.h"
#include "controls/PropertySheet.h"
#include "database/DatabaseHooks.h"
#include "database/Units.h"
#include "foundation/Dictionary.h"

#include <windows.h>

namespace {

constexpr double LinkSizeLimit = 2147483647.0;

} // namespace

LinkSettingsDialog::LinkSettingsDialog(PropertySheet* sheet, ChainSettings* chainRecord, BridgeSettings* bridgeRecord)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), TheDictionary().text(CaptionText)), chain(chainRecord),
      bridge(bridgeRecord)
{
    // Without a record the copy keeps its default values. Its fields are still created on it, but
    // they are hidden and nothing is written back.
    if (chain)
        chainCopy.assign(*chain);
    if (bridge)
        bridgeCopy.assign(*bridge);
}

int LinkSettingsDialog::onInit(WindowMessage&)
{
    int shown = 3;
    const int precision = CurrentUnits().decimals(&shown, nullptr);
    // Fewer decimals than the values are compared with would round a value the user did not touch on OK.
    if (shown < precision)
        shown = precision;
    const bool mayChange = UserHasRights(RightChangeTables);
    // The sizes are held between 0 and the limit; the overcuts get no limits because their sign
    // has a meaning.
    NumberEdit* fields[] = {
        new NumberEdit(this, ItemChainSize, &chainCopy.size, 1, shown, 0, LinkSizeLimit),
        new NumberEdit(this, ItemChainOvercut, &chainCopy.overcut, 1, shown),
        new NumberEdit(this, ItemBridgeSize, &bridgeCopy.size, 1, shown, 0, LinkSizeLimit),
        new NumberEdit(this, ItemBridgeOvercut, &bridgeCopy.overcut, 1, shown)};
    for (NumberEdit* field : fields)
        field->setReadOnly(!mayChange);
    HWND h = handle();
    // Both arrays list their items in the same order, since the index pairs each bridge item with
    // the chain item whose place it may take.
    const int chainItems[] = {ItemChainGroup, ItemChainSize, ItemChainOvercut, ItemChainSizeLabel, ItemChainOvercutLabel};
    const int bridgeItems[] = {ItemBridgeGroup, ItemBridgeSize, ItemBridgeOvercut, ItemBridgeSizeLabel,
                               ItemBridgeOvercutLabel};
    if (!bridge)
        for (int id : bridgeItems)
            ShowWindow(GetDlgItem(h, id), SW_HIDE);
    if (!chain) {
        // A bridge record alone takes the chain group's places.
        for (int i = 0; i < 5; ++i) {
            HWND upper = GetDlgItem(h, chainItems[i]);
            if (bridge) {
                RECT r{};
                GetWindowRect(upper, &r);
                // GetWindowRect answers in screen coordinates, but SetWindowPos places a child in
                // its parent's client coordinates.
                MapWindowPoints(HWND_DESKTOP, h, reinterpret_cast<POINT*>(&r), 2);
                SetWindowPos(GetDlgItem(h, bridgeItems[i]), nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                             SWP_NOZORDER | SWP_NOACTIVATE);
            }
            ShowWindow(upper, SW_HIDE);
        }
    }
    return 1;
}

int LinkSettingsDialog::validate()
{
    // A refusal returns before either record is written.
    if (const int refused = CaptionedDialog::validate())
        return refused;
    if (chain)
        chain->assign(chainCopy);
    if (bridge)
        bridge->assign(bridgeCopy);
    return 0;
}
