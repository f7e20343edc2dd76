/*
 * Keeps a label as cells whose four edges point at shared guides, with guide positions in percent
 * of the target rectangle, so moving one guide resizes every cell on it. Guides and cells are
 * stored as indices and turned back into pointers after reading; files not in the archive format
 * go to a byte reader for the old raw format. Editing splits and merges cells and keeps a mark on
 * an edge where exactly one cell lies on each side of the guide, which is what a merge looks for.
 * For printing, prepareFields opens one field copy per cell, bindFields gives them the record, and
 * draw uses the copies by cell index. HeaderFooterLayout pairs two such layouts with their
 * heights.
 */
#include "layouts/LabelLayout.h"

#include "database/FieldElement.h"
#include "database/ReportField.h"
#include "database/TableRegistry.h"
#include "database/TextStyle.h"
#include "foundation/ArchiveLists.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/Point3.h"
#include "layouts/LayoutGeometryRange.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "framework/MessageBox.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {
// The two numbers differ so that a page frame load can recognise a plain label file by its wrong
// type and take it as a header.
enum : int { LabelFileType = 1, PageFrameFileType = 2 };

// Left and right index the vertical guides, top and bottom the horizontal ones.
const DynPtrArray<LayoutGuide>& GuideList(const LabelLayout& layout, int edge)
{
    return edge == EdgeLeft || edge == EdgeRight ? layout.verticalGuides : layout.horizontalGuides;
}

}

int LayoutGuide::io(Archive& archive)
{
    archive.ioDouble(position);
    return archive.endBlock();
}

LayoutCell::~LayoutCell()
{
    delete element;
}

// The guide pointers themselves are never stored. The indices must be current before writing
// (findIndices) and mean nothing after reading until resolveGuides has run against the filled
// guide lists.
int LayoutCell::io(Archive& archive)
{
    for (int edge = 0; edge < 4; ++edge) {
        archive.ioInt(marks[edge]);
        archive.ioInt(indices[edge]);
    }
    archive.endFixedPart();
    archive.ioInt(fieldId);
    int32_t hasElement = element ? 1 : 0;
    archive.ioInt(hasElement);
    if (archive.isWriting()) {
        if (element)
            archive.writeObject(element);
        return archive.endBlock();
    }
    // A cell can be read over an existing one, so the old element goes first and the pointer is
    // cleared; a file without an element then leaves null here.
    delete element;
    element = nullptr;
    if (hasElement == 1) {
        // An element class this program does not know is skipped; the cell makes its own on resolving.
        Persistent* read = archive.readObjectOrSkip();
        // The archive may return any persistent class. One that is not a TextStyle is deleted
        // here, as nothing else would own it, and the archive is marked damaged.
        element = dynamic_cast<TextStyle*>(read);
        if (read && !element) {
            delete read;
            archive.failDamaged();
        }
    }
    return archive.endBlock();
}

// Guides are found by identity, not by position. The four default guides are in neither list, so
// an edge on the label's border has no index of its own and comes back through the fallback in
// resolveGuides.
void LayoutCell::findIndices(const LabelLayout& layout)
{
    for (int edge = 0; edge < 4; ++edge)
        indices[edge] = guides[edge] ? GuideList(layout, edge).indexOf(guides[edge]) : -1;
}

// An index that finds no guide gives the default guide of that edge, so a right edge stored as -1
// lands on the guide at 100 percent. Needs both guide lists complete and fieldId set, because it
// ends by making the element.
void LayoutCell::resolveGuides(const LabelLayout& layout)
{
    for (int edge = 0; edge < 4; ++edge) {
        LayoutGuide* guide = GuideList(layout, edge).at(indices[edge]);
        guides[edge] = guide ? guide : layout.defaultGuide(edge);
    }
    makeElement(nullptr);
}

// Makes the element fit the field's kind while keeping the look. An element of the right kind
// stays, one of another kind is replaced by a new one that takes over its style, and a cell with
// no known field loses its element. A style passed in is applied last and so wins.
void LayoutCell::makeElement(const TextStyle* style)
{
    ReportField* field = fieldId > 0 ? GetTableRegistry().find(fieldId) : nullptr;
    if (!field) {
        delete element;
        element = nullptr;
        return;
    }
    TextStyle* made = field->makeElement();
    if (!element)
        element = made;
    else if (made && made->kind != element->kind) {
        made->assign(*element);
        delete element;
        element = made;
    } else
        delete made;
    if (element && style)
        element->assign(*style);
}

// The defaults are listed in edge order left, top, right, bottom, at 0, 0, 100 and 100 percent.
// The edge arithmetic here relies on that order: (edge + 2) % 4 is the opposite edge.
LabelLayout::LabelLayout()
    : defaults{new LayoutGuide(0), new LayoutGuide(0), new LayoutGuide(100), new LayoutGuide(100)}
{
    // The whole-label cell stands for the full label when no real cell is meant. It is a member
    // outside the cells list, so it is neither stored nor deleted with the others.
    for (int edge = 0; edge < 4; ++edge)
        wholeCell.guides[edge] = defaults[edge];
}

// The default guides belong to this object but to no list, so clear() leaves them and they are
// deleted here.
LabelLayout::~LabelLayout()
{
    releaseFields();
    clear();
    for (LayoutGuide* guide : defaults)
        delete guide;
}

// Cells do not own their guides, so the guides are deleted separately. The default guides stay,
// and so do the bound field copies, which releaseFields drops.
void LabelLayout::clear()
{
    cells.deleteAllObjects();
    horizontalGuides.deleteAllObjects();
    verticalGuides.deleteAllObjects();
}

int LabelLayout::io(Archive& archive)
{
    // Stored indices always match the lists as they are now.
    if (archive.isWriting())
        for (LayoutCell* cell : cells)
            cell->findIndices(*this);
    IoObjectList(archive, horizontalGuides);
    IoObjectList(archive, verticalGuides);
    IoObjectList(archive, cells);
    // Resolving waits until both guide lists and all cells are in, since each index refers to a
    // finished list.
    if (archive.isReading())
        for (LayoutCell* cell : cells)
            cell->resolveGuides(*this);
    return archive.endBlock();
}

// Copies the guides in list order first, so an index taken in the other layout names the matching
// guide here. Target, last drawn rectangle and bound fields are not taken over.
LabelLayout& LabelLayout::assign(const LabelLayout& other)
{
    if (&other == this)
        return *this;
    releaseFields();
    clear();
    for (const LayoutGuide* guide : other.horizontalGuides)
        horizontalGuides.insertAt(new LayoutGuide(guide->position));
    for (const LayoutGuide* guide : other.verticalGuides)
        verticalGuides.insertAt(new LayoutGuide(guide->position));
    for (LayoutCell* source : other.cells) {
        // Brings the source's stored indices up to date, which writes to the source cells even
        // though the layout is passed as const.
        source->findIndices(other);
        auto* cell = new LayoutCell();
        // The field id and the cloned element must be in place before resolveGuides below: it
        // calls makeElement, which deletes the element of a cell whose field id is 0.
        cell->fieldId = source->fieldId;
        cell->element = source->element ? source->element->clone() : nullptr;
        for (int edge = 0; edge < 4; ++edge) {
            cell->marks[edge] = source->marks[edge];
            cell->indices[edge] = source->indices[edge];
        }
        cell->resolveGuides(*this);
        cells.insertAt(cell);
    }
    return *this;
}

LabelLayout* LabelLayout::clone() const
{
    auto* copy = new LabelLayout();
    copy->assign(*this);
    return copy;
}

// Tries the archive format first and goes to the old format only when the archive reports an error
// on opening. A file that opens well but fails while being read answers 0 without that second try.
// End of file alone does not count as an error.
int LabelLayout::load(const char* path, bool quiet)
{
    {
        // Quiet masks every error, so the bits themselves tell whether the file read.
        Archive in(path, ArchiveRead, LabelFileType, quiet ? ArchiveIgnoreAll : ArchiveEndOfFile);
        if ((in.errorBits() & ~ArchiveEndOfFile) == 0) {
            const int done = in.ioObject(this);
            if (done && (in.errorBits() & ~ArchiveEndOfFile) == 0)
                return 1;
            // Nothing of a layout that did not read whole is kept: its first cells would print as the whole.
            clear();
            return 0;
        }
    }
    // The archive's block has ended by now, so it no longer holds the file when the old reader
    // opens the same path, and possibly saves over it.
    clear();
    return readOldFormat(path, quiet);
}

int LabelLayout::save(const char* path)
{
    Archive out(path, ArchiveWrite, LabelFileType);
    out.ioObject(this);
    // The archive is closed before its error is asked for, so a failure during closing also makes
    // the save answer 0.
    return out.close() && out.error() == 0 ? 1 : 0;
}

int HeaderFooterLayout::io(Archive& archive)
{
    archive.ioObject(&header);
    archive.ioInt(headerHeight);
    archive.endFixedPart();
    archive.ioObject(&footer);
    archive.ioInt(footerHeight);
    return archive.endBlock();
}

// These heights are also what a plain label file gets when it is loaded as a header: 8 for the
// header and 0 for the footer.
void HeaderFooterLayout::clear()
{
    header.clear();
    footer.clear();
    headerHeight = 8;
    footerHeight = 0;
}

void HeaderFooterLayout::assign(const HeaderFooterLayout& other)
{
    header.assign(other.header);
    footer.assign(other.footer);
    headerHeight = other.headerHeight;
    footerHeight = other.footerHeight;
}

// Reads a page frame file or, when the wrong file type is the one error on opening, loads the file
// as a label layout into the header with the footer left empty. Any other opening error, such as a
// file that cannot be opened, goes through the first branch and ends as 0 with everything cleared.
int HeaderFooterLayout::load(const char* path, bool reportErrors)
{
    // Without reporting every error is masked so that no box shows; the answer still follows the errors.
    const int tolerated = ArchiveWrongFileType | ArchiveEndOfFile;
    {
        Archive in(path, ArchiveRead, PageFrameFileType, reportErrors ? tolerated : ArchiveIgnoreAll);
        if (in.errorBits() != ArchiveWrongFileType) {
            in.ioObject(this);
            if ((in.errorBits() & ~tolerated) == 0)
                return 1;
            clear();
            return 0;
        }
    }
    clear();
    return header.load(path, !reportErrors);
}

int HeaderFooterLayout::save(const char* path)
{
    Archive out(path, ArchiveWrite, PageFrameFileType);
    out.ioObject(this);
    return out.close() && out.error() == 0 ? 1 : 0;
}

// ---- the old raw format

namespace {

enum : int32_t { OldLayoutMagic = 129 };
enum : int { OldLayoutWrongFileCaption = 249 };

// Little-endian reads over the file's bytes; every read says whether the bytes were there.
class OldLayoutReader {
public:
    explicit OldLayoutReader(std::vector<unsigned char> bytes) : bytes(std::move(bytes)) {}

    // Cannot wrap below zero, because each read moves the position on only after checking that the
    // bytes are there.
    size_t left() const { return bytes.size() - at; }
    bool int32(int32_t& out)
    {
        if (left() < 4)
            return false;
        // Built byte by byte, so the result does not depend on the machine's byte order or on
        // alignment. The bytes 81 00 00 00 in hexadecimal give 129, the old format's magic number.
        uint32_t v = uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
                     uint32_t(bytes[at + 3]) << 24;
        at += 4;
        out = static_cast<int32_t>(v);
        return true;
    }
    bool float32(double& out)
    {
        int32_t raw;
        if (!int32(raw))
            return false;
        // The four bytes are the bit pattern of a float, so they are copied over rather than
        // converted from the integer.
        float f;
        std::memcpy(&f, &raw, sizeof f);
        out = f;
        return true;
    }
    bool text(String& out, int32_t length)
    {
        // The sign is tested before the cast, since a negative length would turn into a huge
        // size_t.
        if (length < 0 || static_cast<size_t>(length) > left())
            return false;
        // The stored length counts the terminating NUL.
        size_t n = static_cast<size_t>(length);
        while (n > 0 && bytes[at + n - 1] == 0)
            --n;
        // Going through c_str() ends the text at its first NUL, yet the position moves on by the
        // full stored length, so the next read starts in the right place.
        out = String(std::string(reinterpret_cast<const char*>(bytes.data() + at), n).c_str());
        at += static_cast<size_t>(length);
        return true;
    }

private:
    std::vector<unsigned char> bytes;
    size_t at = 0;
};

// Bytes of one guide and the least bytes of one cell (four edges of three ints, the field, the style's
// ints and its face length), to hold the counts to what the file can contain.
constexpr size_t OldGuideBytes = 4;
// Adds up to 100 bytes: 48 for the edges, 4 for the field and 48 for a style with an empty face.
// With 250 bytes left, a count of 3 cells is refused. The sum must follow what ReadOldStyle and
// the cell loop read.
constexpr size_t OldCellLeastBytes = 4 * 12 + 4 + 4 * 5 + 4 * 2 + 4 * 5;

// Reads in the exact order of the file, so no line may change places. On false the style may be
// half filled and must not be used.
bool ReadOldStyle(OldLayoutReader& in, TextStyle& style)
{
    int32_t ignored, length;
    if (!in.int32(ignored) || !in.int32(style.bold) || !in.int32(style.italic) || !in.int32(style.underlined) ||
        !in.int32(length) || !in.text(style.face, length))
        return false;
    style.size = Point3(1.0, 1.0, 0);
    double x = 1.0, y = 1.0;
    if (!in.float32(x) || !in.float32(y))
        return false;
    style.size = Point3(x, y, 0);
    int32_t text, back;
    if (!in.int32(text) || !in.int32(back) || !in.int32(style.hAlign) || !in.int32(style.extraFlag) ||
        !in.int32(style.frame))
        return false;
    style.textColour = Colour::fromValue(static_cast<uint32_t>(text));
    style.backColour = Colour::fromValue(static_cast<uint32_t>(back));
    return true;
}

} // namespace

// Fills the layout from the raw format: magic, three counts, horizontal guides, vertical guides,
// cells, and the magic again. The result is all or nothing, as any short read or wrong end marker
// clears what was built. A file that cannot be opened answers 0 before any message.
int LabelLayout::readOldFormat(const char* path, bool quiet)
{
    std::vector<unsigned char> bytes;
    {
        File file(path);
        if (!file.open(FileRead))
            return 0;
        const int32_t size = file.size();
        if (size > 0) {
            bytes.resize(static_cast<size_t>(size));
            // A short read is treated like an empty file: no bytes remain, so the magic test below
            // fails.
            if (file.read(bytes.data(), size) != size)
                bytes.clear();
        }
    }
    OldLayoutReader in(std::move(bytes));
    int32_t magic = 0;
    if (!in.int32(magic) || magic != OldLayoutMagic) {
        MessageAnswer answer;
        if (!quiet)
            ShowMessageBox(answer, nullptr, path, TheDictionary().text(OldLayoutWrongFileCaption), MB_OK | MB_ICONINFORMATION);
        clear();
        return 0;
    }
    // From here on complete carries the state. Each loop tests it, so the first failed read stops
    // everything after it.
    clear();
    int32_t h = 0, v = 0, c = 0;
    // The counts come from the file: each is held to what the bytes left can hold, so a damaged file
    // reads as empty instead of asking for a huge list.
    bool complete = in.int32(h) && in.int32(v) && in.int32(c) && h >= 0 && v >= 0 && c >= 0 &&
                    static_cast<size_t>(h) + static_cast<size_t>(v) <= in.left() / OldGuideBytes;
    for (int32_t i = 0; complete && i < h; ++i) {
        double position;
        complete = in.float32(position);
        if (complete)
            horizontalGuides.insertAt(new LayoutGuide(position));
    }
    for (int32_t i = 0; complete && i < v; ++i) {
        double position;
        complete = in.float32(position);
        if (complete)
            verticalGuides.insertAt(new LayoutGuide(position));
    }
    // Checked only now, because the bytes left after the guides are what the cells can really use.
    complete = complete && static_cast<size_t>(c) <= in.left() / OldCellLeastBytes;
    for (int32_t i = 0; complete && i < c; ++i) {
        auto* cell = new LayoutCell();
        for (int edge = 0; complete && edge < 4; ++edge) {
            // An edge stored with index -3 takes defaults[2], the right border at 100 percent,
            // even when its list number says horizontal.
            int32_t list, index, mark;
            complete = in.int32(list) && in.int32(index) && in.int32(mark);
            if (!complete)
                break;
            // -1 to -4 name the default guides left, top, right, bottom whatever the list.
            if (index < 0 && index >= -4)
                cell->guides[edge] = defaults[-index - 1];
            else
                cell->guides[edge] = (list == 0 ? horizontalGuides : verticalGuides).at(index);
            cell->marks[edge] = mark;
        }
        TextStyle style;
        complete = complete && in.int32(cell->fieldId) && ReadOldStyle(in, style);
        if (!complete) {
            // The cell is not in the list yet, so the clear() further down would not reach it.
            delete cell;
            break;
        }
        // The file holds a style but no element class, so the class comes from the registered
        // field and the style is laid over it. A cell whose field is unknown stays in the layout
        // without an element.
        cell->makeElement(&style);
        cells.insertAt(cell);
    }
    // The closing magic shows that the counts matched the data. If a count were too small, the
    // value read here would come from the middle of a cell or guide.
    int32_t endMarker = 0;
    complete = complete && in.int32(endMarker) && endMarker == OldLayoutMagic;
    if (!complete) {
        clear();
        return 0;
    }
    // The layout is complete at this point. The answer decides only whether the file is written
    // again in the archive format; the load returns 1 either way.
    String question;
    question.format("The layout file\n\n %s\n\nis an old version which may not be supported in future releases.\n\n"
                    "Save it now in a newer format?",
                    path);
    MessageAnswer answer;
    ShowMessageBox(answer, nullptr, question.c_str(), "File Version conflict", MB_YESNO | MB_ICONQUESTION);
    if (answer.answer == IDYES)
        save(path);
    return 1;
}

// ---- geometry

IntPoint LabelLayout::toDevice(const Point3& percent) const
{
    // Computed wide: a damaged guide (1e300, or no number) ends at the edge of what GDI draws.
    const int width = DeviceExtent(target.left, target.right), height = DeviceExtent(target.top, target.bottom);
    if (width == 0 || height == 0)
        return IntPoint(0, 0);
    return IntPoint(PercentToDevice(target.left, width, percent.x), PercentToDevice(target.top, height, percent.y));
}

// The reverse of toDevice: with target.left 10 and a width of 200, x 60 gives 25 percent. Nothing
// is clamped, so a point left of the target gives a negative percent. An empty target gives 0, 0
// rather than a division by zero.
Point3 LabelLayout::toPercent(const IntPoint& point) const
{
    const int width = DeviceExtent(target.left, target.right), height = DeviceExtent(target.top, target.bottom);
    if (width == 0 || height == 0)
        return Point3(0, 0, 0);
    return Point3((double(point.x) - target.left) / width * 100.0, (double(point.y) - target.top) / height * 100.0, 0);
}

// A null cell means the whole label, and an edge without a guide falls back to the label's border,
// so callers can pass the result of a failed lookup.
IntRect LabelLayout::cellRect(const LayoutCell* cell) const
{
    if (!cell)
        cell = &wholeCell;
    auto at = [&](int edge) {
        const LayoutGuide* guide = cell->guides[edge] ? cell->guides[edge] : defaults[edge];
        return guide->position;
    };
    const IntPoint topLeft = toDevice(Point3(at(EdgeLeft), at(EdgeTop), 0));
    const IntPoint bottomRight = toDevice(Point3(at(EdgeRight), at(EdgeBottom), 0));
    return IntRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
}

IntRect LabelLayout::cellRect(int index) const
{
    return cellRect(cells.at(index));
}

// The first cell in list order wins where rectangles overlap or touch. The rectangles depend on
// the current target, so that must be set before any hit test.
int LabelLayout::cellIndexAt(const IntPoint& point) const
{
    for (int i = 0; i < cells.count(); ++i)
        if (cellRect(i).containsPoint(point))
            return i;
    return -1;
}

// Never answers null. A point outside every cell, or a layout without cells, gives the whole-label
// cell, which callers must tell apart with isWholeLabelCell before changing it.
LayoutCell* LabelLayout::cellAt(const IntPoint& point)
{
    LayoutCell* cell = cells.at(cellIndexAt(point));
    return cell ? cell : &wholeCell;
}

IntRect LabelLayout::cellRectAt(const IntPoint& point) const
{
    return cellRect(cellIndexAt(point));
}

// A neighbour is a cell whose opposite edge stands on the very same guide object; equal positions
// on two guides do not count. Several cells may share the guide and the first from start is
// returned, so passing the last result plus one finds the next. It need not span the same height
// or width.
int LabelLayout::findNeighbour(const LayoutCell* cell, int edge, int start) const
{
    if (!cell || edge < 0 || edge > 3)
        return -1;
    const int opposite = (edge + 2) % 4;
    for (int i = start < 0 ? 0 : start; i < cells.count(); ++i)
        if (cells.at(i) && cells.at(i)->guides[opposite] == cell->guides[edge])
            return i;
    return -1;
}

int LabelLayout::guideX(const LayoutGuide* guide) const
{
    return toDevice(Point3(guide ? guide->position : 0, 0, 0)).x;
}

int LabelLayout::guideY(const LayoutGuide* guide) const
{
    return toDevice(Point3(0, guide ? guide->position : 0, 0)).y;
}

// ---- editing

namespace {
enum : int { MergeNoMarkText = 375, MergeNoMarkCaption = 376 };

// One split for both axes: "low" and "high" are the edges across the split (top and bottom for a
// horizontal guide), "side" the two edges the new cell keeps.
struct SplitAxis {
    int low, high, sideLow, sideHigh;
};
constexpr SplitAxis HorizontalSplit{EdgeTop, EdgeBottom, EdgeLeft, EdgeRight};
constexpr SplitAxis VerticalSplit{EdgeLeft, EdgeRight, EdgeTop, EdgeBottom};
} // namespace

// Splits the cell under the point in two with a new guide through the point. The existing cell
// keeps its field and element; the new one is empty and goes on the low side (above or left) when
// newLow is set. Returns 0 and changes nothing when the point is not strictly inside.
static int SplitCell(LabelLayout& layout, const IntPoint& point, bool newLow, const SplitAxis& axis)
{
    const bool horizontal = axis.low == EdgeTop;
    LayoutCell* split = layout.cellAt(point);
    const int at = horizontal ? point.y : point.x;
    auto device = [&](const LayoutGuide* g) { return horizontal ? layout.guideY(g) : layout.guideX(g); };
    // A split on an edge would make a cell of no size; one outside the cell would turn it inside out.
    if (!(device(split->guides[axis.low]) < at && at < device(split->guides[axis.high])))
        return 0;
    auto* made = layout.cells.insertAt(new LayoutCell());
    // The whole-label cell is not in the list and its guides must stay the defaults, so the first
    // split makes a real cell in its place. That is why a label without cells has two after one
    // split.
    if (layout.isWholeLabelCell(split)) {
        split = layout.cells.insertAt(new LayoutCell());
        for (int edge = 0; edge < 4; ++edge)
            split->guides[edge] = layout.defaultGuide(edge);
    }
    for (int edge = 0; edge < 4; ++edge)
        made->guides[edge] = split->guides[edge];
    // The outer edge of the new cell still faces the same neighbour, so its mark carries over. The
    // other mark copied here is overwritten below, where the new guide comes between the two
    // halves.
    made->marks[axis.low] = split->marks[axis.low];
    made->marks[axis.high] = split->marks[axis.high];
    // Two cells now lie on one side of each side guide.
    if (horizontal) {
        layout.clearVerticalMarks(split->guides[axis.sideLow]);
        layout.clearVerticalMarks(split->guides[axis.sideHigh]);
    } else {
        layout.clearHorizontalMarks(split->guides[axis.sideLow]);
        layout.clearHorizontalMarks(split->guides[axis.sideHigh]);
    }
    const Point3 percent = layout.toPercent(point);
    auto* guide = (horizontal ? layout.horizontalGuides : layout.verticalGuides)
                      .insertAt(new LayoutGuide(horizontal ? percent.y : percent.x));
    // Splitting the full label at 40 percent height leaves the low cell at 0 to 40 and the high
    // cell at 40 to 100. The edges that meet on the new guide are both marked, so either cell can
    // be merged back.
    LayoutCell* low = newLow ? made : split;
    LayoutCell* high = newLow ? split : made;
    low->guides[axis.high] = guide;
    low->marks[axis.high] = 1;
    high->guides[axis.low] = guide;
    high->marks[axis.low] = 1;
    return 1;
}

int LabelLayout::splitHorizontally(const IntPoint& point, int newAbove)
{
    return SplitCell(*this, point, newAbove != 0, HorizontalSplit);
}

int LabelLayout::splitVertically(const IntPoint& point, int newLeft)
{
    return SplitCell(*this, point, newLeft != 0, VerticalSplit);
}

// Removes the cell and lets the neighbour across its first marked edge, tried in the order left,
// top, right, bottom, grow over the space. The neighbour's field survives and the cell's own is
// lost. After a result of 1 the caller must not use its cell pointer again.
int LabelLayout::mergeCell(LayoutCell* cell, Window* owner)
{
    const int index = cell ? cells.indexOf(cell) : -1;
    if (isWholeLabelCell(cell) || index < 0)
        return 0;
    int edge = 0;
    while (edge < 4 && !cell->marks[edge])
        ++edge;
    if (edge == 4) {
        if (owner) {
            MessageAnswer answer;
            ShowMessageBox(answer, owner, TheDictionary().text(MergeNoMarkText),
                           TheDictionary().text(MergeNoMarkCaption), MB_OK | MB_ICONINFORMATION);
        }
        return 0;
    }
    const int found = findNeighbour(cell, edge, 0);
    LayoutCell* neighbour = cells.at(found);
    const int opposite = (edge + 2) % 4;
    const int side = (edge + 1) % 4, otherSide = (edge + 3) % 4;
    // Marks read from a file may be wrong: only a neighbour spanning the same side guides makes one
    // rectangle with the cell.
    if (!neighbour || neighbour == cell || neighbour->guides[side] != cell->guides[side] ||
        neighbour->guides[otherSide] != cell->guides[otherSide])
        return 0;
    // Kept because the cell is deleted a few steps down. For a cell at 40 to 100 merging upwards,
    // the neighbour at 0 to 40 takes over the bottom guide at 100, and the guide at 40 is the one
    // between.
    LayoutGuide* between = cell->guides[edge];
    neighbour->guides[opposite] = cell->guides[opposite];
    neighbour->marks[opposite] = cell->marks[opposite];
    cells.removeAt(index, true);
    // The guide goes only when no other cell still stands on it, so no cell is left on a deleted guide.
    bool used = false;
    for (const LayoutCell* other : cells)
        for (int e = 0; e < 4; ++e)
            used = used || other->guides[e] == between;
    if (!used) {
        if (edge == EdgeLeft || edge == EdgeRight)
            removeVerticalGuide(between);
        else
            removeHorizontalGuide(between);
    }
    // The merge leaves one cell fewer along the two guides at the sides of the pair. They may now
    // have just one cell on each side, which makes their edges mergeable again.
    if (edge == EdgeLeft || edge == EdgeRight) {
        remarkHorizontalGuide(neighbour->guides[EdgeTop]);
        remarkHorizontalGuide(neighbour->guides[EdgeBottom]);
    } else {
        remarkVerticalGuide(neighbour->guides[EdgeLeft]);
        remarkVerticalGuide(neighbour->guides[EdgeRight]);
    }
    // A single remaining cell would cover the whole label, which the whole-label cell already
    // stands for, so the list returns to empty. The neighbour pointer is invalid after this.
    if (cells.count() == 1)
        cells.removeAt(0, true);
    return 1;
}

// Here y is in device units. The guide must stay strictly between the far edges of all cells
// standing on it; reaching such an edge is refused too, since the cell would have no height.
// Nothing is moved.
int LabelLayout::canMoveHorizontalGuide(const LayoutGuide* guide, int y) const
{
    for (const LayoutCell* cell : cells) {
        if (cell->guides[EdgeTop] == guide && y >= guideY(cell->guides[EdgeBottom]))
            return 0;
        if (cell->guides[EdgeBottom] == guide && y <= guideY(cell->guides[EdgeTop]))
            return 0;
    }
    return 1;
}

int LabelLayout::canMoveVerticalGuide(const LayoutGuide* guide, int x) const
{
    for (const LayoutCell* cell : cells) {
        if (cell->guides[EdgeLeft] == guide && x >= guideX(cell->guides[EdgeRight]))
            return 0;
        if (cell->guides[EdgeRight] == guide && x <= guideX(cell->guides[EdgeLeft]))
            return 0;
    }
    return 1;
}

// The stretch of the guide that cells use, as a rectangle of no width. It runs from the highest
// top to the lowest bottom of the cells on its right; the cells on its left are not looked at. A
// guide with no such cell gets a span of no length at the target's top.
IntRect LabelLayout::verticalGuideSpan(int index) const
{
    const LayoutGuide* guide = verticalGuides.at(index);
    if (!guide)
        return IntRect();
    const int x = guideX(guide);
    bool any = false;
    int top = 0, bottom = 0;
    for (const LayoutCell* cell : cells)
        if (cell->guides[EdgeLeft] == guide) {
            const int t = guideY(cell->guides[EdgeTop]), b = guideY(cell->guides[EdgeBottom]);
            top = any ? std::min(top, t) : t;
            bottom = any ? std::max(bottom, b) : b;
            any = true;
        }
    if (!any)
        top = bottom = target.top;
    return IntRect(x, top, x, bottom);
}

IntRect LabelLayout::horizontalGuideSpan(int index) const
{
    const LayoutGuide* guide = horizontalGuides.at(index);
    if (!guide)
        return IntRect();
    const int y = guideY(guide);
    bool any = false;
    int left = 0, right = 0;
    for (const LayoutCell* cell : cells)
        if (cell->guides[EdgeTop] == guide) {
            const int l = guideX(cell->guides[EdgeLeft]), r = guideX(cell->guides[EdgeRight]);
            left = any ? std::min(left, l) : l;
            right = any ? std::max(right, r) : r;
            any = true;
        }
    if (!any)
        left = right = target.left;
    return IntRect(left, y, right, y);
}

// Deletes the guide and answers 1 only if it is in the list, so a default guide is left alone.
// Cells are not checked here: the caller must make sure none still points at it.
int LabelLayout::removeVerticalGuide(LayoutGuide* guide)
{
    return guide && verticalGuides.eraseValue(guide, true) >= 0 ? 1 : 0;
}

int LabelLayout::removeHorizontalGuide(LayoutGuide* guide)
{
    return guide && horizontalGuides.eraseValue(guide, true) >= 0 ? 1 : 0;
}

static void ClearMarks(DynPtrArray<LayoutCell>& cells, const LayoutGuide* guide, int low, int high)
{
    for (LayoutCell* cell : cells) {
        if (cell->guides[low] == guide)
            cell->marks[low] = 0;
        if (cell->guides[high] == guide)
            cell->marks[high] = 0;
    }
}

void LabelLayout::clearVerticalMarks(const LayoutGuide* guide)
{
    ClearMarks(cells, guide, EdgeLeft, EdgeRight);
}

void LabelLayout::clearHorizontalMarks(const LayoutGuide* guide)
{
    ClearMarks(cells, guide, EdgeTop, EdgeBottom);
}

// low is the edge of the cell after the guide (left or top), high that of the cell before it.
static void Remark(DynPtrArray<LayoutCell>& cells, const LayoutGuide* guide, int low, int high,
                   const LayoutGuide* defaultLow, const LayoutGuide* defaultHigh)
{
    // Looks for exactly one cell on each side. A second one on either side returns before any mark
    // is set, so a guide with one cell on its left and two on its right stays unmarked. Marks are
    // only set here, never cleared.
    LayoutCell* after = nullptr;
    LayoutCell* before = nullptr;
    for (LayoutCell* cell : cells) {
        if (cell->guides[low] == guide) {
            if (after)
                return;
            after = cell;
        }
        if (cell->guides[high] == guide) {
            if (before)
                return;
            before = cell;
        }
    }
    // A mark needs the one cell on the far side too.
    if (!after || !before)
        return;
    if (guide != defaultLow)
        after->marks[low] = 1;
    if (guide != defaultHigh)
        before->marks[high] = 1;
}

void LabelLayout::remarkVerticalGuide(const LayoutGuide* guide)
{
    Remark(cells, guide, EdgeLeft, EdgeRight, defaults[EdgeLeft], defaults[EdgeRight]);
}

void LabelLayout::remarkHorizontalGuide(const LayoutGuide* guide)
{
    Remark(cells, guide, EdgeTop, EdgeBottom, defaults[EdgeTop], defaults[EdgeBottom]);
}

GuideHit HitGuide(const LabelLayout& layout, const IntPoint& point, const IntPoint& tolerance)
{
    GuideHit hit;
    // Vertical guides take the tolerance with both ends, horizontal ones strictly inside it, so that where
    // two guides meet the vertical one wins.
    for (int i = 0; i < layout.verticalGuides.count(); ++i) {
        const IntRect span = layout.verticalGuideSpan(i);
        if (point.x >= span.left - tolerance.x && point.x <= span.left + tolerance.x && point.y >= span.top &&
            point.y <= span.bottom) {
            hit.guide = layout.verticalGuides.at(i);
            hit.vertical = true;
            hit.span = span;
            return hit;
        }
    }
    for (int i = 0; i < layout.horizontalGuides.count(); ++i) {
        const IntRect span = layout.horizontalGuideSpan(i);
        // With a tolerance of 3, a horizontal guide at y 100 is hit from 98 to 102, while a
        // vertical one at x 100 is hit from 97 to 103.
        if (point.y > span.top - tolerance.y && point.y < span.top + tolerance.y && point.x >= span.left &&
            point.x <= span.right) {
            hit.guide = layout.horizontalGuides.at(i);
            hit.span = span;
            return hit;
        }
    }
    return hit;
}

static int SnapAxis(int value, int origin, int step)
{
    // A step of 0 or 1 means no grid, which also keeps the division below away from zero.
    if (step < 2)
        return value;
    const double steps = double(value - origin) / step;
    // Rounding down first makes points before the origin snap the same way as those after it. With
    // origin 10 and step 8, value 23 is 1.625 steps and goes to 26, while value 6 is -0.5 steps
    // and goes up to 10.
    const double whole = std::floor(steps);
    return origin + step * static_cast<int>(steps - whole >= 0.5 ? whole + 1 : whole);
}

IntPoint SnapToGrid(const IntRect& target, const IntPoint& point, const IntPoint& step)
{
    return IntPoint(SnapAxis(point.x, target.left, step.x), SnapAxis(point.y, target.top, step.y));
}

// ---- printing

int LabelLayout::prepareFields()
{
    releaseFields();
    int withField = 0;
    for (const LayoutCell* cell : cells) {
        ReportField* copy = cell->fieldId > 0 ? GetTableRegistry().openCopy(cell->fieldId) : nullptr;
        // A null is stored for a cell without a field, so that bound and cells share their
        // indices. Adding, removing or reordering cells afterwards breaks that pairing until this
        // runs again.
        bound.insertAt(copy);
        withField += copy ? 1 : 0;
    }
    return withField;
}

void LabelLayout::bindFields(RecordContext* context)
{
    for (int i = 0; i < bound.count() && i < cells.count(); ++i) {
        ReportField* field = bound.at(i);
        if (!field)
            continue;
        field->setContext(context);
        const TextStyle* element = cells.at(i)->element;
        // The cast to FieldElement is made only for elements of kind 1; any other element, or
        // none, passes null.
        field->prepare(element && element->kind == 1 ? static_cast<const FieldElement*>(element) : nullptr);
    }
}

namespace {
// A text or a count to every bound field of the id that takes that kind of value.
template <class Value> int BindLayoutValue(const DynPtrArray<ReportField>& bound, int fieldId, const Value* value)
{
    int changed = 0;
    for (ReportField* field : bound)
        if (field && field->id == fieldId && field->setValueSource(value))
            ++changed;
    return changed;
}
} // namespace

// Works on the copies opened by prepareFields; before that, or after releaseFields, the list is
// empty and the answer is 0.
int LabelLayout::setFieldText(int fieldId, const String* text)
{
    return BindLayoutValue(bound, fieldId, text);
}

int LabelLayout::setFieldCount(int fieldId, const int* count)
{
    return BindLayoutValue(bound, fieldId, count);
}

void LabelLayout::releaseFields()
{
    bound.deleteAllObjects();
}

// Draws the cells that have a field and an element and returns how many were drawn. Without force,
// cells outside clip are skipped and fields are not prepared again. A changed target is noticed
// here and sets force; for any other change the caller must pass it.
int LabelLayout::draw(DrawContext* dc, const IntRect* clip, const Extent* charCell, DrawContext* measure, int force)
{
    if (!dc)
        return 0;
    dc->begin();
    // Text may be measured on another context than the one drawn on. Without one, both are the
    // same, and the font must then be pushed and popped once, not twice.
    if (!measure)
        measure = dc;
    if (!(target.left == lastDrawn.left && target.top == lastDrawn.top && target.right == lastDrawn.right &&
          target.bottom == lastDrawn.bottom)) {
        lastDrawn = target;
        force = 1;
    }
    Font* font = nullptr;             // pushed on dc (and on measure when it differs); ours
    TextStyle* fontStyle = nullptr;   // the element the font was made for
    // The font is popped from both contexts before it is deleted, so neither is left holding a
    // deleted font.
    auto dropFont = [&] {
        if (!font)
            return;
        if (measure != dc)
            measure->popFont();
        dc->popFont();
        delete font;
        font = nullptr;
    };
    int drawn = 0;
    for (int i = 0; i < cells.count(); ++i) {
        LayoutCell* cell = cells.at(i);
        if (!cell || cell->fieldId <= 0)
            continue;
        const IntRect rect = cellRect(i);
        if (!(force || !clip || rect.intersects(*clip)) || !cell->element)
            continue;
        // Cells in a row with equal styles share one font. When no font could be made, font stays
        // null and the next cell tries again; without charCell no font is pushed at all.
        if (charCell && (!font || !fontStyle || !fontStyle->equals(cell->element))) {
            dropFont();
            const double size[2] = {charCell->min.x, charCell->min.y};
            font = cell->element->makeFont(size, measure);
            fontStyle = cell->element;
            if (font) {
                dc->pushFont(font);
                if (measure != dc)
                    measure->pushFont(font);
            }
        }
        // Without a prepared copy for this cell, the registry's own field is used, so a layout can
        // be drawn without calling prepareFields.
        ReportField* field = bound.at(i);
        if (!field)
            field = GetTableRegistry().find(cell->fieldId);
        if (!field)
            continue;
        if (force)
            field->prepareDraw(rect, measure, cell->element, measure != dc);
        field->drawWithStyle(dc, rect, cell->element);
        ++drawn;
    }
    dropFont();
    dc->end();
    return drawn;
}
