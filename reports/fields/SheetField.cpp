/*
 * Answers report fields for a nested sheet, for the tool lines of its NC run and for the cut tied
 * to a placement. SheetField reads the sheet, its material and gauge, or hands an id over to the
 * header of the job the sheet came from. SheetSummaryField depends on the tally's current line, so
 * the same field gives other figures once that line moves. In all three classes numericValue
 * supplies the numbers and valueText adds names, choices and special texts before formatting.
 */
#include "reports/fields/SheetField.h"

#include "database/Database.h"
#include "database/ToolUsageTally.h"
#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "geometry/PathElement.h"
#include "jobs/Job.h"
#include "jobs/JobItem.h"
#include "nesting/NestLayout.h"
#include "nesting/Sheet.h"
#include "tables/machines/Machine.h"
#include "tables/materials/Gauge.h"
#include "tables/materials/Material.h"
#include "tables/materials/MaterialTable.h"

#include <algorithm>
#include <cmath>

namespace {
enum : int {
    MsgCutAlong = 4115, MsgCutAcross = 4114, MsgCutByHand = 4246,
    MsgSheetNo = 65, MsgSheetYes = 66, MsgSheetKindOrdinary = 177, MsgSheetKindRipShear = 4018,
    MsgSheetKindUnknown = 251, MsgSheetNotRun = 12064, MsgSheetTraverse = 1670
};

constexpr UnitCode TimeSeconds() { return UnitCode(0x20000); }

double SheetArea(double baseArea)
{
    // Converts a finished area with one area factor; the input must be in the base area unit, not
    // a product of converted sides.
    return CurrentUnits().convert(baseArea, UnitCode(BaseArea), UnitCode(LargeArea));
}

const Material* SheetMaterial(const Sheet& sheet)
{
    // Null without a material table; callers test the material before using it.
    const MaterialTable* materials = MaterialsOf(GetDatabase());
    return materials ? materials->materialSlot(sheet.materialIndex) : nullptr;
}

const Gauge* SheetGauge(const Sheet& sheet)
{
    const MaterialTable* materials = MaterialsOf(GetDatabase());
    // Looked up by material and gauge together, as the gauge index means nothing without its
    // material.
    return materials ? materials->gauge(sheet.materialIndex, sheet.gaugeIndex) : nullptr;
}

double UsedArea(Sheet& sheet)
{
    const Size used = sheet.usedSize();
    return used.width() * used.height();
}

// The tally of the sheet's NC run, through the context's hook as the tool rows select its lines.
ToolUsageTally* TallyOf(const Sheet& sheet)
{
    return sheet.usage();
}

// The line's sums: the current tool's, or the traverse's when no tool line is current.
double TallyLineLength(const ToolUsageTally& tally)
{
    // A tally without a current tool line stands on the traverse line, so length, time and count
    // must all use the same test to describe the same line.
    return tally.hasCurrentLine() ? tally.distances[size_t(tally.currentLine())] : tally.traverseDistance;
}

double TallyLineTime(const ToolUsageTally& tally)
{
    return tally.hasCurrentLine() ? tally.times[size_t(tally.currentLine())] : tally.traverseTime;
}

int TallyLineCount(const ToolUsageTally& tally)
{
    return tally.hasCurrentLine() ? tally.counts[size_t(tally.currentLine())] : tally.traverseCount;
}

// Source job fields of a sheet and the job fields whose values they show.
const struct {
    // Pairs of sheet field id and job header field id, searched from the front; the order carries
    // no meaning, but a sheet id may appear only once to be reached.
    int sheetId;
    int jobId;
} SheetSourceJobFields[] = {{362, 1},   {363, 2},   {364, 335}, {365, 336}, {366, 337}, {367, 338},
                            {368, 339}, {464, 462}, {369, 340}, {370, 4},   {371, 13},  {372, 14},
                            {373, 15},  {374, 44},  {375, 59},  {390, 388}, {461, 459}};

void ConvertInto(double& value, UnitCode own, UnitCode unit)
{
    // Leaves the value alone if either unit is unset or both are the same.
    if (own.isSet() && unit.isSet() && own.word != unit.word)
        value = CurrentUnits().convert(value, own, unit);
}
}

int SheetField::sourceJobFieldOf(int id)
{
    for (const auto& row : SheetSourceJobFields)
        if (row.sheetId == id)
            return row.jobId;
    // Zero means the id is no source job field, which is why no row may map to job field 0.
    return 0;
}

UnitCode SheetField::unitOfSheetField(int id)
{
    // These are the units numericValue computes in, since it passes them to ConvertInto as the
    // source. The areas are already LargeArea there because SheetArea has converted them.
    switch (id) {
    case 49: case 52: case 53: case 55: case 56: case 57: case 58: case 105: case 296: case 297:
        return UnitCode(BaseLength);
    case 51: case 68: case 69: case 70: return UnitCode(LargeArea);
    case 62: case 82: return UnitCode(0x10100);
    case 64: case 65: return UnitCode(0x30000);
    case 95: return TimeSeconds();
    case 130: case 131: return UnitCode(0x40000);
    default: return UnitCode(UnitCodeUnset);
    }
}

UnitCode SheetField::unitCode(int) const
{
    return unitOfSheetField(id);
}

int SheetField::choiceCount() const
{
    // Yes/no for 185 and the sheet kind for 435; other ids offer no choices.
    return id == 185 || id == 435 ? 2 : 0;
}

void SheetField::choiceText(String& out, int index) const
{
    if (id == 185) {
        out = DictionaryText(index == 1 ? MsgSheetYes : MsgSheetNo);
        return;
    }
    if (id == 435) {
        // choiceOfValue passes a kind it doesn't know through unchanged, and an index other than 0
        // or 1 ends up with the unknown text.
        out = DictionaryText(index == 0 ? MsgSheetKindOrdinary : index == 1 ? MsgSheetKindRipShear : MsgSheetKindUnknown);
        return;
    }
    ReportField::choiceText(out, index);
}

// The sheet kind is stored as 1 or 8; its choices are 0 and 1.
int SheetField::choiceOfValue(int value) const
{
    if (id != 435)
        return ReportField::choiceOfValue(value);
    return value == Sheet::KindOrdinary ? 0 : value == Sheet::KindRipShear ? 1 : value;
}

int SheetField::valueOfChoice(int index) const
{
    if (id != 435)
        return ReportField::valueOfChoice(index);
    // The inverse of choiceOfValue; both must change together when a kind is added.
    return index == 0 ? Sheet::KindOrdinary : index == 1 ? Sheet::KindRipShear : index;
}

double SheetField::numericValue(int id, int, UnitCode unit, int) const
{
    if (id == -1)
        id = this->id;
    Sheet* sheet = this->sheet();
    if (!sheet)
        return 0;
    // Source job fields are settled first and returned as the header holds them, without unit
    // conversion. If no header is found for the sheet the value is 0.
    if (const int jobId = sourceJobFieldOf(id)) {
        const Job* owner = job();
        const JobHeader* header = owner ? owner->sourceHeaderOfSheet(*sheet) : nullptr;
        return header ? JobHeaderFieldNumber(*header, jobId) : 0;
    }
    // The extent is asked for only with an outline; the cases below test the outline again and
    // give 0 without one.
    const Extent whole = sheet->outline ? sheet->extent(false) : Extent();
    const Material* material = SheetMaterial(*sheet);
    const ToolUsageTally* tally = TallyOf(*sheet);
    double value = 0;
    switch (id) {
    case 49: {
        const Gauge* gauge = SheetGauge(*sheet);
        value = gauge ? gauge->thickness : 0;
        break;
    }
    // partsArea is in the base area unit and is brought to LargeArea before ConvertInto sees it.
    case 51: value = SheetArea(sheet->partsArea()); break;
    case 52: value = sheet->usedSize().width(); break;
    case 53: value = sheet->usedSize().height(); break;
    case 68: value = SheetArea(UsedArea(*sheet)); break;
    // Without an outline the sheet has no extent and no area.
    case 56: value = sheet->outline ? whole.width() : 0; break;
    case 57: value = sheet->outline ? whole.height() : 0; break;
    case 69: value = sheet->outline ? SheetArea(sheet->area()) : 0; break;
    case 70: value = sheet->outline ? SheetArea(whole.width() * whole.height()) : 0; break;
    case 64: value = sheet->usedPercent(true); break;
    case 65: {
        const double usedArea = UsedArea(*sheet);
        // Share of the used rectangle covered by parts: 3 of 4 area units give 75. An empty sheet
        // has no used area and gives 0 instead of dividing by it.
        value = usedArea != 0 ? sheet->partsArea() * 100 / usedArea : 0;
        break;
    }
    case 62: value = sheet->partsWeight(); break;
    // Weight of the whole used rectangle, while case 62 weighs the parts; the area goes in as
    // LargeArea.
    case 82: value = SheetArea(UsedArea(*sheet)) * sheet->weightPerArea(); break;
    // Strips by layout count every copy of a layout.
    case 299:
        // Two layouts with 3 and 1 copies count as 4 in layout mode and as 2 otherwise. Null
        // layouts are skipped.
        if (sheet->stripSettings.isLayoutMode()) {
            for (int i = 0; i < sheet->layouts.count(); i++)
                if (const NestLayout* layout = sheet->layoutAt(i))
                    value += layout->copies;
        } else {
            value = sheet->layouts.count();
        }
        break;
    case 95: value = tally ? tally->totalTime(true) : 0; break;
    // Follows the current tool line and equals case 297 when no tool line is current.
    case 296: value = tally ? TallyLineLength(*tally) : 0; break;
    case 297: value = tally ? tally->traverseDistance : 0; break;
    case 105: value = sheet->stripLength(); break;
    // A sheet not divided into strips counts as one strip; valueText relies on this minimum for
    // field 105.
    case 106: value = std::max(1, sheet->stripCount()); break;
    case 130: {
        const Gauge* gauge = SheetGauge(*sheet);
        value = gauge ? gauge->price : 0;
        break;
    }
    // Takes the used area in the base unit, unlike the area fields, which convert it first.
    case 131: value = material ? material->cost(sheet->gaugeIndex, UsedArea(*sheet)) : 0; break;
    case 435: value = sheet->kind; break;
    case 185: value = material && material->isMarked() ? 1 : 0; break;
    default: return 0;
    }
    // Reached by every id with a case above; unknown ids and source job fields have already
    // returned.
    ConvertInto(value, unitOfSheetField(id), unit);
    return value;
}

void SheetField::valueText(String& out, int id, int index, UnitCode unit, int mode) const
{
    out = "";
    if (id == -1)
        id = this->id;
    Sheet* sheet = this->sheet();
    if (!sheet)
        return;
    if (const int jobId = sourceJobFieldOf(id)) {
        const Job* owner = job();
        const JobHeader* header = owner ? owner->sourceHeaderOfSheet(*sheet) : nullptr;
        // Tries the header's text form first and prints the plain number only for a field that has
        // none. Without a header the text stays empty.
        if (header && !JobHeaderFieldText(*header, jobId, out))
            formatPlainNumber(out, JobHeaderFieldNumber(*header, jobId));
        return;
    }
    if (!unit.isSet())
        unit = unitOfSheetField(id);
    const MaterialTable* materials = MaterialsOf(GetDatabase());
    const Material* material = SheetMaterial(*sheet);
    // Formats two sides through numericValue with the same unit, so the ids passed in must both be
    // lengths. Used for the outline size (56, 57) and the used size (52, 53).
    const auto sizeText = [&](int widthId, int heightId) {
        String width, height;
        format(width, numericValue(widthId, index, unit, mode), unit);
        format(height, numericValue(heightId, index, unit, mode), unit);
        out.format("%s x %s", width.c_str(), height.c_str());
    };
    switch (id) {
    case 45: out = sheet->name(); return;
    case 48: case 50:
        // Field 50 describes the material with its gauge; field 48 passes -1 in the gauge's place.
        if (materials)
            out = materials->describe(sheet->materialIndex, id == 50 ? sheet->gaugeIndex : -1, -1);
        return;
    case 49:
        // The text is the gauge's label, though the number of the same field is its thickness.
        if (const Gauge* gauge = SheetGauge(*sheet))
            out = gauge->label();
        return;
    case 55:
        // Without an outline the text stays empty instead of showing two zeros.
        if (sheet->outline)
            sizeText(56, 57);
        return;
    case 58: sizeText(52, 53); return;
    case 184:
        if (material)
            out = material->name;
        return;
    case 409:
        if (material)
            out = material->description;
        return;
    case 185: choiceText(out, int(numericValue(id, index, unit, mode))); return;
    // The NC program the sheet's machine wrote for it.
    case 377:
        // The path is built from the sheet's name, so it needs both an NC machine on the sheet and
        // a machine that can be found.
        if (sheet->hasNcMachines())
            if (const Machine* machine = sheet->findMachine())
                out = machine->filePath(sheet->name().c_str());
        return;
    // These two ids have no text; returning here keeps them from being printed as the number 0.
    case 378: case 376: return;
    case 412: out = sheet->groupName; return;
    case 435: choiceText(out, choiceOfValue(sheet->kind)); return;
    // A sheet without NC programs has run through no machine: its sums say so, their numbers stay.
    case 95: case 296: case 297:
        if (sheet->ncMachineNames.count() == 0) {
            out = DictionaryText(MsgSheetNotRun);
            return;
        }
        break;
    case 105:
        // A strip count of 1 replaces the length by a text. numericValue gives at least 1 for
        // field 106, so a sheet with no strips at all comes here too. The unset unit keeps the
        // count from being converted.
        if (numericValue(106, index, UnitCode(UnitCodeUnset), mode) == 1) {
            out = DictionaryText(MsgSheetNotRun);
            return;
        }
        break;
    default: break;
    }
    format(out, numericValue(id, index, unit, mode), unit);
}

UnitCode SheetSummaryField::unitOfSummaryField(int id)
{
    // Length and time only; the count, field 88, has no unit and is not converted.
    switch (id) {
    case 86: return UnitCode(BaseLength);
    case 87: return TimeSeconds();
    default: return UnitCode(UnitCodeUnset);
    }
}

UnitCode SheetSummaryField::unitCode(int) const
{
    return unitOfSummaryField(id);
}

double SheetSummaryField::numericValue(int id, int, UnitCode unit, int) const
{
    if (id == -1)
        id = this->id;
    const Sheet* sheet = this->sheet();
    // A missing sheet and a sheet without a tally are treated alike: 0 here, empty text in
    // valueText.
    const ToolUsageTally* tally = sheet ? TallyOf(*sheet) : nullptr;
    if (!tally)
        return 0;
    double value = 0;
    switch (id) {
    // The three helpers choose the same line, so length, time and count in one report row belong
    // together.
    case 86: value = TallyLineLength(*tally); break;
    case 87: value = TallyLineTime(*tally); break;
    case 88: value = TallyLineCount(*tally); break;
    default: return 0;
    }
    ConvertInto(value, unitOfSummaryField(id), unit);
    return value;
}

void SheetSummaryField::valueText(String& out, int id, int index, UnitCode unit, int mode) const
{
    out = "";
    if (id == -1)
        id = this->id;
    const Sheet* sheet = this->sheet();
    const ToolUsageTally* tally = sheet ? TallyOf(*sheet) : nullptr;
    if (!tally)
        return;
    switch (id) {
    case 91: out = tally->machineName; return;
    case 92:
        // On the traverse line there is no tool to name, so a fixed text takes its place, matching
        // the traverse sums the numbers then show.
        out = tally->hasCurrentLine() ? tally->currentName(false) : String(DictionaryText(MsgSheetTraverse));
        return;
    case 391: out = tally->currentLabel(); return;
    case 392: out = tally->currentName(true); return;
    default: break;
    }
    if (!unit.isSet())
        unit = unitOfSummaryField(id);
    format(out, numericValue(id, index, unit, mode), unit);
}

namespace {
const NestAnnotation* CutOf(const Placement* placement)
{
    // Gives a cut only if it has a line, so callers may use cut->line once they hold a non-null
    // result.
    return placement && placement->cut && placement->cut->line ? placement->cut : nullptr;
}

// Within ten tolerances the cut's ends share their x: it runs across the sheet.
bool CutRunsAcross(const NestAnnotation& cut)
{
    // Compares x alone: a cut from (500, 0) to (500, 1000) runs across, and anything sloping
    // beyond the limit counts as along.
    return std::fabs(cut.line->startPoint().x - cut.line->endPoint().x) < 10 * CurrentUnits().tolerance();
}

// Message and distance from the origin, always with one decimal.
void CutOffsetText(String& out, int message, double offset)
{
    // The offset is printed as it comes, with no unit conversion and no unit text.
    out = "";
    out.appendFormat("%s %1.1f", DictionaryText(message), offset);
}
}

UnitCode PlacementField::unitCode(int) const
{
    return UnitCode(UnitCodeUnset);
}

void PlacementField::choiceText(String& out, int index) const
{
    out = "";
    if (id != 443)
        return;
    // The order must match the numbers numericValue gives for field 443: 0 along, 1 across, 2 by
    // hand.
    static constexpr int Texts[] = {MsgCutAlong, MsgCutAcross, MsgCutByHand};
    if (index >= 0 && index < 3)
        out = DictionaryText(Texts[index]);
}

double PlacementField::numericValue(int id, int, UnitCode, int) const
{
    if (id == -1)
        id = this->id;
    const Sheet* sheet = this->sheet();
    const NestAnnotation* cut = CutOf(placement());
    if (!sheet || !cut)
        return 0;
    switch (id) {
    case 437: {
        const int position = sheet->annotations.indexOf(cut);
        // Place of the cut among the sheet's annotations, counted from 1; 0 if the sheet doesn't
        // hold it.
        return position >= 0 ? position + 1 : 0;
    }
    // The mark is tested first, so a marked cut is 2 whichever way it runs.
    case 443: return cut->mark ? 2 : CutRunsAcross(*cut) ? 1 : 0;
    default: return 0;
    }
}

void PlacementField::valueText(String& out, int id, int index, UnitCode unit, int mode) const
{
    out = "";
    if (id == -1)
        id = this->id;
    const NestAnnotation* cut = CutOf(placement());
    if (!this->sheet() || !cut)
        return;
    const Point3 start = cut->line->startPoint();
    switch (id) {
    case 436:
        // The offset is measured square to the cut, from the cut's own position: a cut across at x
        // 750 with position x 500 shows 250.0. A cut along uses y in the same way.
        if (CutRunsAcross(*cut))
            CutOffsetText(out, MsgCutAcross, start.x - cut->position.x);
        else
            CutOffsetText(out, MsgCutAlong, start.y - cut->position.y);
        return;
    case 442: out = cut->name; return;
    case 443: choiceText(out, int(numericValue(id, index, unit, mode))); return;
    case 445:
        // Only a marked cut has this text, and it uses the x offset without testing the direction;
        // otherwise the text stays empty.
        if (cut->mark)
            CutOffsetText(out, MsgCutAcross, start.x - cut->position.x);
        return;
    default: break;
    }
    // Serves the position, field 437; an id without a case formats the 0 from numericValue.
    format(out, numericValue(id, index, unit, mode), unit);
}
