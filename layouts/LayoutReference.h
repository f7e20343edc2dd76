#pragma once
// A sheet of label stock: where the first label sits, how large one label is and the pitch from one label
// to the next. Fitted to a printer it knows how many labels go across and down the printable page and the
// rectangle of each, in millimetres from the printable area's corner. Kept in label stock files (".LBL")
// and inside report templates; also lays a number of equal pictures out on one page.

#include "foundation/Archive.h"
#include "foundation/IntGeometry.h"
#include "foundation/Point3.h"
#include "foundation/String.h"
#include "layouts/LabelStockRange.h"

#include <cstdint>

class PrinterDC;
class Window;

// What fitting reads of a printer: the printable rectangle in millimetres (left, top inside the margins,
// right and bottom edges), pixels per millimetre, and the physical page and printable size in pixels.
struct PrinterPageArea {
    double left = 0, top = 0, right = 0, bottom = 0;
    double perMmX = 1, perMmY = 1;
    IntPoint physicalSize;
    IntPoint physicalOffset;
    IntPoint printableSize;

    static PrinterPageArea of(PrinterDC& printer);
};

class LayoutReference : public Persistent {
public:
    static constexpr int32_t TypeId = 1996;
    static constexpr int BuiltInStock = 1;

    // A non-zero stock number or no file: that stock; otherwise the stock of the file.
    explicit LayoutReference(int standardStock = BuiltInStock, const char* file = nullptr);

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    void reset(int standardStock, const char* file);
    // The stored settings, not what was fitted.
    LayoutReference& assign(const LayoutReference& other);
    void setStandard(int stock);
    // The path with ".LBL" for its extension; false and nothing changed when there is no such file, or
    // when it is damaged or holds a value outside the working range (the user is told which, unless quiet).
    bool loadFile(const char* path, bool quiet = false);
    // The first stored value outside the working range of a stock; None when the stock can be fitted.
    LabelStockField fieldOutOfRange() const;
    // Tells the user the stock of the file (none: the one typed) is refused for the field.
    static void tellRefused(const char* path, LabelStockField field);
    // Written under the path with ".LBL" for its extension; a write that fails leaves the file that was
    // there. 1 written, 0 failed (the archive told the user unless errors are masked).
    int save(const char* path);

    // Columns, rows and label rectangles for the printer; messages go to the window when one is given.
    void fitToPage(PrinterDC* printer, Window* messages);
    void fitToPage(const PrinterPageArea& page, Window* messages);
    // The printer asked for a paper of one pitch; fitted again when it took it. 1 taken.
    int preparePrinter(PrinterDC* printer, Window* messages);

    IntPoint gridSize() const { return IntPoint(columns, rows); }
    int labelsPerPage() const { return columns * rows; }
    // Label number index, row by row, in millimetres from the printable area's corner.
    Extent labelRect(int index);
    // The page divided into count equal cells less the gap; answers the cells laid out (count, or 1).
    int layoutGrid(const Extent& page, const Point3& gap, int count);

    // Stored.
    int32_t standardStock = 0;
    String file;
    int32_t fromPaperEdge = 0;
    int32_t millimetres = 1;
    Point3 offset;
    Size labelSize{1, 1};
    Size pitch{1, 1};

    // Fitted.
    Extent firstLabel;
    Point3 pitchMm;
    Point3 resolution{1, 1, 0};
    int columns = 0;
    int rows = 0;
};

// The label stock a label kind names: the built-in stock, or its custom ".LBL" file (the built-in stock
// when that file is missing).
class LabelKind;
void LabelStockOf(const LabelKind& kind, LayoutReference& stock);
