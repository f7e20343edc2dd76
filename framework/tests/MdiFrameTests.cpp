// Frame windows and MDI: the recent-files list, menu merging as children activate, routing of menu
// commands and key commands to the active child, and closing children.

#include "TestWindows.h"
#include "framework/tests/Screenshot.h"

#include "framework/FrameWindow.h"
#include "framework/LayoutRule.h"
#include "framework/MdiFrame.h"
#include "framework/Menu.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

// Index 0 is the most recent file, so the comparisons below check the order as well as the
// contents.
Texts recentList(const FrameWindow& f)
{
    Texts out;
    for (int i = 0; i < f.recentFileCount(); ++i)
        out.push_back(f.recentFile(i).c_str());
    return out;
}

TEST(FrameWindowRecentFiles, MostRecentFirstAtMostFour)
{
    TestApp();
    FrameWindow frame(nullptr, nullptr, 0, "Frame", false);
    EXPECT_EQ(frame.kind(), KindFrame);
    EXPECT_TRUE(frame.isUpdateRoot());
    for (const char* path : {"c:/a.dw", "c:/b.dw", "c:/c.dw", "c:/d.dw"})
        frame.addRecentFile(path);
    EXPECT_EQ(recentList(frame), (Texts{"c:/d.dw", "c:/c.dw", "c:/b.dw", "c:/a.dw"}));

    // A path already listed is moved to the front instead of being added twice. The entry keeps
    // forward slashes although the call used backslashes.
    frame.addRecentFile("c:\\b.dw");
    EXPECT_EQ(recentList(frame), (Texts{"c:/b.dw", "c:/d.dw", "c:/c.dw", "c:/a.dw"})) << "backslashes match slashes";
    // The list is full with four entries, so the fifth path pushes out the last one, c:/a.dw.
    frame.addRecentFile("c:/e.dw");
    EXPECT_EQ(recentList(frame), (Texts{"c:/e.dw", "c:/b.dw", "c:/d.dw", "c:/c.dw"})) << "the oldest dropped";

    frame.removeRecentFile("c:\\d.dw");
    EXPECT_EQ(recentList(frame), (Texts{"c:/e.dw", "c:/b.dw", "c:/c.dw"}));
    // An index outside the list gives an empty string, so a caller can ask for a position without
    // checking the count first.
    EXPECT_STREQ(frame.recentFile(7).c_str(), "");
    EXPECT_STREQ(frame.recentFile(-1).c_str(), "");

    EXPECT_EQ(frame.renameRecentFile("C:/B.DW", "c:/renamed.dw"), 1) << "rename compares without case";
    // The renamed entry keeps its place in the middle; a rename does not count as opening the
    // file.
    EXPECT_EQ(recentList(frame), (Texts{"c:/e.dw", "c:/renamed.dw", "c:/c.dw"}));
    EXPECT_EQ(frame.renameRecentFile("c:/nothing.dw", "c:/x.dw"), 0);
    // Renaming onto a listed path leaves it once, at the front.
    EXPECT_EQ(frame.renameRecentFile("c:/renamed.dw", "c:/C.dw"), 1);
    EXPECT_EQ(recentList(frame), (Texts{"c:/C.dw", "c:/e.dw"}));
}

TEST(MenuCore, ItemsPositionsAndAmpersands)
{
    Menu* bar = Menu::constructNew(-1, nullptr);
    Menu* file = Menu::constructPopup(-1, nullptr);
    file->appendText("&Open", 100);
    file->appendSeparator();
    file->appendText("E&xit", 101);
    EXPECT_EQ(bar->appendSubmenu(file, "&File"), 1);
    EXPECT_EQ(bar->itemCount(), 1);
    // The separator takes a position of its own, so Exit is at 2, not 1. Positions start at 0, and
    // -1 means that the id is not in the menu.
    EXPECT_EQ(file->positionOf(101), 2);
    EXPECT_EQ(file->positionOf(999), -1);
    // The answer tells whether the id was found. An unknown id is no error, so handlers may switch
    // items that a particular menu lacks.
    EXPECT_EQ(file->enable(999, false), 0);
    EXPECT_EQ(file->enable(100, false), 1);
    // The search goes down into submenus and answers the handle of the menu that holds the item,
    // here the popup and not the bar.
    EXPECT_EQ(bar->findMenuWithId(101), file->handle());
    EXPECT_STREQ(bar->textAt(0).c_str(), "&File");
    EXPECT_STREQ(file->textOf(101).c_str(), "E&xit");
    EXPECT_EQ(bar->positionOfSubmenu(file->handle()), 0);
    EXPECT_STREQ(Menu::escapeAmpersands("Save & Close", false).c_str(), "Save && Close");
    // The doubled ampersand gains one more, not two, and the one at the end of the next text is
    // left alone. With true as the second argument the text comes back unchanged.
    EXPECT_STREQ(Menu::escapeAmpersands("A&&B", false).c_str(), "A&&&B");
    EXPECT_STREQ(Menu::escapeAmpersands("End&", false).c_str(), "End&");
    EXPECT_STREQ(Menu::escapeAmpersands("Keep & this", true).c_str(), "Keep & this");
    // A menu text as a title: no key marks, key text or dialog dots; a doubled '&' is one.
    for (const auto& [text, title] : std::vector<std::pair<const char*, const char*>>{
             {"Delete Job &Files...", "Delete Job Files"}, {"Save && Close\tEnd", "Save & Close"},
             {"Job File List...", "Job File List"}, {"Wait.", "Wait."}, {"", ""}})
        EXPECT_STREQ(Menu::plainText(text).c_str(), title) << text;
    delete bar;
}

// A document window that counts the commands and closes on request.
class CountingChild : public MdiChild {
public:
    CountingChild(Window* client, const char* title, const IntRect& r)
        : MdiChild(client, title, LayoutRule::constructWithRect(r), WS_OVERLAPPEDWINDOW | WS_VISIBLE)
    {
    }
    // A child deletes itself once its window is destroyed, so its pointer cannot be asked whether
    // it is still there. The flag lives with the test and stays readable afterwards.
    ~CountingChild() override
    {
        if (deleted)
            *deleted = true;
    }
    using MdiChild::onCommand;
    int onCommand(WindowMessage& m) override
    {
        const int id = LOWORD(m.wParam);
        // Ids from 200 to 599 are taken by the child. For the others 0 means not handled, and the
        // command goes on to the frame: 190 and 110 in the tests below travel that way.
        if (id < 200 || id >= 600)
            return 0;
        commands.push_back(id);
        return 1;
    }
    // A non-zero answer refuses to close. closeChild() passes this answer back to its caller.
    int onClose(WindowMessage&) override { return keepOpen; }
    std::vector<int> commands;
    int keepOpen = 0;
    bool* deleted = nullptr;
};

// Handlers are registered on the frame for single ids, so ids holds the commands that the active
// child left over or that came while no child was active.
struct FrameCommands {
    std::vector<int> ids;
    int onCommand(WindowMessage& m)
    {
        ids.push_back(LOWORD(m.wParam));
        return 1;
    }
};

// The popup belongs to no menu yet; the callers attach it to a bar or to another popup.
Menu* popupWith(const char* first, int id)
{
    Menu* popup = Menu::constructPopup(-1, nullptr);
    popup->appendText(first, id);
    return popup;
}

Texts barTexts(Menu* bar)
{
    Texts out;
    for (int i = 0; i < bar->itemCount(); ++i)
        out.push_back(bar->textAt(i).c_str());
    return out;
}

// Key commands are matched together with the modifier keys. A fixed answer of none keeps a key
// held on the real keyboard from changing the result.
int noModifiers(LPARAM)
{
    return 0;
}

// With SCREENSHOT_DIR set, the whole display is photographed into that folder under the given name (see
// Screenshot.h).
void screenshot(const char* name)
{
    TakeScreenshot(name, [](int ms) { Pump(ms); });
}

// The frame every test starts from: a visible main window of the test's size.
MdiFrame* NewTestFrame()
{
    // The constructor already creates the window, as the handle check in the first test shows.
    // Children are different: they need create() after their menu has been set.
    return new MdiFrame("Ductwork", LayoutRule::constructWithRect(IntRect(0, 0, 900, 640)),
                        WS_OVERLAPPEDWINDOW | WS_VISIBLE);
}

// The frame's client area, with a Window menu of its own.
MdiClient* AttachClient(MdiFrame* frame)
{
    Menu* windowMenu = Menu::constructNew(-1, nullptr);
    windowMenu->appendSubmenu(popupWith("&Tile", 300), "&Window");
    auto* client = new MdiClient(frame, WS_VISIBLE, windowMenu, 1000);
    // The frame has to be told about its client before children open, as the client's Window menu
    // and the menus of the children are shown in the frame's bar.
    frame->setClient(client);
    return client;
}

TEST(MdiFrame, MenusMergeAsChildrenActivateAndCommandsFollowTheActiveChild)
{
    Application* app = TestApp();
    // The application knows one main window, so a frame left behind by an earlier test would spoil
    // this one. Each test here therefore deletes its frame before it ends.
    ASSERT_EQ(app->mainWindow, nullptr);
    app->setModifierReader(&noModifiers);

    auto* frame = NewTestFrame();
    ASSERT_NE(frame->handle(), nullptr);
    EXPECT_EQ(app->mainWindow, frame);
    EXPECT_EQ(frame->kind(), KindMdiFrame);
    char className[64] = {};
    GetClassNameA(frame->handle(), className, sizeof(className));
    EXPECT_NE(std::string(className).find("(TwMain)"), std::string::npos) << className;

    Menu* bar = Menu::constructNew(-1, frame);
    bar->appendSubmenu(popupWith("&Open", 100), "&File");
    bar->appendSubmenu(popupWith("&About", 190), "&Help");
    frame->setMenu(bar, true);
    // Position 1 puts merged popups right after File. With a child active the bar reads File, the
    // child's popups, the client's Window menu, then Help.
    frame->setMenuInsertion(1);
    EXPECT_EQ(frame->ownMenuItemCount(), 2);

    MdiClient* client = AttachClient(frame);
    ASSERT_NE(client->handle(), nullptr);
    EXPECT_EQ(app->mdiClient, client);

    // The client fills the frame's client area.
    RECT inner;
    GetClientRect(frame->handle(), &inner);
    EXPECT_EQ(client->layoutRule()->windowRectInParent().width(), inner.right);

    FrameCommands frameOwn;
    frame->onCommand(&frameOwn, &FrameCommands::onCommand, 190);
    // Id 200 also lies in the range that the children take. The frame's handler can therefore get
    // it only when no child is active, which is tried at the end.
    frame->onCommand(&frameOwn, &FrameCommands::onCommand, 200);

    bool aDeleted = false, bDeleted = false;
    auto* a = new CountingChild(client, "Drawing A", IntRect(10, 10, 410, 310));
    a->deleted = &aDeleted;
    Menu* aMenu = Menu::constructNew(-1, a);
    aMenu->appendSubmenu(popupWith("&Undo", 200), "&Edit");
    aMenu->appendSubmenu(popupWith("&Zoom", 210), "&View");
    // The menu is in place before the window is created, because creating the child activates it
    // and its popups are merged then.
    a->setMenu(aMenu, true);
    a->create();
    ASSERT_NE(a->handle(), nullptr);
    EXPECT_EQ(a->kind(), KindMdiChild);
    // Id 500 is within the child's own range, so the key command shows up in its commands list.
    a->addKeyCommand(500, VK_F5, 0);
    Pump(5);
    EXPECT_EQ(client->activeChild(), a);
    EXPECT_EQ(barTexts(bar), (Texts{"&File", "&Edit", "&View", "&Window", "&Help"}));

    auto* b = new CountingChild(client, "Drawing B", IntRect(200, 120, 700, 480));
    b->deleted = &bDeleted;
    Menu* bMenu = Menu::constructNew(-1, b);
    bMenu->appendSubmenu(popupWith("&Cut", 220), "&Part");
    b->setMenu(bMenu, true);
    b->create();
    ASSERT_NE(b->handle(), nullptr);
    Pump(5);
    EXPECT_EQ(client->activeChild(), b);
    // Edit and View must be gone before Part goes in. Otherwise the popups of the children passed
    // over would pile up in the bar.
    EXPECT_EQ(barTexts(bar), (Texts{"&File", "&Part", "&Window", "&Help"})) << "A unmerged, B merged";
    EXPECT_TRUE(b->isActive());
    EXPECT_FALSE(a->isActive());
    screenshot("mdi-b-active");

    // A's key command rests while B is active.
    SendMessageA(frame->handle(), WM_KEYDOWN, VK_F5, 0);
    // Bits 30 and 31 are set, as Windows sets them in a real WM_KEYUP: the key was down before and
    // is now being released.
    SendMessageA(frame->handle(), WM_KEYUP, VK_F5, 0xC0000000);
    EXPECT_TRUE(a->commands.empty());

    // Menu commands go to the active child first; the frame gets what it leaves.
    SendMessageA(frame->handle(), WM_COMMAND, 220, 0);
    // The frame has no entry for 220, and the child handled it, so the command stops there.
    EXPECT_EQ(b->commands, (std::vector<int>{220}));
    SendMessageA(frame->handle(), WM_COMMAND, 190, 0);
    EXPECT_EQ(frameOwn.ids, (std::vector<int>{190}));

    a->activate();
    Pump(5);
    EXPECT_EQ(client->activeChild(), a);
    // The bar is the same as after A was first opened: A's popups come back in their old place and
    // order although B's were there in between.
    EXPECT_EQ(barTexts(bar), (Texts{"&File", "&Edit", "&View", "&Window", "&Help"}));
    a->activate();
    Pump(5);
    EXPECT_EQ(bar->itemCount(), 5) << "activating twice does not merge twice";
    SendMessageA(frame->handle(), WM_KEYDOWN, VK_F5, 0);
    SendMessageA(frame->handle(), WM_KEYUP, VK_F5, 0xC0000000);
    EXPECT_EQ(a->commands, (std::vector<int>{500}));
    screenshot("mdi-a-active");

    // The recent-files list of the main frame.
    for (const char* path : {"c:/jobs/1.dw", "c:/jobs/2.dw", "c:/jobs/3.dw", "c:/jobs/4.dw", "c:/jobs/2.dw"})
        frame->addRecentFile(path);
    // The fifth call names a file already listed, so 2.dw moves to the front and nothing is
    // dropped.
    EXPECT_EQ(recentList(*frame), (Texts{"c:/jobs/2.dw", "c:/jobs/4.dw", "c:/jobs/3.dw", "c:/jobs/1.dw"}));

    // Closing: a child that refuses stays; otherwise it is destroyed and deletes itself.
    a->keepOpen = 1;
    // The 1 comes from the child's onClose(). The window stays, and so does the object, which is
    // why a can be used again below.
    EXPECT_EQ(client->closeChild(a), 1);
    EXPECT_FALSE(aDeleted);
    a->keepOpen = 0;
    EXPECT_EQ(client->closeChild(a), 0);
    Pump(5);
    EXPECT_TRUE(aDeleted);
    // Closing the active child makes the remaining one active, and its menu is merged without a
    // call from the test.
    EXPECT_EQ(client->activeChild(), b);
    EXPECT_EQ(barTexts(bar), (Texts{"&File", "&Part", "&Window", "&Help"}));
    EXPECT_EQ(client->closeChild(b), 0);
    Pump(5);
    EXPECT_TRUE(bDeleted);
    EXPECT_EQ(client->activeChild(), nullptr);
    EXPECT_EQ(barTexts(bar), (Texts{"&File", "&Window", "&Help"})) << "the window menu stays";

    // Without an active child a menu command reaches the frame's own handlers.
    SendMessageA(frame->handle(), WM_COMMAND, 200, 0);
    // The same id would have gone to a child's list a moment ago. With none active the frame's
    // handler gets it, after the 190 recorded earlier.
    EXPECT_EQ(frameOwn.ids, (std::vector<int>{190, 200}));

    // The frame goes while frameOwn still exists, because the frame holds its address for the
    // registered handlers. Deleting it also clears the application's pointers to the main window
    // and the client.
    delete frame;
    Pump(5);
    EXPECT_EQ(app->mainWindow, nullptr);
    EXPECT_EQ(app->mdiClient, nullptr);
    app->setModifierReader(nullptr);
}

// The texts are read from the system's menu by handle, so items that the frame copied in are seen
// too. A separator has no text and appears as an empty string in the result.
Texts itemTexts(HMENU menu)
{
    Texts out;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        char text[128] = {};
        GetMenuStringA(menu, UINT(i), text, sizeof text, MF_BYPOSITION);
        out.push_back(text);
    }
    return out;
}

// The bar's popups named View, whatever their key marks.
std::vector<HMENU> viewPopups(Menu* bar)
{
    std::vector<HMENU> out;
    for (int i = 0; i < bar->itemCount(); ++i)
        if (Menu::plainText(bar->textAt(i).c_str()).equalsNoCase("View"))
            out.push_back(bar->submenuAt(i));
    return out;
}

// A document window with a View of its own whose items it sets as the menu opens: its sort list is made
// afresh each time, as the catalogue's is.
class ViewChild : public CountingChild {
public:
    // Ids are offsets from firstId: 0 and 1 for the icon items, 2 for the item after a rebuild, 5
    // and up for the sort list, 9 for New. The starts 240, 260 and 280 used below keep the
    // children apart and inside the range they accept.
    ViewChild(Window* client, const char* title, const IntRect& r, int firstId, bool withView)
        : CountingChild(client, title, r), first(firstId)
    {
        Menu* own = Menu::constructNew(-1, this);
        own->appendSubmenu(popupWith("&New", firstId + 9), "&Folder");
        if (withView) {
            Menu* view = popupWith("&Large Icons", firstId);
            view->appendText("&Details", firstId + 1);
            view->appendSeparator();
            view->appendSubmenu(popupWith("(none)", firstId + 5), "&Arrange");
            own->appendSubmenu(view, "&View");
        }
        setMenu(own, true);
        onInitMenuPopup(this, &ViewChild::onMenuPopup);
    }
    int onMenuPopup(WindowMessage& m)
    {
        // The handle passed in is noted, so a test can see whether the child was asked about its
        // own popup or about the frame's.
        popups.push_back(reinterpret_cast<HMENU>(m.wParam));
        // Items are addressed by id through the child's whole menu. A child without a View, or one
        // whose menu was rebuilt, lacks these ids, and the calls then have nothing to change.
        childMenu()->check(first, large);
        childMenu()->enable(first + 1, !large);
        // The position -1 appends, so By Name stays in front of By Size. The array holds pointers,
        // and its strings are deleted at the end, after the menu items have been made from them.
        DynPtrArray<String> sorts;
        sorts.insertAt(new String("By Name"), -1);
        if (large)
            sorts.insertAt(new String("By Size"), -1);
        // The old sort items give way to the new list from id first + 5 on. The items get
        // different key marks: the test below sees &By Name and B&y Size.
        childMenu()->replaceItems(first + 5, 2, &sorts, "(none)", true);
        sorts.deleteAllObjects();
        return 0;
    }
    // Menu as it would be after a change of the window's mode: a new bar, the old one destroyed.
    void rebuildMenu()
    {
        // The new View has one item with another id and there is no Folder popup. Copies of the
        // old items left in the frame's menu would therefore show up in the comparison.
        Menu* own = Menu::constructNew(-1, this);
        Menu* view = popupWith("&Refresh", first + 2);
        own->appendSubmenu(view, "&View");
        setMenu(own, true);
    }
    // This reads the child's own menu, which it keeps while its items are shown in the frame's.
    // The result is empty when the child has no menu or no View, as for child C.
    Texts viewTexts() const
    {
        Menu* own = childMenu();
        for (int i = 0; own && i < own->itemCount(); ++i)
            if (Menu::plainText(own->textAt(i).c_str()).equalsNoCase("View"))
                return itemTexts(own->submenuAt(i));
        return {};
    }
    int first;
    bool large = false;
    std::vector<HMENU> popups;
};

// The frame's own handler for opening popups. It notes the handle, which proves that the frame
// still gets its turn when a child's items share the menu.
struct FrameView {
    int onMenuPopup(WindowMessage& m)
    {
        popups.push_back(reinterpret_cast<HMENU>(m.wParam));
        return 0;
    }
    std::vector<HMENU> popups;
};

TEST(MdiFrame, OneViewHoldsTheFramesItemsAndTheActiveChildsInAnyOrderOfActivationAndClosing)
{
    Application* app = TestApp();
    ASSERT_EQ(app->mainWindow, nullptr);
    app->setModifierReader(&noModifiers);
    struct Case {
        const char* what;
        std::vector<std::string> steps; // "open A", "activate B", "close A", "destroy", "maximise", "next",
                                        // "restore", "rebuild A"; A and B have a View, C has none
    };
    const std::vector<Case> cases{
        {"a child over another closes", {"open A", "open B", "close B", "close A"}},
        {"the lower closes first", {"open A", "open B", "close A", "close B"}},
        {"back and forth", {"open A", "open B", "activate A", "activate B", "activate A", "close A", "close B"}},
        {"a child without View between", {"open A", "open C", "activate A", "open B", "activate C", "close C",
                                           "close B", "close A"}},
        {"the active one destroyed", {"open A", "open B", "destroy", "destroy"}},
        {"maximised, then the next", {"open A", "open B", "maximise", "next", "next", "open C", "destroy",
                                      "restore", "close A", "close B"}},
        {"the active child's menu replaced", {"open A", "rebuild A", "open B", "activate A", "rebuild A",
                                               "close A", "close B"}},
    };
    for (const Case& c : cases) {
        // Each case starts with a new frame and ends by deleting it, so no menu state carries over
        // to the next one.
        auto* frame = NewTestFrame();
        Menu* bar = Menu::constructNew(-1, frame);
        bar->appendSubmenu(popupWith("&Open", 100), "&File");
        Menu* view = popupWith("&Items", 110);
        Menu* processes = popupWith("&Run", 120);
        view->appendSubmenu(processes, "&Processes");
        // The frame's caption has no key mark while the children use &View. The two must still be
        // recognised as the same menu.
        bar->appendSubmenu(view, "View");
        bar->appendSubmenu(popupWith("&About", 190), "&Help");
        frame->setMenu(bar, true);
        frame->setMenuInsertion(1);
        MdiClient* client = AttachClient(frame);
        FrameCommands frameOwn;
        frame->onCommand(&frameOwn, &FrameCommands::onCommand, 110);
        FrameView frameView;
        frame->onInitMenuPopup(&frameView, &FrameView::onMenuPopup);
        const Texts frameItems{"&Items", "&Processes"};

        std::map<std::string, ViewChild*> open;
        // The children keep pointers to these flags. A map leaves its elements where they are as
        // more are added; a vector could move them and leave the pointers dangling.
        std::map<std::string, bool> deleted;
        const std::map<std::string, int> firstIds{{"A", 240}, {"B", 260}, {"C", 280}};
        int offset = 0;
        for (const std::string& step : c.steps) {
            // The step is split at the space: "open A" gives open and A. In "destroy" no space is
            // found, so the verb is the whole step and the name stays empty.
            const std::string verb = step.substr(0, step.find(' '));
            const std::string name = step.size() > verb.size() ? step.substr(verb.size() + 1) : "";
            SCOPED_TRACE(std::string(c.what) + ": " + step);
            if (verb == "open") {
                offset += 30;
                auto* child = new ViewChild(client, name.c_str(), IntRect(offset, offset, offset + 400, offset + 300),
                                            firstIds.at(name), name != "C");
                deleted[name] = false;
                child->deleted = &deleted[name];
                child->create();
                open[name] = child;
            } else if (verb == "activate") {
                open.at(name)->activate();
            } else if (verb == "close") {
                EXPECT_EQ(client->closeChild(open.at(name)), 0);
            } else if (verb == "rebuild") {
                open.at(name)->rebuildMenu();
            } else if (verb == "destroy") {
                // This goes straight to the client window without asking onClose(), so the child
                // disappears by a different path than closeChild(). The step names no child, as it
                // concerns whichever is active.
                SendMessageA(client->handle(), WM_MDIDESTROY, WPARAM(client->activeChild()->handle()), 0);
            } else if (verb == "maximise") {
                SendMessageA(client->handle(), WM_MDIMAXIMIZE, WPARAM(client->activeChild()->handle()), 0);
            } else if (verb == "restore") {
                SendMessageA(client->handle(), WM_MDIRESTORE, WPARAM(client->activeChild()->handle()), 0);
            } else if (verb == "next") {
                SendMessageA(client->handle(), WM_MDINEXT, 0, 0);
            }
            Pump(5);
            // Children that are gone are dropped from the map by their flags, since a step such as
            // destroy does not say which one it hit. The child pointers are not followed here,
            // because some may already be deleted.
            for (auto it = open.begin(); it != open.end();)
                it = deleted.at(it->first) ? open.erase(it) : std::next(it);

            // One View in the bar, the frame's own, its items where they were.
            ASSERT_EQ(viewPopups(bar), (std::vector<HMENU>{view->handle()}));
            EXPECT_EQ(GetSubMenu(view->handle(), 1), processes->handle());
            // The cast holds because the children opened in this test are all ViewChild objects.
            // With no active child it stays null, and the lines below allow for that.
            auto* active = static_cast<ViewChild*>(client->activeChild());
            // Opened as the user opens it: the child sets its items, the copies follow.
            SendMessageA(frame->handle(), WM_INITMENUPOPUP, WPARAM(view->handle()), 1);
            Texts expected = frameItems;
            // The child's texts are read after the message, because opening the menu makes its
            // handler refill them. Reading them earlier would compare with the state before the
            // refill.
            const Texts childItems = active ? active->viewTexts() : Texts{};
            if (!childItems.empty()) {
                // The empty text stands for the separator between the two groups. With A just
                // opened the list is Items, Processes, separator, Large Icons, Details, separator,
                // Arrange.
                expected.push_back("");
                expected.insert(expected.end(), childItems.begin(), childItems.end());
            }
            EXPECT_EQ(itemTexts(view->handle()), expected);
            // The answer is the position of the first child item. The frame has two items and the
            // separator is at 2, so the child's start at 3; -1 says that there are none, and then
            // no separator either.
            EXPECT_EQ(frame->childItemsAt(view->handle()), childItems.empty() ? -1 : int(frameItems.size()) + 1);
            // The frame's own submenu must not pick up child items although it sits in the same
            // View.
            EXPECT_EQ(itemTexts(processes->handle()), (Texts{"&Run"}));
            // The last element is read next, which is undefined for an empty vector, so the test
            // stops here if the frame was not called.
            ASSERT_FALSE(frameView.popups.empty());
            EXPECT_EQ(frameView.popups.back(), view->handle()) << "the frame still sets its own items";
        }
        EXPECT_TRUE(open.empty());
        delete frame;
        Pump(5);
    }
    app->setModifierReader(nullptr);
}

TEST(MdiFrame, AChildsItemsInTheFramesViewShowTheChildsStatesAndCommandsReachTheChildFirst)
{
    Application* app = TestApp();
    ASSERT_EQ(app->mainWindow, nullptr);
    app->setModifierReader(&noModifiers);
    auto* frame = NewTestFrame();
    Menu* bar = Menu::constructNew(-1, frame);
    Menu* view = popupWith("&Items", 110);
    bar->appendSubmenu(view, "&View");
    frame->setMenu(bar, true);
    MdiClient* client = AttachClient(frame);
    FrameCommands frameOwn;
    frame->onCommand(&frameOwn, &FrameCommands::onCommand, 110);

    auto* a = new ViewChild(client, "Catalogue", IntRect(10, 10, 410, 310), 240, true);
    a->create();
    Pump(5);
    // Position 0 of the child's bar is Folder, so its View is at 1.
    HMENU ownView = a->childMenu()->submenuAt(1);
    // In this state the handler checks the first item, greys the second and offers two sort
    // orders. The frame's copies can show that only if the handler ran and its result was copied
    // afterwards.
    a->large = true;
    SendMessageA(frame->handle(), WM_INITMENUPOPUP, WPARAM(view->handle()), 0);
    EXPECT_EQ(a->popups.back(), ownView) << "the child is asked about its own popup";
    EXPECT_TRUE(GetMenuState(view->handle(), 240, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_TRUE(GetMenuState(view->handle(), 241, MF_BYCOMMAND) & MF_GRAYED);
    // In the frame's View the positions are Items 0, separator 1, Large Icons 2, Details 3,
    // separator 4 and Arrange 5. The child's own View has no frame items before it, so there
    // Arrange is at 3.
    HMENU arrange = GetSubMenu(view->handle(), 5);
    ASSERT_NE(arrange, nullptr);
    EXPECT_NE(arrange, GetSubMenu(ownView, 3)) << "a copy, so the child's menu takes nothing with it";
    EXPECT_EQ(itemTexts(arrange), (Texts{"&By Name", "B&y Size"}));
    // A copied submenu opened on its own is refilled from the child's as well.
    a->large = false;
    SendMessageA(frame->handle(), WM_INITMENUPOPUP, WPARAM(arrange), 5);
    // The frame's message named the copy, yet the child gets the handle of its own Arrange. Its
    // handler needs to know nothing about the copies.
    EXPECT_EQ(a->popups.back(), GetSubMenu(ownView, 3));
    // The submenu is refilled in place. A new one would take away the popup that is just being
    // opened.
    EXPECT_EQ(GetSubMenu(view->handle(), 5), arrange) << "the open submenu keeps its handle";
    EXPECT_EQ(itemTexts(arrange), (Texts{"&By Name"}));
    screenshot("mdi-one-view");

    SendMessageA(frame->handle(), WM_COMMAND, 241, 0);
    // Id 245 is the first sort item. It was chosen from a copy but carries the child's id, so it
    // arrives like a command from the child's own menu.
    SendMessageA(frame->handle(), WM_COMMAND, 245, 0);
    SendMessageA(frame->handle(), WM_COMMAND, 110, 0);
    EXPECT_EQ(a->commands, (std::vector<int>{241, 245}));
    // 110 lies below the child's range, so the child leaves it and the frame's handler gets it.
    // The two ids before it must not appear here.
    EXPECT_EQ(frameOwn.ids, (std::vector<int>{110}));

    EXPECT_EQ(client->closeChild(a), 0);
    Pump(5);
    // The separator goes together with the child's items, which leaves the View as the frame first
    // made it.
    EXPECT_EQ(itemTexts(view->handle()), (Texts{"&Items"}));
    delete frame;
    Pump(5);
    app->setModifierReader(nullptr);
}

} // namespace
