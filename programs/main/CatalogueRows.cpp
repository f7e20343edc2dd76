#include "CatalogueRows.h"

#include "NewInstallationTable.h"

#include "foundation/Hooks.h"
#include "items/model/Item.h"
#include "items/model/ItemClasses.h"
#include "items/model/ItemModelHooks.h"
#include "items/model/Parameter.h"
#include "jobs/JobItem.h"

#include <cstdlib>

String CatalogueFittingFile(const newinstall::CatalogueFitting& row)
{
    String path(newinstall::CatalogueFamilies[row.family].folder);
    path.append("/");
    path.append(row.name);
    path.append(".ITM");
    return path;
}

namespace {

// The checks show nothing: a class that validates with a box after developing its parts is asked quietly.
int QuietCatalogueCheck(const char*, const char*, unsigned type)
{
    switch (type & 0xF) {
    case HookYesNoCancel:
    case HookYesNo: return AnswerYes;
    case HookRetryCancel: return AnswerCancel;
    default: return AnswerOk;
    }
}

class QuietMessages {
public:
    QuietMessages() : saved(TheFoundationHooks().message) { TheFoundationHooks().message = &QuietCatalogueCheck; }
    ~QuietMessages() { TheFoundationHooks().message = saved; }
    QuietMessages(const QuietMessages&) = delete;
    QuietMessages& operator=(const QuietMessages&) = delete;

private:
    int (*saved)(const char*, const char*, unsigned);
};

// The option chooser, asked while a row's command runs, takes the first entry it offers.
bool ChooseFirstOption(const char*, const char*, const int*, int& selection)
{
    selection = 0;
    return true;
}

class FirstChoice {
public:
    FirstChoice() : saved(TheItemModelHooks().chooseOption) { TheItemModelHooks().chooseOption = &ChooseFirstOption; }
    ~FirstChoice() { TheItemModelHooks().chooseOption = saved; }
    FirstChoice(const FirstChoice&) = delete;
    FirstChoice& operator=(const FirstChoice&) = delete;

private:
    bool (*saved)(const char*, const char*, const int*, int&);
};

} // namespace

bool ApplyCatalogueChanges(Item& item, const char* changes)
{
    const char* at = changes ? changes : "";
    while (*at) {
        while (*at == ' ')
            ++at;
        if (!*at)
            break;
        char* end = nullptr;
        const long n = std::strtol(at, &end, 10);
        if (end == at || *end != '=')
            return false;
        at = end + 1;
        const double value = std::strtod(at, &end);
        if (end == at || (*end && *end != ' '))
            return false;
        at = end;
        Parameter* parameter = n >= 0 && n < 1000 ? item.parameter(int(n)) : nullptr;
        if (!parameter)
            return false;
        parameter->value = value;
    }
    return true;
}

bool BuildCatalogueItem(JobItem& jobItem, Item* item, bool withModel, const char* changes, int commands)
{
    QuietMessages quiet;
    // Calculated before the job item takes it: a new item is no older record, whose upgrade would set the
    // job item's own settings as the older files meant them.
    item->ensureCalculated();
    jobItem.material = 0;
    jobItem.gauge = 0;
    jobItem.setItem(item);
    // The item's own command adds its groups on the placed item, as in the item window; then the row's
    // changes, as the window sets typed values.
    {
        FirstChoice first;
        for (int i = 0; i < commands; ++i)
            item->optionDialog();
    }
    if (!ApplyCatalogueChanges(*item, changes))
        return false;
    jobItem.redeclareAttachments();
    // The letters name the dimensions as the job item window lists them.
    item->rebuildParameterOrder(1);
    int message = 0;
    const bool valid = item->validate(0, 0, &message) && item->buildParts(0, nullptr);
    if (valid && withModel)
        item->buildModel(0, 0);
    return valid;
}

bool CatalogueRowCalculates(int classId, int pattern, String& why, char& letter, const char* changes, int commands)
{
    QuietMessages quiet;
    letter = '-';
    Item* item = MakeItemOfClass(classId, pattern);
    if (!item) {
        why = "no item";
        return false;
    }
    JobItem jobItem;
    if (BuildCatalogueItem(jobItem, item, false, changes, commands))
        return true;
    const int answer = item->finiteValues() == DimensionsValid ? item->checkDimensions(0) : item->finiteValues();
    if (answer >= 0) {
        if (Parameter* wrong = item->parameter(answer))
            letter = wrong->letter();
        why.format("dimension %c", letter);
    } else {
        why = answer == DimensionsDoNotFit ? "the dimensions together" : "the item";
    }
    return false;
}

bool CatalogueRowsCalculate(const newinstall::CatalogueFitting* rows, std::size_t count, std::FILE* report)
{
    for (std::size_t i = 0; i < count; ++i) {
        String why;
        char letter = '-';
        if (!CatalogueRowCalculates(rows[i].classId, rows[i].pattern, why, letter, rows[i].changes, rows[i].commands)) {
            std::fprintf(report,
                         "make_database: class %d pattern %d (%s) does not calculate with its defaults%s%s: %s\n",
                         rows[i].classId, rows[i].pattern, rows[i].name, *rows[i].changes ? " and " : "",
                         rows[i].changes, why.c_str());
            return false;
        }
    }
    return true;
}
