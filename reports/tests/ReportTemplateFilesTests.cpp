// The files of new and renamed templates: the next free REPORTn name, and a rename that keeps to the reports
// folder whatever was typed or chosen, refused onto an existing file.

#include "foundation/File.h"
#include "foundation/tests/TestKit.h"
#include "reports/templates/ReportTemplateFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using testkit::ScratchFolder;

namespace {
void Touch(const String& folder, const char* name)
{
    // The folder path has to end in a separator, since the name is appended as it is.
    const std::string path = std::string(folder.c_str()) + name;
    // Only the existence of the file matters, so it is left empty.
    if (FILE* f = std::fopen(path.c_str(), "wb"))
        std::fclose(f);
}

std::string NameOf(const String& path)
{
    // Passing false keeps the extension in the result, as the expected names show.
    return FileNamePart(path.c_str(), false).c_str();
}
} // namespace

TEST(ReportTemplateFiles, NewTakesTheFirstFreeNumber)
{
    ScratchFolder folder;
    EXPECT_EQ(NameOf(NewTemplatePath(folder.path.c_str(), ".IRP")), "REPORT1.IRP");
    Touch(folder.path, "REPORT1.IRP");
    Touch(folder.path, "REPORT2.IRP");
    Touch(folder.path, "REPORT4.IRP");
    Touch(folder.path, "REPORT3.NRP"); // another type's file does not count
    // Numbers 1, 2 and 4 are taken, so the gap at 3 is filled instead of going on to 5.
    EXPECT_EQ(NameOf(NewTemplatePath(folder.path.c_str(), ".IRP")), "REPORT3.IRP");
    EXPECT_EQ(NameOf(NewTemplatePath(folder.path.c_str(), ".NRP")), "REPORT1.NRP");
    for (int n = 1; n <= 99; n++) {
        String name;
        name.format("REPORT%i.MRP", n);
        Touch(folder.path, name.c_str());
    }
    // With 1 to 99 all taken there is no name to offer, and the empty path is how the caller
    // learns of it.
    EXPECT_TRUE(NewTemplatePath(folder.path.c_str(), ".MRP").isEmpty());
}

TEST(ReportTemplateFiles, WorksheetLayoutsTakeTheirOwnPrefixUpTo98)
{
    ScratchFolder folder;
    Touch(folder.path, "REPORT1.WZN"); // a report template's prefix is not a worksheet's
    EXPECT_EQ(NameOf(NewTemplatePath(folder.path.c_str(), ".WZN", "WORKS", 98)), "WORKS1.WZN");
    Touch(folder.path, "WORKS1.WZN");
    EXPECT_EQ(NameOf(NewTemplatePath(folder.path.c_str(), ".WZN", "WORKS", 98)), "WORKS2.WZN");
    // WORKS1 exists already, so this fills the rest of the range up to the limit of 98 passed in.
    for (int n = 2; n <= 98; n++) {
        String name;
        name.format("WORKS%i.WZN", n);
        Touch(folder.path, name.c_str());
    }
    EXPECT_TRUE(NewTemplatePath(folder.path.c_str(), ".WZN", "WORKS", 98).isEmpty()) << "WORKS99 is never offered";
}

TEST(ReportTemplateFiles, RenameStaysInTheFolderAndRefusesAnExistingFile)
{
    ScratchFolder folder;
    Touch(folder.path, "TAKEN.IRP");
    const struct {
        const char* chosen;
        TemplateRename answer;
        // Null means that no path may come back. A refused target still has a name, because the
        // path is filled in for TargetExists as well.
        const char* name;
    } cases[] = {
        {"Weekly", TemplateRename::Accepted, "Weekly.IRP"},
        {"weekly.irp", TemplateRename::Accepted, "weekly.irp"},
        {"C:\\elsewhere\\Monthly.IRP", TemplateRename::Accepted, "Monthly.IRP"},
        {"..\\..\\up", TemplateRename::Accepted, "up.IRP"},
        {"..\\x", TemplateRename::Accepted, "x.IRP"},
        {"a*b?c", TemplateRename::Accepted, "a#b#c.IRP"},
        {"TAKEN", TemplateRename::TargetExists, "TAKEN.IRP"},
        {"taken.IRP", TemplateRename::TargetExists, "taken.IRP"},
        {"", TemplateRename::NoName, nullptr},
        {"   ", TemplateRename::NoName, nullptr},
        {"..", TemplateRename::NoName, nullptr},
        {"C:\\elsewhere\\", TemplateRename::NoName, nullptr},
    };
    for (const auto& c : cases) {
        // Fresh for each case, so a path left by an earlier one cannot pass for an answer.
        String path;
        EXPECT_EQ(TemplateRenamePath(folder.path.c_str(), c.chosen, ".IRP", path), c.answer) << c.chosen;
        if (!c.name) {
            EXPECT_TRUE(path.isEmpty()) << c.chosen;
            continue;
        }
        EXPECT_EQ(NameOf(path), c.name) << c.chosen;
        // Compared as std::string so that the contents are checked, including the closing
        // separator.
        EXPECT_EQ(std::string(FolderPart(path.c_str(), false).c_str()), std::string(folder.path.c_str())) << c.chosen;
    }
}
