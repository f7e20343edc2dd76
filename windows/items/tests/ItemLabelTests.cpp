// The texts of the job item window's rows for every item class, built with its defaults, and for every file
// of a new installation's catalogue, read from the built dictionary: each dimension's label and named
// values, each listed option's label, choices and named values. A row whose number has no text, or a text
// written for another use (a sentence, a menu entry, a field caption, a check box), fails unless
// labels-awaiting-texts.txt names it; the fittings of the catalogue carry the names of their dimensions.

#include "ItemWindowsTestKit.h"
#include "database/Database.h"
#include "foundation/CursorList.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/ProgramPaths.h"
#include "items/model/Item.h"
#include "items/model/ItemClasses.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "jobs/JobItem.h"
#include "programs/main/NewInstallationTable.h"
#include "windows/items/DetailWindowModes.h"
#include "windows/items/ItemOptionGrid.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// One text a row of the window shows, with the dictionary number it comes from.
struct ShownText {
    std::string row;   // "A", "B" ... for a dimension, "option 3" for an option
    int number;
    std::string text;
};

std::string DictionaryWords(int number)
{
    return TheDictionary().text(number);
}

// As the grids list them for a job item: every dimension (locked ones too) and the options the window lists.
std::vector<ShownText> ShownTextsOf(Item& item)
{
    std::vector<ShownText> shown;
    const int count = item.rebuildParameterOrder(1);
    for (int i = 0; i < count; ++i) {
        const Parameter* p = item.parameterInOrder(i);
        if (!p)
            continue;
        const std::string row(1, p->letter());
        if (p->text.isEmpty())
            shown.push_back({row, p->label, DictionaryWords(p->label)});
        for (int32_t named : p->specialValues)
            shown.push_back({row, named, DictionaryWords(named)});
    }
    for (int k : ListedOptionIndexes(item, false, ItemWindowSwitches())) {
        const Option* o = item.options.at(k);
        const std::string row = "option " + std::to_string(k);
        shown.push_back({row, o->label, DictionaryWords(o->label)});
        if (const auto* choice = dynamic_cast<const ChoiceOption*>(o))
            for (int32_t c : choice->choices)
                shown.push_back({row, c, DictionaryWords(c)});
        for (int32_t named : o->specialValues)
            shown.push_back({row, named, DictionaryWords(named)});
    }
    return shown;
}

// A label names a value: it is no sentence, question, prompt, menu entry (an '&' before its key letter, a
// tab before its key), field caption ("Preview: grips"), check box ("Enable ...") or format ("%s", "%.1f");
// "in %" names a unit.
bool ReadsAsLabel(const std::string& text)
{
    if (text.empty())
        return false;
    const char last = text.back();
    if (last == '.' || last == '?' || last == '!' || last == ':' || text.find_first_of("\n\t") != std::string::npos)
        return false;
    if (text.find(": ") != std::string::npos || text.rfind("Enable ", 0) == 0 || text.rfind("Disable ", 0) == 0)
        return false;
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        const unsigned char next = static_cast<unsigned char>(text[i + 1]);
        if (text[i] == '&' && std::isalnum(next))
            return false;
        if (text[i] == '%' && (std::isalnum(next) || next == '.' || next == '-'))
            return false;
    }
    return true;
}

struct AwaitingList {
    std::set<std::pair<int, int>> pairs;   // class id, dictionary number
    bool read = false;
};

// labels-awaiting-texts.txt: "CLASS NUMBER" a line, '#' begins a comment. The pairs after the line
// "summaries" are the ones that only itemrun's summaries list (other patterns, part titles): the label
// check over those summaries owns them.
AwaitingList ReadAwaitingList()
{
    AwaitingList list;
    std::ifstream in("Z:" SOURCE_DIR "/windows/items/tests/labels-awaiting-texts.txt");
    list.read = static_cast<bool>(in);
    std::string line;
    while (std::getline(in, line)) {
        line = line.substr(0, line.find('#'));
        if (line.find("summaries") != std::string::npos)
            break;
        std::istringstream words(line);
        int classId = 0, number = 0;
        if (words >> classId >> number)
            list.pairs.insert({classId, number});
    }
    return list;
}

// The class's item as the catalogue makes it: its own constructor with a pattern number, calculated once.
std::unique_ptr<Item> BuiltWithDefaults(const ItemClassEntry& row, int pattern)
{
    std::unique_ptr<Item> item(row.factory(pattern));
    if (item)
        item->ensureCalculated();
    return item;
}

const ItemClassEntry* ClassRow(int classId)
{
    int count = 0;
    const ItemClassEntry* rows = ItemClassTable(count);
    for (int i = 0; i < count; ++i)
        if (rows[i].classId == classId)
            return &rows[i];
    return nullptr;
}

TEST(ItemWindowLabels, EveryClassShowsATextForEachRowOrAwaitsIt)
{
    itemtests::RegisterItemWindowTestClasses();
    const AwaitingList awaiting = ReadAwaitingList();
    ASSERT_TRUE(awaiting.read) << "labels-awaiting-texts.txt was not found";
    std::set<std::pair<int, int>> missing;   // shown without a label's text
    auto look = [&](const ItemClassEntry& row, int pattern) {
        std::unique_ptr<Item> item = BuiltWithDefaults(row, pattern);
        if (!item) {
            ADD_FAILURE() << "class " << row.classId << " pattern " << pattern << " makes no item";
            return;
        }
        for (const ShownText& shown : ShownTextsOf(*item)) {
            const std::pair<int, int> pair(row.classId, shown.number);
            if (!ReadsAsLabel(shown.text) && !awaiting.pairs.count(pair) && missing.insert(pair).second)
                ADD_FAILURE() << "class " << row.classId << " pattern " << pattern << " row " << shown.row
                              << ": message " << shown.number
                              << (shown.text.empty() ? " has no text" : " reads \"" + shown.text + "\", no label");
        }
    };
    int count = 0, classes = 0;
    const ItemClassEntry* rows = ItemClassTable(count);
    for (int i = 0; i < count; ++i) {
        if (!rows[i].factory)
            continue;
        look(rows[i], rows[i].creatorPattern ? rows[i].creatorPattern : 1);
        ++classes;
    }
    EXPECT_GT(classes, 100);
    // Every fitting of a new installation's catalogue, as its row makes it.
    for (const newinstall::CatalogueFitting& fitting : newinstall::CatalogueFittings)
        if (const ItemClassEntry* row = ClassRow(fitting.classId); row && row->factory)
            look(*row, fitting.pattern);
    // And every item file make_database wrote, as read: the labels its build gave it.
    Database database;
    ProgramPaths& paths = TheProgramPaths();
    paths.reset();
    paths.addPath(PathDatabase, BINARY_DIR "/new-installation/database");
    paths.loaded = 1;
    SetCurrentDatabase(&database);
    database.loadAll(0);
    int files = 0;
    for (const char* folder : {"ducts", "rectangular", "round", "transitions", "branches", "further fittings",
                               "non-duct items"}) {
        const String place = String(BINARY_DIR "/new-installation/catalogue/").plus(folder).plus("/");
        CursorList<String> names;
        ListFolder(place.c_str(), "*.ITM", ListFiles, names);
        for (const String& name : names) {
            JobItem file;
            ASSERT_TRUE(file.loadFromFile(place.plusString(name).c_str(), 0, 0, false)) << name.c_str();
            ++files;
            if (!file.item)
                continue;
            for (const ShownText& shown : ShownTextsOf(*file.item)) {
                const std::pair<int, int> pair(int(file.item->classId()), shown.number);
                if (!ReadsAsLabel(shown.text) && !awaiting.pairs.count(pair) && missing.insert(pair).second)
                    ADD_FAILURE() << name.c_str() << " row " << shown.row << ": message " << shown.number
                                  << (shown.text.empty() ? " has no text" : " reads \"" + shown.text + "\"");
            }
        }
    }
    SetCurrentDatabase(nullptr);
    paths.reset();
    EXPECT_GT(files, 400);
    // A pair whose text has been written leaves the list, so that the list stays what is left to write.
    for (const auto& [classId, number] : awaiting.pairs) {
        const ItemClassEntry* row = ClassRow(classId);
        if (!row || !row->factory)
            continue;
        std::unique_ptr<Item> item =
            BuiltWithDefaults(*row, row->creatorPattern ? row->creatorPattern : 1);
        bool stillAwaited = false;
        for (const ShownText& shown : ShownTextsOf(*item))
            stillAwaited = stillAwaited || (shown.number == number && !ReadsAsLabel(shown.text));
        EXPECT_TRUE(stillAwaited) << "class " << classId << " message " << number
                                  << " reads as a label now (or is not shown): its line leaves the list";
    }
}

// The fittings of a new installation's catalogue: each dimension row named as its class lays it out.
TEST(ItemWindowLabels, TheCatalogueFittingsNameTheirDimensions)
{
    itemtests::RegisterItemWindowTestClasses();
    struct Case {
        int classId;
        int pattern;
        std::vector<std::pair<std::string, std::string>> rows;   // letter, text
    };
    const Case cases[] = {
        {1010, 40, {{"A", "Diameter"}, {"B", "Length"}, {"C", "Extension end 1"}, {"D", "Extension end 2"}}},
        {1010, 78, {{"A", "Diameter"}, {"B", "Length"}, {"C", "Opening length"}, {"D", "Opening width"}}},
        {1217, 1,
         {{"A", "Width end 1"}, {"B", "Depth end 1"}, {"C", "Width end 2"}, {"D", "Depth end 2"}, {"E", "Length"},
          {"F", "Straight end 1"}, {"G", "Straight end 2"}, {"H", "Width offset"}, {"I", "Depth offset"},
          {"J", "Angle"}}},
        // The bullhead tee the catalogue walk opens: a text against each of its fifteen rows.
        {1218, 1,
         {{"A", "Width"}, {"B", "Depth"}, {"C", "End width"}, {"D", "Second end width"}, {"E", "Bend radius"},
          {"F", "Bend radius"}, {"G", "Straight before the bend"}, {"H", "Straight before the bend"},
          {"I", "Extension end 2"}, {"J", "Extension end 1"}, {"K", "Radius or length"}, {"L", "Radius or length"},
          {"M", "Inner radius"}, {"N", "Inner radius"}, {"O", "Distance"}}},
    };
    for (const Case& c : cases) {
        const ItemClassEntry* row = ClassRow(c.classId);
        ASSERT_TRUE(row && row->factory) << c.classId;
        std::unique_ptr<Item> item = BuiltWithDefaults(*row, c.pattern);
        std::map<std::string, std::string> labels;
        for (const ShownText& shown : ShownTextsOf(*item)) {
            if (shown.row.size() != 1)
                continue;
            if (!labels.count(shown.row))
                labels[shown.row] = shown.text;   // the label comes first, then its named values
            else
                EXPECT_TRUE(ReadsAsLabel(shown.text))
                    << c.classId << "/" << c.pattern << " " << shown.row << ": named value " << shown.number;
        }
        std::vector<std::pair<std::string, std::string>> seen(labels.begin(), labels.end());
        EXPECT_EQ(seen, c.rows) << c.classId << "/" << c.pattern;
    }
}

}  // namespace
