#include "nesting/GapFillPass.h"

#include "foundation/Dictionary.h"
#include "nesting/SheetRun.h"

int GapFillPass::run(SheetRun& target, const NestOptions& chosen, const NestStopFlag* stop, bool asDefault)
{
    bind(target, chosen, stop, asDefault);
    return 0;
}

String GapFillPass::displayName() const
{
    return String(DictionaryText(1026));
}
