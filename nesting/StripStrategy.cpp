#include "nesting/StripStrategy.h"

#include "foundation/Dictionary.h"
#include "nesting/SheetRun.h"

int StripStrategy::run(SheetRun& target, const NestOptions& chosen, const NestStopFlag* stop, bool asDefault)
{
    bind(target, chosen, stop, asDefault);
    placedCount = 0;
    return placedCount;
}

String StripStrategy::displayName() const
{
    return String(DictionaryText(1024));
}
