/*
 * Lets the user edit eight export options held in the takeoff settings. The constructor copies the
 * settings into an array, onInit binds the controls to its elements, and validate writes the array
 * back and saves once the base class has accepted the input. Until then the settings stay
 * unchanged; options() reads the array, so it gives the chosen values after OK.
 */
#include "exchange/processes/CatalogueExportOptionsDialog.h"

#include "controls/Button.h"
#include "controls/EditBox.h"
#include "database/TakeoffSettings.h"
#include "foundation/Dictionary.h"

#include <windows.h>

namespace {
enum : int { TextOptionsCaption = 4200 };

void EnableControl(HWND dialog, int id, bool on)
{
    EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE);
}
} // namespace

CatalogueExportOptionsDialog::CatalogueExportOptionsDialog(Window* parent, TakeoffSettings& settings)
    : FormDialog(parent, ResourceRef(TemplateId), 1, 1), settings(settings)
{
    read(settings, values);
}

void CatalogueExportOptionsDialog::read(const TakeoffSettings& s, int32_t (&out)[8])
{
    // The positions are shared with write, onInit and options, so a change of order here has to be
    // made in all of them.
    out[0] = s.exchangeValue5482;
    out[1] = s.exchangeOption5481;
    out[2] = s.exchangeOption5477;
    out[3] = s.exchangeOption5478;
    out[4] = s.exchangeOption5479;
    out[5] = s.exchangeOption5480;
    out[6] = s.exchangeOption5483;
    out[7] = s.exchangeOption5517;
}

void CatalogueExportOptionsDialog::write(TakeoffSettings& s, const int32_t (&in)[8])
{
    s.exchangeValue5482 = in[0];
    s.exchangeOption5481 = in[1];
    s.exchangeOption5477 = in[2];
    s.exchangeOption5478 = in[3];
    s.exchangeOption5479 = in[4];
    s.exchangeOption5480 = in[5];
    s.exchangeOption5483 = in[6];
    s.exchangeOption5517 = in[7];
}

int CatalogueExportOptionsDialog::onInit(WindowMessage&)
{
    SetWindowTextA(handle(), DictionaryText(TextOptionsCaption));
    new IntEdit(this, ItemPictureSize, &values[0], 0, 2147483647.0);
    const int boxes[] = {ItemPictures, ItemSpecification, ItemGauge, ItemConnectors, ItemSeams, ItemInsulation,
                         ItemDatabaseOnly};
    // Position 0 belongs to the size, so box i uses values[i + 1]: the last one, i = 6, is the
    // database-only switch in values[7].
    for (int i = 0; i < 7; ++i)
        new CheckBox(this, boxes[i], &values[i + 1]);
    onButton(this, &CatalogueExportOptionsDialog::onDatabaseOnly, ItemDatabaseOnly);
    firstInvalidControl();
    WindowMessage none{};
    // Called by hand because no click has happened yet; a stored database-only choice has to
    // disable the picture controls from the start.
    onDatabaseOnly(none);
    centre(true);
    return 1;
}

int CatalogueExportOptionsDialog::onDatabaseOnly(WindowMessage&)
{
    // Without templates there are no pictures to size.
    const bool databaseOnly = IsDlgButtonChecked(handle(), ItemDatabaseOnly) == BST_CHECKED;
    // Disabled controls keep their values, so clearing the switch brings back the earlier picture
    // choices.
    EnableControl(handle(), ItemPictures, !databaseOnly);
    EnableControl(handle(), ItemPictureSize, !databaseOnly);
    return 1;
}

int CatalogueExportOptionsDialog::validate()
{
    const int refused = FormDialog::validate();
    // A non-zero result means refused input, and returning here keeps it out of the settings.
    if (refused)
        return refused;
    write(settings, values);
    settings.save();
    return 0;
}

DataEntryExportOptions CatalogueExportOptionsDialog::options() const
{
    DataEntryExportOptions o;
    o.pictureSize = values[0];
    o.pictures = values[1];
    o.enterSpecification = values[2];
    o.enterGauge = values[3];
    o.enterConnectors = values[4];
    o.enterSeams = values[5];
    o.enterInsulation = values[6];
    o.databaseOnly = values[7];
    return o;
}
