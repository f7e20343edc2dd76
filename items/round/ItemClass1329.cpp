/*
 * Models a rectangular box open at top and bottom which, depending on the pattern, carries a round
 * spigot on top, blades inside or neither. upgradeParameters settles which parameters and options
 * a pattern shows, and the category, the dimensions, the connectors and the model follow what is
 * active. readDimensions refills the shared fields W, D, H, d, E and bladeCount; addBlades and
 * addTopDiagonals rely on them, so fillModel calls it before either.
 */
#include "items/round/ItemClass1329.h"

#include "foundation/Trig.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "items/model/Pattern3d.h"

#include <cmath>

namespace {

enum : int { Width1329, Length1329, Height1329, Diameter1329, Spigot1329 };
// The constructor adds only the first two options; the blade count comes from upgradeParameters.
enum : int { BladeStyle1329, Frame1329, BladeCount1329 };
constexpr int RectSection1329 = 1, RoundSection1329 = 2;
constexpr int MarkStyle1329 = 63, TopMask1329 = 64;

const int32_t OldStyles1329[] = {4052, 4053, 4054, -1};
const int32_t Styles1329[] = {4052, 4053, 4054, 4429, -1};
const int32_t Frames1329[] = {1190, 4055, -1};

} // namespace

ItemClass1329::ItemClass1329(int32_t patternNumber)
{
    bladeCount = 0;
    if (patternNumber == 0)
        return;
    addParameter(InDatabaseUnits(new Parameter(Width1329, 600, 50, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(Length1329, 600, 1, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(Height1329, 100, 197, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(Diameter1329, 250, 76, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(Spigot1329, 50, 1380, UnitKindLength)));
    addOption(new ChoiceOption(BladeStyle1329, 0, 16, OldStyles1329));
    addOption(new ChoiceOption(Frame1329, 1, 4056, Frames1329));
    this->patternNumber = patternNumber;
}

void ItemClass1329::upgradeParameters()
{
    if (patternNumber != SpigotPattern) {
        hideParameter(Diameter1329);
        hideParameter(Spigot1329);
        setOptionChoices(BladeStyle1329, Styles1329);
    }
    // Raising the version keeps a second run from adding the blade count again. This has to come
    // before the hiding below, which needs the option to be there.
    if (parameterSetVersion < 2) {
        addOption(new IntegerOption(BladeCount1329, 3, 0, MostBlades, 1920));
        parameterSetVersion = 2;
    }
    if (patternNumber == PlainPattern)
        hideOption(BladeStyle1329);
    if (patternNumber == SpigotPattern)
        hideOption(BladeCount1329);
}

int ItemClass1329::category()
{
    return isParameterActive(Diameter1329) ? CategoryRectangular | CategoryRound : CategoryRectangular;
}

void ItemClass1329::readDimensions()
{
    ensureCalculated();
    W = parameterValue(Width1329);
    D = parameterValue(Length1329);
    H = parameterValue(Height1329);
    // Cleared first, so that a pattern without a spigot keeps no sizes from an earlier read.
    d = E = 0;
    if (isParameterActive(Diameter1329)) {
        d = parameterValue(Diameter1329);
        E = parameterValue(Spigot1329);
    }
    bladeCount = 0;
    if (isOptionActive(BladeCount1329)) {
        // A record may hold any number: the option's own limits hold here too.
        const double n = std::trunc(optionValue(BladeCount1329));
        // The limits are compared as doubles, because converting a double too large for an int is
        // undefined. 3.7 gives 3, -2 gives 0, and a NaN fails both tests and gives 0 too.
        bladeCount = n >= MostBlades ? MostBlades : n > 0 ? int(n) : 0;
    }
    // H carries a sign from here on: a height of 100 becomes -100 for slanted blades, in the box
    // and the blades alike. It is read afresh from the parameter above, so repeated calls do not
    // flip it back.
    if (isOptionActive(BladeStyle1329) && int(optionValue(BladeStyle1329)) == BladesSlanted)
        H = -H;
}

// Reads the dimensions itself, so it needs no earlier call; the result is negative for slanted
// blades.
double ItemClass1329::length()
{
    readDimensions();
    return H;
}

void ItemClass1329::declareConnectors()
{
    declareConnector(Width1329, Length1329, RectSection1329, -1, "", 1);
    if (isParameterActive(Diameter1329))
        declareConnector(Diameter1329, Diameter1329, RoundSection1329, -1, "", 1);
}

// Upright blades split the box into n + 1 equal gaps and never lie on a wall: W 600 with 3 blades
// puts them at y -150, 0 and 150. The style for both ways passes the first two tests and gets both
// sets.
void ItemClass1329::addBlades(Pattern3d& model, int style)
{
    const int n = bladeCount;
    const double h = H / 2;
    if (style == BladesAcross || style == BladesBothWays)
        for (int k = 1; k <= n; ++k) {
            const double y = -W / 2 + k * W / (n + 1);
            model.addQuadFace(Point3D(0, y, -h), Point3D(D, y, -h), Point3D(D, y, h), Point3D(0, y, h), 15, -1, 0, 0);
        }
    if (style == BladesBothWays || style == BladesAlong)
        for (int k = 1; k <= n; ++k) {
            const double x = k * D / (n + 1);
            model.addQuadFace(Point3D(x, -W / 2, -h), Point3D(x, W / 2, -h), Point3D(x, W / 2, h),
                              Point3D(x, -W / 2, h), 15, -1, 0, 0);
        }
    // Here n + 1 blades are drawn, each ending at the x where the next begins: D 600 and n 3 give
    // 0 to 150, 150 to 300, 300 to 450 and 450 to 600. Even a count of 0 gives one blade over the
    // full length.
    if (style == BladesSlanted)
        for (int k = 0; k <= n; ++k) {
            const double top = k * D / (n + 1), bottom = (k + 1) * D / (n + 1);
            model.addQuadFace(Point3D(top, -W / 2, h), Point3D(top, W / 2, h), Point3D(bottom, W / 2, -h),
                              Point3D(bottom, -W / 2, -h), 15, -1, 0, 0);
        }
}

void ItemClass1329::addTopDiagonals(Pattern3d& model, int style)
{
    const double G = std::hypot(W, D);
    // Written this way round so that a NaN is turned away as well as 0, before W is divided by G.
    if (!(G > 0))
        return;
    // The diagonal's angle to the x axis in degrees. W 600 and D 800 give G 1000 and about 36.87,
    // so the line from (0, 300) ends at (800, -300).
    const double alpha = arcsind(W, G, false, 0.01);
    const Point3D p(0, W / 2, H / 2);
    const Point3D q = p.polarXY(G, 360 - alpha);
    model.addLine(p, q, TopMask1329, MarkStyle1329);
    // Style 0 adds the other diagonal and makes a cross; style 1 adds only its half from the
    // middle to the far corner, (400, 0) to (800, 300) in the same example. Other styles keep the
    // single line.
    if (style == 0) {
        const Point3D r = p.minusY(W);
        model.addLine(r, r.polarXY(G, alpha), TopMask1329, MarkStyle1329);
    } else if (style == 1) {
        const Point3D m((p.x + q.x) / 2, (p.y + q.y) / 2, p.z);
        model.addLine(m, m.polarXY(G / 2, alpha), TopMask1329, MarkStyle1329);
    }
}

void ItemClass1329::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    const int N = segmentSetting();
    readDimensions();
    const Point3D o(0, 0, 0);
    // Open at top and bottom: the grille and the connection.
    model->addMitredBox(o, W, H, D, 6, 0, 0, 1, 90, 90);
    if (!secondPass) {
        model->annotateDimension(Width1329, o, 27, 0, 0);
        model->annotateDimension(Length1329, Point3D(D / 2, W / 2, 0), 45, 0, 0);
    }
    model->addRectangularRun(0, Point3D(D / 2, 0, -H / 2), D, W, 0, 3, 0, 90, 1, 0);
    model->turnConnectorBox(1, 90);
    if (isParameterActive(Diameter1329)) {
        // The spigot stands on the top: built along +x, then turned up about its foot.
        const Point3D foot(D / 2, 0, H / 2);
        TurnedGroup up(*model, true);
        model->addRoundRun(E, foot, d, 270, N, 3, 0, 0, 2, 0);
        up.turn(foot, 0, 270, 0);
    }
    if (!isOptionActive(BladeStyle1329))
        return;
    const int style = int(optionValue(BladeStyle1329));
    // With a spigot the style is only marked by lines on the top; otherwise it is modelled as
    // blades.
    if (patternNumber == SpigotPattern)
        addTopDiagonals(*model, style);
    else
        addBlades(*model, style);
}
