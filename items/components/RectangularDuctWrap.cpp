#include "items/components/RectangularDuctWrap.h"

#include "geometry/IslandPath.h"
#include "geometry/LineElement.h"
#include "geometry/NotchElement.h"
#include "geometry/Part.h"
#include "geometry/ProfileSplitter.h"
#include "items/model/ItemOwner.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"

#include <cmath>
#include <memory>

namespace {

// The one-piece wrap's title; the other pieces take their wall's side name.
constexpr int MessageWholeWrap = 587;
// The model's run: square ends, and a style that leaves none of its four sides out (a box open at its ends).
constexpr double WrapSquareCut = 90;
constexpr int WrapRunStyle = 8;

// Seam choice by piece kind and mode: the wall test and the choice when it holds or not.
struct WrapSeamRule {
    RectangularDuctWrap::PieceKind kind;
    int mode;
    RectangularDuctWrap::SeamTest test;
    int whenTrue;
    int whenFalse;
};

using PK = RectangularDuctWrap::PieceKind;
using ST = RectangularDuctWrap::SeamTest;

constexpr WrapSeamRule WrapSeamRules[] = {
    {PK::OnePiece, 0, ST::WiderWall, 3, 0}, {PK::OnePiece, 1, ST::WiderWall, 0, 3},
    {PK::OnePiece, 2, ST::EvenWall, 0, 3},  {PK::OnePiece, 3, ST::EvenWall, 3, 0},
    {PK::LPiece, 0, ST::WiderWall, 3, 0},   {PK::LPiece, 1, ST::WiderWall, 0, 3},
    {PK::LPiece, 2, ST::EvenWall, 0, 3},    {PK::LPiece, 3, ST::EvenWall, 3, 0},
    {PK::UPiece, 0, ST::WiderWall, 2, 1},   {PK::UPiece, 1, ST::WiderWall, 1, 2},
    {PK::UPiece, 2, ST::EvenWall, 1, 2},    {PK::UPiece, 3, ST::EvenWall, 2, 1},
    {PK::OneWall, 0, ST::WiderWall, 1, 2},  {PK::OneWall, 1, ST::WiderWall, 2, 1},
    {PK::OneWall, 2, ST::EvenWall, 2, 1},   {PK::OneWall, 3, ST::EvenWall, 1, 2},
};

// A length of a blank record as G x larger + g x smaller + P x first seam value + Q x second.
struct WrapTerm {
    double G, g, P, Q;
};

struct WrapBlankRow {
    int arrangement;
    int number;
    WrapTerm width;
    int bendCount;
    WrapTerm bends[3];
};

// The blank records of each arrangement; 4 differs from 3 by P + Q in place of 2P and 2Q.
constexpr WrapBlankRow WrapBlankRows[] = {
    {0, 1, {2, 2, 1, 1}, 3, {{0, 1, 0, 1}, {1, 0, 0, 0}, {0, 1, 0, 0}}},
    {1, 1, {1, 1, 1, 1}, 1, {{0, 1, 0, 1}}},
    {1, 2, {1, 1, 1, 1}, 1, {{0, 1, 0, 1}}},
    {2, 1, {1, 0, 2, 0}, 0, {}},
    {2, 2, {1, 2, 0, 2}, 2, {{0, 1, 0, 1}, {1, 0, 0, 0}}},
    {3, 1, {1, 0, 2, 0}, 0, {}},
    {3, 2, {1, 0, 2, 0}, 0, {}},
    {3, 3, {0, 1, 0, 2}, 0, {}},
    {3, 4, {0, 1, 0, 2}, 0, {}},
    {4, 1, {1, 0, 1, 1}, 0, {}},
    {4, 2, {1, 0, 1, 1}, 0, {}},
    {4, 3, {0, 1, 1, 1}, 0, {}},
    {4, 4, {0, 1, 1, 1}, 0, {}},
};

double WrapTermValue(const WrapTerm& t, double larger, double smaller, double p, double q)
{
    return t.G * larger + t.g * smaller + t.P * p + t.Q * q;
}

} // namespace

RectangularDuctWrap::RectangularDuctWrap(Item* owner, double width, double depth, double length, const Passer* passer,
                                         int arrangement, int startWall, double)
    : PatternComponent(owner), width(width), depth(depth), length(length), arrangement(arrangement),
      startWall(startWall)
{
    if (passer) {
        for (int i = 0; i < 3; ++i) {
            connectors[i] = passer->int1(i);
            seams[i] = passer->int2(i);
        }
        jointSeam = passer->int2(3);
        if (const PathElement* given = passer->object(0))
            notch = static_cast<NotchElement*>(given->clone());
        wholeGirth = passer->doubleAt(2) == 1;
    }
    ownerSplits = owner->classFlagA();
    if (length == -1)
        this->length = usableLength(endA(), endB(), 0, 0);
}

RectangularDuctWrap::~RectangularDuctWrap()
{
    delete notch;
}

bool RectangularDuctWrap::wider(int wall) const
{
    const double a = wallWidth(wall), b = wallWidth(previousCorner(wall));
    return a > b || (a == b && wall % 2 == 0);
}

int RectangularDuctWrap::SeamChoiceByRule(PieceKind kind, int mode, bool widerWall, bool evenWall)
{
    if (kind == OneWallPlain)
        return 0;
    for (const WrapSeamRule& rule : WrapSeamRules)
        if (rule.kind == kind && rule.mode == mode)
            return (rule.test == WiderWall ? widerWall : evenWall) ? rule.whenTrue : rule.whenFalse;
    return 0;
}

int RectangularDuctWrap::seamChoice(PieceKind kind, int wall) const
{
    return SeamChoiceByRule(kind, seamMode, wider(wall), wall % 2 == 0);
}

void RectangularDuctWrap::SeamValuesOfChoice(int choice, int& k0, int& k1)
{
    switch (choice) {
    case 1:
        k0 = 0, k1 = 0;
        break;
    case 2:
        k0 = 1, k1 = 1;
        break;
    case 3:
        k0 = 1, k1 = 0;
        break;
    default:
        k0 = 0, k1 = 1;
        break;
    }
}

std::vector<BlankPieceFacts> RectangularDuctWrap::BlankRecords(int arrangement, double larger, double smaller,
                                                               double p, double q)
{
    std::vector<BlankPieceFacts> records;
    for (const WrapBlankRow& row : WrapBlankRows) {
        if (row.arrangement != arrangement)
            continue;
        BlankPieceFacts record;
        record.girth = WrapTermValue(row.width, larger, smaller, p, q);
        for (int i = 0; i < row.bendCount; ++i)
            record.bends.push_back(WrapTermValue(row.bends[i], larger, smaller, p, q));
        record.pieceNumber = row.number;
        records.push_back(record);
    }
    return records;
}

int RectangularDuctWrap::startWallInUse() const
{
    const bool widthFirst = width >= depth;
    if (ownerSplits) {
        if (arrangement == 0 || arrangement == 1)
            return widthFirst ? 1 : 0;
        if (arrangement >= 2 && arrangement <= 4)
            return widthFirst ? 0 : 1;
        return startWall;
    }
    if (arrangement == 2) {
        const bool deeper = depth > width;
        switch (flatWallChoice) {
        case 0:
            return deeper ? 0 : 1;
        case 1:
            return deeper ? 1 : 0;
        case 2:
            return 0;
        case 3:
            return 1;
        default:
            break;
        }
    }
    return startWall;
}

std::vector<RectangularDuctWrap::WrapPiece> RectangularDuctWrap::arrangementPieces() const
{
    const int s = ((startWallInUse() % 4) + 4) % 4;
    const int o = oppositeCorner(s);
    std::vector<WrapPiece> pieces;
    switch (arrangement) {
    case 0: {
        WrapPiece whole{{s, nextCorner(s), o}, OnePiece, MessageWholeWrap};
        if (!open)
            whole.walls.push_back(previousCorner(s));
        pieces.push_back(whole);
        break;
    }
    case 1:
        pieces.push_back({{s, nextCorner(s)}, LPiece, sideNameMessage(s)});
        pieces.push_back({{o, nextCorner(o)}, LPiece, sideNameMessage(o)});
        break;
    case 2:
        pieces.push_back({{s}, OneWall, sideNameMessage(s)});
        pieces.push_back({{previousCorner(o), o, nextCorner(o)}, UPiece, sideNameMessage(o)});
        break;
    case 3:
    case 4: {
        const PieceKind kind = arrangement == 3 ? OneWall : OneWallPlain;
        for (int wall : {s, o, nextCorner(s), previousCorner(s)}) {
            if (open && wall == previousCorner(s))
                break;
            pieces.push_back({{wall}, kind, sideNameMessage(wall)});
        }
        break;
    }
    default:
        break;
    }
    return pieces;
}

void RectangularDuctWrap::wallPlace(int wall, int& piece, double& offset) const
{
    const int s = ((startWallInUse() % 4) + 4) % 4;
    const int a = ((wall % 4) + 4) % 4;
    piece = 0;
    offset = 0;
    switch (arrangement) {
    case 0:
        for (int w = s; w != a; w = nextCorner(w))
            offset += wallWidth(w);
        break;
    case 1:
        piece = a == s || a == nextCorner(s) ? 0 : 1;
        offset = (a + s) % 2 == 1 ? wallWidth(s) : 0;
        break;
    case 2:
        if (a != s) {
            piece = 1;
            for (int w = nextCorner(s); w != a; w = nextCorner(w))
                offset += wallWidth(w);
        }
        break;
    default:
        piece = a == s ? 0 : a == oppositeCorner(s) ? 1 : a == nextCorner(s) ? 2 : 3;
        break;
    }
}

void RectangularDuctWrap::placeIslandOnSide(const Island* island, int wall, double along, double across)
{
    int piece = 0;
    double offset = 0;
    wallPlace(wall, piece, offset);
    addIslandCopyTo(piece, island, along - std::fabs(connectorAllowance(endA())), offset + across);
}

void RectangularDuctWrap::buildModel(const Point3D& start)
{
    if (Pattern3d* model = owningItem->model)
        model->addSectionPiece(start, width, depth, length, 0, WrapRunStyle, 0, 0, 0, WrapSquareCut, WrapSquareCut, 1);
}

void RectangularDuctWrap::developFlatPattern()
{
    blankCounter = 1;
    double run = length;
    int count = 1;
    double remainder = 0;
    double sheet = 0;
    const bool blankList = owner && owner->usableSheetLength(sheet);
    if (ownerSplits) {
        if (wholeLength) {
            owner->setUsableSheetLength(run + connectorFifthValue(endA()) + connectorFifthValue(endB()));
        } else {
            splitByUsableLength(run, endA(), endB(), count, remainder, 0, 0, 0);
        }
        if (blankList) {
            if (wholeLength)
                owner->setBlankDivision(1, 0);
            fillBlankRecords();
        }
    }
    const double allowances = std::fabs(connectorAllowance(endA())) + std::fabs(connectorAllowance(endB()));
    resetParts(1);
    recordBlanks = ownerSplits && splitAcrossWidth && blankList;
    if (count > 0) {
        pieceLength = run - allowances;
        setPartRepeatCount(count);
        developPieces();
        setPartRepeatCount(0);
    }
    if (remainder != 0) {
        pieceLength = remainder - allowances;
        developPieces();
    }
    pieceLength = run - allowances;
}

void RectangularDuctWrap::fillBlankRecords()
{
    owner->clearBlankPieces();
    const int corner = seams[0];
    for (const BlankPieceFacts& record :
         BlankRecords(arrangement, std::max(width, depth), std::min(width, depth), seamValue0(corner),
                      seamValue1(corner)))
        owner->addBlankPiece(record);
}

void RectangularDuctWrap::developPieces()
{
    for (const WrapPiece& piece : arrangementPieces())
        developPiece(piece);
}

void RectangularDuctWrap::developPiece(const WrapPiece& piece)
{
    const int first = piece.walls.front();
    const bool oneWall = piece.walls.size() == 1;
    const int decidingWall = piece.kind == UPiece ? piece.walls[1] : first;
    int k0 = 0, k1 = 1;
    SeamValuesOfChoice(seamChoice(piece.kind, decidingWall), k0, k1);

    std::vector<double> widths;
    for (int wall : piece.walls)
        widths.push_back(wallWidth(wall));

    Passer passer;
    for (int c : connectors)
        passer.addInt1(c);
    for (int s : seams)
        passer.addInt2(s);
    if (notch)
        passer.addObject(notch);
    if (wholeGirth)
        passer.setDouble(2, 1.0);
    passer.addInt3(k0);
    passer.addInt3(k1);

    const int parity = piece.kind == UPiece ? decidingWall % 2 == 1 : first % 2 == 0;
    const int oneSide = oneWall && open && first != 1;
    const int noEndNotches = oneWall || !notch;
    setTitle(piece.title);
    drawPanelWrapPart(pieceLength, widths, &passer, parity, oneSide, noEndNotches);
    if (splitAcrossWidth)
        cutAcrossGirth(widths, k0, k1);
}

void RectangularDuctWrap::recordBlank(double girth, const std::vector<double>& bends)
{
    if (!recordBlanks)
        return;
    BlankPieceFacts record;
    record.girth = girth;
    record.bends = bends;
    record.pieceNumber = blankCounter++;
    owner->addBlankPiece(record);
}

void RectangularDuctWrap::cutAcrossGirth(const std::vector<double>& widths, int k0, int k1)
{
    cutPositions.clear();
    findGirthCuts(widths, k0, k1);
    if (!cutPositions.empty())
        splitLastPieceAtCuts(k0, k1);
}

void RectangularDuctWrap::findGirthCuts(const std::vector<double>& widths, int k0, int k1)
{
    const int corner = seams[0];
    double girth = 0;
    for (double w : widths)
        girth += w;
    double g = std::trunc(girth);
    const double cA = seamValue(corner, k1), cB = seamValue(corner, k0);
    const double jA = seamValue0(jointSeam), jB = seamValue1(jointSeam);
    const double m1 = jointMinimum - jB, m0 = jointMinimum - jA;
    const double avail = sheetWidth - cA;
    std::vector<double> bends(widths.begin(), widths.end() - 1);

    if (g <= avail - cB) {
        if (recordBlanks) {
            BlankPieceFacts record;
            record.girth = girth;
            record.bends = bends;
            record.pieceNumber = blankCounter++;
            record.seam1 = corner;
            record.seamKind1 = k1;
            record.seam2 = corner;
            record.seamKind2 = k0;
            owner->addBlankPiece(record);
        }
        return;
    }

    const auto widthAt = [&](size_t i) { return i < widths.size() ? widths[i] : 0.0; };
    double u = avail - jA;
    double cur = widthAt(0), nxt = widthAt(1), p = 0;
    size_t wall = 0;
    std::vector<double> increments;
    // A sheet not wider than the seams leaves no usable width: the piece stays whole (the owner's part
    // check reports it too wide), and the walk never passes the last wall, so it always ends.
    while (u > 0) {
        const double rem = g;
        if (rem < u + jA - cB)
            break;
        if (!cutPositions.empty())
            u = sheetWidth - jB - jA;
        if (u <= 0 || rem <= u + jA - cB)
            break;
        double c = 0;
        if (u < cur) {
            if (m1 < cur - u)
                c = u;
            else if (m0 < cur - m1)
                c = cur - m1;
        } else if ((u < m0 + cur && m0 + m1 <= cur) || (u < nxt + cur && nxt < m0 + m1)) {
            c = cur - m1;
        }
        if (c > 0) {
            p += c;
            cutPositions.push_back(int32_t(std::trunc(p)));
            cur -= c;
            g = std::trunc(rem - c);
            recordBlank(c, increments);
            increments.clear();
        } else {
            if (wall + 1 >= widths.size())
                break;
            increments.push_back(cur);
            ++wall;
            cur = widthAt(wall) + cur;
            nxt = widthAt(wall + 1);
        }
    }
    if (g > 0)
        recordBlank(g, increments);
}

void RectangularDuctWrap::splitLastPieceAtCuts(int k0, int k1)
{
    const int k = int(cutPositions.size());
    Part* last = parts.at(parts.count() - 1);
    if (!last)
        return;
    std::unique_ptr<Part> rest(last->clone());
    const String title = last->name;
    const int32_t copies = last->repeatCount;
    removePart(parts.count() - 1);
    // The splitter builds new parts: each piece takes the cut piece's title and copy count again.
    const auto keep = [&](Part& piece) {
        piece.name = title;
        piece.repeatCount = copies;
    };

    SeamReferenceFacts joint;
    const bool tagged = seamReference(jointSeam, joint);
    const int corner = seams[0];
    const int records = owner ? owner->blankPieceCount() : 0;
    for (int i = 0; i <= k; ++i) {
        if (recordBlanks)
            owner->setBlankPieceEdges(records - (k + 1) + i, i == 0 ? corner : jointSeam, i == 0 ? k1 : 1,
                                      i == k ? corner : jointSeam, i == k ? k0 : 0);
        if (i == k)
            break;
        const double y = cutPositions[size_t(i)];
        IslandPath profile("", 0);
        profile.append(new LineElement(0, y, pieceLength, y));
        if (tagged)
            profile.setSeamTag(joint.seamIndex, 1, 1, jointSeam, toolSequence++);
        ProfileSplitter splitter;
        if (!splitter.buildFromProfile(*rest, profile, 0, 0) || splitter.build(true, true) <= 0)
            continue;
        std::unique_ptr<Part> below(splitter.secondGroup(0, true));
        std::unique_ptr<Part> above(splitter.firstGroup(0, true));
        if (!below || !above)
            continue;
        keep(*below);
        keep(*above);
        parts.insertAt(below.release(), -1);
        rest = std::move(above);
    }
    parts.insertAt(rest.release(), -1);
}
