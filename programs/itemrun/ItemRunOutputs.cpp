// itemrun's outputs: the summary text, the parts drawing, the item file and its hex dump.

#include "programs/itemrun/ItemRun.h"

#include "database/Database.h"
#include "database/Setup.h"
#include "database/TakeoffSettings.h"
#include "foundation/Archive.h"
#include "geometry/CircleElement.h"
#include "geometry/DxfWriter.h"
#include "geometry/ElementIterator.h"
#include "geometry/GapSet.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/NotchElement.h"
#include "geometry/Part.h"
#include "items/model/ConnectionPoint.h"
#include "items/model/Def3DBox.h"
#include "items/model/Def3DEllipse.h"
#include "items/model/Item.h"
#include "items/model/Pattern3d.h"
#include "items/nonduct/ItemClass1998.h"
#include "jobs/ItemFile.h"
#include "jobs/JobItem.h"
#include "tables/components/ConnectorReference.h"
#include "tables/components/SeamReference.h"

#include <windows.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// The contour: what islands measure by.
constexpr uint32_t ContourMask = MaskContour;
// Parts of the drawing stand this far apart (in the database's unit).
constexpr double PartGap = 20;
// The layer of the model drawing that holds the end marks.
const char* const EndMarkLayer = "ENDS";
const char* const ModelCircleLayer = "CIRCLES";

// Replaces the file only once the whole text is written.
bool WriteWhole(const char* path, const std::string& bytes)
{
    // The temporary lies beside the target, so the move at the end stays on one volume;
    // MoveFileExA without the copy flag cannot cross volumes. Until that move a file already at
    // path keeps its old contents.
    std::string temporary = std::string(path) + ".tmp";
    // Binary mode keeps each '\n' a single byte, so the text on disk is byte for byte what was
    // built in memory.
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file)
        return false;
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose stands first in the condition so that it runs even after a short write: the handle
    // must be closed before the temporary can be deleted or moved. Its result counts too, since
    // buffered bytes may fail only when they are flushed here.
    written = std::fclose(file) == 0 && written;
    if (!written || !MoveFileExA(temporary.c_str(), path, MOVEFILE_REPLACE_EXISTING)) {
        DeleteFileA(temporary.c_str());
        return false;
    }
    return true;
}

// Reads the file unconverted. An empty file is a success with empty bytes; when the file cannot be
// opened, bytes keeps what it held.
bool ReadWhole(const char* path, std::string& bytes)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return true;
}

// "%.4f" without a minus sign on a value that rounds to zero.
std::string Number(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.4f", value);
    std::string s(text);
    // For example -0.00003 prints as "-0.0000" and becomes "0.0000", while -0.00006 rounds to
    // "-0.0001" and keeps its sign. Without this, rounding noise around zero would show up as a
    // difference between two summaries.
    if (s.rfind("-0.0000", 0) == 0 && s.size() == 7)
        s.erase(0, 1);
    return s;
}

// Collects the output in memory, one formatted line per call, so that WriteWhole can put it on
// disk in one go.
class Text {
public:
    // The attribute lets the compiler check the arguments against the format. It counts the hidden
    // this pointer as argument 1, so the format is 2 and the first value 3. std::string values
    // must therefore be passed by c_str().
    Text& line(const char* format, ...) __attribute__((format(__MINGW_PRINTF_FORMAT, 2, 3)))
    {
        char buffer[1024];
        va_list args;
        va_start(args, format);
        std::vsnprintf(buffer, sizeof buffer, format, args);
        va_end(args);
        text += buffer;
        text += '\n';
        return *this;
    }
    std::string text;
};

// The words are part of the summary text that the golden files hold, so changing one changes every
// summary that shows that state. A state outside the four gives "?" and the run goes on.
const char* StateName(int state)
{
    switch (state) {
    case ParameterInput:
        return "input";
    case ParameterSecondary:
        return "secondary";
    case ParameterHidden:
        return "hidden";
    case ParameterCalculated:
        return "calculated";
    default:
        return "?";
    }
}

const char* KindName(int kind)
{
    // Indexed by the element kind's number, so the order here must follow the kind constants: 0
    // gives "base", 13 gives "spline", and 14 or a negative kind gives "?". A new kind needs its
    // name at its own number, or all names after it shift.
    static const char* const names[] = {"base", "line", "rectangle", "circle", "arc", "ellipse", "ellipse-arc",
                                        "point", "connector", "notch", "named-notch", "placeholder", "mark", "spline"};
    return kind >= 0 && kind < int(std::size(names)) ? names[kind] : "?";
}

// One path's tag as a phrase: a seam, a connector (labelled or not) or none. Which fields are
// printed depends on the sort of tag, but the allowance and the path value appear in all three
// forms.
std::string TagText(const IslandPath& path)
{
    char text[256];
    if (path.isSeamTag())
        std::snprintf(text, sizeof text, "seam %d side %d reference %d allowance %d letter %d value %s",
                      int(path.tableIndex), path.tagSubIndex(), int(path.referenceNumber), int(path.allowanceFlag),
                      int(path.letterNumber), Number(path.pathValue).c_str());
    else if (path.isConnectorTag())
        std::snprintf(text, sizeof text, "%s %d end %d reference %d allowance %d selector %d value %s",
                      path.isUnlabelledConnectorTag() ? "unlabelled-connector" : "connector", int(path.tableIndex),
                      int(path.subIndex), int(path.referenceNumber), int(path.allowanceFlag), int(path.endSelector),
                      Number(path.pathValue).c_str());
    else
        std::snprintf(text, sizeof text, "none allowance %d value %s", int(path.allowanceFlag),
                      Number(path.pathValue).c_str());
    return text;
}

// The path's elements in order, separated by blanks, such as "line arc notch(3.0000,1.5000)". A
// null slot is written as "empty" so that the positions of the others can still be counted.
std::string ElementsText(const IslandPath& path)
{
    std::string text;
    for (const PathElement* element : path.elements) {
        text += text.empty() ? "" : " ";
        if (!element) {
            text += "empty";
            continue;
        }
        text += KindName(element->kind);
        // The kind decides the cast, so only KindNotch elements are read as NotchElement. Named
        // notches have a kind of their own and appear by name alone.
        if (element->kind == KindNotch) {
            auto* notch = static_cast<const NotchElement*>(element);
            text += "(" + Number(notch->size) + "," + Number(notch->opening) + ")";
        }
    }
    return text;
}

// " shows X" for a special value whose fallback the item set: the value it stands for.
std::string FallbackText(const Parameter& p)
{
    // Both conditions are needed: an ordinary value stands for itself, and a fallback equal to
    // SpecialValueBase means that none was set. In either case the row ends after the value.
    return p.value >= SpecialValueBase && p.fallback != SpecialValueBase ? " shows " + Number(p.fallback) : "";
}

// Writes the parameters in two passes: first those in the item's display order, with their letter,
// then the rest by index with "-" for the letter. With five parameters of which three are listed,
// three lettered rows are followed by two dashed ones. The options come after them.
void Parameters(Text& out, Item& item)
{
    // The order has to be rebuilt before parameterInOrder is asked for entries, and the count it
    // answers bounds the first loop.
    int listed = item.rebuildParameterOrder(1);
    out.line("parameters %d", item.parameters.count());
    std::vector<bool> shown(size_t(item.parameters.count()), false);
    for (int i = 0; i < listed; ++i) {
        Parameter* p = item.parameterInOrder(i);
        // Rows carry the parameter's index in the item, not its place in the list, so that a row
        // can be matched with the index given on the command line.
        int n = item.parameters.indexOf(p);
        if (!p || n < 0)
            continue;
        // Marks the parameter as written; the second pass skips it, so no parameter appears twice.
        shown[size_t(n)] = true;
        out.line("  %c %d %s %s%s", p->letter(), n, StateName(p->state), Number(p->value).c_str(),
                 FallbackText(*p).c_str());
    }
    // Parameters without a place in the list (hidden, calculated) follow in index order.
    for (int n = 0; n < item.parameters.count(); ++n) {
        Parameter* p = item.parameter(n);
        if (p && !shown[size_t(n)])
            out.line("  - %d %s %s%s", n, StateName(p->state), Number(p->value).c_str(), FallbackText(*p).c_str());
    }
    out.line("options %d", item.options.count());
    for (int k = 0; k < item.options.count(); ++k)
        if (Option* o = item.option(k))
            out.line("  %d kind %d %s", k, int(o->kind), Number(o->value).c_str());
}

std::string MessageList(const std::vector<int32_t>& messages)
{
    std::string text;
    for (int32_t message : messages)
        text += " " + std::to_string(message);
    return text;
}

// The dictionary messages the item window shows for this variant: each listed parameter's label (unless
// it has a text of its own) and special values, each active option's label and choices, and the parts'
// titles, one unindented line each (the readers of the summary take indented lines as the section's
// rows). The label check looks every number up in the built dictionary.
void Labels(Text& out, Item& item)
{
    for (int n = 0; n < item.parameters.count(); ++n) {
        const Parameter* p = item.parameter(n);
        if (!p || !p->isListed(true))
            continue;
        const std::string specials = p->hasSpecialValues ? " specials" + MessageList(p->specialValues) : "";
        // A label of -1 says that the parameter has a text of its own, so there is no dictionary
        // number to look up for it. The special values are listed in both cases.
        out.line("label parameter %d %d%s", n, p->text.isEmpty() ? int(p->label) : -1, specials.c_str());
    }
    for (int k = 0; k < item.options.count(); ++k) {
        const Option* o = item.option(k);
        if (!o || !o->isActive())
            continue;
        std::string choices;
        // The kind is what allows the cast to ChoiceOption; options of other kinds have no choices
        // to print. An option may add special values after its choices.
        if (o->kind == OptionKindChoice)
            choices = " choices" + MessageList(static_cast<const ChoiceOption*>(o)->choices);
        if (!o->specialValues.empty())
            choices += " specials" + MessageList(o->specialValues);
        out.line("label option %d %d%s", k, int(o->label), choices.c_str());
    }
    out.line("label titles%s", MessageList(item.titleMessages()).c_str());
}

// The connector and seam references are those the job item holds, numbered from 1. A null entry
// gets no row but keeps its number, so with the second of three missing the rows read 1 and 3
// under a count of 3.
void References(Text& out, const JobItem& jobItem)
{
    out.line("connectors %d", jobItem.connectors.count());
    for (int i = 0; i < jobItem.connectors.count(); ++i)
        if (const ConnectorReference* c = jobItem.connectors.at(i)) {
            // A reference that stands for several joints says how many (one is left unsaid).
            char quantity[32] = "";
            if (c->multiplier != 1)
                std::snprintf(quantity, sizeof quantity, " quantity %d", int(c->multiplier));
            out.line("  %d index %d type %d mode %d chosen %d size %s x %s \"%s\"%s", i + 1, int(c->connectorIndex),
                     int(c->sectionType), int(c->mode), int(c->chosenByUser), Number(c->endWidth).c_str(),
                     Number(c->endDepth).c_str(), c->label.c_str(), quantity);
        }
    out.line("seams %d", jobItem.seams.count());
    for (int i = 0; i < jobItem.seams.count(); ++i)
        if (const SeamReference* s = jobItem.seams.at(i))
            out.line("  %d index %d kind %d number %d chosen %d \"%s\"", i + 1, int(s->seamIndex), int(s->seamKind),
                     int(s->seamNumber), int(s->chosenByUser), s->label.c_str());
    out.line("strips %d", jobItem.connectorStripCount());
}

// The blank list's girth pieces, when the item recorded any.
void BlankPieces(Text& out, const JobItem& jobItem)
{
    const int count = jobItem.blankPieceCount();
    // Without pieces even the heading is left out, so a summary shows a blanks section only when
    // the item recorded some.
    if (count == 0)
        return;
    out.line("blanks %d", count);
    for (int i = 0; i < count; ++i) {
        // A fresh record for each piece, so that nothing of one piece, its bends above all,
        // carries over to the next. A piece the job item does not answer for is passed over, while
        // the heading still counts it.
        BlankPieceFacts piece;
        if (!jobItem.blankPiece(i, piece))
            continue;
        std::string bends;
        for (double bend : piece.bends)
            bends += " " + Number(bend);
        out.line("  %d girth %s edges %d/%d %d/%d bends%s", int(piece.pieceNumber), Number(piece.girth).c_str(),
                 int(piece.seam1), int(piece.seamKind1), int(piece.seam2), int(piece.seamKind2), bends.c_str());
    }
}

// Writes three levels, each indented further: the part, its islands, and each island's paths with
// tag and elements. Numbers start at 1 and a null entry leaves a gap in them, so a number always
// points to the same slot of the array.
void Parts(Text& out, Item& item)
{
    out.line("parts %d", item.parts.count());
    for (int n = 0; n < item.parts.count(); ++n) {
        Part* part = item.parts.at(n);
        if (!part)
            continue;
        out.line("part %d \"%s\" repeat %d tagB %d jobValues %d %d islands %d", n + 1, part->name.c_str(),
                 int(part->repeatCount), int(part->tagB), int(part->jobValue1), int(part->jobValue2),
                 part->islandCount());
        for (int i = 0; i < part->islandCount(); ++i) {
            Island* island = part->island(i);
            if (!island)
                continue;
            Extent box;
            // Extents and length are both measured with ContourMask, so elements outside that mask
            // do not change these figures. They still appear in the paths' element lists below.
            island->extents(box, ContourMask);
            out.line("  island %d kind %d closed %d area %s length %s extents %s %s %s %s", i + 1, int(island->kind),
                     island->isClosed(true) ? 1 : 0, Number(island->signedArea()).c_str(),
                     Number(island->length(ContourMask)).c_str(), Number(box.min.x).c_str(), Number(box.min.y).c_str(),
                     Number(box.max.x).c_str(), Number(box.max.y).c_str());
            // The division line is written only for an island that has a gap set; its absence in
            // the summary means there is none.
            if (const GapSet* gaps = island->gaps)
                out.line("    division width %s count %d ends %d", Number(gaps->width).c_str(), int(gaps->count),
                         int(gaps->atEnds));
            for (int p = 0; p < island->pathCount(); ++p)
                if (const IslandPath* path = island->path(p))
                    out.line("    path %d \"%s\" direction %d %s: %s", p + 1, path->name.c_str(),
                             int(path->directionCode), TagText(*path).c_str(), ElementsText(*path).c_str());
        }
    }
}

// The free item's report facts: its labels, ONorm code, lengths, connection point and ONorm values.
void FreeFacts(Text& out, Item& item)
{
    std::string labels;
    // The labels stand in parameter order on one line. A null parameter adds nothing, so the
    // values after it move up one place.
    for (int n = 0; n < item.parameters.count(); ++n)
        if (const Parameter* p = item.parameter(n))
            labels += " " + std::to_string(p->label);
    out.line("labels%s", labels.c_str());
    out.line("onorm %d length %s second %s", int(item.onormCode), Number(item.length()).c_str(),
             Number(item.secondLength()).c_str());
    // The item appends its connection points to this list, which starts empty; an item that adds
    // none gives a count of 0 and no rows.
    DynPtrArray<ConnectionPoint> points;
    item.addConnectionPoints(points);
    out.line("connection points %d", points.count());
    for (int i = 0; i < points.count(); ++i)
        if (const ConnectionPoint* c = points.at(i))
            out.line("  part %d references %d %d position %s angle %s", int(c->part), int(c->reference),
                     int(c->secondReference), Number(c->position).c_str(), Number(c->angle).c_str());
    std::string values;
    // All nine codes are asked for and printed whatever the item makes of them, so the nth value
    // on the line is always that of code n.
    for (int code = 1; code <= 9; ++code)
        values += " " + Number(item.onormDimensionValue(code));
    out.line("onorm values 1-9:%s", values.c_str());
    std::string pairs;
    for (size_t i = 0; i < item.connectorPairs.size(); ++i)
        pairs += " " + std::to_string(item.connectorPairs[i].first) + "/" + std::to_string(item.connectorPairs[i].second);
    out.line("pairs %d:%s", int(item.connectorPairs.size()), pairs.c_str());
}

// The dimension-driven item's dimensions: each one's measure on the reshaped part, and the passes.
void DrivenFacts(Text& out, Item& item)
{
    // The measures exist on ItemClass1998 alone. For an item of another class the cast gives null
    // and the section is left out.
    auto* driven = dynamic_cast<ItemClass1998*>(&item);
    if (!driven)
        return;
    std::string applied;
    for (int n : driven->lastApplied())
        applied += " " + std::to_string(n);
    out.line("dimensions %d passes %d applied%s", item.parameters.count(), driven->lastPassCount(), applied.c_str());
    // The heading counts all parameters, but a row is written only for those with a dimension.
    // Each row sets the measure taken on the part beside the parameter value it drives.
    for (int n = 0; n < item.parameters.count(); ++n)
        if (PartDimension* d = driven->dimensionOf(n))
            out.line("  %d kind %d measure %s drives %s", n, int(d->kind), Number(d->measure()).c_str(),
                     Number(driven->parameterValueForDimension(n)).c_str());
}

} // namespace

// Gathers the whole summary in memory and writes it at the end, so a failure leaves no
// half-written summary at path. The sections come in a fixed order because tests compare the text
// with golden files: moving, adding or rewording a line changes the result of every case that
// prints it.
bool WriteSummary(const char* path, const RunOptions& options, const JobItem& jobItem, Item& item,
                  const RunResult& result)
{
    Text out;
    const Database& db = GetDatabase();
    out.line("class %d", int(item.classId()));
    out.line("pattern %d", int(item.patternNumber));
    // setup() is called through a non-const reference, hence the cast; the setting is only read
    // here.
    out.line("units %s", const_cast<Database&>(db).setup().unitSystem == 0 ? "metric" : "imperial");
    out.line("thickness %d double-wall %d", options.thickness ? 1 : 0, options.doubleWall ? 1 : 0);
    out.line("validate %d message %d", result.valid, result.message);
    Parameters(out, item);
    Labels(out, item);
    References(out, jobItem);
    // The next three sections depend on the run's options, not on the item, so a run without them
    // has no such lines at all.
    if (!options.freeOperation.empty())
        FreeFacts(out, item);
    if (!options.partFile.empty())
        DrivenFacts(out, item);
    if (!options.sheets.empty()) {
        std::string trials;
        for (const SheetTrial& trial : result.trials)
            trials += " " + std::to_string(trial.parts) + "/" + std::to_string(trial.tooLarge);
        out.line("sheet trials %d (parts/too large):%s", int(result.trials.size()), trials.c_str());
    }
    BlankPieces(out, jobItem);
    Parts(out, item);
    if (item.model)
        out.line("model faces %d entities %d", item.model->faces.count(), item.model->entities.count());
    else
        out.line("model none");
    return WriteWhole(path, out.text);
}

// Draws all parts in one file. The layers are collected from the named paths first, because the
// writer takes the list when it is opened.
bool WritePartsDxf(const char* path, Item& item)
{
    DxfLayerList layers;
    layers.writeProperties = true;
    for (const Part* part : item.parts)
        if (part)
            for (const Island* island : part->islands)
                if (island)
                    for (const IslandPath* p : island->paths)
                        if (p && p->count() > 0)
                            layers.addPathLayer(p->name.c_str());
    DxfWriter writer(path, &layers);
    if (!writer.isOpen())
        return false;
    // Side by side from the origin, each part's box resting on the x axis.
    double x = 0;
    for (const Part* part : item.parts) {
        if (!part)
            continue;
        // The part is moved on a copy, so the item's own parts keep their coordinates.
        std::unique_ptr<Part> copy(part->clone());
        Extent box;
        copy->extents(box, MaskSelectableAll);
        // A box whose minimum lies beyond its maximum has taken in no element. Such a part is left
        // out and uses no room in the row.
        if (box.min.x > box.max.x)
            continue;
        // Shifts the box's lower left corner to (x, 0). Two parts 100 and 50 wide with the gap of
        // 20 start at 0 and 120, and a third would start at 190, whatever coordinates they had
        // before.
        copy->move(Point3(x - box.min.x, -box.min.y));
        copy->writeDxfTo(writer, true);
        x += box.max.x - box.min.x + PartGap;
    }
    return writer.finish() == 1;
}

// Has two ways to the file: the model's own saveDxf when there is nothing to add to the faces, or
// a writer opened here that puts out the faces, then the end marks, then the circles.
bool WriteModelDxf(const char* path, Item& item, bool withCircles)
{
    std::vector<const Def3DBox*> marks;
    std::vector<const Def3DCircle*> circles;
    if (item.model)
        for (const Def3D* entity : item.model->entities) {
            // entityKind decides the cast: a connector mark is a Def3DBox, a circle a Def3DCircle.
            // The lists point into the model's entities and own nothing, so the model must stay
            // unchanged until the file is written.
            if (entity && entity->entityKind() == EntityConnectorMark)
                marks.push_back(static_cast<const Def3DBox*>(entity));
            if (entity && withCircles && entity->entityKind() == EntityCircle)
                circles.push_back(static_cast<const Def3DCircle*>(entity));
        }
    if (marks.empty() && circles.empty())
        return item.model ? item.model->saveDxf(path) == 1 : Pattern3d(&item).saveDxf(path) == 1;
    // The stable sort keeps marks with the same end number in the model's order, so the drawing is
    // the same on every run: end indices 2, 1, 1 come out as the two 1s in their old order, then
    // 2.
    std::stable_sort(marks.begin(), marks.end(),
                     [](const Def3DBox* a, const Def3DBox* b) { return a->endIndex < b->endIndex; });
    // The end marks follow the faces by end number on a layer of their own, each as one face: the end's
    // point, the mark's place beside it, and one unit along each of the mark's two axes from there.
    DxfLayerList layers;
    // A layer is declared only when something will be drawn on it.
    if (!marks.empty())
        layers.addPathLayer(EndMarkLayer);
    if (!circles.empty())
        layers.addPathLayer(ModelCircleLayer);
    DxfWriter writer(path, &layers);
    if (!writer.isOpen())
        return false;
    // The model is not null here: marks and circles come from it alone, and with both lists empty
    // the function has already returned.
    for (const Def3DFace* face : item.model->faces)
        if (face)
            face->writeDxf(writer);
    if (!marks.empty())
        writer.selectLayerForName(EndMarkLayer);
    for (const Def3DBox* mark : marks) {
        // The corner order is what a reader of the file relies on: end point, mark's place, first
        // axis, second axis. The four points are data carried by a face, not an outline to be
        // drawn.
        const Point3 corners[4] = {Point3(mark->anchor.x, mark->anchor.y, mark->anchor.z),
                                   Point3(mark->origin.x, mark->origin.y, mark->origin.z),
                                   Point3(mark->axisPoint1.x, mark->axisPoint1.y, mark->axisPoint1.z),
                                   Point3(mark->axisPoint2.x, mark->axisPoint2.y, mark->axisPoint2.z)};
        writer.write3DFace(corners);
    }
    // A flat item's model lies in z = 0, where its circles are the part's as the shop checks it.
    if (!circles.empty())
        writer.selectLayerForName(ModelCircleLayer);
    // The drawing takes the circle's x, y and radiusX; the centre's z is not carried over.
    for (const Def3DCircle* circle : circles)
        writer.writeCircle(CircleElement(circle->centre.x, circle->centre.y, circle->radiusX, 0, 0));
    return writer.finish() == 1;
}

// Writes the item object alone, without a job item around it; RewriteItemFile reads this form back
// by its second branch. As in WriteWhole, the target is replaced only after a complete write.
bool WriteItemFile(const char* path, Item& item)
{
    std::string temporary = std::string(path) + ".tmp";
    {
        Archive archive(temporary.c_str(), ArchiveWrite);
        // close() is checked as well as the write, since an archive that fails on closing must not
        // replace the target.
        if (archive.writeObject(&item) != 1 || archive.close() != 1) {
            DeleteFileA(temporary.c_str());
            return false;
        }
    }
    if (!MoveFileExA(temporary.c_str(), path, MOVEFILE_REPLACE_EXISTING)) {
        DeleteFileA(temporary.c_str());
        return false;
    }
    return true;
}

// Each row holds the offset, sixteen byte cells and the same bytes as characters. A file of 20
// bytes gives rows 00000000 and 00000010, the second with 4 bytes; an empty file gives an empty
// dump.
bool WriteHexDump(const char* binaryPath, const char* hexPath)
{
    std::string bytes;
    if (!ReadWhole(binaryPath, bytes))
        return false;
    Text out;
    for (size_t at = 0; at < bytes.size(); at += 16) {
        std::string hex, ascii;
        for (size_t i = at; i < at + 16; ++i) {
            // Three blanks stand for a byte past the end, as wide as two digits and a space, so
            // the character column of a short last row stays in line.
            char cell[4] = "   ";
            if (i < bytes.size()) {
                // Without the cast a byte of 0x80 or more could be negative as a char and print as
                // ffffff80 in place of 80.
                auto byte = static_cast<unsigned char>(bytes[i]);
                std::snprintf(cell, sizeof cell, "%02x ", byte);
                // Characters 32 to 126 are shown as they are, all others as a dot, which keeps
                // line breaks and control bytes out of the dump.
                ascii += byte >= 32 && byte < 127 ? char(byte) : '.';
            }
            hex += cell;
        }
        out.line("%08x  %s %s", unsigned(at), hex.c_str(), ascii.c_str());
    }
    return WriteWhole(hexPath, out.text);
}

namespace {

// An item file as the catalogue holds it begins with its file type; a case's item.bin, the item object
// alone, begins with the block tag.
bool HoldsJobItem(const char* path)
{
    // The probe is a separate archive that looks at the file type and ends with this function, so
    // RewriteItemFile opens the file afresh and reads it from the start.
    Archive probe(path, ArchiveRead, 0, ArchiveIgnoreAll);
    return !probe.failed() && probe.peekFileType() == ItemFileTypeId;
}

// Prints the reason and answers the exit code, so that a caller can report and return in one
// statement. CannotWrite does the same for the target.
int Refused(const char* from)
{
    std::fprintf(stderr, "itemrun: %s holds no item this program can read\n", from);
    return RunRefused;
}

int CannotWrite(const char* to)
{
    std::fprintf(stderr, "itemrun: cannot write %s\n", to);
    return RunRefused;
}

} // namespace

// Chooses the reader by what the file begins with, not by its extension. A file that does not
// begin with the item file type is tried as a bare item object and refused if that fails.
int RewriteItemFile(const char* from, const char* to)
{
    if (HoldsJobItem(from)) {
        // Read and written back as the catalogue's own commands do it: the job item, its records merged
        // into the current database and written out again beside it.
        JobItem jobItem;
        if (!jobItem.loadFromFile(from, 0, 0, false))
            return Refused(from);
        return jobItem.saveToFile(to, 0) ? RunValid : CannotWrite(to);
    }
    // The item is declared outside the block so that it outlives the archive it is read from. The
    // reading archive is gone before WriteItemFile starts.
    std::unique_ptr<Item> item;
    {
        Archive archive(from, ArchiveRead);
        item.reset(archive.readObjectAs<Item>());
        // Both tests are needed: an item may have been created and the archive still have failed
        // while reading its contents, and such an item must not be written out.
        if (!item || archive.failed())
            return Refused(from);
    }
    return WriteItemFile(to, *item) ? RunValid : CannotWrite(to);
}
