#pragma once
// One printer page shown at a chosen zoom: the workspace round the page, the unprintable border hatched,
// the printable area in the page colour and the margin frame, and whatever a derived panel draws in the
// page's own coordinates. In the default unit mode one logical unit is one device unit of the printer, so
// text laid out for the printer lands on screen where it lands on paper; in millimetre mode one logical
// unit is one millimetre. A click zooms in (left) or out (right) at the point, Ctrl with the wheel in
// small steps; the scroll bars pan.

#include "controls/Panel.h"
#include "foundation/Colour.h"
#include "foundation/IntGeometry.h"
#include "foundation/String.h"

class Cursor;
class PrintSpooler;
class PrinterDC;
class StandInDialog;

class PagePanel : public Panel {
public:
    // The printer is not owned. Both scroll bars are added to the style.
    PagePanel(Window* parent, LayoutRule* rule, unsigned style, unsigned extendedStyle, PrinterDC* printer);
    ~PagePanel() override;

    int onSize(WindowMessage& m) override;
    int onMouseMove(WindowMessage& m) override;
    int onButtonDown(WindowMessage& m) override;
    int onButtonUp(WindowMessage& m) override;
    int eraseBackground(WindowMessage& m) override;
    // Ctrl with the wheel: 1.05 towards the user, 0.95 away.
    int onWheelZoom(bool towardsUser, int amount) override;

    // Page panel operations, in their order.
    // Paints page one of a print run on the printer context pushed as the panel's context, at scale 1.
    virtual void printPage(int page);
    virtual void printingFinished();
    // Prints pages firstPage to lastPage, copies times, each drawn by printPage on the printer context
    // pushed as the panel's, through a print job; printingFinished follows. With withProgress the given
    // dialog shows the progress, or one made for the run. 1 when every page reached the spooler and the
    // document ended; 0 without a printer context, on a refusal of the spooler, or after Cancel.
    int print(const char* docName, bool withProgress = false, StandInDialog* progress = nullptr);

    // Printer device units (millimetres truncated); (0, 0) without a printer.
    IntPoint toDevice(double xMm, double yMm);
    IntRect rectToDevice(double x1, double y1, double x2, double y2);
    IntPoint toMillimetres(const IntPoint& device);
    // The printable area in logical units: from (0, 0) to the printer's page size.
    IntRect pageRect();
    // The physical page relative to the printable area, in logical units.
    IntRect physicalPage();

    // Each answers 0 and changes nothing when the page would leave the client area, or (zoom) would be
    // smaller than 65 or larger than 32767 pixels.
    int centreOn(const IntPoint& p, bool redraw);
    int setZoomPercent(double percent, bool redraw);
    int zoomBy(double factor, bool redraw);
    // The whole page again, centred and fitted.
    void fitPage();
    // The mapping updated and the panel repainted (after the printer or its margins changed).
    void refresh();

    // Each answers the previous colour.
    Colour setWorkspaceColour(Colour colour, bool redraw);
    Colour setBorderColour(Colour colour, bool redraw);
    Colour setFrameColour(Colour colour, bool redraw);
    Colour setPageColour(Colour colour, bool redraw);

    PrinterDC* printerContext() const { return printer; }
    void setMillimetreMode(bool on);
    bool isMapped() const { return mapped != 0; }
    double zoomScale() const { return scale; }
    IntPoint viewOrigin() const { return origin; }
    // Where the printable area lies in the panel, in pixels.
    IntRect viewport() const { return viewportRect; }

    int firstPage = 1;
    int lastPage = 1;
    int copies = 1;
    int currentPage = 1;
    // A file the spooler writes the job to instead of the printer's port; empty: the port.
    String outputFile;
    // The spooler calls of print runs (not owned); null: the system's.
    PrintSpooler* spooler = nullptr;

protected:
    void updateMapping(bool updateBars);

private:
    struct Metrics;
    // Printer and screen measures; false without a printer device.
    bool measure(Metrics& out);
    // The viewport of the printable area for a scale and origin, in panel pixels.
    IntRect viewportFor(const Metrics& metrics, double atScale, const IntPoint& at) const;
    // The physical page in panel pixels for a viewport.
    IntRect physicalFor(const Metrics& metrics, const IntRect& view) const;
    bool inPrintableArea(const IntPoint& clientPoint);
    int onHorizontalScroll(WindowMessage& m);
    int onVerticalScroll(WindowMessage& m);
    void scrollBy(int dx, int dy);
    void showCursor(Cursor* cursor);
    Colour replaceColour(Colour& slot, Colour colour, bool redraw);

    PrinterDC* printer = nullptr; // not owned
    int mmMode = 0;
    IntPoint origin;
    double scale = 1.0;
    int mapped = 0;
    int originSet = 0;
    int scaleSet = 0;
    int updatingBars = 0;
    Colour workspaceColour;
    Colour borderColour;
    Colour frameColour{192, 192, 192};
    Colour pageColour{255, 255, 255};
    Cursor* zoomCursor = nullptr;  // owned
    Cursor* arrowCursor = nullptr; // owned
    Cursor* shownCursor = nullptr; // one of the two above, or of the press cursors
    Cursor* zoomInCursor = nullptr;  // owned
    Cursor* zoomOutCursor = nullptr; // owned
    int dragging = 0;
    IntRect viewportRect;
    int barX = 0; // the bars' positions as last set, for the scroll distance
    int barY = 0;
};
