/*
 * Keeps the measures of a label stock and works out how many labels fit a page and where each one
 * lies. The measures come from the built-in stock, a label file or a computed grid. fitToPage
 * turns them into the first label, the pitch in millimetres and the counts of columns and rows,
 * which labelRect then reads. Setting new measures does not refresh these results, so fitToPage
 * has to follow each change of stock or printer.
 */
#include "layouts/LayoutReference.h"

#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/Hooks.h"
#include "framework/MessageBox.h"
#include "layouts/PrinterDC.h"
#include "reports/ReportSettings.h"

#include <windows.h>

#include <algorithm>
#include <memory>

namespace {

enum : int {
    TextErrorTitle = 290,
    TextPitchTooSmall = 368,
    TextPitchCheck = 462,
    TextDoesNotFit = 369,
    TextFitCheck = 463,
    TextPaperRefused = 290,
    TextPaperTitle = 4447,
    TextStockTitle = 11000,
    TextStockOutOfRange = 11001,
    TextStockDamaged = 11002,
    TextOffsetAcross = 11003,
    TextOffsetDown = 11004,
    TextLabelWidth = 11005,
    TextLabelHeight = 11006,
    TextPitchAcross = 11007,
    TextPitchDown = 11008
};

// A page holds no more labels along one side than this: the working range keeps real stocks far below it,
// and the count of a page (across times down) stays an int.
constexpr int MostLabelsAlong = 10000;

// tellRefused deals with None before it asks here, so the final return only gives the function an
// answer on that path.
int FieldText(LabelStockField field)
{
    switch (field) {
    case LabelStockField::OffsetAcross: return TextOffsetAcross;
    case LabelStockField::OffsetDown: return TextOffsetDown;
    case LabelStockField::Width: return TextLabelWidth;
    case LabelStockField::Height: return TextLabelHeight;
    case LabelStockField::PitchAcross: return TextPitchAcross;
    case LabelStockField::PitchDown: return TextPitchDown;
    case LabelStockField::None: break;
    }
    return TextLabelWidth;
}

void TellError(Window* window, const char* text, const char* caption)
{
    MessageAnswer answer;
    ShowMessageBox(answer, window, text, caption, MB_OK | MB_ICONERROR);
}

// Loading and saving both take their path through here, so that they agree on the file's name; a
// null path counts as empty.
String LabelStockPath(const char* path)
{
    String named(path ? path : "");
    ChangeExtension(".LBL", named);
    return named;
}

} // namespace

PrinterPageArea PrinterPageArea::of(PrinterDC& printer)
{
    PrinterPageArea page;
    printer.margins(&page.left, &page.top, &page.right, &page.bottom);
    if (HDC dc = printer.hdc()) {
        // Pixels per inch over 25.4 gives pixels per millimetre: 600 becomes about 23.62.
        page.perMmX = GetDeviceCaps(dc, LOGPIXELSX) / 25.4;
        page.perMmY = GetDeviceCaps(dc, LOGPIXELSY) / 25.4;
        page.printableSize = IntPoint(GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES));
    }
    // fitToPage divides pixels by these scales, so one that is not positive becomes 1.
    if (page.perMmX <= 0)
        page.perMmX = 1;
    if (page.perMmY <= 0)
        page.perMmY = 1;
    page.physicalSize = printer.physicalSize();
    page.physicalOffset = printer.physicalOffset();
    return page;
}

LayoutReference::LayoutReference(int standardStock, const char* file)
{
    reset(standardStock, file);
}

// A nonzero stock number wins over a path; a file is read only for stock 0 with a path. When that
// file is refused, the 1 by 1 millimetre measures set here remain.
void LayoutReference::reset(int stock, const char* path)
{
    offset = Point3(0, 0, 0);
    labelSize = Size(1, 1);
    pitch = Size(1, 1);
    millimetres = 1;
    standardStock = 0;
    fromPaperEdge = 0;
    if (stock != 0 || !path)
        setStandard(stock);
    else
        loadFile(path);
}

// Reading and writing share this one sequence, so moving or inserting a value changes how files
// already saved are read.
int LayoutReference::io(Archive& archive)
{
    archive.ioDouble(offset.x);
    archive.ioDouble(offset.y);
    archive.ioDouble(labelSize.x);
    archive.ioDouble(labelSize.y);
    archive.ioDouble(pitch.x);
    archive.ioDouble(pitch.y);
    archive.ioInt(millimetres);
    archive.ioString(file);
    archive.ioInt(standardStock);
    archive.ioInt(fromPaperEdge);
    return archive.endBlock();
}

// Takes over the stock itself but not the results of a fit: firstLabel, pitchMm, resolution,
// columns and rows stay as they were.
LayoutReference& LayoutReference::assign(const LayoutReference& other)
{
    standardStock = other.standardStock;
    file = other.file;
    fromPaperEdge = other.fromPaperEdge;
    offset = other.offset;
    labelSize = other.labelSize;
    pitch = other.pitch;
    millimetres = other.millimetres;
    return *this;
}

// Only the built-in stock brings measures with it; for another number just the number is recorded
// and the current measures stay.
void LayoutReference::setStandard(int stock)
{
    standardStock = stock;
    if (stock != BuiltInStock)
        return;
    // Five by three inches, in 1/32 inch.
    millimetres = 0;
    // 5 x 32 = 160 and 3 x 32 = 96. The label is 4 units smaller each way, which with the offset
    // of 2 leaves 2 units on every side.
    pitch = Size(160, 96);
    offset = Point3(2, 2, 0);
    labelSize = Size(156, 92);
    fromPaperEdge = 0;
}

LabelStockField LayoutReference::fieldOutOfRange() const
{
    LabelStockValues values;
    values.offsetX = offset.x;
    values.offsetY = offset.y;
    values.width = labelSize.x;
    values.height = labelSize.y;
    values.pitchX = pitch.x;
    values.pitchY = pitch.y;
    values.millimetres = millimetres;
    return LabelStockFieldOutOfRange(values);
}

// None means that the file gave no stock at all and selects the text for a damaged one; any other
// field is named together with the permitted range in millimetres.
void LayoutReference::tellRefused(const char* path, LabelStockField field)
{
    Dictionary& d = TheDictionary();
    String text;
    if (path && *path)
        text.format("%s\n\n", path);
    if (field == LabelStockField::None)
        text.append(d.text(TextStockDamaged));
    else
        text.appendFormat(d.text(TextStockOutOfRange), d.text(FieldText(field)), SmallestLabelMm, LargestPageMm);
    FoundationMessage(text.c_str(), d.text(TextStockTitle), HookOk | HookIconError);
}

// On failure this object keeps its former values. A file that does not exist answers false without
// a message, even when quiet is not set.
bool LayoutReference::loadFile(const char* path, bool quiet)
{
    const String named = LabelStockPath(path);
    if (!FileExists(named.c_str()))
        return false;
    // Nothing of a stock that does not read whole, or that no page could fit, is taken.
    std::unique_ptr<Persistent> read;
    {
        Archive in(named.c_str(), ArchiveRead, 0, ArchiveIgnoreAll);
        if (in.error() == 0)
            read.reset(in.readObject());
        // An object may have been built before the error arose, so it is dropped rather than used
        // half read.
        if (in.errorBits() != 0)
            read.reset();
    }
    // An object of another type gives null here just as a failed read does, and both are reported
    // as damaged.
    auto* stock = dynamic_cast<LayoutReference*>(read.get());
    const LabelStockField refused = stock ? stock->fieldOutOfRange() : LabelStockField::None;
    if (!stock || refused != LabelStockField::None) {
        if (!quiet)
            tellRefused(named.c_str(), refused);
        return false;
    }
    assign(*stock);
    // The values read include the name and number the stock was saved with; they give way to the
    // file it really came from.
    file = named;
    standardStock = 0;
    return true;
}

int LayoutReference::save(const char* path)
{
    const String named = LabelStockPath(path);
    // Both members are stored with the object, so they have to be set before it is written. They
    // stay changed even when writing fails.
    standardStock = 0;
    file = named;
    // The archive writes beside the file and puts the result in place only once it is complete.
    Archive out(named.c_str(), ArchiveWrite);
    out.writeObject(this);
    // The archive is closed before its error is asked for, so a failure in finishing the file also
    // answers 0.
    return out.close() && out.error() == 0 ? 1 : 0;
}

void LayoutReference::fitToPage(PrinterDC* printer, Window* messages)
{
    if (!printer)
        return;
    fitToPage(PrinterPageArea::of(*printer), messages);
}

void LayoutReference::fitToPage(const PrinterPageArea& page, Window* messages)
{
    Point3 at = offset;
    Size size = labelSize;
    Size step = pitch;
    // From here on everything is in millimetres: a pitch of 160 thirty-seconds of an inch becomes
    // 127.
    if (millimetres == 0) {
        at = Point3(at.x * MmPerThirtySecond, at.y * MmPerThirtySecond, 0);
        size = Size(size.x * MmPerThirtySecond, size.y * MmPerThirtySecond);
        step = Size(step.x * MmPerThirtySecond, step.y * MmPerThirtySecond);
    }
    double left = page.left, top = page.top, right = page.right, bottom = page.bottom;
    resolution = Point3(page.perMmX > 0 ? page.perMmX : 1, page.perMmY > 0 ? page.perMmY : 1, 0);
    // Widens the area from the printable part to the whole sheet. With 4960 pixels of sheet, 4800
    // printable and an offset of 80, 80 remain on the right; at 23.62 pixels per millimetre each
    // side gains about 3.39.
    if (fromPaperEdge) {
        left -= page.physicalOffset.x / resolution.x;
        top -= page.physicalOffset.y / resolution.y;
        right += (page.physicalSize.x - page.printableSize.x - page.physicalOffset.x) / resolution.x;
        bottom += (page.physicalSize.y - page.printableSize.y - page.physicalOffset.y) / resolution.y;
    }
    firstLabel = Extent(Point3(left + at.x, top + at.y, 0), Point3(left + at.x + size.x, top + at.y + size.y, 0));
    pitchMm = Point3(step.x, step.y, 0);
    // Cleared before the checks, so a refused stock leaves counts of 0, although firstLabel and
    // pitchMm are already set.
    columns = 0;
    rows = 0;
    Dictionary& d = TheDictionary();
    if (step.x < 1 || step.y < 1) {
        if (messages) {
            String text;
            text.format("%s.\n%s.", d.text(TextPitchTooSmall), d.text(TextPitchCheck));
            TellError(messages, text.c_str(), d.text(TextErrorTitle));
        }
        return;
    }
    // Values no label sheet has (typed, or from a file read before they were checked) fit nothing.
    if (const LabelStockField refused = fieldOutOfRange(); refused != LabelStockField::None) {
        if (messages)
            tellRefused(nullptr, refused);
        return;
    }
    columns = LabelsAlong(firstLabel.minX(), size.x, step.x, right, MostLabelsAlong);
    rows = LabelsAlong(firstLabel.minY(), size.y, step.y, bottom, MostLabelsAlong);
    // The counts stay as computed; a caller that passes no window has to test them itself.
    if ((columns < 1 || rows < 1) && messages) {
        String text;
        text.format("%s.\n%s.\n", d.text(TextDoesNotFit), d.text(TextFitCheck));
        TellError(messages, text.c_str(), d.text(TextErrorTitle));
    }
}

// The paper asked for is one pitch in size, so pitchMm must come from an earlier fitToPage. After
// the paper changes the page is measured and fitted again, this time silently.
int LayoutReference::preparePrinter(PrinterDC* printer, Window* messages)
{
    if (printer && printer->setPaperSize(pitchMm.x, pitchMm.y, fromPaperEdge == 0)) {
        fitToPage(printer, nullptr);
        return 1;
    }
    if (messages)
        TellError(messages, TheDictionary().text(TextPaperRefused), TheDictionary().text(TextPaperTitle));
    return 0;
}

// Labels are numbered from 0, across a row and then down: with 3 columns, index 7 is column 1 of
// row 2. The answer is in millimetres.
Extent LayoutReference::labelRect(int index)
{
    // Keeps the divisions below from dividing by zero before a fit or after a refused one. The
    // counts of 1 by 1 remain in the object.
    if (columns == 0) {
        columns = 1;
        rows = 1;
    }
    const int column = index % columns;
    const int row = index / columns;
    const Point3 move(column * pitchMm.x, row * pitchMm.y, 0);
    return Extent(Point3(firstLabel.minX() + move.x, firstLabel.minY() + move.y, 0),
                  Point3(firstLabel.maxX() + move.x, firstLabel.maxY() + move.y, 0));
}

// Answers the number of labels the page was divided into: count, or 1 when count is below 2 or the
// gap would leave a label no size.
int LayoutReference::layoutGrid(const Extent& page, const Point3& gap, int count)
{
    offset = Point3(0, 0, 0);
    millimetres = 1;
    fromPaperEdge = 0;
    standardStock = 0;
    const double width = page.maxX() - page.minX();
    const double height = page.maxY() - page.minY();
    if (count >= 2) {
        int a = 1;
        // Finds the largest divisor below count itself: 12 gives 6 and 2, 9 gives 3 and 3, and a
        // prime gives a single line of labels.
        for (int d = count / 2; d >= 1; d--)
            if (count % d == 0) {
                a = d;
                break;
            }
        int b = count / a;
        if (a > b)
            std::swap(a, b);
        // The larger factor runs along the longer side: 12 labels on 200 by 100 become 6 across
        // and 2 down. A square page is treated as an upright one.
        const int across = width > height ? b : a;
        const int down = width > height ? a : b;
        pitch = Size(width / across, height / down);
        // The gap comes off the label and not the pitch, so the last column and row leave it free
        // as well.
        labelSize = Size(pitch.x - gap.x, pitch.y - gap.y);
        if (labelSize.x > 0 && labelSize.y > 0)
            return count;
    }
    labelSize = Size(width, height);
    pitch = Size(width, height);
    return 1;
}

// The built-in stock is set first, so it remains when no custom file is named or loadFile refuses
// the one named.
void LabelStockOf(const LabelKind& kind, LayoutReference& stock)
{
    stock.reset(LayoutReference::BuiltInStock, nullptr);
    if (kind.custom == 1 && !kind.customFile.isEmpty())
        stock.loadFile(kind.customFile.c_str());
}
