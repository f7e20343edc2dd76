/*
 * Reports the silencer of the current job item, either as one value per component or as a value of
 * the silencer itself. Nothing is cached: the component list is built again on each call that
 * needs it, and instanceCount gives the number of indexes that list will accept. valueText writes
 * names and kinds directly and sends numbers through numericValue and format. For id 499 the
 * direction is reversed, and numericValue parses what valueText wrote.
 */
#include "reports/fields/SilencerField.h"

#include "database/Database.h"
#include "jobs/JobItem.h"
#include "tables/components/Silencer.h"
#include "tables/components/SilencerReference.h"
#include "tables/components/SilencerTable.h"

#include <cmath>
#include <cstdlib>

// The reference points into the list's own storage, so it must not be kept after the list is
// cleared, refilled or destroyed.
const SilencerComponent& SilencerComponentList::at(int index) const
{
    if (index >= 0 && index < count())
        return components[size_t(index)];
    // Handed out for every index past the list, so it is made empty again each time.
    static SilencerComponent empty;
    empty = SilencerComponent();
    return empty;
}

namespace {
// The width the silencer's elements are chosen for: the standard one when the reference has one.
double ElementWidth(const SilencerReference& reference)
{
    // A standard width of zero or less counts as none: with a standard of 0 and a width of 480,
    // the elements are chosen for 480.
    const double standard = reference.width(true);
    return standard > 0 ? standard : reference.width(false);
}
}

String SilencerComponentTypeText(int type)
{
    return SilencerTable::partKindName(type);
}

bool SilencerField::components(const SilencerReference& reference, SilencerComponentList& list)
{
    // Emptied before the lookup, so a failed one cannot leave the components of an earlier
    // reference behind.
    list.clear();
    SilencerPiecesFacts facts;
    if (!SilencerPieces(reference.silencerIndex, ElementWidth(reference), reference.height(), reference.sizeL, reference.materialIndex,
                        reference.facingIndex, facts))
        return false;
    list.components = facts.pieces;
    // A lookup that succeeds but yields no pieces is reported as false too.
    return list.count() > 0;
}

const SilencerReference* SilencerField::reference() const
{
    // The cast is unchecked: the field relies on the context being a JobItem or null.
    const auto* item = static_cast<const JobItem*>(contextObject());
    return item ? item->silencer : nullptr;
}

int SilencerField::instanceCount(int) const
{
    const SilencerReference* silencer = reference();
    if (!silencer)
        return 0;
    SilencerComponentList list;
    // The result can be ignored because a failure leaves the list empty, which counts as 0.
    components(*silencer, list);
    return list.count();
}

double SilencerField::numericValue(int id, int index, UnitCode, int) const
{
    if (id == -1)
        id = this->id;
    const SilencerReference* silencer = reference();
    if (!silencer)
        return 0;
    const Silencer* record = silencer->record();
    // The silencer's own values: its element sequence for the width (read as a number) and its airway.
    if (id == 499) {
        // valueText returns for this id before it reaches numericValue, so the two do not call
        // each other endlessly. Text that does not start with a number reads as 0.
        String text;
        valueText(text, id, index, UnitCode(UnitCodeUnset), 0);
        return std::atof(text.c_str());
    }
    // The airway is given both widths, not the single one chosen by ElementWidth.
    if (id == 5000)
        return record ? record->airwayFor(silencer->width(false), silencer->width(true), silencer->approximated) : 0;
    SilencerComponentList list;
    components(*silencer, list);
    if (index < 0 || index >= list.count())
        return 0;
    const SilencerComponent& component = list.at(index);
    switch (id) {
    case 494: return component.size1;
    case 495: return component.size2;
    case 5017: return component.elementWidth;
    case 497: return component.quantity;
    // The leading number of the name is the value: "12A" gives 12, and a name that starts with a
    // letter such as "A12" gives 0.
    case 498: return std::atof(component.name.c_str());
    default: return 0;
    }
}

void SilencerField::valueText(String& out, int id, int index, UnitCode unit, int mode) const
{
    out = "";
    if (id == -1)
        id = this->id;
    const SilencerReference* silencer = reference();
    if (!silencer)
        return;
    // This text belongs to the whole silencer, so it is settled before the index is looked at.
    if (id == 499) {
        if (const Silencer* record = silencer->record())
            out = record->sequenceText(ElementWidth(*silencer));
        return;
    }
    // Id 5000 has no component and skips the index test. For the other ids a bad index leaves the
    // text empty, where falling through would print a formatted 0.
    if (id != 5000) {
        SilencerComponentList list;
        components(*silencer, list);
        if (index < 0 || index >= list.count())
            return;
        if (id == 496) {
            out = SilencerComponentTypeText(list.at(index).kind);
            return;
        }
        if (id == 498) {
            out = list.at(index).name;
            return;
        }
    }
    format(out, numericValue(id, index, unit, mode), unit);
}

// A count with a fraction is rounded up and starred.
void SilencerField::format(String& out, double value, UnitCode unit) const
{
    if (id != 497) {
        ReportField::format(out, value, unit);
        return;
    }
    // The tolerance absorbs rounding noise: 2.25 becomes "3*", while 2.0000000001 stays 2 without
    // a star.
    const double whole = std::ceil(value - 1e-9);
    formatPlainNumber(out, whole);
    if (whole - value > 1e-9)
        out.append("*");
}
