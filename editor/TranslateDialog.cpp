/*
 * Lets a translation be given as target coordinates or as a distance and angle, and rewrites one
 * pair whenever the other changes. A box holds either a plain number or a code: TranslateBaseCode
 * is the entry for no origin, and the codes after it stand for the marks gathered from the
 * canvas's snap points. The busy flag keeps the handlers from answering changes the dialog makes
 * itself.
 */
#include "editor/TranslateDialog.h"

#include "controls/EditBox.h"
#include "controls/NumberComboBox.h"
#include "database/Units.h"
#include "editor/PartCanvas.h"
#include "editor/SnapPoint.h"
#include "foundation/Dictionary.h"
#include "foundation/MessageTarget.h"
#include "geometry/MarkElement.h"

#include <cmath>

namespace {

enum : int { TranslateTextNoFrom = 1517 };

String TranslateEntry(const std::string& name, const char* format, double value)
{
    String text(name.c_str());
    text.appendFormat(format, value);
    return text;
}

}  // namespace

TranslateDialog::TranslateDialog(Window* parent, PartCanvas* canvas)
    : FormDialog(parent, ResourceRef(TemplateId), 1, 1), canvas(canvas)
{
    if (!canvas)
        return;
    for (SnapPoint* snap : canvas->snaps.snapPoints) {
        if (!snap || snap->kind != SnapMark)
            continue;
        std::string name;
        if (auto* bound = dynamic_cast<ElementSnapPoint*>(snap))
            if (auto* mark = dynamic_cast<MarkElement*>(bound->element))
                name = mark->text.c_str();
        // Points and names grow together, a mark without a readable text getting an empty name,
        // because onInit pairs them by index.
        codes.points.push_back(snap->point);
        names.push_back(name);
    }
}

int TranslateDialog::onInit(WindowMessage&)
{
    // Held until all boxes are filled and have their handlers, so that no notice meanwhile reads
    // or overwrites half-made values.
    busy = true;
    // One decimal more than the units show, for points taken from marks.
    const int decimals = CurrentUnits().decimals(nullptr, nullptr) + 1;
    rotationEdit = new NumberEdit(this, ItemRotation, &rotation, 0, decimals, -360, 360);
    double* fields[] = {&fromX, &fromY, &toX, &toY};
    const int ids[] = {ItemFromX, ItemFromY, ItemToX, ItemToY};
    for (int i = 0; i < 4; ++i) {
        auto* box = new NumberComboBox(this, ids[i], fields[i], 0, decimals, 0, 0, NumberPlain);
        (i < 2 ? from[i] : to[i - 2]) = box;
    }
    distanceBox = new NumberComboBox(this, ItemDistance, &distance, 0, decimals, 0, 0, NumberPlain);
    angleBox = new NumberComboBox(this, ItemAngle, &angle, 0, decimals, -360, 360, NumberPlain);
    for (NumberComboBox* box : from)
        box->addValue(DictionaryText(TranslateTextNoFrom), TranslateBaseCode);
    for (size_t i = 0; i < codes.points.size(); ++i) {
        const Point3& p = codes.points[i];
        // The mark at index 2 gets TranslateBaseCode + 3, the same code in all six boxes.
        // onDistance takes the index back by subtracting TranslateBaseCode + 1, so both must
        // change together.
        const double code = TranslateBaseCode + 1 + double(i);
        double d = 0, a = 0;
        TranslateDistanceAngle(p, d, a);
        from[0]->addValue(TranslateEntry(names[i], "[%5.3f]", p.x).c_str(), code);
        from[1]->addValue(TranslateEntry(names[i], "[%5.3f]", p.y).c_str(), code);
        to[0]->addValue(TranslateEntry(names[i], "[%5.3f]", p.x).c_str(), code);
        to[1]->addValue(TranslateEntry(names[i], "[%5.3f]", p.y).c_str(), code);
        distanceBox->addValue(TranslateEntry(names[i], "[%5.3f]", d).c_str(), code);
        angleBox->addValue(TranslateEntry(names[i], "[%2.1f]", a).c_str(), code);
    }
    for (NumberComboBox* box : from)
        box->addHandler(this, &TranslateDialog::onFrom, MsgItemNotice);
    for (NumberComboBox* box : to)
        box->addHandler(this, &TranslateDialog::onTo, MsgItemNotice);
    distanceBox->addHandler(this, &TranslateDialog::onDistance, MsgItemNotice);
    angleBox->addHandler(this, &TranslateDialog::onDistance, MsgItemNotice);
    firstInvalidControl();
    busy = false;
    markFrom(true);
    centre(true);
    return 1;
}

void TranslateDialog::markFrom(bool draw)
{
    if (!canvas || (fromX == TranslateBaseCode && fromY == TranslateBaseCode))
        return;
    // An axis left at the base code counts as 0; only when both are left there is no marker drawn.
    const Point3 p(fromX == TranslateBaseCode ? 0 : codes.resolveX(fromX),
                   fromY == TranslateBaseCode ? 0 : codes.resolveY(fromY));
    canvas->drawOriginMarker(p, !draw);
}

int TranslateDialog::onFrom(WindowMessage&)
{
    if (busy)
        return 0;
    // The old marker must go before the boxes are saved, since its position is worked out from the
    // fromX and fromY about to be overwritten.
    markFrom(false);
    for (NumberComboBox* box : from)
        box->save();
    markFrom(true);
    return 1;
}

int TranslateDialog::onTo(WindowMessage&)
{
    if (busy)
        return 0;
    busy = true;
    for (NumberComboBox* box : to)
        box->save();
    // The same mark in both boxes passes its code on, so distance and angle go on naming the mark.
    // Mixed entries, such as a code in x and 50 in y, are resolved to numbers first.
    if (codes.isCode(toX) && toY == toX) {
        distance = angle = toX;
    } else {
        TranslateDistanceAngle(Point3(codes.resolveX(toX), codes.resolveY(toY)), distance, angle);
    }
    distanceBox->load();
    angleBox->load();
    busy = false;
    return 1;
}

int TranslateDialog::onDistance(WindowMessage&)
{
    if (busy)
        return 0;
    busy = true;
    distanceBox->save();
    angleBox->save();
    if (codes.isCode(distance) && angle == distance) {
        toX = toY = distance;
    } else {
        // A code in one of the two stands for its point's distance or direction.
        double d = distance, a = angle;
        // Each box is resolved by itself: a mark chosen for the distance with 90 typed as the
        // angle gives a point at that mark's distance in direction 90. The members keep their
        // codes, as only the local copies change.
        if (codes.isCode(distance)) {
            double ignored = 0;
            TranslateDistanceAngle(codes.points[size_t(distance - TranslateBaseCode - 1)], d, ignored);
        }
        if (codes.isCode(angle)) {
            double ignored = 0;
            TranslateDistanceAngle(codes.points[size_t(angle - TranslateBaseCode - 1)], ignored, a);
        }
        const Point3 p = TranslateToPoint(d, a);
        toX = p.x;
        toY = p.y;
    }
    // Loaded while busy is still set, so that onTo does not answer and turn the codes in distance
    // and angle into numbers.
    for (NumberComboBox* box : to)
        box->load();
    busy = false;
    return 1;
}
