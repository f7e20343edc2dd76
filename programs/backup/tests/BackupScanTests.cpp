// The scan of an installation into the component tree, against a golden dump, and the node operations
// the runs rely on.

#include "programs/backup/tests/BackupTestKit.h"

#include <gtest/gtest.h>

namespace backuptest {
namespace {

class BackupScanTest : public BackupFixture {};

// Kinds, names, folders, ticks and file lists of the fixture installation. The item folders show: one
// "Associated Bitmaps" node for the picture that b and c share, d's picture under "Images", e's picture
// beside it not added twice, the shortcut's item bringing its own picture, a collection without items of
// its own kept for the collection inside it, and the disabled folder unticked with its collection.
const char* const ScanGolden = R"golden(12 "Current Installation (~/)" ~/ : brx.ini folders.ini setup.brx
  1 "Projects" ~/Projects/ : job1.ESJ PROJECT.BRX
    1 "Sub" ~/Projects/Sub/ : job2.BXJ
      1 "Deep" ~/Projects/Sub/Deep/ : job3.esj
  2 "Cnc Folder" ~/Cnc/ : p1.nc p2.nc
  3 "Database" ~/Data/ : tables.brx material.inf
    3 "Old" ~/Data/Old/ : old.brx
  4 "Item Folders" 
    4 "Ducts" ~/Items/Ducts/ : a.itm b.itm c.itm d.itm e.itm far.lnk a.bmp pic.bmp hum.wav
      11 "Associated Bitmaps" ~/Pics/ : common.bmp far.bmp
      10 "Images" ~/Images/ : shared.bmp
      4 "Fans.col" ~/Items/Ducts/Fans.col/ : f1.itm
      4 "Set.col" ~/Items/Ducts/Set.col/
        4 "Sub.col" ~/Items/Ducts/Set.col/Sub.col/ : g.itm
      4 "Round" ~/Items/Round/ : r.itm
    4 "Old" ~/Items/Old/ unticked : o.itm
      4 "Box.cal" ~/Items/Old/Box.cal/ unticked : k.itm
  5 "Cad Parts" 
    5 "DXF Files" ~/Dxf/ : a.dxf
      5 "s" ~/Dxf/s/ : b.dxf
    6 "VEXA Parts" ~/Parts/ : p.prt
    7 "Filters" ~/Filters/ : f.flt
  8 "Reports and Exports" ~/Reports/ : rep.irp print96.ini
  9 "Remnants" ~/Remnants/ : r1.rem
)golden";

TEST_F(BackupScanTest, TheInstallationScanGivesTheGoldenTree)
{
    BackupSet set;
    scanInstallation("scan-install", set);
    EXPECT_EQ(dump(set), ScanGolden);
    for (const BackupComponent* child : set.children)
        EXPECT_FALSE(child->isEmpty()) << child->name.c_str();

    // Without its own settings and index files the installation folder gives the root nothing.
    for (const char* own : {"brx.ini", "folders.ini", "setup.brx"})
        File(main.plus(own)).remove();
    BackupSet bare;
    bare.buildCurrentInstallation();
    bare.scan(nullptr, nullptr);
    EXPECT_EQ(bare.kind, ComponentPlain);
    EXPECT_TRUE(bare.folder.isEmpty());
    EXPECT_TRUE(bare.files.isEmpty());

    // A stop before the scan leaves only the kind nodes that were never filled, and those are pruned.
    std::atomic<int> stop{1};
    set.buildCurrentInstallation();
    set.scan(nullptr, &stop);
    EXPECT_EQ(set.children.count(), 0);
}

TEST(BackupPaths, ResolvingAndContainment)
{
    const struct {
        const char* path;
        const char* resolved;
    } cases[] = {
        {"C:/A/b/../c/./d.itm", "C:/A/c/d.itm"},
        {"c:\\A\\.\\", "c:/A/"},
        {"C:/A/..", "C:/"},
        {"C:/..", ""},
        {"../x", ""},
        {"/x/y", ""},
        {"a/../../x", ""},
        {"//srv/share/a/../b", "//srv/share/b"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(ResolvedPath(c.path).c_str(), c.resolved) << c.path;

    EXPECT_TRUE(PathIsInside("C:/A/b/", "C:/a"));
    EXPECT_TRUE(PathIsInside("C:/A/", "C:/A/"));
    EXPECT_FALSE(PathIsInside("C:/AB/", "C:/A/"));
    EXPECT_FALSE(PathIsInside("C:/A/../Windows/", "C:/A/"));
    EXPECT_FALSE(PathIsInside("x/", "x/"));
}

TEST(BackupNodes, FindsMovesAndCollects)
{
    BackupComponent root(ComponentPlain, "C:\\A");
    EXPECT_STREQ(root.folder.c_str(), "C:/A/");
    auto* projects = new BackupComponent(ComponentProjects, "C:/A/P");
    projects->files.insertAt(String("x.esj"));
    auto* unticked = new BackupComponent(ComponentCnc, "C:/A/N");
    unticked->files.insertAt(String("n.nc"));
    unticked->selected = 0;
    auto* inner = new BackupComponent(ComponentPlain, "C:/A/N/I");
    inner->files.insertAt(String("i.nc"));
    unticked->appendChild(inner);
    root.appendChild(projects);
    root.appendChild(unticked);

    EXPECT_EQ(root.findChildOfKind(ComponentCnc), unticked);
    EXPECT_EQ(root.findFolder("c:\\a\\n\\i\\"), inner);
    EXPECT_EQ(root.findFile("C:/a/p/X.ESJ"), projects);
    EXPECT_EQ(root.findFile("C:/A/P/y.esj"), nullptr);
    DynPtrArray<BackupComponent> restorable(false);
    EXPECT_EQ(root.collectRestorable(restorable, nullptr), 2);
    EXPECT_EQ(restorable.at(1), inner) << "an unticked node's children are still visited";

    BackupComponent target(ComponentPlain);
    target.name = "kept";
    unticked->moveContentsTo(target);
    EXPECT_EQ(target.kind, ComponentCnc);
    EXPECT_STREQ(target.name.c_str(), "kept");
    EXPECT_EQ(target.selected, 0);
    EXPECT_EQ(target.files.count(), 1);
    EXPECT_EQ(target.children.count(), 1);
    EXPECT_TRUE(unticked->isEmpty());
}

}  // namespace
}  // namespace backuptest
