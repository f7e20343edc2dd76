#include "nesting/SearchStrategy.h"

#include "foundation/Dictionary.h"
#include "nesting/SheetRun.h"

SearchStrategy::~SearchStrategy() = default;

int SearchStrategy::run(SheetRun& target, const NestOptions& chosen, const NestStopFlag* stop, bool asDefault)
{
    bind(target, chosen, stop, asDefault);
    return 0;
}

String SearchStrategy::displayName() const
{
    String name;
    name.format("%s (%s)", DictionaryText(1604), DictionaryText(602));
    return name;
}
