/*
 * Two form dialogs that edit the caller's hole sizes through number fields bound directly to its
 * variables. onInit sets the title and creates the fields with the decimals of the current units,
 * then looks for an invalid field and centres the window. The caller's object must outlive the
 * dialog, which holds only a reference.
 */
#include "editor/HoleDialogs.h"

#include "controls/EditBox.h"
#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "geometry/CircleElement.h"

namespace {

enum : int { HoleTextCircular = 142, HoleTextRectangular = 34 };
constexpr double HoleSizeLimit = 2147483647.0;

int HoleLengthDecimals()
{
    return CurrentUnits().decimals(nullptr, nullptr);
}

}  // namespace

CircleDialog::CircleDialog(Window* parent, CircleElement& circle)
    : FormDialog(parent, ResourceRef(TemplateId), 1, 1), circle(circle)
{
}

int CircleDialog::onInit(WindowMessage&)
{
    SetWindowTextA(handle(), DictionaryText(HoleTextCircular));
    // A hole of no size would reach nesting as a contour without area.
    new NumberEdit(this, ItemRadius, &circle.r, 0, HoleLengthDecimals(), CurrentUnits().tolerance(), HoleSizeLimit);
    firstInvalidControl();
    centre(true);
    return 1;
}

RectangleDialog::RectangleDialog(Window* parent, RectangleHole& rectangle)
    : FormDialog(parent, ResourceRef(TemplateId), 1, 1), rectangle(rectangle)
{
}

int RectangleDialog::onInit(WindowMessage&)
{
    SetWindowTextA(handle(), DictionaryText(HoleTextRectangular));
    const int decimals = HoleLengthDecimals();
    const double tolerance = CurrentUnits().tolerance();
    new NumberEdit(this, ItemWidth, &rectangle.width, 0, decimals, tolerance, HoleSizeLimit);
    new NumberEdit(this, ItemHeight, &rectangle.height, 0, decimals, tolerance, HoleSizeLimit);
    // Unlike the sides, a corner radius may be zero, so its lower limit is 0 and not the
    // tolerance.
    new NumberEdit(this, ItemCornerRadius, &rectangle.cornerRadius, 0, decimals, 0, HoleSizeLimit);
    // Angles get one decimal more than lengths: 3 where lengths have 2.
    new NumberEdit(this, ItemAngle, &rectangle.angle, 0, decimals + 1, -360, 360);
    firstInvalidControl();
    centre(true);
    return 1;
}

int RectangleDialog::validate()
{
    const int refused = FormDialog::validate();
    if (refused)
        return refused;
    // Reached only once the form accepts its fields, so a refused OK leaves the position as it
    // was.
    rectangle.x = rectangle.y = 0;
    return 0;
}
