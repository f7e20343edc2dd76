#include "items/branches/CollarMains.h"

#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "items/components/BranchTap.h"
#include "items/components/RunWrap.h"
#include "items/model/Item.h"
#include "items/model/Parameter.h"
#include "items/model/Passer.h"

#include <memory>

void AddTwoRoundBranchGroups(Item& item, int extensionLabel)
{
    for (int k = 0; k < 2; ++k) {
        const int g = 4 + 7 * k;
        const struct {
            double value;
            int32_t label, unitKind;
        } places[] = {{200, 1088, UnitKindLength}, {50, 1090, UnitKindLength}, {45, 3, UnitKindPlain},
                      {200, 1048, UnitKindLength}, {0, 967, UnitKindLength},
                      {k == 0 ? 90.0 : 270.0, 1091, UnitKindPlain}, {50, extensionLabel, UnitKindLength}};
        for (int i = 0; i < 7; ++i)
            item.addParameter(InDatabaseUnits(new Parameter(g + i, places[i].value, places[i].label, places[i].unitKind)));
    }
}

double MainSeamStart(Item& item, int option, bool hasBranch, double branchAngle)
{
    const int special = item.optionSpecialIndex(option);
    double seam = special >= 0 ? 0 : item.optionValue(option);
    if (special >= 0 && hasBranch)
        seam = special == 1 ? branchAngle + 180 : branchAngle;
    return NormaliseAngle(seam);
}

void DevelopMainWithOpenings(RunWrap& main, const std::vector<BranchTap*>& collars, double openingValue, int endB)
{
    Passer passer;
    passer.addInt1(1);
    passer.addInt1(endB);
    passer.addInt2(1);
    main.develop(&passer, 0, 0, 0);
    for (BranchTap* collar : collars)
        collar->cutOpening(main, openingValue);
    main.cutAlongGirth();
    main.copyPiecesToOwner();
}

void DrawOpeningFrame(Item& item, BranchTap& collar, double along, double across, double openingValue,
                      bool rectangle)
{
    if (!(along > 0 || across > 0))
        return;
    if (std::unique_ptr<Island> outline{collar.openingOutline()}) {
        outline->setPathValue(-openingValue / 2, false);
        item.drawCollarPart(outline.get(), along, across, 0, rectangle ? 1 : 0);
    }
}

void DevelopCollar(BranchTap& collar, int end, int seam, double value)
{
    Passer passer;
    passer.addInt1(end);
    passer.addInt2(seam);
    passer.addDouble(value);
    collar.developStub(&passer);
    collar.copyPiecesToOwner();
}
