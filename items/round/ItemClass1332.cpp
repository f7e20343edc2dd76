/*
 * Builds a valve-like body around the origin from ports or a straight in-line body, an optional
 * spheroid and a stem with its wheel or actuator. readDimensions refills the three lists and the
 * two flags, and the add methods index the lists without checking their size, so fillModel calls
 * it first. Parts are built in a simple position and then turned into place group by group, which
 * makes the order of the turns matter. upgradeParameters brings stored items up to the full set of
 * parameters.
 */
#include "items/round/ItemClass1332.h"

#include "items/components/SegmentedBend.h"
#include "items/model/Def3DEllipse.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "items/model/Pattern3d.h"

#include <cmath>

namespace {

enum : int { FirstDiameter1332 = 0, FirstLength1332 = 4, Stem1332 = 8, Wheel1332, Rim1332, Turn1332, Spokes1332,
             Spoke1332, FirstExtension1332 = 14, Offset1332 = 18, BodyLength1332, BodyDiameter1332, ActuatorX1332,
             ActuatorY1332, ActuatorZ1332, Step2_1332, Step3_1332 };
constexpr int InLineOption1332 = 4;
constexpr int RoundSection1332 = 2;
constexpr int RingGores1332 = 12, DomeSlabs1332 = 12;

const int32_t PortChoices1332[] = {2009, 4237, -1};
const int32_t BodyChoices1332[] = {2009, 142, -1};
const int32_t PortSpecial1332[] = {3973, -1};

// A flat disc standing across x at the point.
void AddDisc1332(Pattern3d& model, const Point3D& at, double diameter, int segments)
{
    Def3DCircle outer(at, diameter / 2, 0, 0, segments, 1);
    Def3DCircle inner(at, 0, 0, 0, segments, 1);
    outer.rotateAbout(at, 0, 90, 0);
    inner.rotateAbout(at, 0, 90, 0);
    model.joinRings(outer, inner, 10, 0, 0, 0, 0, 0);
}

} // namespace

ItemClass1332::ItemClass1332(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    for (int k = 0; k < 4; ++k)
        addParameter(InDatabaseUnits(new Parameter(FirstDiameter1332 + k, 300, 76, UnitKindLength)), k + 1);
    for (int k = 0; k < 4; ++k)
        addParameter(InDatabaseUnits(new Parameter(FirstLength1332 + k, 300, 120, UnitKindLength)), k + 1);
    addParameter(InDatabaseUnits(new Parameter(Stem1332, 500, 3981, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(Wheel1332, 250, 76, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(Rim1332, 25, 10, UnitKindLength)), 1);
    addParameter(new Parameter(Turn1332, 45, 3, UnitKindLength));
    addParameter(new Parameter(Spokes1332, 6, 2415, UnitKindLength));
    addParameter(InDatabaseUnits(new Parameter(Spoke1332, 10, 76, UnitKindLength)));
    this->patternNumber = patternNumber;
}

ItemClass1332::~ItemClass1332()
{
    diameters.clear();
    lengths.clear();
    extensions.clear();
}

// Each version step adds only what that version introduced, and an item at version 3 runs through
// steps 4, 5 and 6 in turn. The added sizes start at 0, so such an item gains no spheroid,
// actuator or further stem steps until someone enters them. The code after the steps runs on every
// call.
void ItemClass1332::upgradeParameters()
{
    if (parameterSetVersion < 2) {
        parameterSetVersion = 2;
        for (int k = 0; k < 4; ++k)
            addOption(new ChoiceOption(k, 0, 16, PortChoices1332), k + 1);
    }
    if (parameterSetVersion < 3) {
        parameterSetVersion = 3;
        for (int k = 0; k < 4; ++k)
            addParameter(InDatabaseUnits(new Parameter(FirstExtension1332 + k, 0, 1380, UnitKindLength)), k + 1);
        addParameter(InDatabaseUnits(new Parameter(Offset1332, 0, 3981, UnitKindLength)));
    }
    if (parameterSetVersion < 4) {
        parameterSetVersion = 4;
        addOption(new ChoiceOption(InLineOption1332, 0, 16, BodyChoices1332));
        addParameter(InDatabaseUnits(new Parameter(BodyLength1332, 0, 76, UnitKindLength)));
        addParameter(InDatabaseUnits(new Parameter(BodyDiameter1332, 0, 76, UnitKindLength)));
    }
    if (parameterSetVersion < 5) {
        parameterSetVersion = 5;
        addParameter(InDatabaseUnits(new Parameter(ActuatorX1332, 0, 50, UnitKindLength)));
        addParameter(InDatabaseUnits(new Parameter(ActuatorY1332, 0, 1, UnitKindLength)));
        addParameter(InDatabaseUnits(new Parameter(ActuatorZ1332, 0, 197, UnitKindLength)));
    }
    if (parameterSetVersion < 6) {
        parameterSetVersion = 6;
        addParameter(InDatabaseUnits(new Parameter(Step2_1332, 0, 10, UnitKindLength)));
        addParameter(InDatabaseUnits(new Parameter(Step3_1332, 0, 10, UnitKindLength)));
    }
    // These are diameters and lengths 2 to 4. Numbers 0 and 4 belong to end 1 and are left out,
    // because the other ends take their values from it.
    for (int n : {1, 2, 3, 5, 6, 7})
        if (Parameter* p = parameter(n))
            p->setSpecialValues(PortSpecial1332);
    for (int k = 0; k < 4; ++k) {
        setParameterSpecialValue(FirstExtension1332 + k);
        for (int n : {FirstDiameter1332 + k, FirstLength1332 + k, FirstExtension1332 + k})
            if (Parameter* p = parameter(n))
                p->group = k + 1;
        if (Option* o = option(k))
            o->group = k + 1;
    }
    const struct {
        int n, label, group;
    } relabel[] = {{Stem1332, 4862, 0}, {Wheel1332, 4861, 0}, {Rim1332, 4864, 1}, {Spoke1332, 4863, 0},
                   {Step2_1332, 4864, 2}, {Step3_1332, 4864, 3}, {BodyLength1332, 4865, 0},
                   {BodyDiameter1332, 4866, 0}};
    for (const auto& r : relabel) {
        setParameterLabel(r.n, r.label);
        if (Parameter* p = parameter(r.n))
            p->group = r.group;
    }
}

double ItemClass1332::lengthOrConnectorLength(int n, int end)
{
    double value = parameterValue(n);
    if (value >= SpecialValueBase) {
        value = connectorParameter3(end);
        setParameterFallback(n, value);
    }
    return value;
}

void ItemClass1332::readDimensions()
{
    ensureCalculated();
    diameters.clear();
    lengths.clear();
    extensions.clear();
    for (int first : {FirstDiameter1332, FirstLength1332}) {
        std::vector<double>& list = first == FirstDiameter1332 ? diameters : lengths;
        for (int k = 0; k < 4; ++k) {
            // End 1 is read first, so list[0] exists by the time ends 2 to 4 need it. With d1 =
            // 300 and d2 at its special value, d2 becomes 300, which is also stored as its
            // fallback. Lengths follow the same path.
            double value = parameterValue(first + k);
            if (k > 0 && value >= SpecialValueBase) {
                value = list[0];
                setParameterFallback(first + k, value);
            }
            list.push_back(value);
        }
    }
    for (int k = 0; k < 4; ++k)
        extensions.push_back(lengthOrConnectorLength(FirstExtension1332 + k, k + 1));
    inLine = optionValue(InLineOption1332) == 1;
    actuator = parameterValue(ActuatorX1332) > 0 && parameterValue(ActuatorY1332) > 0 &&
               parameterValue(ActuatorZ1332) > 0;
}

void ItemClass1332::declareConnectors()
{
    for (int k = 0; k < 4; ++k)
        declareConnector(FirstDiameter1332 + k, FirstDiameter1332 + k, RoundSection1332, -1, "", 1);
}

void ItemClass1332::addPorts(Pattern3d& model)
{
    const Point3D o(0, 0, 0);
    const double turns[4] = {0, 180, 270, 90};
    for (int k = 0; k < 4; ++k) {
        const double D = sizeWithConnectorAt(diameters[size_t(k)], k + 1);
        const double E = extensions[size_t(k)];
        // The extension counts as part of the port's length: a length of 300 with an extension of
        // 50 puts the cone's mouth 250 from the centre. If the extension uses up the whole length,
        // run is not above 0 and the port is skipped.
        const double run = lengths[size_t(k)] - E;
        if (!(D > 0) || !(run > 0))
            continue;
        const Point3D P = o.minusX(run);
        model.beginGroup();
        if (optionValue(k) == 0)
            model.addRoundCone(P, D, 0, run, 0, k + 1, 0, E);
        else
            model.addRoundCone(P, D, 0, run, 0, k + 1, 0, 0);
        if (!secondPass)
            model.annotateDimension(FirstDiameter1332 + k, P, 9, 0, 0);
        model.endGroup();
        // All ports are built on the negative x side and turned about z. Turns of 0 and 180 set
        // ports 1 and 2 opposite each other, and 270 and 90 do the same for ports 3 and 4 across
        // them.
        model.rotateGroup(o, 0, 0, turns[k]);
    }
}

void ItemClass1332::addInLineBody(Pattern3d& model)
{
    const Point3D o(0, 0, 0);
    const int N = segmentSetting();
    const double e1 = extensions[0], e2 = extensions[1];
    const double H = parameterValue(BodyLength1332) / 2, b = parameterValue(BodyDiameter1332);
    // The straight ends lie within the body length. For a length of 400, H is 200; an extension of
    // 50 puts P1 at x = -150, and its straight end runs outwards from there to -200.
    const Point3D P1 = o.minusX(H - e1), P2 = o.plusX(H - e2);
    const double D1 = sizeWithConnectorAt(diameters[0], 1), D2 = sizeWithConnectorAt(diameters[1], 2);
    model.addRoundRun(e1, P1, D1, 90, N, 3, 0, 0, 1, 0);
    model.addRoundRun(e2, P2, D2, 270, N, 3, 0, 0, 2, 0);
    // A body of no length has no closing rings: their sizes would be divided by nothing.
    if (H > 0) {
        model.addRoundCone(P1, D1, e1 * b / H, 0, 0, -1, 0, 0);
        model.addRoundCone(P2, D2, e2 * b / H, 0, 0, -1, 0, 0);
    }
}

void ItemClass1332::addWheel(Pattern3d& model)
{
    const Point3D o(0, 0, 0);
    const int N = segmentSetting();
    const double S = parameterValue(Stem1332), W = parameterValue(Wheel1332), t = parameterValue(Rim1332);
    const double h = parameterValue(Offset1332), a = parameterValue(Turn1332);
    const double R = W / 2 - t / 2;
    const Point3D C = !actuator && !(h > 0) ? o.plusZ(S) : o.plusY(S).plusZ(h);
    const double fy = actuator ? 0 : 90, fz = actuator ? 0 : a;
    // The block is added before the check on stem and wheel, so it is built even when either of
    // those sizes is 0.
    if (actuator)
        model.addBlock(o.plusY(S), parameterValue(ActuatorX1332), parameterValue(ActuatorY1332),
                       parameterValue(ActuatorZ1332), 0);
    if (!(S > 0) || !(W > 0))
        return;
    // The ring is a full 360 degree bend of tube diameter t. For W = 250 and t = 25 its inner
    // radius is 100 and its outer radius 125; R = 112.5 is the middle of the tube, where the
    // spokes end.
    RoundSegmentedBend ring(this, t, t, W / 2 - t, 360, 0, 0, 0, RingGores1332);
    ring.setLoftStyle(0);
    ring.buildModel(C, 0, 0, 0);
    model.rotateGroup(o, 0, fy, fz);
    const double spokes = std::trunc(parameterValue(Spokes1332));
    // The limit is applied before the cast to int. Zero or a negative number gives no spokes, and
    // the loop below then never divides by n.
    const int n = spokes > MostSpokes ? MostSpokes : spokes > 0 ? int(spokes) : 0;
    for (int k = 0; k < n; ++k) {
        model.beginGroup();
        model.addRoundConeDefault(C, parameterValue(Spoke1332), R, 0, 0);
        model.endGroup();
        // The first turn spreads the spokes about the wheel's centre, 60 degrees apart for six. It
        // must come before the second, which tilts the spoke along with the ring.
        model.rotateGroup(C, 0, 0, k * 360.0 / n);
        model.rotateGroup(o, 0, fy, fz);
    }
    std::vector<double> steps;
    for (double step : {t, parameterValue(Step2_1332), parameterValue(Step3_1332)})
        if (step > 0)
            steps.push_back(step);
    if (!steps.empty()) {
        // The steps in use share the stem length equally: S = 500 gives 250 each for two steps.
        // The list is walked backwards from the body, so the last step sits at the centre and t,
        // the first, ends at the far end. A disc closes each step's outer end.
        const double each = S / double(steps.size());
        model.beginGroup();
        Point3D Q = o;
        for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
            model.addRoundConeDefault(Q, *it, each, 0, 0);
            AddDisc1332(model, Q.plusX(each), *it, N);
            Q = Q.plusX(each);
        }
        model.endGroup();
        // The stem was built along x. With an offset the wheel's centre lies at S along y, so the
        // stem is turned about z; otherwise it is turned about y to point along z.
        if (h > 0)
            model.rotateGroup(o, 0, 0, 90);
        else
            model.rotateGroup(o, 0, 270, 0);
        model.rotateGroup(o, 0, fy, fz);
    }
    if (h > 0) {
        model.beginGroup();
        model.addRoundConeDefault(C, t, h, 0, 0);
        model.endGroup();
        model.rotateGroup(C, 0, 90, 0);
    }
}

void ItemClass1332::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    // This must come before the add methods: on a new item the lists are still empty, and indexing
    // them would read out of range.
    readDimensions();
    const Point3D o(0, 0, 0);
    if (!inLine)
        addPorts(*model);
    const double B = parameterValue(BodyLength1332), b = parameterValue(BodyDiameter1332);
    // An in-line body of no length or width is left out with its closing rings; its ends are still built.
    if (B > 0 && b > 0)
        model->addEllipsoidPiece(o, B, b, b, inLine ? extensions[0] : 0, inLine ? extensions[1] : 0, 0, nullptr,
                                 nullptr, nullptr, nullptr, DomeSlabs1332);
    if (inLine)
        addInLineBody(*model);
    addWheel(*model);
}
