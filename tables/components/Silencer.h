#pragma once
// A silencer across the width of a rectangular duct: a row of parallel elements with equal airways
// between them. A silencer names four elements of its table, two outer ones for the ends of the row and
// two inner ones that alternate inside it; its standard widths are the rows of n = 2, 3 ... elements up
// to its maximum width. Job items name a silencer by its 1-based number in the silencer table
// (SilencerTable.h), which also holds the elements and the construction settings of the parts list.

#include "foundation/Archive.h"
#include "foundation/CursorList.h"
#include "foundation/String.h"

#include <cstdint>

class DatabaseMerger;

// Position values of a silencer element.
enum : int32_t { SilencerInnerElement = 0, SilencerOuterElement = 1 };

class SilencerElement : public Persistent {
public:
    static constexpr int32_t TypeId = 802949;

    // The name of a new record (message 136) unless one is given.
    explicit SilencerElement(const char* name = nullptr);

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    SilencerElement* clone() const { return new SilencerElement(*this); }
    String description() const;
    // "Outer" or "Inner".
    String positionText() const;
    // False for null. Mode 1: the sizes, the name (the letters a-z taken as A-Z) and the position; any
    // other mode the names only.
    bool equals(const SilencerElement* other, int mode) const;
    bool sameAs(const SilencerElement* other, int mode) const { return equals(other, mode); }
    int addReferencesToMerger(DatabaseMerger&) { return 1; }

    String name;
    String origin;              // the file it was merged in from; empty for the shop's own
    double width = 0;           // across the duct
    double endAllowance = 0;    // taken off each end of the silencer by the first outer element
    double panelSize = 0;       // first size of the element's body pieces
    int32_t position = SilencerOuterElement;

private:
    SilencerElement(const SilencerElement&) = default;
};

// One entry of a silencer's parts list: a rectangle of two sizes, how many, of which kind and for which
// element (empty for the closing entries).
struct SilencerPart {
    int32_t kind = 0;            // 0 to 7 (SilencerTable::partKindName)
    double size1 = 0;
    double size2 = 0;
    double elementWidth = 0;     // the gauge of kind-6 pieces is chosen by it
    int32_t quantity = 0;
    String name;
};

class Silencer : public Persistent {
public:
    static constexpr int32_t TypeId = 22030205;
    // Past this many elements a row is no standard width (a silencer without airway or inner widths
    // would otherwise never stop growing).
    static constexpr int MostElements = 1000;

    // The name of a new record (message 136) unless one is given.
    explicit Silencer(const char* name = nullptr);

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    Silencer* clone() const { return new Silencer(*this); }
    String description() const;
    // False for null. Mode 1: the four elements, the names (the letters a-z taken as A-Z), airway and
    // maximum width; any other mode the names only.
    bool equals(const Silencer* other, int mode) const;
    bool sameAs(const Silencer* other, int mode) const { return equals(other, mode); }
    // A copy from another database takes this one's element numbers. Answers 1.
    int remapReferences(DatabaseMerger& merger);
    int addReferencesToMerger(DatabaseMerger& merger) { return remapReferences(merger); }

    // --- widths, with the elements of the current database's silencer table (the none element, width 0,
    // for an empty number)
    // The elements' widths in a row of n: the outer pair, and the inner ones each truncated to a whole
    // number.
    double piecesWidth(int n) const;
    // piecesWidth plus n - 1 airways.
    double totalWidth(int n) const;
    // The n whose row is exactly the width; 0 above the maximum width, for a width no row meets, and for a
    // silencer whose rows stop growing or pass MostElements first.
    int elementCount(double width) const;
    bool isStandardWidth(double width) const { return elementCount(width) > 1; }
    // The airway when a duct of the actual width takes the standard width's elements (approximated set),
    // else the nominal airway; the nominal one too for a standard width that is none.
    double airwayFor(double actual, double standard, int approximated) const;
    // The element names of the width's row joined by "-" (A-C-D-...-A or B); empty for no row.
    String sequenceText(double width) const;
    // Appends the pieces of the silencer of that standard width, element height across the duct and
    // length (infillMaterial is the reference's, passed on and not read). A length that leaves nothing
    // after the end allowances, a standard piece length not above 0 in the settings, and a silencer whose
    // rows never reach the width append nothing and tell the user once.
    void partsList(CursorList<SilencerPart>& list, double width, double height, double length, int infillMaterial,
                   int facingOption) const;

    String name;
    String origin;              // the file it was merged in from; empty for the shop's own
    int32_t outerA = 0;         // 1-based element numbers
    int32_t outerB = 0;
    int32_t innerA = 0;
    int32_t innerB = 0;
    double airway = 10.0;
    double maximumWidth = 0;

private:
    Silencer(const Silencer&) = default;

    struct Widths;
    Widths widths() const;
    double totalWidth(const Widths& w, int n) const;
    // elementCount, saying whether it stopped because the rows stopped growing or grew too long.
    int countFor(const Widths& w, double width, bool* stalled) const;
};
