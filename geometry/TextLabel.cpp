// The label shape: a free text fitted and wrapped into a box, turned, framed, with a leader to a feature.

#include "geometry/EditorShape.h"

#include "foundation/Trig.h"
#include "geometry/ElementIterator.h"
#include "geometry/GeometryHooks.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/LineElement.h"
#include "geometry/Part.h"
#include "geometry/TextElement.h"

#include <cmath>
#include <memory>
#include <string>

namespace {

// A half-height restart that still cannot place the text halves again; past this the text stays as it is.
constexpr int MaxRestarts = 40;

double PartWidth(Part* part)
{
    // A missing part and one with an empty box both count as width 0, so layout treats a line
    // without geometry as fitting any box wider than 0.
    if (!part)
        return 0;
    Extent box;
    part->extents(box, MaskSelectableAll);
    return box.isEmpty() ? 0 : box.width();
}

} // namespace

TextLabel::TextLabel()
{
    kind = KindLabel;
}

// Null text becomes an empty string. The target is stored as the leader's tip, which paint uses
// later; no geometry is laid out here.
TextLabel::TextLabel(const char* newText, const Point3& corner1, const Point3& corner2, double angle,
                     const Point3& target)
    : EditorShape(corner1, corner2), text(newText ? newText : ""), rotation(angle)
{
    kind = KindLabel;
    pointer = target;
}

int TextLabel::io(Archive& archive)
{
    // The order of these calls is the order of the stored fields: the label's own three come
    // before those of the base, so reordering them would misread existing data.
    archive.ioString(text);
    archive.ioDouble(textHeight);
    archive.ioDouble(rotation);
    return EditorShape::io(archive);
}

PartRecord* TextLabel::clone() const
{
    auto* copy = new TextLabel(text.c_str(), firstPoint, secondPoint, rotation, pointer);
    copyCommonTo(*copy);
    // The constructor has no parameter for the height, so it is copied separately. The caller owns
    // the copy.
    copy->textHeight = textHeight;
    return copy;
}

// Moves the last word of the line to the front of carry and answers false when there is no blank.
// The blank travels with the word, which keeps words apart as carry grows: "AB CD EF" becomes "AB
// CD" with " EF", then "AB" with " CD EF".
bool TextLabel::breakAtSpace(String& line, String& carry)
{
    std::string s = line.c_str();
    size_t at = s.rfind(' ');
    if (at == std::string::npos)
        return false;
    String moved(s.substr(at).c_str());
    moved.appendString(carry);
    carry = moved;
    line = String(s.substr(0, at).c_str());
    return true;
}

// The fallback for a line without blanks: its last three characters go to the front of carry.
// "ABCDEFG" splits into "ABCD" and "EFG". Four characters or fewer are refused, so at least two
// stay on the line and repeated breaking comes to an end.
bool TextLabel::breakTail(String& line, String& carry)
{
    std::string s = line.c_str();
    if (s.size() <= 4)
        return false;
    String moved(s.substr(s.size() - 3).c_str());
    moved.appendString(carry);
    carry = moved;
    line = String(s.substr(0, s.size() - 3).c_str());
    return true;
}

int TextLabel::refreshText()
{
    // Only the first call lays the text out; later ones just count. The count also opens the way
    // for paint, which draws nothing while it is 0.
    if (++textBuildCount == 1) {
        layout(text.c_str(), pointer, textHeight, rotation);
        extents(true);
    }
    return textBuildCount;
}

int TextLabel::trackPoint(const Point3& p)
{
    // Answers 1 only when the tip really moved, and needs an existing text element. The geometry
    // is not rebuilt here.
    if (!textElement || pointer.distanceTo(p) == 0)
        return 0;
    pointer = p;
    return 1;
}

void TextLabel::layout(const char* newText, const Point3& newPointer, double newHeight, double newAngle)
{
    // The copy is needed because refreshText passes the label's own text buffer, which the
    // assignment to text below may replace. Every restart also begins again from this full string.
    std::string full = newText ? newText : "";
    double givenHeight = newHeight;
    for (int restart = 0;; ++restart) {
        previewed = 0;
        text = String(full.c_str());
        pointer = newPointer;
        textHeight = givenHeight;
        rotation = newAngle;
        const double tol = UnitTolerance();
        // A height within the tolerance of 0 asks for an automatic one, chosen from the box height
        // further down.
        bool autoHeight = std::abs(givenHeight) < tol;
        double H = autoHeight ? 10 : givenHeight;
        // Coinciding corners give no box to fit into, so a square of 100 by 100 units from the
        // first corner stands in for it.
        if (firstPoint.distanceTo(secondPoint) == 0)
            secondPoint = firstPoint.plus(Point3(100, 100));
        Point3 low(std::min(firstPoint.x, secondPoint.x), std::min(firstPoint.y, secondPoint.y));
        Point3 high(std::max(firstPoint.x, secondPoint.x), std::max(firstPoint.y, secondPoint.y));
        // From here on firstPoint is the lower left and secondPoint the upper right corner, in
        // whichever order the corners were given.
        firstPoint = low;
        secondPoint = high;
        const double boxW = high.x - low.x, boxH = high.y - low.y;
        double spacing;
        // A box without height sets the text at 10 and puts every line at the top edge, since
        // spacing is 0. The negated test also takes this way for a height that is not a number.
        if (!(boxH > tol)) {
            H = 10;
            autoHeight = false;
            spacing = 0;
        } else {
            if (autoHeight) {
                // Brings H between an eighth of the box height and the whole of it. A box 6 high
                // takes 10 to 6.67 and then 4.44; one 100 high takes 10 to 15, as 10 is below
                // 12.5.
                while (H > boxH)
                    H *= 2.0 / 3.0;
                while (H < boxH / 8)
                    H *= 1.5;
            }
            spacing = 1.5 * H;
        }
        const Point3 top((low.x + high.x) / 2, high.y);

        laidOutLines.assign(1, String(full.c_str()));
        String carry;
        bool restartAtHalf = false;
        auto apply = [&](const String& line, double y) {
            ShapeTextStyle style;
            style.text = line;
            style.x = top.x;
            style.y = y;
            style.height = H;
            style.widthFactor = 1.0;
            setTextStyle(style, false);
        };
        for (;;) {
            int n = int(laidOutLines.size());
            // This position is final only for a single line, where n is 1 and the text lies one
            // full spacing below the top. With more lines it serves the width measurement, and all
            // of them are placed again after the loop.
            apply(laidOutLines.back(), top.y - n * spacing / (2 * n - 1));
            if (!(boxW > 0.2 * textHeight))
                break;
            // A line is accepted when it is narrower than the box, or at whatever width when
            // textHeight is above 0.1. What was broken off then becomes the next line and is
            // measured in its turn.
            if (PartWidth(textGeometry) < boxW || textHeight > 0.1) {
                if (carry.isEmpty())
                    break;
                std::string rest = carry.c_str();
                // Strips the blanks that breakAtSpace left in front, so the new line starts with
                // its first word. A rest made of blanks alone becomes an empty line.
                rest.erase(0, rest.find_first_not_of(' ') == std::string::npos ? rest.size() : rest.find_first_not_of(' '));
                carry = String();
                laidOutLines.emplace_back(rest.c_str());
                continue;
            }
            // The tail is cut only when no blank is left. Each break shortens the line, so the
            // loop ends in a fitting line or in one that cannot be broken.
            if (!breakAtSpace(laidOutLines.back(), carry) && !breakTail(laidOutLines.back(), carry)) {
                restartAtHalf = true;
                break;
            }
        }
        if (restartAtHalf && restart < MaxRestarts) {
            // The next round takes half of H as its given height and drops all lines found so far:
            // 15 becomes 7.5.
            givenHeight = H / 2;
            continue;
        }

        // Each line is set again at even spacing and its islands are moved into one part. With the
        // top at 100 and a spacing of 15 the lines lie at 85 and 70.
        if (laidOutLines.size() > 1) {
            auto joined = std::make_unique<Part>();
            for (size_t i = 0; i < laidOutLines.size(); ++i) {
                apply(laidOutLines[i], top.y - double(i + 1) * spacing);
                if (textGeometry)
                    while (textGeometry->islandCount() > 0)
                        joined->appendIsland(textGeometry->islands.removeAt(0, false));
            }
            delete textGeometry;
            textGeometry = joined.release();
        }
        if (!textGeometry)
            textGeometry = new Part;
        // Text and frame turn about the same point, the centre of the box, and so stay aligned.
        if (rotation != 0)
            textGeometry->rotate(low.interpolate(high, 0.5), rotation, false);
        if (boxH > tol && appearance && appearance->labelFrame) {
            auto* path = new IslandPath("MT");
            Point3 c[4] = {low, Point3(high.x, low.y), high, Point3(low.x, high.y)};
            for (int i = 0; i < 4; ++i) {
                const Point3& a = c[i];
                const Point3& b = c[(i + 1) % 4];
                path->append(new LineElement(a.x, a.y, b.x, b.y));
            }
            auto* frame = new Island;
            frame->appendPath(path);
            if (rotation != 0) {
                // Rotation is applied through a part, so the frame is put into a temporary one. It
                // has to be taken out again before that part goes out of scope, as textGeometry
                // receives it next.
                Part turned;
                turned.appendIsland(frame);
                turned.rotate(low.interpolate(high, 0.5), rotation, false);
                frame = turned.islands.removeAt(0, false);
            }
            textGeometry->appendIsland(frame);
        }
        textGeometry->invalidate(false, false, true);
        extentsValid = 0;
        return;
    }
}

int TextLabel::paint(ViewTransform& view)
{
    if (!visible || textBuildCount <= 0)
        return 0;
    if (needsRebuild()) {
        outline.deleteAllObjects();
        Extent box;
        if (textGeometry)
            textGeometry->extents(box, MaskSelectableAll);
        if (!box.isEmpty()) {
            Point3 c = box.centre();
            double w = box.width();
            // A tip within half the box width of the centre gets no leader. The box measured here
            // is that of the finished geometry, turned and with its frame.
            if (pointer.distanceTo(c) > 0 && pointer.distanceTo(c) > w / 2) {
                double s = pointer.x >= c.x ? 1 : -1;
                const double L = arrowLength();
                // The leader leaves the box at mid-height on the tip's side and runs level for one
                // arrow length before it turns to the tip. For a box from (0,0) to (40,10), a tip
                // at (60,30) and L of 3, A is (40,5) and B is (43,5).
                Point3 A(s > 0 ? box.max.x : box.min.x, c.y), B(A.x + s * L, c.y);
                append(new LineElement(A.x, A.y, B.x, B.y));
                LineElement* arrow[3];
                arrowHead(pointer, B.angleTo(pointer), L, arrow);
                // The sloping line stops at the middle of the head's third side rather than at the
                // tip, so it does not run through the arrow head.
                Point3 base = arrow[2]->midPoint();
                append(new LineElement(B.x, B.y, base.x, base.y));
                for (LineElement* side : arrow)
                    append(side);
            }
        }
        extentsValid = 0;
    }
    return drawAll(view);
}
