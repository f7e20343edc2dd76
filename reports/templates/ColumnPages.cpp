#include "reports/templates/ColumnPages.h"

#include "controls/TabControl.h"

ColumnPageSet::ColumnPageSet(TabControl* tabs, bool) : tabs(tabs)
{
}

ColumnPageSet::~ColumnPageSet() = default;

bool ColumnPageSet::show(int tab)
{
    return tabs && tabs->selectPage(tab);
}

int ColumnPageSet::current() const
{
    return tabs ? tabs->current() : -1;
}

void ColumnPageSet::bind(FilterTerm* column, ColumnSet*, ColumnSort*, ListReport*, int)
{
    bound = column;
}

void ColumnPageSet::setReadOnly(bool value)
{
    readOnly = value;
}

bool ColumnPageSet::store()
{
    return true;
}
