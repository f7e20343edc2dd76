// The command line: what a typed or sent line means (option words, command words, numbers and points),
// its history, and how a lone number becomes a point at the point and arc steps.

#include "editor/PartCanvas.h"

#include "controls/StatusBar.h"
#include "database/Database.h"
#include "database/Setup.h"
#include "editor/CommandBar.h"
#include "editor/DraftGeometry.h"
#include "editor/EditorRules.h"
#include "editor/PartEditor.h"
#include "foundation/Dictionary.h"
#include "framework/Application.h"
#include "framework/MessageBox.h"
#include "foundation/Trig.h"
#include "geometry/ArcElement.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/LineElement.h"
#include "geometry/Part.h"
#include "geometry/PartChecker.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"

#include <windows.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace {

enum : int {
    // This is the same number as ClipboardPasteUndoText, so the text that names the paste undo is
    // also the word that pastes when typed.
    LinePasteWordText = 1169,
    LineRulerWordText = 1808,
    BaseQuantityNotWholeText = 9560,
    BaseQuantityPlacedText = 9561,
    BaseQuantityUnlimitedText = 9562,
    BaseQuantityCaptionText = 9563
};
// No part is needed more often by one item; beyond it a typing slip is likelier than a real count.
constexpr int MostBaseQuantity = 99999;
constexpr double LinePi = 3.14159265358979323846;

// Splits at white space only; commas stay inside a field, so "10,5" is one field.
std::vector<std::string> LineFields(const String& line)
{
    std::vector<std::string> fields;
    std::istringstream in(line.c_str());
    std::string field;
    while (in >> field)
        fields.push_back(field);
    return fields;
}

bool LineHasWord(const std::vector<std::string>& fields, const char* word)
{
    for (const std::string& f : fields)
        if (String(f.c_str()).equalsNoCase(word))
            return true;
    return false;
}

// An empty dictionary text matches nothing. A text of several words cannot match either, since it
// is compared with one field at a time.
bool LineHasWord(const std::vector<std::string>& fields, int message)
{
    const char* word = DictionaryText(message);
    return *word && LineHasWord(fields, word);
}

// The whole number a field holds (an optional sign, then digits only); false for anything else.
bool WholeNumberField(const std::string& field, long long& value)
{
    // The test below refuses an empty field (0 == 0) and a lone sign (1 == 1) alike. The limit of
    // 12 digits keeps the sum far inside a long long. On a refusal value may hold a partial
    // number: "1.5" returns false with value at 1.
    size_t i = field.size() > 0 && (field[0] == '-' || field[0] == '+') ? 1 : 0;
    if (i == field.size() || field.size() - i > 12)
        return false;
    value = 0;
    for (; i < field.size(); ++i) {
        if (field[i] < '0' || field[i] > '9')
            return false;
        value = value * 10 + (field[i] - '0');
    }
    if (field[0] == '-')
        value = -value;
    return true;
}

char UserDecimalCharacter()
{
    Application* app = TheApp();
    return app ? app->decimalSeparator : '.';
}

}  // namespace

// Takes a line in three tries: option words first, then one or two leading numbers, and a command
// word only if no number was found and the step offers no text. A null text means the line in the
// command bar, which is emptied once read.
int PartCanvas::enterCommand(const char* text)
{
    String line;
    if (text) {
        line = text;
    } else if (commandBar) {
        line = commandBar->text();
        commandBar->setPrompt(nullptr, "");
    }
    // The line is kept as typed, before it is lowered and trimmed. Repeating the newest line adds
    // nothing and leaves the history cursor where it was.
    if (!line.isEmpty() && (history.empty() || !history.back().equals(line))) {
        history.push_back(line);
        historyCursor = static_cast<int>(history.size()) - 1;
    }
    line.toLower();
    line.trim();
    if (parseOption(line))
        return 0;

    const char decimal = UserDecimalCharacter();
    String work(line);
    // Separators become blanks so that two numbers can be read one after the other. With '.' as
    // the decimal character "10,5" turns into "10 5", a point; with ',' the comma stays and
    // belongs to the number.
    for (int i = 0; i < work.length(); ++i) {
        char* c = work.at(i);
        if ((*c == ',' && decimal != ',') || *c == '<')
            *c = ' ';
    }
    int numberGiven = 0, pointGiven = 0;
    // Read before any step moves on, because nextStep can change which default text is current.
    const bool textGiven = !currentCommand.peekDefaultText(-1).isEmpty();
    bool ok = false;
    // The call takes the number off the front of work; the second call relies on that to find y in
    // what is left.
    const double x = ParseLeadingNumber(work, ok, decimal);
    work.trim();
    if (ok) {
        numberGiven = 1;
        bool ok2 = false;
        const double y = ParseLeadingNumber(work, ok2, decimal);
        if (ok2) {
            pointGiven = 1;
            numberGiven = 0;
            Point3 p(x, y, 0);
            // In polar mode x is the distance and y the angle in degrees, so 10 and 90 give about
            // (0, 10). The mode alone decides this; typing '<' only separates the numbers.
            if (polarMode)
                p = Point3(x * std::cos(y * LinePi / 180), x * std::sin(y * LinePi / 180), 0);
            // Added after the polar conversion, so both modes combine. From a drag start of (100,
            // 50), 10 and 5 give (110, 55).
            if (relativeMode) {
                p.x += dragStartPoint.x;
                p.y += dragStartPoint.y;
            }
            currentPoint = p;
            movedStartPoint = p;
            // Stored here because the point is fed below with byMouse 0, and ClickPoint stores
            // only the points of the mouse.
            pickedPoints.push_back(p);
        }
    }
    // May turn the lone number into a point: it then clears numberGiven, sets pointGiven and
    // writes currentPoint through the references. The tests below must therefore come after it.
    interpretTypedNumber(x, numberGiven, pointGiven, currentPoint);
    if (numberGiven)
        currentCommand.defaultValue(-1) = x;
    // A point answers its step; the text offered keeps its meaning (the offset's "t" stays for its side).
    if (textGiven && !pointGiven)
        currentCommand.defaultText(-1) = line;
    if (pointGiven)
        feedPoint(&currentPoint, 0);
    // The one advance for typed input, as ClickPoint does not step on when byMouse is 0. An empty
    // line also advances where a text is offered, and does nothing elsewhere.
    if (numberGiven || pointGiven || textGiven) {
        nextStep(0);
    } else if (!line.isEmpty()) {
        startCommand(line.c_str());
        refresh(1, 1);
    }
    return 0;
}

// Handles a lone positive number only; zero, negative numbers and steps it does not know leave all
// arguments as they were, and the number stays a plain value.
int PartCanvas::interpretTypedNumber(double value, int& numberGiven, int& pointGiven, Point3& point)
{
    if (!numberGiven || pointGiven || value <= 0)
        return pointGiven;
    const int kind = currentStepKind();
    if (kind == StepKind::Point && rubberLine) {
        const Point3 s = rubberLine->startPoint();
        const double dx = currentPoint.x - s.x, dy = currentPoint.y - s.y;
        const double d = std::hypot(dx, dy);
        // With the pointer on the start there is no direction to measure along. Otherwise the
        // value is laid off towards the pointer: start (0, 0), pointer (3, 4) and value 10 give
        // (6, 8).
        if (d <= 0)
            return pointGiven;
        point = Point3(s.x + dx / d * value, s.y + dy / d * value, 0);
        numberGiven = 0;
        pointGiven = 1;
    }
    auto* arc = dynamic_cast<ArcElement*>(rubberElement);
    if (kind == StepKind::ArcEnd && arc &&
        (currentCommand.word.equalsNoCase("arc2") || currentCommand.word.equalsNoCase("arc3"))) {
        // The included angle, from the start the arc's own way round.
        arc->angleEnd = NormaliseAngle(arc->angleStart + (arc->clockwise ? -value : value));
        // The extent belonged to the old end angle, so it is marked out of date as soon as the
        // angle changes.
        arc->extentValid = 0;
        point = arc->pointAt(arc->angleEnd);
        numberGiven = 0;
        pointGiven = 1;
    } else if (kind == StepKind::ArcCentre && arc && currentCommand.word.equalsNoCase("arc1")) {
        // The radius: the centre over the chord nearer the present one, or the chord's middle when the
        // radius cannot span it.
        point = ArcCentreForRadius(arcStartPoint, arcEndPoint, value, arc->centre());
        // The arc under construction takes the new centre at once, and the same point is handed
        // back as the answer to the step.
        setArcCentre(point);
        numberGiven = 0;
        pointGiven = 1;
    }
    return pointGiven;
}

void PartCanvas::historyBack()
{
    // A negative cursor means there is no line to show; the casts to size_t below rely on it being
    // refused here.
    if (historyCursor < 0 || !commandBar || history.empty())
        return;
    // The cursor stops at the oldest line instead of wrapping round, and the line is only put in
    // the bar, not run.
    historyCursor = historyCursor > 0 ? historyCursor - 1 : 0;
    if (historyCursor >= static_cast<int>(history.size()))
        historyCursor = static_cast<int>(history.size()) - 1;
    commandBar->setPrompt(nullptr, history[static_cast<size_t>(historyCursor)].c_str());
}

void PartCanvas::historyForward()
{
    if (historyCursor < 0 || !commandBar || history.empty())
        return;
    const int newest = static_cast<int>(history.size()) - 1;
    historyCursor = historyCursor < newest ? historyCursor + 1 : newest;
    commandBar->setPrompt(nullptr, history[static_cast<size_t>(historyCursor)].c_str());
}

// Returns nonzero when the line was an option and must not go on as number or command. The tests
// do not exclude each other: "ortho nooffsets" switches both. Some words must be a whole field,
// but "unsimplify", "filterl", "filterx", "print" and "merge" are found anywhere in the line, so a
// command name containing one of them would not get past this method.
int PartCanvas::parseOption(const String& line)
{
    const std::vector<std::string> fields = LineFields(line);
    const std::string first = fields.empty() ? std::string() : fields.front();
    const std::string whole = line.c_str();
    int handled = 0;

    // Only an element under construction makes this an option; without one the word goes on to the
    // other tests. An element that is not an arc stays unchanged, but the line still counts as
    // handled.
    if (LineHasWord(fields, "alt") && rubberElement) {
        // The arc under construction goes the other way round.
        if (auto* arc = dynamic_cast<ArcElement*>(rubberElement)) {
            arc->clockwise = arc->clockwise ? 0 : 1;
            arc->extentValid = 0;
            drawRubberElement();
        }
        handled = 1;
    }
    if (LineHasWord(fields, "nooffsets")) {
        EditorSettings::setNoOffsets(!EditorSettings::noOffsets());
        handled = 1;
    }
    if (LineHasWord(fields, "norepeats")) {
        EditorSettings::setRepeatCommands(!EditorSettings::repeatCommands());
        handled = 1;
    }
    if (LineHasWord(fields, "nopreselects")) {
        const bool on = !EditorSettings::preselect();
        EditorSettings::setPreselect(on);
        // The idle command has to follow the setting, because isIdle compares the running word
        // with the one idleCommandWord derives from it. A command other than the two idle ones
        // keeps running.
        if (!on && currentCommand.word.equalsNoCase("default"))
            startCommand("none");
        else if (on && currentCommand.word.equalsNoCase("none"))
            startCommand("default");
        handled = 1;
    }
    if (LineHasWord(fields, "ruler") || LineHasWord(fields, LineRulerWordText)) {
        rulerReadout = !rulerReadout;
        if (!rulerReadout && editor->statusBar)
            editor->statusBar->setPaneText("", 1);
        handled = 1;
    }
    if (LineHasWord(fields, "rect")) {
        if (dragging && workingPart) {
            // The frame is drawn once more to take it off the screen, which must happen before
            // dragging is cleared.
            drawDragFrame(nullptr, nullptr);
            dragging = false;
            Extent f = dragBox;
            // The drag may have gone left or down, so the copy is put in order before its corners
            // are used.
            f.normalise();
            Island* island = new Island(IslandOuter);
            IslandPath* sides = new IslandPath(GetDatabase().setup().defaultLayer.c_str());
            // Each side starts where the last one ended: down the left, along the bottom, up the
            // right and back along the top, so the path closes on its first point.
            sides->append(new LineElement(f.minX(), f.maxY(), f.minX(), f.minY()));
            sides->append(new LineElement(f.minX(), f.minY(), f.maxX(), f.minY()));
            sides->append(new LineElement(f.maxX(), f.minY(), f.maxX(), f.maxY()));
            sides->append(new LineElement(f.maxX(), f.maxY(), f.minX(), f.maxY()));
            island->appendPath(sides);
            workingPart->appendIsland(island);
            if (checker)
                checker->markAll();
            refresh(1, 1);
        }
        handled = 1;
    }
    if (LineHasWord(fields, "check")) {
        // Marks the part passed without running the checker; the line then goes on as a command word.
        if (JobPart* part = editor->currentPart())
            part->checkFlags = CheckClean;
    }
    if (LineHasWord(fields, "ortho")) {
        orthoOn = !orthoOn;
        handled = 1;
    }
    if (LineHasWord(fields, "or")) {
        // Switches between holding every line straight and holding only those close to an axis.
        // HugeCoordinate lets the band test in snappedPoint pass at ordinary distances; the other
        // value is the pick radius as a length in the drawing.
        orthoBand = orthoBand == HugeCoordinate ? std::fabs(pixelLength(snaps.pickRadius)) : HugeCoordinate;
        handled = 1;
    }
    if (LineHasWord(fields, "paste") || LineHasWord(fields, LinePasteWordText)) {
        paste();
        handled = 1;
    }
    if (whole.rfind("nsc", 0) == 0 && first == "nsc") {
        if (fields.size() > 1) {
            String count(fields[1].c_str());
            const int n = count.toInt();
            // A count below 5 is ignored without a message, yet the line is still taken as
            // handled.
            if (n >= 5)
                circleSegments = n;
        }
        handled = 1;
    }
    if (whole.rfind("appsize", 0) == 0 && first == "appsize") {
        // Without both numbers the window stays as it is. With them it also moves to the top left
        // corner of the screen.
        if (fields.size() > 2) {
            const int w = String(fields[1].c_str()).toInt(), h = String(fields[2].c_str()).toInt();
            if (Application* app = TheApp())
                if (app->mainWindow && app->mainWindow->handle())
                    MoveWindow(app->mainWindow->handle(), 0, 0, w, h, TRUE);
        }
        handled = 1;
    }
    if (whole.rfind("baseqty", 0) == 0) {
        // Only the start of the line is compared, so "baseqty5" comes here too, with no second
        // field; the empty string passed then is refused with the message for a bad number.
        changeBaseQuantity(fields.size() > 1 ? fields[1] : std::string());
        handled = 1;
    }
    if (whole.find("unsimplify") != std::string::npos) {
        pushUndo("unsimplify", 1);
        String number(line);
        const int comma = number.findChar(',');
        if (comma > 0)
            number.keepRange(1, comma - 1);
        bool ok = false;
        double tolerance = ParseLeadingNumber(number, ok, UserDecimalCharacter());
        // Any smaller value, zero and negative ones included, is raised to 0.01.
        if (tolerance < 0.01)
            tolerance = 0.01;
        segmentArcPicks(tolerance, nullptr);
        clearPickedItems(1);
        handled = 1;
    }
    const bool filterL = whole.find("filterl") != std::string::npos;
    const bool filterX = whole.find("filterx") != std::string::npos;
    if (filterL || filterX) {
        String rest(fields.size() > 1 ? fields[1].c_str() : "");
        bool ok = false;
        const double length = ParseLeadingNumber(rest, ok, UserDecimalCharacter());
        // The former picks go first, so that the result holds the short lines alone.
        clearPickedItems(0);
        pickShortLines(length);
        // Here tolerance is the canvas's own; the local of that name above ended with its block.
        // At a tolerance of 0.01 the reach is 0.1, and midpoints (10, 5) and (10.05, 5) count as
        // twins.
        if (filterX) {
            // Keep only the lines whose twin shares their midpoint; first come, first matched.
            const double twinReach = 10 * tolerance;
            // Matches are noted by index, so no pick may be removed until the pairing is done.
            std::vector<bool> matched(static_cast<size_t>(pickedItems.count()), false);
            for (int i = 0; i < pickedItems.count(); ++i) {
                if (matched[static_cast<size_t>(i)])
                    continue;
                PathElement* a = pickedItems.at(i)->element();
                for (int j = i + 1; j < pickedItems.count() && a; ++j) {
                    PathElement* b = pickedItems.at(j)->element();
                    if (matched[static_cast<size_t>(j)] || !b)
                        continue;
                    const Point3 ma = a->midPoint(), mb = b->midPoint();
                    if (std::fabs(ma.x - mb.x) <= twinReach && std::fabs(ma.y - mb.y) <= twinReach) {
                        // A line pairs once only. Of three lines on the same midpoint the first
                        // two match and the third drops out of the picks.
                        matched[static_cast<size_t>(i)] = matched[static_cast<size_t>(j)] = true;
                        break;
                    }
                }
            }
            // Counting down keeps the indexes of picks and matches in step while entries are
            // removed.
            for (int i = pickedItems.count() - 1; i >= 0; --i)
                if (!matched[static_cast<size_t>(i)])
                    pickedItems.removeAt(i, true);
        }
        invalidate();
        handled = 1;
    }
    if (whole.find("print") != std::string::npos) {
        // The editor's print action comes with the part tools.
        handled = 1;
    }
    if (whole.find("merge") != std::string::npos) {
        if (workingPart && workingPart->islandCount() >= 2) {
            Island* a = workingPart->island(0);
            Island* b = workingPart->island(1);
            auto islandKind = [](Island* i) { return i && (i->kind == IslandInner || i->kind == IslandOuter); };
            if (islandKind(a) && islandKind(b))
                pushUndo("Merger", 0);
        }
        handled = 1;
    }
    return handled;
}

// Sets how often one item needs the current part. Returns 1 when the count was accepted and 0 when
// there is no part or the field was refused, the latter with a message box.
int PartCanvas::changeBaseQuantity(const std::string& field)
{
    JobPart* part = editor->currentPart();
    if (!part)
        return 0;
    long long wanted = 0;
    int problem = 0;
    const long long itemQuantity = part->owner ? part->owner->quantity : 1;
    // The range tests come before the product, so wanted is at most 99999 when it is multiplied by
    // the item quantity. The total must stay below UnlimitedPieces.
    if (!WholeNumberField(field, wanted) || wanted < 1 || wanted > MostBaseQuantity ||
        wanted * itemQuantity >= UnlimitedPieces)
        problem = BaseQuantityNotWholeText;
    // The job part's own rule: a part nested as often as wanted, or one with pieces on sheets, keeps its
    // count; said here because the part's quantity change refuses without a word.
    else if (part->unlimited)
        problem = BaseQuantityUnlimitedText;
    else if (part->placed > 0 && wanted != part->perItem)
        problem = BaseQuantityPlacedText;
    if (problem) {
        String text;
        text.format(DictionaryText(problem), MostBaseQuantity);
        MessageAnswer answer;
        ShowMessageBox(answer, editor, text.c_str(), DictionaryText(BaseQuantityCaptionText), MB_OK | MB_ICONWARNING);
        return 0;
    }
    // The call takes a difference, not the new count: from 3 per item, a wanted 5 passes 2 and a
    // wanted 2 passes -1.
    part->addQuantity(nullptr, static_cast<int>(wanted) - part->perItem, 1);
    return 1;
}
