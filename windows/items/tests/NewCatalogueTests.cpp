// Every item file of a new installation's catalogue, as make_database wrote it into the build, through the job
// item window the way the catalogue's Open brings it (loaded as the frame loads an item file, the window in
// its new-item mode): no message box, the dimension grid lists the class's parameters with their defaults,
// and OK hands the item over to be added to a job, whose saved file reads back with every item.

#include "framework/tests/TestMdiFrame.h"
#include "windows/items/MDetailWindow.h"

#include "ItemWindowsTestKit.h"
#include "controls/MultiboxCell.h"
#include "windows/items/CatalogueItemList.h"
#include "windows/items/ItemFolderSettings.h"
#include "windows/items/ItemSearch.h"
#include "controls/tests/ControlHost.h"
#include "database/Database.h"
#include "foundation/CursorList.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/Hooks.h"
#include "foundation/ProgramPaths.h"
#include "foundation/tests/TestKit.h"
#include "frame/FrameRequest.h"
#include "framework/Dispatch.h"
#include "items/model/Item.h"
#include "items/model/ItemClasses.h"
#include "items/model/Parameter.h"
#include "jobs/Job.h"
#include "jobs/DataEntryTemplateExport.h"
#include "jobs/JobItem.h"
#include "windows/items/ItemOptionGrid.h"
#include "windows/items/ParameterGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

const char* const NewCatalogue = BINARY_DIR "/new-installation/catalogue/";
const char* const NewDatabase = BINARY_DIR "/new-installation/database";

// The item files of one folder of the catalogue.
std::vector<std::string> CatalogueItemFiles(const char* folder)
{
    std::vector<std::string> files;
    const String place = String(NewCatalogue).plus(folder).plus("/");
    CursorList<String> names;
    ListFolder(place.c_str(), "*.ITM", ListFiles, names);
    for (const String& name : names)
        files.push_back(place.plusString(name).c_str());
    std::sort(files.begin(), files.end());
    return files;
}

// Each folder of the catalogue that holds item files (the installation's listing holds the files).
struct CatalogueFolder {
    const char* name;
};
const CatalogueFolder CatalogueFolders[] = {
    {"ducts"}, {"rectangular"}, {"round"}, {"transitions"}, {"branches"}, {"further fittings"}, {"non-duct items"},
};

int CatalogueBoxes = 0;
std::string CatalogueLastBox;

int CatalogueCountBox(const char* text, const char* caption, unsigned)
{
    ++CatalogueBoxes;
    CatalogueLastBox = std::string(caption ? caption : "") + ": " + (text ? text : "");
    return IDOK;
}

// The frame's side: an added item goes into the job, as the frame adds it.
class CatalogueFrame {
public:
    int onRequest(WindowMessage& m)
    {
        auto* request = reinterpret_cast<FrameRequest*>(m.lParam);
        if (!FrameRequest::isLive(request))
            return 0;
        int answer = 0;
        if (auto* add = dynamic_cast<AddItemsRequest*>(request)) {
            for (JobItem* item : add->items)
                if (item && job->addItem(item, false, false))
                    ++added;
            add->items.setOwns(false);
            answer = 1;
        }
        delete request;
        return answer;
    }

    Job* job = nullptr;
    int added = 0;
};

class NewCatalogueWindows : public ::testing::TestWithParam<CatalogueFolder> {
protected:
    void SetUp() override
    {
        itemtests::RegisterItemWindowTestClasses();
        // The installation's own tables: its units, materials and gauges, seams and connectors.
        ProgramPaths& paths = TheProgramPaths();
        paths.reset();
        paths.addPath(PathDatabase, NewDatabase);
        paths.loaded = 1;
        SetCurrentDatabase(&database);
        database.loadAll(0);
        ControlHostApp();
        TheApp()->mainWindow = nullptr;
        frame = MakeTestMdiFrame(700, client);
        handler.job = &job;
        client->addHandler(&handler, &CatalogueFrame::onRequest, MsgFrameRequest);
        saved = TheFoundationHooks().message;
        TheFoundationHooks().message = &CatalogueCountBox;
        job.resetItemTemplate();
        PumpMessages(10);
    }
    void TearDown() override
    {
        TheFoundationHooks().message = saved;
        client->removeHandler(&handler, &CatalogueFrame::onRequest, MsgFrameRequest);
        DestroyWindow(frame->handle());
        PumpMessages(10);
        TheApp()->mainWindow = nullptr;
        TheApp()->mdiClient = nullptr;
        SetCurrentDatabase(nullptr);
        TheProgramPaths().reset();
    }

    Database database;
    testkit::ScratchFolder scratch;
    Job job;
    CatalogueFrame handler;
    MdiFrame* frame = nullptr;
    MdiClient* client = nullptr;
    int (*saved)(const char*, const char*, unsigned) = nullptr;
};

TEST_P(NewCatalogueWindows, EveryFileOpensWithItsDefaultsAndJoinsAJobThatReadsBack)
{
    const std::vector<std::string> files = CatalogueItemFiles(GetParam().name);
    ASSERT_FALSE(files.empty());
    const double tolerance = 0.5 * std::pow(10.0, -ItemGridDecimals()) + 1e-9;
    std::vector<std::pair<int, int>> opened;
    for (const std::string& path : files) {
        SCOPED_TRACE(path);
        // What the file holds, read once more beside the copy the window gets: the class's defaults as built,
        // so that building the item once more, as the window does, changes none of its values.
        JobItem stored;
        ASSERT_TRUE(stored.loadFromFile(path.c_str(), 0, 2, false));
        ASSERT_NE(stored.item, nullptr);
        const int classId = stored.item->classId();
        const int pattern = stored.item->patternNumber;
        JobItem built;
        ASSERT_TRUE(built.loadFromFile(path.c_str(), 0, 2, false));
        built.material = 0;
        built.gauge = 0;
        built.redeclareAttachments();
        built.item->ensureCalculated();
        built.item->rebuildParameterOrder(1);
        int message = 0;
        if (built.item->validate(0, 0, &message) && built.item->buildParts(0, nullptr))
            built.item->buildModel(0, 0);
        ASSERT_EQ(stored.item->parameters.count(), built.item->parameters.count());
        for (int i = 0; i < built.item->parameters.count(); ++i)
            EXPECT_EQ(stored.item->parameter(i)->value, built.item->parameter(i)->value) << "dimension " << i;
        // The window shows its copy calculated: the values worked out from the inputs are listed too.
        stored.item->ensureCalculated();
        stored.item->readDimensions();
        const int listed = stored.item->rebuildParameterOrder(1);

        auto* source = new JobItem;
        ASSERT_TRUE(source->loadFromFile(path.c_str(), 0, 2, false));
        CatalogueBoxes = 0;
        ItemWindowRequest request(&job, ItemWindowRequest::RequestCommandMask);
        request.item = source;
        request.kind = 4;
        request.path = path.c_str();
        auto* window = new MDetailWindow(client, request);
        const HWND handle = window->handle();
        ASSERT_TRUE(IsWindow(handle));
        PumpMessages(10);
        EXPECT_EQ(CatalogueBoxes, 0) << CatalogueLastBox;

        ParameterGrid* grid = window->parameterGrid();
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->rowCount(), listed);
        for (int row = 0; row < std::min(listed, grid->rowCount()); ++row) {
            Parameter* expected = stored.item->parameterInOrder(row);
            MultiboxCell* letter = grid->cell(0, row);
            MultiboxCell* value = grid->cell(2, row);
            ASSERT_TRUE(expected && letter && value) << "row " << row;
            String text;
            letter->text(text);
            EXPECT_EQ(std::string(text.c_str()), std::string(1, expected->letter())) << "row " << row;
            value->text(text);
            const std::vector<double> named = ParameterNamedValues(*expected);
            if (std::find(named.begin(), named.end(), expected->value) != named.end())
                continue;   // shown by its name
            EXPECT_NEAR(std::strtod(text.c_str(), nullptr), expected->value, tolerance)
                << "row " << row << " shows \"" << text.c_str() << "\"";
        }

        const int before = handler.added;
        EXPECT_EQ(window->accept(), 1);
        PumpMessages(5);
        EXPECT_EQ(handler.added, before + 1);
        EXPECT_FALSE(IsWindow(handle)) << "OK closes the window";
        EXPECT_EQ(CatalogueBoxes, 0) << CatalogueLastBox;
        if (IsWindow(handle))
            SendMessageA(handle, WM_CLOSE, 0, 0);
        opened.emplace_back(classId, pattern);
    }

    const String saved = scratch / "Every fitting.BXJ";
    ASSERT_EQ(job.writeFile(nullptr, saved.c_str(), false), 1);
    Job again;
    ASSERT_EQ(again.load(nullptr, saved.c_str()), 1);
    ASSERT_EQ(again.itemCount(), int(opened.size()));
    for (int i = 0; i < again.itemCount(); ++i) {
        ASSERT_NE(again.itemAt(i)->item, nullptr) << i;
        EXPECT_EQ(again.itemAt(i)->item->classId(), opened[size_t(i)].first) << i;
        EXPECT_EQ(again.itemAt(i)->item->patternNumber, opened[size_t(i)].second) << i;
    }
}

struct OpenJob : CatalogueJobHolder {
    bool jobIsOpen() const override { return true; }
};

// A family folder with one file cut short: the catalogue list shows every other file with its item, and
// neither the list reading the files nor a search passing them shows a box for the damaged one.
TEST(NewCatalogueList, ATruncatedFileLeavesTheOthersListed)
{
    itemtests::RegisterItemWindowTestClasses();
    testkit::ScratchFolder copy;
    const std::vector<std::string> files = CatalogueItemFiles("round");
    ASSERT_GT(files.size(), 2u);
    std::vector<std::string> others;
    for (const std::string& path : files) {
        const String name = FileNamePart(path.c_str(), true);
        const String to = copy / name.c_str();
        if (path == files.front()) {
            std::ifstream whole(path.c_str(), std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(whole)), std::istreambuf_iterator<char>());
            std::ofstream(to.c_str(), std::ios::binary).write(bytes.data(), std::streamsize(bytes.size() / 2));
        } else {
            ASSERT_TRUE(CopyFileA(path.c_str(), to.c_str(), FALSE));
            const std::string file(name.c_str());
            others.push_back(file.substr(0, file.size() - 4));   // listed without ".ITM"
        }
    }
    ControlHost host{IntRect(20, 20, 740, 460)};
    ControlHost frameClient{IntRect(0, 0, 10, 10), false};
    // After the hosts: their application puts its own boxes in place.
    CatalogueBoxes = 0;
    const auto saved = TheFoundationHooks().message;
    TheFoundationHooks().message = &CatalogueCountBox;
    OpenJob jobs;
    ItemFolder folder{"Round straights and bends", copy.path.c_str(), 1, nullptr};
    auto* list = new CatalogueItemList(&host, LayoutRule::constructWithRect(IntRect(0, 0, 700, 400)),
                                       WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT, 7214, &frameClient, &jobs,
                                       CatalogueEditing);
    list->setFolder(&folder, true);
    // Every row read: each good file's row shows its item.
    auto loadedRows = [&] {
        int loaded = 0;
        for (int row = 0; row < list->rowCount(); ++row)
            loaded += list->entryAt(row) && list->entryAt(row)->loaded ? 1 : 0;
        return loaded;
    };
    for (int i = 0; i < 500 && (list->loaderRunning() || loadedRows() < int(others.size())); ++i)
        PumpMessages(10);
    PumpMessages(20);
    std::vector<std::string> shown;
    for (int row = 0; row < list->rowCount(); ++row)
        if (list->entryAt(row) && list->entryAt(row)->loaded)
            shown.push_back(list->rowName(row).c_str());
    for (const std::string& name : others)
        EXPECT_NE(std::find(shown.begin(), shown.end(), name), shown.end()) << name << " is not listed with its item";
    EXPECT_EQ(CatalogueBoxes, 0) << CatalogueLastBox;
    DestroyWindow(list->handle());
    PumpMessages(10);

    // A search by pattern number passes it by without a word; the good files still match.
    const String damaged = copy / FileNamePart(files.front().c_str(), true).c_str();
    EXPECT_FALSE(MatchItemFile(damaged.c_str(), "*", SearchByPatternNumber, nullptr));
    const String good = copy / FileNamePart(files.back().c_str(), true).c_str();
    EXPECT_TRUE(MatchItemFile(good.c_str(), "*", SearchByPatternNumber, nullptr));
    EXPECT_EQ(CatalogueBoxes, 0) << CatalogueLastBox;
    TheFoundationHooks().message = saved;
}

// The data-entry template of the catalogue's double rectangular transition, in each of its two heel
// layouts, exported with the installation's tables: every dimension it lists is named, none by an empty
// text or by its group's number alone.
TEST(NewCatalogueExport, TheDoubleTransitionsTemplateNamesEveryDimension)
{
    itemtests::RegisterItemWindowTestClasses();
    ProgramPaths& paths = TheProgramPaths();
    paths.reset();
    paths.addPath(PathDatabase, NewDatabase);
    paths.loaded = 1;
    Database database;
    SetCurrentDatabase(&database);
    database.loadAll(0);
    testkit::ScratchFolder out;
    const String items = out / "items/";
    ASSERT_TRUE(File(items).createFolder());
    const String from = String(NewCatalogue).plus("rectangular/Double rectangular transition.ITM");
    ASSERT_TRUE(CopyFileA(from.c_str(), items.plus("Double rectangular transition.ITM").c_str(), FALSE));
    // The same item with one heel radius for all heels, which labels its first radius apart.
    JobItem oneRadius;
    ASSERT_TRUE(oneRadius.loadFromFile(from.c_str(), 0, 2, false));
    ASSERT_TRUE(oneRadius.item);
    oneRadius.item->option(6)->value = 1;
    ASSERT_TRUE(oneRadius.item->validate(0, 0));
    oneRadius.itemName = "One heel radius";
    oneRadius.refreshFromItem(0, 0);
    ASSERT_EQ(oneRadius.saveToFile(items.plus("One heel radius.ITM").c_str(), 0), 1);
    DataEntryExportOptions options;
    DataEntryTemplateExport exporter((out / "templates.qdt").c_str(), items.c_str());
    ASSERT_EQ(exporter.run(nullptr, nullptr, options), 1);
    std::vector<std::string> lines;
    {
        std::ifstream in((out / "templates.qdt").c_str());
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
    }
    SetCurrentDatabase(nullptr);
    TheProgramPaths().reset();

    // ITEM^n, name, file, two pattern numbers, reference, mode, shape; the counts of dimensions, seams and
    // connectors; a line per connector; a line per dimension.
    int templates = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].rfind("ITEM^", 0) != 0)
            continue;
        ++templates;
        ASSERT_LT(i + 10, lines.size());
        const std::string& name = lines[i + 1];
        const int dimensions = std::atoi(lines[i + 8].c_str());
        const int connectors = std::atoi(lines[i + 10].c_str());
        EXPECT_GT(dimensions, 4) << name;
        const size_t first = i + 11 + size_t(connectors);
        ASSERT_LE(first + size_t(dimensions), lines.size()) << name;
        for (int d = 0; d < dimensions; ++d) {
            const std::string& label = lines[first + size_t(d)];
            EXPECT_TRUE(!label.empty() && label[0] != '#' && label.rfind(" #", 0) != 0)
                << name << ": dimension " << d + 1 << " is named \"" << label << "\"";
        }
    }
    EXPECT_EQ(templates, 2);
    EXPECT_NE(std::find(lines.begin(), lines.end(), TheDictionary().text(1385)), lines.end());
}

INSTANTIATE_TEST_SUITE_P(EveryFolder, NewCatalogueWindows, ::testing::ValuesIn(CatalogueFolders),
                         [](const ::testing::TestParamInfo<CatalogueFolder>& info) {
                             std::string name(info.param.name);
                             std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
                             return name;
                         });

} // namespace
