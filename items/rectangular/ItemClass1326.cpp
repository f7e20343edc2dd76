#include "items/rectangular/ItemClass1326.h"

#include "items/model/ConnectionPoint.h"
#include "items/model/Def3DLine.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "items/model/Pattern3d.h"

#include "foundation/Trig.h"

#include <cmath>

namespace {

enum : int { Width1326, Depth1326, Length1326, Inlet1326, Side1326, Bottom1326, Top1326, Outlet1326, Diameter1326,
             Run1326, CollarWidth1326, CollarTop1326, CollarBottom1326 };
enum : int { Faces1326, SizeConvention1326, TickStyle1326, TickFlag1326, Blades1326, Cross1326, Zigzag1326 };
constexpr int RectSection1326 = 1, RoundSection1326 = 2;
constexpr int MarkStyle1326 = 63, MarkMask1326 = 8;

const int32_t FaceChoices1326[] = {3980, 3991, 3992, -1};
const int32_t SizeChoices1326[] = {175, 176, -1};
const int32_t TickChoices1326[] = {3980, 3981, 3982, -1};
const int32_t TickFlagChoices1326[] = {237, 2601, -1};
const int32_t BladeChoices1326[] = {38, 237, 4306, -1};
const int32_t CrossChoices1326[] = {38, 4050, 4051, -1};
const int32_t ZigzagChoices1326[] = {38, 4307, -1};
const int32_t DisplayOrder1326[] = {8, 0, 1, 2, 3, 7, 4, 5, 6, 9, 10, 11, 12, 2147483647};

} // namespace

ItemClass1326::ItemClass1326(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    const struct {
        int label;
        double value;
    } first[] = {{50, 600}, {1, 400}, {120, 250}, {1048, 50}, {193, 50}, {1352, 100}, {1353, 50}};
    for (int n = 0; n < 7; ++n)
        addParameter(InDatabaseUnits(new Parameter(n, first[n].value, first[n].label, UnitKindLength)));
    addOption(new ChoiceOption(Faces1326, 0, 16, FaceChoices1326));
    this->patternNumber = patternNumber;
}

void ItemClass1326::upgradeParameters()
{
    if (patternNumber == NoTopPattern)
        hideParameter(Top1326);
    if (patternNumber == RoundPattern) {
        setParameterLabel(Width1326, 76);
        hideParameter(Depth1326);
    }
    if (parameterSetVersion < 2) {
        addOption(new ChoiceOption(SizeConvention1326, 0, 16, SizeChoices1326));
        addOption(new ChoiceOption(TickStyle1326, 0, 16, TickChoices1326));
        addOption(new ChoiceOption(TickFlag1326, 0, 16, TickFlagChoices1326));
        addOption(new ChoiceOption(Blades1326, 0, 16, BladeChoices1326));
        parameterSetVersion = 2;
    }
    if (parameterSetVersion < 3) {
        addOption(new ChoiceOption(Cross1326, 0, 16, CrossChoices1326));
        parameterSetVersion = 3;
    }
    if (patternNumber != RoundPattern && !collared()) {
        hideOption(SizeConvention1326);
        hideOption(Blades1326);
    }
    if (parameterSetVersion < 4) {
        addParameter(InDatabaseUnits(new Parameter(Outlet1326, 50, 1048, UnitKindLength)));
        addParameter(InDatabaseUnits(new Parameter(Diameter1326, 300, 76, UnitKindLength)));
        addParameter(InDatabaseUnits(new Parameter(Run1326, 50, 1380, UnitKindLength)));
        parameterSetVersion = 4;
    }
    if (parameterSetVersion < 5) {
        addOption(new ChoiceOption(Zigzag1326, 0, 16, ZigzagChoices1326));
        parameterSetVersion = 5;
    }
    if (parameterSetVersion < 6) {
        addParameter(InDatabaseUnits(new Parameter(CollarWidth1326, 25, 193, UnitKindLength)));
        addParameter(InDatabaseUnits(new Parameter(CollarTop1326, 0, 1353, UnitKindLength)));
        addParameter(InDatabaseUnits(new Parameter(CollarBottom1326, 50, 1352, UnitKindLength)));
        parameterSetVersion = 6;
    }
    if (patternNumber != CollaredRoundPattern) {
        hideParameter(Diameter1326);
        if (patternNumber != CollaredPattern)
            for (int n : {Outlet1326, Run1326, CollarWidth1326, CollarTop1326, CollarBottom1326})
                hideParameter(n);
    }
    if (patternNumber == CollaredPattern)
        setParameterLabel(Run1326, 1047);
    setParameterDisplayOrder(DisplayOrder1326);
}

int ItemClass1326::category()
{
    return roundSpigots() ? CategoryRound : CategoryRectangular;
}

void ItemClass1326::readDimensions()
{
    ensureCalculated();
    const int size = optionValue(SizeConvention1326) != 0 ? 2 : 1;
    Wb = parameterValue(Width1326);
    ds = 0;
    if (patternNumber == RoundPattern) {
        Db = Wb;
        ds = sizeWithConnector(Wb, 0, size, -1);
    } else {
        Db = parameterValue(Depth1326);
        if (patternNumber == CollaredRoundPattern) {
            const double d = parameterValue(Diameter1326);
            ds = sizeWithConnector(d, 0, size, -1);
            Wb += d;
            Db += d;
        }
    }
    L = parameterValue(Length1326);
    E1 = parameterValue(Inlet1326);
    Eo = collared() ? parameterValue(Outlet1326) : E1;
    Rr = collared() ? parameterValue(Run1326) : E1;
    const bool offsetRuns = patternNumber == CollaredPattern;
    W2 = offsetRuns ? parameterValue(CollarWidth1326) : 0;
    T2 = offsetRuns ? parameterValue(CollarTop1326) : 0;
    B2 = offsetRuns ? parameterValue(CollarBottom1326) : 0;
    M = parameterValue(Side1326);
    Bm = parameterValue(Bottom1326);
    Tm = isParameterActive(Top1326) ? parameterValue(Top1326) : Bm;
    S1 = 2 * M + Wb;
    S2 = Tm + Bm + Db;
}

void ItemClass1326::declareConnectors()
{
    const bool round = roundSpigots();
    const int pair = patternNumber == CollaredRoundPattern ? Diameter1326 : Width1326;
    for (int end = 0; end < 2; ++end)
        declareConnector(round ? pair : Width1326, round ? pair : Depth1326, round ? RoundSection1326 : RectSection1326,
                         -1, "", 1);
}

int ItemClass1326::addConnectionPoints(DynPtrArray<ConnectionPoint>& list)
{
    list.insertAt(new ConnectionPoint(0, 1, 2, parameterValue(Length1326), 0), -1);
    return 1;
}

int ItemClass1326::setValueByKind(int valueKind, double value, int a, int end)
{
    if (valueKind == 0 && a == 0 && end == 1)
        return setParameterChecked(Width1326, value);
    return Item::setValueByKind(valueKind, value, a, end);
}

void ItemClass1326::addSymbols(Pattern3d& model, const Point3D& P)
{
    const double u = unitScale();
    const int faces = int(optionValue(Faces1326));
    if (faces == 1) {
        const Point3D Q = P.plus(L / 2, 0, S2 / 2);
        const Point3D raised = Q.plusZ(L / 2);
        for (double angle : {225.0, 315.0}) {
            const Point3D to = raised.plus(L / 2 * cosd(angle), 0, L / 2 * sind(angle));
            model.copyToDuctFaces(Def3DLine(Q, to, MarkMask1326, MarkStyle1326), S1, S2, P, 15, 1);
        }
    } else if (faces == 2) {
        for (double back : {0.1, 0.3})
            model.addFlangeFrame(Point3D(E1 - back * u, 0, 0), Db, Wb, L / 2 + M, L / 2 + M, L / 2 + Bm,
                                 L / 2 + Tm, 270, -1);
    }
    if (isOptionActive(TickStyle1326))
        model.addProfileMarks(P, int(optionValue(TickStyle1326)), int(optionValue(TickFlag1326)), L, S1, S2);
    if (isOptionActive(Blades1326)) {
        const int blades = int(optionValue(Blades1326));
        if (blades == 1 || blades == 2)
            for (int across : {1, 0})
                model.addHatchMarks(P, blades == 1 ? 3 : 5, blades == 2, across, L, S1, S2);
    }
    if (isOptionActive(Cross1326) && optionValue(Cross1326) != 0)
        model.addCrossMarks(P, S1, S2, L, optionValue(Cross1326) == 1);
    if (isOptionActive(Zigzag1326) && optionValue(Zigzag1326) != 0) {
        E1 = std::fabs(E1);
        for (int turned : {0, 1})
            model.addZigzagMark(P.plusX(E1), turned, S1, S2, L - 2 * E1);
    }
}

void ItemClass1326::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    const Point3D o(0, 0, 0);
    const Point3D P(E1, 0, S2 / 2 - (Db / 2 + Bm));
    const double far = E1 + L;
    model->addMitredBox(P, S1 + W2, S2 + B2, L, -1, 0, 0, 1, 90, 90);
    if (patternNumber != RoundPattern) {
        if (collared()) {
            const double w = Wb + W2, h = Db + B2 + T2;
            model->addMitredBox(o, w, h, E1, -1, 0, 0, 1, 90, 90);
            model->addMitredBox(o.plusX(far), w, h, Eo, -1, 0, 0, 1, 90, 90);
        } else {
            model->addRectangularRun(E1, o.plusX(E1), Wb, Db, 90, 3, 0, 0, 0, 0);
            model->addRectangularRun(Eo, o.plusX(far), Wb, Db, 270, 3, 0, 0, 0, 0);
        }
        const int given = optionValue(SizeConvention1326) != 0;
        if (patternNumber == CollaredPattern) {
            const double z = (T2 - B2) / 2;
            model->addRectangularRun(Rr, Point3D(0, 0, z), Wb, Db, 90, 3, 0, 0, 0, 0);
            model->addRectangularRun(Rr, Point3D(E1 + Eo + L, 0, z), Wb, Db, 270, 3, 0, 0, 0, 0);
            model->addConnectorSolid(Point3D(given ? -Rr : 0, 0, z), 90, 1, 0, 0, 0, 0);
            model->addConnectorSolid(Point3D(E1 + Eo + L + (given ? Rr : 0), 0, z), 270, 2, 0, 0, 0, 0);
        } else if (!collared()) {
            model->addConnectorSolid(o.plusX(E1 > 0 ? E1 : 0), 90, 1, 0, 0, 0, 0);
            model->addConnectorSolid(o.plusX(E1 > 0 ? far : 2 * E1 + L), 270, 2, 0, 0, 0, 0);
        }
    }
    if (roundSpigots()) {
        const int N = segmentSetting();
        const bool given = optionValue(SizeConvention1326) != 0;
        const bool collaredRound = patternNumber == CollaredRoundPattern;
        const Point3D start = collaredRound ? o : o.plusX(E1);
        const Point3D end = collaredRound ? o.plusX(Eo + E1 + L) : o.plusX(far);
        model->addRoundRun(Rr, start, ds, 90, N, 3, 0, 0, given ? 1 : 0, 0);
        model->addRoundRun(Rr, end, ds, 270, N, 3, 0, 0, given ? 2 : 0, 0);
        if (!given) {
            model->addConnectorSolid(start, 90, 1, 0, 0, 0, 0);
            model->addConnectorSolid(end, 270, 2, 0, 0, 0, 0);
        }
        model->addStandingCircle(collaredRound ? start.minusX(Rr) : start, ds / 2);
        model->addStandingCircle(o.plusX(Eo + E1 + L + (collaredRound ? Rr : 0)), ds / 2);
    }
    addSymbols(*model, P);
    if (secondPass)
        return;
    model->annotateDimension(Width1326, o.plusZ(Db / 2), 27, 0, 0);
    model->annotateDimension(Depth1326, o.plusY(Wb / 2), 18, 0, 0);
    model->annotateDimension(Length1326, P.plus(L / 2, -S1 / 2, S2 / 2), 45, 0, 0);
    model->annotateDimension(Inlet1326, Point3D(-E1 / 2, Wb / 2, -Db / 2), 45, 0, 0);
    model->annotateDimension(Side1326, P.plusY(S1 / 2 - M / 2), 27, 0, 0);
    model->annotateDimension(Bottom1326, P.plusZ(Bm / 2 - S2 / 2), 54, 0, 0);
    model->annotateDimension(Top1326, P.plusZ(-(Tm / 2 - S2 / 2)), 27, 0, 0);
}
