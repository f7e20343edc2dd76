#pragma once
// A fixture installation for BRXBACK's tests, made afresh under the build folder (kept there for the
// outside checks): projects two levels deep, database, reports, DXF, PARTS and FILTERS, remnants, images, and
// FOLDERS.INI with item folders (one disabled, collections inside collections, a shortcut, item pictures
// beside the items, in IMAGES and elsewhere). Also the tree dump the golden comparison reads.

#include "jobs/tests/JobRecordKit.h"

#include "foundation/ProgramPaths.h"
#include "framework/ShellItemList.h"
#include "programs/backup/BackupSet.h"
#include "windows/items/ItemFolderSettings.h"

#include <objbase.h>

#include <string>

namespace backuptest {

// A folder of the build tree as the Windows side names it, with its final '/'.
inline String BuildFolder(const char* name)
{
    String path(BINARY_DIR "/programs/backup/");
    path.append(name);
    if (path.lastChar() != '/')
        path.appendChar('/');
    return path;
}

inline void WriteText(const String& path, const char* text)
{
    File(FolderPart(path.c_str(), false)).createFolder();
    File file(path);
    ASSERT_TRUE(file.open(FileWrite));
    file.writeText(text);
    file.close();
}

inline std::string ReadText(const String& path)
{
    File file(path);
    if (!file.open(FileRead))
        return "<missing>";
    std::string text(size_t(file.size()), '\0');
    file.read(text.data(), int(text.size()));
    return text;
}

class BackupFixture : public jobtest::JobRecordTest {
protected:
    String main;   // the installation folder, '/' at its end

    void SetUp() override
    {
        JobRecordTest::SetUp();
        static bool registered = [] {
            RegisterBackupClasses();
            return true;
        }();
        (void)registered;
        CoInitialize(nullptr);
    }
    void TearDown() override
    {
        CoUninitialize();
        JobRecordTest::TearDown();
    }

    // The installation at the build folder's name, made afresh.
    void makeInstallation(const char* name)
    {
        File::removeFolder(BuildFolder(name).c_str(), false);
        useInstallation(name);
        fillInstallation();
    }
    // Every program path points into the installation at the build folder's name.
    void useInstallation(const char* name)
    {
        main = BuildFolder(name);
        File(main).createFolder();
        ProgramPaths& paths = TheProgramPaths();
        paths.reset();
        String bare = main;
        bare.dropRight(1);
        paths.addPath(PathMain, bare.c_str());
        const struct {
            int kind;
            const char* folder;
        } kinds[] = {{PathProject, "Projects"}, {PathCnc, "Cnc"}, {PathDatabase, "Data"}, {PathDxf, "Dxf"},
                     {PathParts, "Parts"}, {PathFilters, "Filters"}, {PathRemnants, "Remnants"},
                     {PathImages, "Images"}, {PathReports, "Reports"}};
        for (const auto& kind : kinds)
            paths.addPath(kind.kind, main.plus(kind.folder).c_str());
        paths.loaded = 1;
        SetWorkingFolder(main.c_str());
    }
    void fillInstallation()
    {
        for (const char* file : {"brx.ini", "setup.brx", "readme.txt", "Projects/job1.ESJ", "Projects/PROJECT.BRX",
                                 "Projects/Sub/job2.BXJ", "Projects/Sub/Deep/job3.esj", "Projects/Other/notes.doc",
                                 "Cnc/p1.nc", "Cnc/p2.nc", "Data/tables.brx", "Data/material.inf", "Data/Old/old.brx",
                                 "Data/Old/Older/older.brx", "Dxf/a.dxf", "Dxf/s/b.dxf", "Parts/p.prt",
                                 "Filters/f.flt", "Remnants/r1.rem", "Remnants/skip.txt", "Reports/rep.irp",
                                 "Reports/print96.ini", "Images/shared.bmp", "Pics/common.bmp",
                                 "Items/Ducts/a.bmp", "Items/Ducts/pic.bmp", "Items/Ducts/hum.wav",
                                 "Items/Ducts/Set.col/readme.txt"})
            WriteText(main.plus(file), file);
        item("Items/Ducts/a.itm", nullptr);
        item("Items/Ducts/b.itm", "Pics/common.bmp");
        item("Items/Ducts/c.itm", "Pics/common.bmp");
        item("Items/Ducts/d.itm", "Images/shared.bmp");
        item("Items/Ducts/e.itm", "Items/Ducts/pic.bmp");
        item("Items/Ducts/Fans.col/f1.itm", nullptr);
        item("Items/Ducts/Set.col/Sub.col/g.itm", nullptr);
        item("Items/Round/r.itm", nullptr);
        item("Items/Old/o.itm", nullptr);
        item("Items/Old/Box.cal/k.itm", nullptr);
        item("Far/far.itm", "Pics/far.bmp");
        WriteText(main.plus("Pics/far.bmp"), "far");
        ShellItemList shell;
        shell.createLink(nullptr, main.plus("Far/far.itm").c_str(), "far item",
                         main.plus("Items/Ducts/far.lnk").c_str());

        ItemFolderSettings settings(main.plus("folders.ini").c_str());
        ItemFolder* ducts = settings.addFolder(nullptr, "Ducts", main.plus("Items/Ducts/").c_str(), 1);
        settings.addFolder(ducts, "Round", main.plus("Items/Round/").c_str(), 1);
        settings.addFolder(nullptr, "Old", main.plus("Items/Old/").c_str(), 0);
        ASSERT_GT(settings.save(), 0);
    }

    // The fixture installation made afresh under the name, scanned into the set.
    void scanInstallation(const char* name, BackupSet& set)
    {
        makeInstallation(name);
        set.buildCurrentInstallation();
        set.scan(nullptr, nullptr);
    }
    // A backup run without its progress box; 0 done.
    static int RunBackup(BackupSet& set)
    {
        return set.runBackup(nullptr,
                             [&set] { return set.createArchive(set.archivePath.c_str(), nullptr, nullptr) ? 0 : 1; });
    }

    // An item file whose picture is the given file of the installation (none: the bitmap beside it).
    void item(const char* file, const char* picture)
    {
        const String path = main.plus(file);
        File(FolderPart(path.c_str(), false)).createFolder();
        JobItem item;
        item.setItem(jobtest::RoundStraight().release());
        if (picture)
            item.setIconPath(main.plus(picture).c_str(), path.c_str());
        ASSERT_EQ(item.saveToFile(path.c_str(), 0), 1) << file;
    }

    // The tree as text, paths inside the installation shortened to "~/".
    std::string shortPath(const String& path) const
    {
        std::string text(path.c_str());
        if (!main.isEmpty() && text.size() >= size_t(main.length()) && _strnicmp(text.c_str(), main.c_str(), size_t(main.length())) == 0)
            return "~/" + text.substr(size_t(main.length()));
        return text;
    }
    std::string dump(const BackupComponent& node, int depth = 0) const
    {
        std::string line(size_t(depth) * 2, ' ');
        std::string name(node.name.c_str());
        if (size_t at = name.find(main.c_str()); !main.isEmpty() && at != std::string::npos)
            name.replace(at, size_t(main.length()), "~/");
        line += std::to_string(node.kind) + " \"" + name + "\" " + shortPath(node.folder) +
                (node.selected ? "" : " unticked") + (node.base.isEmpty() ? "" : " base " + shortPath(node.base));
        if (!node.files.isEmpty()) {
            line += " :";
            for (const String& file : node.files)
                line += std::string(" ") + file.c_str();
        }
        line += "\n";
        for (const BackupComponent* child : node.children)
            line += dump(*child, depth + 1);
        return line;
    }
};

}  // namespace backuptest
