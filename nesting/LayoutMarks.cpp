// The texts a layout's parts carry to the machine: texts drawn into the part (kind 0), labels made from the
// job data and running numbers (kind 1), and the labels as islands for the marking tool (mark islands).

#include "nesting/NestLayout.h"

#include "database/Database.h"
#include "foundation/Trig.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "geometry/DrawingColours.h"
#include "geometry/ElementIterator.h"
#include "geometry/GeometryHooks.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/Part.h"
#include "geometry/ScribeFont.h"
#include "geometry/TextElement.h"
#include "geometry/ViewTransform.h"
#include "jobs/Job.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "tables/machines/Machine.h"
#include "tables/machines/RectangleParts.h"
#include "tables/machines/ToolTable.h"

#include <cmath>
#include <cstring>
#include <memory>

namespace {

// The element selection of a part's texts, of a built part's box, and of the scribe strokes' box.
constexpr uint32_t PartTextMask = 172;
constexpr uint32_t BuiltBoxMask = 751;
constexpr uint32_t StrokeBoxMask = 2220;
// Mode of buildPart that only measures.
constexpr int MarksMeasureMode = 3;

// Answers the tool's value for the code, or the fallback when there is no tool or the table lacks
// the code. A zero that the table does hold is returned as it is, so a caller that needs a
// positive number has to test for it, as LabelHeight does.
double MarkingToolValue(const ToolTable* tool, const char* code, double fallback)
{
    double value = 0;
    if (tool && tool->findTool(code, value, 0, nullptr))
        return value;
    return fallback;
}

// Uses TI22 when it is above zero, otherwise 12 in metric units and 0.5 in the others.
// makeAutoText and addNumberMarks both size their texts with it, and the search for a free place
// takes its step from it.
double LabelHeight(const ToolTable* tool)
{
    double h = MarkingToolValue(tool, "TI22", 0);
    if (h > 0)
        return h;
    return UnitsAreMetric() ? 12.0 : 0.5;
}

// The sign is ignored because it only says whether a label line ends after the item: 10 and -10
// both count as code 10.
bool HasNumberCode(const Machine& machine, int which)
{
    for (int32_t code : machine.markingTextItems)
        if (std::abs(code) == which)
            return true;
    return false;
}

// Moves the box part's centre to the candidate and asks whether the part holds it: coarse first, then
// with five samples per contour.
bool BoxFitsAt(Part& part, Part& box, Point3& boxCentre, const Point3& candidate)
{
    // The move is relative, so boxCentre must match where the box really stands. A fit updates it;
    // a failure moves the box back by the same offset, so that the next candidate starts from a
    // known place.
    Point3 d(candidate.x - boxCentre.x, candidate.y - boxCentre.y);
    box.move(d);
    if (part.liesInside(box, true, 1, false) && part.liesInside(box, true, 5, false)) {
        boxCentre = candidate;
        return true;
    }
    box.move(Point3(-d.x, -d.y));
    return false;
}

// A place for the box inside the part, searched from the part's centre upwards row by row, then downwards;
// the candidate holds it when found.
bool FindTextPosition(Part& part, Part& box, Point3& candidate, double step)
{
    Extent p, b;
    part.extents(p, BuiltBoxMask);
    box.extents(b, BuiltBoxMask);
    Point3 boxCentre((b.minX() + b.maxX()) / 2, (b.minY() + b.maxY()) / 2);
    const Point3 centre((p.minX() + p.maxX()) / 2, (p.minY() + p.maxY()) / 2);
    // The box's centre can range only this far before the box leaves the part's extent: a part
    // from 0 to 100 and a box 40 wide leave x from 20 to 80.
    const double lowX = p.minX() + b.width() / 2, lowY = p.minY() + b.height() / 2;
    const double highX = p.maxX() - b.width() / 2, highY = p.maxY() - b.height() / 2;
    const double d = step / 2;
    // With a zero or negative step the loops below would not reach their limits.
    if (!(d > 0))
        return false;
    bool firstRow = true;
    // The first row starts at the centre and runs right, later rows cover the whole width. The
    // downward pass begins on the centre row again but runs left, so both halves of that row are
    // tried. The first fit ends the search.
    for (double y = centre.y; y < highY; y += d, firstRow = false)
        for (double x = firstRow ? centre.x : lowX; x < highX; x += d)
            if (BoxFitsAt(part, box, boxCentre, Point3(x, y))) {
                candidate = Point3(x, y);
                return true;
            }
    firstRow = true;
    for (double y = centre.y; y > lowY; y -= d, firstRow = false)
        for (double x = firstRow ? centre.x : highX; x > lowX; x -= d)
            if (BoxFitsAt(part, box, boxCentre, Point3(x, y))) {
                candidate = Point3(x, y);
                return true;
            }
    return false;
}

} // namespace

// The PT tables of the whole machine are tried before the first MT table, and a table without a
// TI22 above zero is passed over. The result still belongs to the machine; on null addLabelMarks
// makes no labels.
const ToolTable* MarkingToolOf(const Machine& machine)
{
    for (const char* prefix : {"PT", "MT"})
        for (ToolTable* table : machine.toolTables) {
            // The tool type is the stem's; the name is only what the user sees.
            if (!table || std::strncmp(table->stem.c_str(), prefix, 2) != 0)
                continue;
            double h = 0;
            if (table->findTool("TI22", h, 0, nullptr) && h > 0)
                return table;
        }
    return nullptr;
}

// Takes over the element: the mark deletes it, so callers pass a new object or a clone and must
// not free it. The element itself is shifted by copyIndex pitches in y, for copy 2 at pitch 50 by
// 100. A null element adds nothing and gives 0, so results can be summed.
int NestLayout::addMark(int kind, PathElement* element, int copyIndex)
{
    if (!element)
        return 0;
    if (copyIndex > 0)
        element->move(Point3(0, copyIndex * pitch));
    auto* mark = new LayoutMark();
    mark->element = element;
    mark->kind = kind;
    mark->count = 1;
    marks.insertAt(mark, -1);
    return 1;
}

// Only marks of the asked kind are replaced, but the mark islands go in every case, since they are
// made from the labels and might no longer match. Kind 2 therefore runs after the labels. Part
// texts have to come before the labels, because placeLabelLines looks for AUTOTEXT templates among
// the marks already there.
int NestLayout::rebuildMarks(int kind, const Job* job, const Machine* machine, bool textOutput, int numberOffset,
                             int layoutNumber)
{
    // Runs from the end so that removing a mark does not shift those still to be looked at.
    for (int i = marks.count() - 1; i >= 0; --i)
        if (marks.at(i) && marks.at(i)->kind == kind)
            marks.removeAt(i, true);
    deleteMarkIslands();
    switch (kind) {
    case LayoutMark::FromPart: return addPartTexts();
    case LayoutMark::Label: return addLabelMarks(job, machine, numberOffset, layoutNumber);
    case 2: return marksToIslands(machine, textOutput);
    default: return 0;
    }
}

// Clones each text once per copy, which leaves the job part's geometry untouched and gives every
// mark an element of its own: two texts and three copies make six marks. A layout without listed
// parts counts as one copy.
int NestLayout::addPartTexts()
{
    JobPart* jobPart = part();
    if (!jobPart || !jobPart->geometry)
        return 0;
    int added = 0;
    const int entries = parts.count() > 0 ? parts.count() : 1;
    for (Island* island : jobPart->geometry->islands) {
        if (!island)
            continue;
        ElementIterator it(PartTextMask, island);
        // advance answers non-zero once it has run out.
        for (bool more = it.isValid(); more; more = !it.advance()) {
            PathElement* element = it.element();
            if (!element || element->kind != KindConnector)
                continue;
            for (int copy = 0; copy < entries; ++copy)
                added += addMark(LayoutMark::FromPart, element->clone(), copy);
        }
    }
    return added;
}

// The size of an item code selects the field, its sign the line break: a positive code ends the
// line, a negative one lets the next field follow after a comma. With -3, 4, 6 the item name and
// order number share the first line and the pallet gets the second. Returns the number of lines, 0
// when the copy has no part or its part no item.
int NestLayout::composeLabelLines(int copyIndex, const Job* job, const Machine& machine,
                                  std::vector<String>& lines) const
{
    lines.clear();
    JobPart* jobPart = parts.partOfCopy(copyIndex);
    JobItem* item = jobPart ? jobPart->owner : nullptr;
    if (!item)
        return 0;
    String line;
    bool lineHasField = false;
    for (int32_t code : machine.markingTextItems) {
        const int c = std::abs(code);
        // Codes 9 and 10 are the running numbers, which addNumberMarks places as texts of their
        // own. They add no field here, yet a positive one still ends the line.
        if (c != 9 && c != 10) {
            String field;
            switch (c) {
            case 1:
            case 5: field = item->fileName; break;
            case 2: field.format("%s:%s", item->itemNumber.c_str(), jobPart->label().c_str()); break;
            case 3: field = item->itemName; break;
            case 4: field = item->orderNumber; break;
            case 6: field = item->pallet; break;
            case 7: field = item->notes; break;
            case 8:
                field = item->folder;
                field.append(item->fileName.c_str());
                break;
            case 11: field = job ? job->header.jobField1 : String(); break;
            case 12: field = job ? job->header.jobField2 : String(); break;
            case 13: field = jobPart->seamLabels(); break;
            case 14: field = job ? job->header.name : String(); break;
            default: break;
            }
            field.toUpper();
            if (lineHasField)
                line.append(", ");
            line.append(field.c_str());
            lineHasField = true;
        }
        if (code > 0) {
            // A line that got no field is not stored, so a lone 9 or 10 leaves no blank line in
            // the label.
            if (lineHasField)
                lines.push_back(line);
            line = String();
            lineHasField = false;
        }
    }
    // Keeps the last line when its final code was negative and so did not end it.
    if (lineHasField)
        lines.push_back(line);
    return int(lines.size());
}

// Takes the first template out of the marks and gives it to the caller, who then owns it.
// addPartTexts adds a text's clones in copy order, so with a single such text successive calls
// yield copy 0, 1 and so on. A template taken is gone until the part texts are rebuilt.
TextElement* NestLayout::takeAutoTextTemplate()
{
    for (int i = 0; i < marks.count(); ++i) {
        LayoutMark* mark = marks.at(i);
        auto* text = mark ? dynamic_cast<TextElement*>(mark->element) : nullptr;
        if (!text || !text->text.equalsNoCase("AUTOTEXT"))
            continue;
        // Cleared first, because removing the mark deletes the element it still holds.
        mark->element = nullptr;
        marks.removeAt(i, true);
        return text;
    }
    return nullptr;
}

// Finds room for the whole label block and returns one text standing there, owned by the caller,
// or null when the block fits neither straight nor turned by 90 degrees. The text carries the
// longest line, by character count, only for measuring; placeLabelLines puts the real lines into
// clones of it.
TextElement* NestLayout::makeAutoText(const std::vector<String>& lines, const Machine& machine)
{
    if (lines.empty())
        return nullptr;
    const ToolTable* tool = MarkingToolOf(machine);
    const double h = LabelHeight(tool);
    const double w = MarkingToolValue(tool, "TI45", 0.7);
    const String* longest = &lines[0];
    for (const String& line : lines)
        if (line.length() > longest->length())
            longest = &line;

    std::unique_ptr<Part> built(buildPart(MarksMeasureMode, nullptr, nullptr));
    if (!built)
        return nullptr;
    Extent partBox;
    built->extents(partBox, BuiltBoxMask);
    const Point3 centre((partBox.minX() + partBox.maxX()) / 2, (partBox.minY() + partBox.maxY()) / 2);

    auto text = std::make_unique<TextElement>(longest->c_str(), centre.x, centre.y, h, 0, 0, w);
    text->computeExtent();
    Extent box = text->extent;
    // For a PT tool the width is reckoned, not measured: a length() of 10 with h 12 and w 0.7
    // gives 11 * 0.7 * 12 = 92.4. For other tools the scribe strokes are placed and their box
    // measured; without strokes the text's own extent stands.
    if (tool && tool->isTypePT()) {
        box.maxX() = box.minX() + (text->length() + 1) * w * h;
    } else {
        std::unique_ptr<Part> strokes(InstalledScribeFont().makeTextPart(text->text.c_str(), text->alignment,
                                                                           nullptr));
        if (strokes) {
            ElementTransform placement = text->scribePlacement();
            std::unique_ptr<Part> placed(strokes->transformedCopy(placement, false));
            Extent s;
            placed->extents(s, StrokeBoxMask);
            box.maxX() = box.minX() + s.width();
        }
    }
    // One text height per line, centred on the part: three lines of height 12 reach 18 above and
    // below the centre.
    box.minY() = centre.y - h * 0.5 * double(lines.size());
    box.maxY() = centre.y + h * 0.5 * double(lines.size());

    // Size alone rules out hopeless searches: in a part 50 wide and 200 high, a box of 92.4 by 12
    // can only be tried turned.
    const bool straight = partBox.width() > box.width() && partBox.height() > box.height();
    const bool turned = partBox.height() > box.width() && partBox.width() > box.height();
    for (Island* island : built->islands)
        if (island)
            island->orient();
    std::unique_ptr<Part> rectangle(MakeRectanglePart(box, 2, "", 0));
    if (!rectangle)
        return nullptr;
    Point3 found = centre;
    if (straight && FindTextPosition(*built, *rectangle, found, h)) {
        text->x = found.x, text->y = found.y;
        text->extentValid = 0;
        return text.release();
    }
    if (turned) {
        text->angle = 90;
        text->extentValid = 0;
        // The rectangle still stands where it was made, as BoxFitsAt takes back each failed move,
        // so it can be turned and the search started afresh from the centre.
        rectangle->rotate(centre, 90, false);
        found = centre;
        if (FindTextPosition(*built, *rectangle, found, h)) {
            text->x = found.x, text->y = found.y;
            return text.release();
        }
    }
    return nullptr;
}

// Clones one model text per line, giving each clone its line's text and its place among the n
// lines. The model itself is freed at the end. Returns the number of lines, or 0 when there is
// neither a template nor room for a label.
int NestLayout::placeLabelLines(int copyIndex, const std::vector<String>& lines, const Machine& machine)
{
    // A template of the part's own stands at its copy already: its lines are not shifted again.
    std::unique_ptr<TextElement> model(takeAutoTextTemplate());
    int shiftBy = 0;
    if (!model) {
        model.reset(makeAutoText(lines, machine));
        shiftBy = copyIndex;
    }
    if (!model)
        return 0;
    const int n = int(lines.size());
    for (int k = 0; k < n; ++k) {
        auto* line = static_cast<TextElement*>(model->clone());
        line->text = lines[size_t(k)];
        line->extentValid = 0;
        line->shiftToLine(k, n);
        addMark(LayoutMark::Label, line, shiftBy);
    }
    return n;
}

// Adds the layout's running number beside the part, once per copy. It needs code 9 or 10 among the
// machine's items, with either sign.
int NestLayout::addNumberMarks(const Machine& machine, int numberOffset, int layoutNumber)
{
    if (!machine.markingTextOn || (!HasNumberCode(machine, 9) && !HasNumberCode(machine, 10)))
        return 0;
    // Code 10 adds the offset and wins when both codes are present: layout index 4 with offset 20
    // gives 25, with code 9 alone 5.
    const int number = HasNumberCode(machine, 10) ? layoutNumber + numberOffset + 1 : layoutNumber + 1;
    String digits;
    digits.format("%i", number);
    const ToolTable* tool = MarkingToolOf(machine);
    const double h = LabelHeight(tool);
    const double w = MarkingToolValue(tool, "TI45", 1.0);

    std::unique_ptr<Part> built(buildPart(MarksMeasureMode, nullptr, nullptr));
    Island* last = built && built->islandCount() > 0 ? built->island(built->islandCount() - 1) : nullptr;
    if (!last)
        return 0;
    ElementIterator it(0, last);
    PathElement* firstElement = it.isValid() ? it.element() : nullptr;
    it.last();
    PathElement* lastElement = it.isValid() ? it.element() : nullptr;
    if (!firstElement || !lastElement)
        return 0;
    const Point3 p = firstElement->startPoint();
    const double a1 = firstElement->startAngle();
    // The end angle is reversed to look back along the last element. Halving the angle between it
    // and the first element, then adding 180, points away from the corner between them. With a
    // start angle of 0 and an end angle of 270, b is 90 and the direction 225.
    const double b = NormaliseAngle(lastElement->endAngle() + 180);
    const double direction = NormaliseAngle(NormaliseAngle(b - a1) * 0.5 + a1 + 180);

    auto* text = new TextElement(digits.c_str(), p.x, p.y, h, 0, 0, w);
    text->computeExtent();
    // Half the text's width plus one height keeps the text clear of the start point: width 30 and
    // height 12 give 27.
    const double distance = text->extent.width() * 0.5 + h;
    text->move(Point3(distance * cosd(direction), distance * sind(direction)));
    const int entries = parts.count() > 0 ? parts.count() : 1;
    // Copy 0 keeps the text unshifted, so each later clone starts from the base position and is
    // moved by its own number of pitches.
    int added = addMark(LayoutMark::Label, text, 0);
    for (int copy = 1; copy < entries; ++copy)
        added += addMark(LayoutMark::Label, text->clone(), copy);
    return added;
}

// A null machine stands for the database's current one. Nothing is made when marking text is off
// or no marking tool gives a height. The field labels are added copy by copy first, then the
// running numbers, and the sum of both is returned.
int NestLayout::addLabelMarks(const Job* job, const Machine* machine, int numberOffset, int layoutNumber)
{
    if (!machine)
        machine = GetDatabase().currentMachine();
    if (!machine || !machine->markingTextOn || !MarkingToolOf(*machine))
        return 0;
    int total = 0;
    const int entries = parts.count() > 0 ? parts.count() : 1;
    std::vector<String> lines;
    for (int copy = 0; copy < entries; ++copy)
        if (composeLabelLines(copy, job, *machine, lines) > 0)
            total += placeLabelLines(copy, lines, *machine);
    return addNumberMarks(*machine, numberOffset, layoutNumber) + total;
}

// Turns the labels, not the part texts, into islands: one island holding a clone of the text when
// textOutput is set, otherwise the strokes the scribe font draws for it. It only appends, so
// rebuildMarks empties the old islands beforehand.
int NestLayout::marksToIslands(const Machine* machine, bool textOutput)
{
    const ToolTable* tool = machine ? MarkingToolOf(*machine) : nullptr;
    // Paths name their tool table by its stem, as NC output finds it.
    const char* pathName = tool ? tool->stem.c_str() : "";
    int made = 0;
    for (LayoutMark* mark : marks) {
        if (!mark || mark->kind != LayoutMark::Label || !mark->element)
            continue;
        if (textOutput) {
            auto* island = new Island(0);
            auto* path = new IslandPath(pathName);
            path->elements.insertAt(mark->element->clone(), -1);
            island->appendPath(path);
            markIslands.insertAt(island, -1);
            // The counts run parallel to markIslands, so each island inserted needs its entry here
            // at the same index.
            markIslandCounts.insertAt(mark->count);
            ++made;
            continue;
        }
        auto* text = dynamic_cast<TextElement*>(mark->element);
        if (!text)
            continue;
        DynPtrArray<Island> strokes;
        int n = InstalledScribeFont().textElementStrokes(*text, strokes);
        for (int i = 0; i < n; ++i) {
            markIslands.insertAt(strokes.at(i), -1);
            markIslandCounts.insertAt(mark->count);
        }
        // The islands now belong to markIslands; the local array must let go of them or it would
        // delete them on leaving the scope.
        strokes.setOwns(false);
        made += n;
    }
    return made;
}

// Draws the labels only. With colours and a draw context they appear in the MT colour, otherwise
// with whatever pen and text colour the view has set.
void NestLayout::drawMarks(ViewTransform& view, const DrawingColours* colours)
{
    DrawContext* dc = view.drawContext;
    std::unique_ptr<Pen> pen;
    Colour previousText;
    if (colours && dc) {
        const Colour ink = colours->colourByName("MT");
        pen = std::make_unique<Pen>(ink, PS_SOLID, 1);
        dc->pushPen(pen.get());
        previousText = dc->setTextColor(ink);
    }
    for (LayoutMark* mark : marks)
        if (mark && mark->kind == LayoutMark::Label && mark->element)
            mark->element->draw(view, nullptr, nullptr);
    // The pen exists only if the context was changed above, so this restores exactly what was set,
    // and takes the pen off the context before it is deleted.
    if (pen) {
        dc->setTextColor(previousText);
        dc->popPen();
    }
}
