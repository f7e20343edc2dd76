// Tree views: a branch dragged onto its own descendant stays where it was while a drop elsewhere moves it,
// the expand button goes with the last child, expand asks for children again, check boxes cascade over a
// branch, label edits pass the tree's verdict, activation notices, and the read-only look.

#include "RealInput.h"

#include "controls/TreeView.h"
#include "framework/LayoutRule.h"

#include <gtest/gtest.h>
#include <commctrl.h>

#include <string>
#include <vector>

namespace {

// A tree that takes drops anywhere and counts what it is told.
class TestTree : public TreeView {
public:
    explicit TestTree(Window* parent, unsigned style = TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_EDITLABELS)
        : TreeView(parent, LayoutRule::constructWithRect(IntRect(10, 10, 300, 280)), style | WS_VISIBLE, 800)
    {
    }
    // A null parent makes a top-level item. With mark true the item shows an expand button
    // although it has no children yet.
    TreeItem* add(const char* text, TreeItem* parent = nullptr, bool mark = false)
    {
        return insertItem(new TreeItem(this, text, -1, nullptr), parent, nullptr, mark, false);
    }
    // Agrees to each drop, so a refusal seen in the drag test comes from TreeView's own rules and
    // not from this override.
    bool canDropOn(TreeItem&, TreeItem&) override { return true; }
    // A lazy branch (flag 1) gets its child when it is first opened.
    void onExpanding(TreeItem& item) override
    {
        // Counted before the flag is looked at, so a call that adds nothing counts too. Tests
        // compare with a value read beforehand rather than with a fixed number.
        ++expansions;
        // The firstChild check keeps a second expansion from adding a second "child".
        if (item.flag == 1 && !item.firstChild())
            add("child", &item);
    }
    bool acceptLabelEdit(TreeItem&, const char* text, int) override { return std::string(text) != "refused"; }
    bool onItemActivate(TreeItem& item) override
    {
        // The text is copied, so the record doesn't depend on the item living on. The result stays
        // false here, which lets the notice go on to the parent window.
        activated.push_back(item.text.c_str());
        return takeActivation;
    }
    // The names of the item's children, in order.
    std::vector<std::string> childrenOf(TreeItem* item)
    {
        std::vector<std::string> names;
        // A null item walks the top-level items instead, so childrenOf(nullptr) on the fixture's
        // tree gives "a", "d".
        for (TreeItem* child = item ? item->firstChild() : root(); child; child = child->nextSibling())
            names.push_back(child->text.c_str());
        return names;
    }
    TreeItem* named(const char* text)
    {
        // The first item with this text wins, so texts must be unique for a clear answer. Tests
        // use this after a move, when the old pointer no longer stands for the item.
        for (TreeItem* item : itemArray())
            if (item->text.equals(String(text)))
                return item;
        return nullptr;
    }
    int expansions = 0;
    std::vector<std::string> activated;
    bool takeActivation = false;
};

// Records notices sent to the host. Both vectors grow together, so messages[i] and items[i] belong
// to the same notice. The item pointers are only borrowed from the tree.
struct Posted {
    std::vector<unsigned> messages;
    std::vector<TreeItem*> items;
    int on(WindowMessage& m)
    {
        messages.push_back(m.message);
        items.push_back(reinterpret_cast<TreeItem*>(m.lParam));
        return 1;
    }
};

// Each test starts with four items: "a" holds "b", "b" holds "c", and "d" stands beside "a" at the
// top level.
struct TreeFixture : ::testing::Test {
    void SetUp() override
    {
        ControlHostApp();
        host = new ControlHost(IntRect(20, 20, 420, 320));
        tree = new TestTree(host);
        a = tree->add("a");
        b = tree->add("b", a);
        c = tree->add("c", b);
        d = tree->add("d");
        // Both branches are opened so that "c" is visible. The control has no rectangle for an
        // item inside a collapsed branch, and the drags and clicks need one.
        SendMessageA(tree->handle(), TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(a->handle));
        SendMessageA(tree->handle(), TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(b->handle));
        PumpFor(50);
    }
    void TearDown() override
    {
        // Only the host is deleted. The tree was made as its child and must not be deleted
        // separately here.
        delete host;
        PumpMessages(5);
    }
    POINT centreOf(TreeItem* item)
    {
        // The rectangle is that of the label alone, in the tree's client coordinates. A label from
        // 40 to 60 gives x = 50, clear of the button and the check box.
        const IntRect r = tree->itemRect(item, true);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    ControlHost* host = nullptr;
    TestTree* tree = nullptr;
    TreeItem* a = nullptr;
    TreeItem* b = nullptr;
    TreeItem* c = nullptr;
    TreeItem* d = nullptr;
};

TEST_F(TreeFixture, ADropOnAnOwnDescendantIsRefusedAndADropElsewhereMovesTheBranch)
{
    Posted posted;
    host->addHandler(&posted, &Posted::on, MsgTreeDragStarted);
    host->addHandler(&posted, &Posted::on, MsgTreeDropped);
    // "c" lies under "b", which lies under "a", so this move would hang the branch beneath itself.
    // A null result means refused, and the item itself is refused as a target as well.
    EXPECT_EQ(tree->moveItem(a, c), nullptr);
    EXPECT_EQ(tree->moveItem(a, a), nullptr);

    // The user drags "a" onto its grandchild "c": nothing moves.
    DragFromTo(tree->handle(), centreOf(a), centreOf(c));
    EXPECT_EQ(tree->childrenOf(nullptr), (std::vector<std::string>{"a", "d"}));
    EXPECT_TRUE(tree->holds(c));
    EXPECT_EQ(c->parent(), b);
    EXPECT_EQ(tree->itemCount(), 4);
    // Even a refused drop is announced. The assertion also guards front() below, which needs a
    // non-empty vector.
    ASSERT_GE(posted.messages.size(), 2u) << "drag started and dropped";
    EXPECT_EQ(posted.messages.front(), unsigned(MsgTreeDragStarted));

    // Dragged onto "d", the branch of "b" follows it, children and all, and the moved copy is selected.
    DragFromTo(tree->handle(), centreOf(b), centreOf(d));
    // The move builds new items, so the branch is looked up by name and the fixture's b and c are
    // not used after this.
    TreeItem* movedB = tree->named("b");
    ASSERT_NE(movedB, nullptr);
    EXPECT_EQ(movedB->parent(), d);
    EXPECT_EQ(tree->childrenOf(movedB), std::vector<std::string>{"c"});
    EXPECT_EQ(tree->selection(), movedB);
    EXPECT_FALSE(a->hasChildrenMark()) << "a lost its last child";
    // "b" and "c" were copied and the originals removed. Had the originals stayed, the count would
    // be 4 + 2 = 6.
    EXPECT_EQ(tree->itemCount(), 4);
    EXPECT_EQ(tree->dropTarget(), nullptr);
}

TEST_F(TreeFixture, DeletingTheLastChildRemovesTheExpandButton)
{
    TreeItem* lonely = tree->add("e", nullptr, true);
    EXPECT_TRUE(lonely->hasChildrenMark());
    TreeItem* child = tree->add("f", lonely);
    EXPECT_EQ(tree->deleteItem(child, true), 1);
    EXPECT_FALSE(lonely->hasChildrenMark());
    // The pointer serves only as a key to ask for. Nothing here reads through it after the
    // deletion.
    EXPECT_FALSE(tree->holds(child));

    // deleteChildren clears the mark, and sets it again when asked.
    tree->add("g", lonely);
    tree->add("h", lonely);
    // The result counts the children removed, "g" and "h".
    EXPECT_EQ(tree->deleteChildren(lonely, true, true), 2);
    EXPECT_TRUE(lonely->hasChildrenMark());
    EXPECT_EQ(lonely->firstChild(), nullptr);
    EXPECT_EQ(tree->deleteChildren(b, false, false), 1);
    EXPECT_FALSE(b->hasChildrenMark());
    // The four fixture items and "e" make five, and "c" has just gone with deleteChildren, which
    // leaves "a", "b", "d" and "e".
    EXPECT_EQ(tree->itemCount(), 4);
}

TEST_F(TreeFixture, ExpandAsksForTheChildrenAgainWhereThePlainMessageWouldNot)
{
    // The last constructor argument sets flag 1, which makes onExpanding add the child. The mark
    // lets the still empty folder be expanded at all.
    TreeItem* folder = tree->insertItem(new TreeItem(tree, "folder", -1, nullptr, 1), nullptr, nullptr, true, false);
    const int before = tree->expansions;
    EXPECT_TRUE(tree->expand(folder));
    EXPECT_EQ(tree->expansions, before + 1);
    // Collapsing first makes the next message a real expansion. The control remembers that the
    // item was expanded once and sends no further expanding notice for TVM_EXPAND.
    SendMessageA(tree->handle(), TVM_EXPAND, TVE_COLLAPSE, reinterpret_cast<LPARAM>(folder->handle));
    SendMessageA(tree->handle(), TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(folder->handle));
    EXPECT_EQ(tree->expansions, before + 1) << "expanded once before: the control stays quiet";
    SendMessageA(tree->handle(), TVM_EXPAND, TVE_COLLAPSE, reinterpret_cast<LPARAM>(folder->handle));
    tree->expand(folder);
    // One call came from the first expand, none from the plain message and one from this expand,
    // hence before + 2.
    EXPECT_EQ(tree->expansions, before + 2);
}

TEST_F(TreeFixture, AClickOnAnEmptyBoxTicksTheWholeBranchWithCascadingChecks)
{
    tree->enableCheckBoxes();
    tree->setCascadeChecks(true);
    // Gives each item a known empty box. In this test 0 is an empty box, 1 a ticked one and -1 no
    // box.
    for (TreeItem* item : {a, b, c, d})
        item->setCheckState(0);
    EXPECT_EQ(a->checkState(), 0);
    Posted posted;
    host->addHandler(&posted, &Posted::on, MsgTreeCheckClicked);

    // The box sits left of the label.
    const IntRect label = tree->itemRect(a, true);
    // Eight pixels left of the label falls inside the box: with a label starting at 60 the click
    // lands at x = 52.
    ClickAt(tree->handle(), label.left - 8, (label.top + label.bottom) / 2);
    for (TreeItem* item : {a, b, c})
        EXPECT_EQ(item->checkState(), 1) << item->text.c_str();
    EXPECT_EQ(d->checkState(), 0);
    // One notice for the item clicked. "b" and "c" changed through the cascade and are not
    // reported.
    EXPECT_EQ(posted.items, std::vector<TreeItem*>{a});
    Screenshot("tree-view-checked-branch");

    // Without cascading only the box clicked changes.
    tree->setCascadeChecks(false);
    const IntRect childLabel = tree->itemRect(b, true);
    // Waits until the double-click time is over, so this click can't be paired with the one
    // before.
    PumpFor(GetDoubleClickTime());
    ClickAt(tree->handle(), childLabel.left - 8, (childLabel.top + childLabel.bottom) / 2);
    // The click turns "b" from 1 to 0, while "c" below and "a" above keep the 1 from the cascade.
    EXPECT_EQ(b->checkState(), 0);
    EXPECT_EQ(c->checkState(), 1);
    EXPECT_EQ(a->checkState(), 1);
    b->setCheckState(-1);
    EXPECT_EQ(b->checkState(), -1) << "the box removed";
}

TEST_F(TreeFixture, LabelEditsPassTheTreesVerdictAndActivationFallsToTheParent)
{
    HWND edit = reinterpret_cast<HWND>(SendMessageA(tree->handle(), TVM_EDITLABELA, 0, reinterpret_cast<LPARAM>(d->handle)));
    ASSERT_NE(edit, nullptr);
    SetWindowTextA(edit, "refused");
    // FALSE ends the edit by saving, which brings the text to acceptLabelEdit. TRUE would cancel
    // and never test the verdict.
    SendMessageA(tree->handle(), TVM_ENDEDITLABELNOW, FALSE, 0);
    EXPECT_STREQ(d->text.c_str(), "d");
    // The control destroys its edit window when an edit ends, so the handle must be fetched anew.
    edit = reinterpret_cast<HWND>(SendMessageA(tree->handle(), TVM_EDITLABELA, 0, reinterpret_cast<LPARAM>(d->handle)));
    ASSERT_NE(edit, nullptr);
    SetWindowTextA(edit, "renamed");
    SendMessageA(tree->handle(), TVM_ENDEDITLABELNOW, FALSE, 0);
    EXPECT_STREQ(d->text.c_str(), "renamed");
    char shown[32] = {};
    TVITEMA node{};
    node.mask = TVIF_TEXT | TVIF_HANDLE;
    node.hItem = d->handle;
    node.pszText = shown;
    node.cchTextMax = sizeof shown;
    // Asks the control for its own text, since the item's text and the label on screen could
    // differ.
    SendMessageA(tree->handle(), TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&node));
    EXPECT_STREQ(shown, "renamed");

    // A double click on a leaf: the tree is asked first, then the parent is told.
    Posted posted;
    host->addHandler(&posted, &Posted::on, MsgTreeItemActivated);
    tree->select(c);
    const POINT at = centreOf(c);
    ClickAt(tree->handle(), at.x, at.y, true);
    PumpFor(50);
    EXPECT_EQ(tree->activated, std::vector<std::string>{"c"});
    EXPECT_EQ(posted.items, std::vector<TreeItem*>{c});
    // An item with an expand button is not activated.
    tree->select(b);
    PumpFor(GetDoubleClickTime());
    const POINT atB = centreOf(b);
    ClickAt(tree->handle(), atB.x, atB.y, true);
    // Still 1, from "c": the double click on "b" added nothing.
    EXPECT_EQ(tree->activated.size(), 1u);
}

TEST_F(TreeFixture, AReadOnlyTreeOnlyTakesTheFocus)
{
    tree->select(a);
    // setReadOnly returns the former state: false here, and true when it is switched off below.
    EXPECT_FALSE(tree->setReadOnly(true));
    EXPECT_EQ(SendMessageA(tree->handle(), TVM_GETBKCOLOR, 0, 0), LRESULT(GetSysColor(COLOR_BTNFACE)));
    const POINT at = centreOf(d);
    ClickAt(tree->handle(), at.x, at.y);
    EXPECT_EQ(tree->selection(), a);
    TypeKey(tree->handle(), VK_DOWN);
    EXPECT_EQ(tree->selection(), a);
    EXPECT_TRUE(tree->setReadOnly(false));
    // The same key now works, which shows that the earlier press was ignored and not lost. "a" is
    // expanded, so the next visible item is "b" and not "d".
    TypeKey(tree->handle(), VK_DOWN);
    EXPECT_EQ(tree->selection(), b);
}

} // namespace
