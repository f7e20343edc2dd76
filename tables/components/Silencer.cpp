/*
 * Works out which rows of elements a silencer can form, which of them meets a given duct width,
 * and the parts needed to build that row. The widths come from the current database's silencer
 * table and are fetched once per question, so one answer rests on one set of numbers. countFor is
 * the centre: the standard-width test, the airway, the name sequence and the parts list all start
 * from the element count it finds. The split into outer and inner elements in SilencerPiecesWidth
 * must agree with sequenceText and partsList, or widths, names and parts would describe different
 * rows.
 */
#include "tables/components/Silencer.h"

#include "database/Database.h"
#include "database/DatabaseMerger.h"
#include "database/RecordTable.h"
#include "foundation/Dictionary.h"
#include "foundation/Hooks.h"
#include "tables/components/SilencerTable.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

enum : int {
    TextSilencerNewRecord = 136, TextSilencerOuter = 161, TextSilencerInner = 1810, TextSilencerCaption = 4581,
    TextSilencerNoLengthPieces = 8230, TextSilencerRowsNeverReach = 8231
};

// Quantities of very long silencers with a tiny piece length stay within an int.
int32_t SilencerQuantity(long long quantity)
{
    // Quantities are multiplied as long long and cut down here, since a direct cast of a larger
    // value would not keep it.
    if (quantity > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    return int32_t(quantity);
}

void TellSilencerParts(int text, const String& silencerName)
{
    Dictionary& dictionary = TheDictionary();
    String message;
    // The dictionary text itself is the format string, so its one placeholder has to take the
    // silencer's name.
    message.format(dictionary.text(text), silencerName.c_str());
    FoundationMessage(message.c_str(), dictionary.text(TextSilencerCaption), HookOk | HookIconWarning);
}

}  // namespace

// ------------------------------------------------------------------------------------------------
// Elements

SilencerElement::SilencerElement(const char* text) : name(text ? text : TheDictionary().text(TextSilencerNewRecord))
{
}

int SilencerElement::io(Archive& archive)
{
    // The order of these calls is the stored layout; the origin comes after the fixed part.
    archive.ioString(name);
    archive.ioDouble(width);
    archive.ioDouble(endAllowance);
    archive.ioDouble(panelSize);
    archive.ioInt(position);
    archive.endFixedPart();
    archive.ioString(origin);
    return archive.endBlock();
}

String SilencerElement::description() const
{
    return RecordDisplayName(name, origin);
}

String SilencerElement::positionText() const
{
    // Any position other than the outer value reads as inner.
    return String(TheDictionary().text(position == SilencerOuterElement ? TextSilencerOuter : TextSilencerInner));
}

bool SilencerElement::equals(const SilencerElement* other, int mode) const
{
    if (!other || !name.equalsNoCase(other->name.c_str()))
        return false;
    return mode != 1
        || (width == other->width && endAllowance == other->endAllowance && panelSize == other->panelSize
            && position == other->position);
}

// ------------------------------------------------------------------------------------------------
// Silencers

Silencer::Silencer(const char* text) : name(text ? text : TheDictionary().text(TextSilencerNewRecord)) {}

int Silencer::io(Archive& archive)
{
    archive.ioString(name);
    archive.ioInt(outerA);
    archive.ioInt(outerB);
    archive.ioInt(innerA);
    archive.ioInt(innerB);
    archive.ioDouble(airway);
    archive.ioDouble(maximumWidth);
    archive.endFixedPart();
    archive.ioString(origin);
    return archive.endBlock();
}

String Silencer::description() const
{
    return RecordDisplayName(name, origin);
}

bool Silencer::equals(const Silencer* other, int mode) const
{
    if (!other || !name.equalsNoCase(other->name.c_str()))
        return false;
    return mode != 1
        || (outerA == other->outerA && outerB == other->outerB && innerA == other->innerA && innerB == other->innerB
            && airway == other->airway && maximumWidth == other->maximumWidth);
}

int Silencer::remapReferences(DatabaseMerger& merger)
{
    merger.resolveSilencerExtra(outerA);
    merger.resolveSilencerExtra(outerB);
    merger.resolveSilencerExtra(innerA);
    merger.resolveSilencerExtra(innerB);
    return 1;
}

// The four elements' widths, taken once per question.
struct Silencer::Widths {
    double a = 0;
    double b = 0;
    double c = 0;
    double d = 0;
};

Silencer::Widths Silencer::widths() const
{
    Widths w;
    // Without a table all four widths stay 0, so a row is then made of airways alone.
    if (const SilencerTable* table = SilencersOf(GetDatabase())) {
        w.a = table->element(outerA, false)->width;
        w.b = table->element(outerB, false)->width;
        w.c = table->element(innerA, false)->width;
        w.d = table->element(innerB, false)->width;
    }
    return w;
}

namespace {

// An odd row has the first outer element at both ends, an even row one of each. The integer
// divisions share out the n - 2 inner elements: n = 5 gives two of c and one of d, n = 4 one of
// each. Truncation applies to the sum of each inner kind, not to each element: with c = 12.5, two
// of them count 25 while a single one counts 12.
double SilencerPiecesWidth(double a, double b, double c, double d, int n)
{
    double outer = n % 2 != 0 ? 2 * a : a + b;
    return outer + std::trunc(((n - 1) / 2) * c) + std::trunc(((n - 2) / 2) * d);
}

}  // namespace

double Silencer::totalWidth(const Widths& w, int n) const
{
    return SilencerPiecesWidth(w.a, w.b, w.c, w.d, n) + (n - 1) * airway;
}

double Silencer::piecesWidth(int n) const
{
    Widths w = widths();
    return SilencerPiecesWidth(w.a, w.b, w.c, w.d, n);
}

double Silencer::totalWidth(int n) const
{
    return totalWidth(widths(), n);
}

// Tries the rows from n = 2 upwards and stops at the first that meets or passes the width. Stalled
// is set only when growth ends or the element limit is reached, so a caller can tell that from a
// width that merely falls between two rows.
int Silencer::countFor(const Widths& w, double width, bool* stalled) const
{
    if (stalled)
        *stalled = false;
    if (width > maximumWidth)
        return 0;
    // Rows of the same parity differ by two airways and the inner widths between them: without either the
    // rows stop growing and no row would ever pass the width.
    double twoBefore = 0;
    double before = 0;
    for (int n = 2; n <= MostElements; ++n) {
        // The match is exact, without tolerance, so a width has to equal the computed sum to be
        // recognised.
        double t = totalWidth(w, n);
        if (t == width)
            return n;
        if (t > width)
            return 0;
        // From n = 4 on, twoBefore holds the row of the same parity; neighbouring rows may end in
        // different outer elements and are no fair measure of growth. This test follows the match,
        // so a row that has stopped growing can still be found.
        if (n >= 4 && t <= twoBefore) {
            if (stalled)
                *stalled = true;
            return 0;
        }
        twoBefore = before;
        before = t;
    }
    if (stalled)
        *stalled = true;
    return 0;
}

int Silencer::elementCount(double width) const
{
    return countFor(widths(), width, nullptr);
}

double Silencer::airwayFor(double actual, double standard, int approximated) const
{
    if (approximated == 0)
        return airway;
    Widths w = widths();
    int n = countFor(w, standard, nullptr);
    // A standard width that no row meets has no airways to share out.
    if (n < 2)
        return airway;
    // Spreads the difference over the airways while the elements keep their widths. With a = 100,
    // c = 150, d = 100 and airway 100, the standard width 1000 is a row of n = 5 with 600 of
    // elements; an actual width of 1030 gives (1030 - 600) / 4 = 107.5.
    return (actual - SilencerPiecesWidth(w.a, w.b, w.c, w.d, n)) / (n - 1);
}

String Silencer::sequenceText(double width) const
{
    int n = elementCount(width);
    if (n <= 1)
        return String();
    const SilencerTable* table = SilencersOf(GetDatabase());
    if (!table)
        return String();
    auto nameOf = [&](int number) { return table->element(number, false)->name; };
    String text = nameOf(outerA);
    // The inner elements alternate beginning with innerA, which gives A-C-D-C-A for n = 5 and
    // A-C-D-B for n = 4.
    for (int i = 0; i < n - 2; ++i) {
        text.appendChar('-');
        text.appendString(nameOf(i % 2 == 0 ? innerA : innerB));
    }
    text.appendChar('-');
    text.appendString(nameOf(n % 2 != 0 ? outerA : outerB));
    return text;
}

void Silencer::partsList(CursorList<SilencerPart>& list, double width, double height, double length, int,
                         int facingOption) const
{
    const SilencerTable* table = SilencersOf(GetDatabase());
    if (!table)
        return;
    bool stalled = false;
    const int n = countFor(widths(), width, &stalled);
    // A width above the maximum or between two rows ends here silently; only a stalled search is
    // reported.
    if (n < 2) {
        if (stalled)
            TellSilencerParts(TextSilencerRowsNeverReach, name);
        return;
    }
    const SilencerElement& a = *table->element(outerA, false);
    const SilencerElement& b = *table->element(outerB, false);
    const SilencerElement& c = *table->element(innerA, false);
    const SilencerElement& d = *table->element(innerB, false);
    const double* s = table->settings;

    // The first outer element's allowance counts for both ends, whatever the other elements hold.
    const double lengthLeft = length - 2 * a.endAllowance;
    const double pieceLength = s[SilencerTable::SettingPieceLength];
    // Without a piece length or anything left to cut, the length pieces have no count: the list stays
    // empty rather than describe a silencer without them.
    if (!(pieceLength > 0) || !(lengthLeft > 0)) {
        TellSilencerParts(TextSilencerNoLengthPieces, name);
        return;
    }
    const double whole = std::trunc(lengthLeft / pieceLength);
    // The limit is tested on the double, because converting one that is too large to an integer is
    // undefined. With 2500 left and pieces of 1200, m is 2 and the rest 100.
    const long long m = whole < double(std::numeric_limits<int32_t>::max()) ? (long long)whole
                                                                             : std::numeric_limits<int32_t>::max();
    const double rest = lengthLeft - double(m) * pieceLength;
    // When both ends carry the same element they form one group with doubled quantities; otherwise
    // each end gets its own.
    const bool symmetric = n % 2 != 0 || outerB == outerA;
    const int x = (n - 1) / 2;
    const int y = (n - 2) / 2;
    const bool same = innerA == innerB;

    // Closing entries have no element of their own and take the width of the group appended last,
    // so the order of the groups matters.
    double lastWidth = 0;
    auto append = [&](int32_t kind, long long quantity, double size1, double size2, const SilencerElement* of) {
        SilencerPart part;
        part.kind = kind;
        part.size1 = size1;
        part.size2 = size2;
        part.quantity = SilencerQuantity(quantity);
        part.elementWidth = of ? of->width : lastWidth;
        if (of)
            part.name = of->name;
        list.insertAt(part, -1);
    };
    // One group: its two entries, then the pieces along the length (kind 7 only with a facing).
    auto group = [&](const SilencerElement& e, double allowance, int32_t firstKind, long long firstQuantity,
                     double firstSize1, int32_t secondKind, long long secondQuantity, double secondSize1,
                     long long perPiece, long long perRest) {
        const double bodyHeight = height + s[SilencerTable::SettingBodyHeight];
        append(firstKind, firstQuantity, firstSize1, bodyHeight, &e);
        append(secondKind, secondQuantity, secondSize1, lengthLeft, &e);
        // A length shorter than one piece has m = 0 and yields just the rest entries; an exact
        // multiple yields just the whole ones.
        if (m > 0) {
            append(6, perPiece, height, pieceLength, &e);
            if (facingOption)
                append(7, perPiece, height + allowance, pieceLength + allowance, &e);
        }
        if (rest > 0) {
            append(6, perRest, height, rest, &e);
            if (facingOption)
                append(7, perRest, height + allowance, rest + allowance, &e);
        }
        lastWidth = e.width;
    };
    const double facing = s[SilencerTable::SettingFacingAllowance];
    const double outerWidth = s[SilencerTable::SettingOuterWidth];
    const double innerWidth = s[SilencerTable::SettingInnerWidth];

    // Two pieces per outer element: four for a matching pair, two for one end.
    const long long quantityA = symmetric ? 4 : 2;
    group(a, 2 * facing + a.width, 0, quantityA, a.panelSize, 2, quantityA, a.width + outerWidth,
          symmetric ? 2 * m : m, symmetric ? 2 : 1);
    if (!symmetric)
        group(b, b.width / 2 + facing, 0, 2, b.panelSize, 2, 2, b.width + outerWidth, m, 1);
    if (x > 0) {
        // With one inner element in both places, its group takes all n - 2 inner positions and the
        // d group below is skipped.
        const long long cCount = same ? x + y : x;
        group(c, c.width / 2 + facing, 1, 2 * cCount, c.panelSize, 3, 2 * cCount, innerWidth + c.width, m * cCount,
              cCount);
    }
    if (!same && y > 0)
        group(d, d.width / 2 + facing, 1, 2LL * y, d.panelSize, 3, 2LL * y, innerWidth + d.width, m * y, y);

    // The closing pieces, counted per airway.
    const long long airways = n - 1;
    if (m > 0) {
        append(5, 2 * m * airways, height + s[SilencerTable::SettingClosingHeight], pieceLength, nullptr);
        // Kind 7 comes from the element groups when there is a facing and from here when there is
        // none, so the two sources do not add up.
        if (!facingOption)
            append(7, 2 * m * airways, height, pieceLength, nullptr);
    }
    if (rest > 0) {
        append(5, 2 * airways, height + s[SilencerTable::SettingClosingHeight], rest, nullptr);
        if (!facingOption)
            append(7, 2 * airways, height, rest, nullptr);
    }
    // Four per airway at each joint between length pieces. For four airways, two whole pieces and
    // a rest have two joints, 4 x 4 x 2 = 32; without the rest there is one joint, 16. A single
    // piece has no joint, and the entry is still appended with quantity 0.
    append(4, rest > 0 ? 4 * airways * m : 4 * airways * (m - 1), height + s[SilencerTable::SettingSpacerHeight],
           s[SilencerTable::SettingSpacerSize], nullptr);
}
