#pragma once
// Small zoomable pictures of one flat part: the part as drawn, optionally with its outline as it will be
// cut over it in the tool colours (the part itself then grey), the lines of its rotation limits, and its
// edge labels, on the colour table's sheet background. A click zooms in (left) or out (right) about the
// point; a dragged band shows the dragged box.

#include "geometry/DisplayFlags.h"
#include "geometry/windows/DrawingView.h"

#include <cstdint>

class ColourTable;
class Cursor;
class Font;
class JobItem;
class Part;

// An angle of a rotation limit that is not set.
constexpr double AngleNotSet = 360;

// What a preview draws: the part, its cut and insulation outlines (either may be missing) and the rotation
// lines.
struct PreviewContent {
    Part* part = nullptr;
    Part* cutOutline = nullptr;
    Part* insulationOutline = nullptr;
    double rotationAngle = 0;
    double rotationRange = AngleNotSet;
    double secondAngle = AngleNotSet;
    bool showLines = true;
};

// The content through the view within the clip box (none: everything): with a cut outline the part in
// "NC_UR" under the outline in the tool colours, else the part in the tool colours; the insulation
// outline in "PSK_INSUL"; a rotation range other than 360 as a solid "TC_SL" line at the angle and, unless
// the range is 0, dotted lines at the angle plus and minus the range; otherwise a second angle as an
// "MP_HI" line. Lines run through the centre of box, clipped to it.
void DrawPreviewContent(ViewTransform& view, const PreviewContent& content, const ColourTable& colours,
                        const Extent* clip, const Extent& box);

// The line at the angle (degrees) through the centre of the box, clipped to it within the tolerance:
// false when it crosses fewer than two distinct places of the box's sides.
bool RotationLineInBox(const Extent& box, double angle, double tolerance, Point3& from, Point3& to);

// A job part as its preview shows it, made by the job records above this layer (ShowJobPart): its output
// copy, whether its cut outline is shown (not for part items), its rotation limits and its item's insulation
// outline when that is shown.
struct PreviewJobPart {
    Part* outputPart = nullptr;          // taken over by the view
    const JobItem* jobItem = nullptr;    // not owned
    bool showCutOutline = true;
    double rotationAngle = 0;            // the fixed angle
    double rotationRange = AngleNotSet;  // the rotation step; 360 free
    double secondAngle = AngleNotSet;    // the angle the rotation search set
    Part* insulationOutline = nullptr;   // taken over by the view; none when not shown
};

class PartPreviewView : public DrawingView {
public:
    // With cutOutline the part is shown as it will be cut; prepare adds its seam holes first.
    PartPreviewView(Window* parent, LayoutRule* rule, bool cutOutline, Part* part, bool ownsPart, bool prepare,
                    unsigned exStyle = 0);
    ~PartPreviewView() override;

    // Shows the part (taken over with owns) for the job item (none: edge labels without reference
    // numbers). Answers the previous part when the view did not own it; an owned one is deleted.
    Part* setPart(Part* part, bool owns, const JobItem* jobItem, bool keepBox, bool prepare);
    // Shows a job part (none: nothing) with its rotation limits; the cut outline is shown when the job part
    // asks for it.
    void setJobPart(const PreviewJobPart* jobPart, bool keepBox);
    void setRotationLimits(double angle, double range, bool redraw);
    void setSecondAngle(double angle, bool redraw);
    // The font of the edge labels.
    using Window::setFont;
    void setFont(Font* font, bool owns);
    Part* part() const { return shownSource; }
    // The cut outline when there is one, else the part.
    Part* shownPart() const { return cutOutline ? cutOutline : shownSource; }
    Part* cutOutlinePart() const { return cutOutline; }
    Part* insulationOutlinePart() const { return insulationOutline; }
    const PreviewContent& content() const { return drawn; }

    // The drawing rectangle less the label margins, on each axis where it is larger than them.
    IntRect drawingRect() const override;
    int paint(WindowMessage& m) override;
    int onButtonDown(WindowMessage& m) override;
    int onMouseMove(WindowMessage& m) override;
    int onButtonUp(WindowMessage& m) override;

    DisplayFlags displayFlags;
    bool annotationsOn = true;
    IntPoint margins{8, 8};

protected:
    // Everything that lies in the clip box.
    void drawContent(const Extent& clip);
    bool withCutOutline;
    const JobItem* jobItem = nullptr;   // not owned

private:
    void clearOutlines();
    Part* showPart(Part* part, bool owns, const JobItem* jobItem, bool keepBox, bool prepare, Part* insulation);
    void drawBand(const IntPoint& a, const IntPoint& b);
    void refreshContent();

    Part* shownSource = nullptr;        // owned when ownsShown
    bool ownsShown = false;
    Part* cutOutline = nullptr;         // owned
    Part* insulationOutline = nullptr;  // owned
    PreviewContent drawn;
    Cursor* zoomInCursor = nullptr;     // owned
    Cursor* zoomOutCursor = nullptr;    // owned
    Font* labelFont = nullptr;          // owned when ownsFont
    bool ownsLabelFont = false;
    // The mouse band: the button that began it, whether it is drawn, and its corners in pixels.
    int dragButton = 0;
    bool bandShown = false;
    IntPoint anchor;
    IntPoint corner;
};
