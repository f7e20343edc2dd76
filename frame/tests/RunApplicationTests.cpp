// The start-up's reading of the command line: the language option leaves it, the rest is the job path.

#include "frame/RunApplication.h"

#include "database/Database.h"
#include "database/DatabaseTableType.h"
#include "foundation/Dictionary.h"
#include "foundation/TypeRegistry.h"
#include "framework/CommandEntryList.h"
#include "framework/FontDescription.h"
#include "database/TextStyle.h"
#include "layouts/PrintFont.h"
#include "geometry/DisplayFlags.h"
#include "geometry/GeometryHooks.h"
#include "geometry/Part.h"
#include "tables/components/Seam.h"
#include "tables/components/SeamTable.h"
#include "tables/machines/ColourTable.h"

#include <gtest/gtest.h>

namespace {

TEST(StartupCommandLine, TheJobPathIsWhatTheLanguageOptionLeaves)
{
    struct Case {
        const char* commandLine;
        const char* jobPath;
    } cases[] = {
        {"/l=#2", ""},
        {"\"C:/Jobs/Duct Run.BXJ\" /l=#1", "C:/Jobs/Duct Run.BXJ"},
        {"/L=English \"C:/Jobs/Duct Run.BXJ\"", "C:/Jobs/Duct Run.BXJ"},
        {"C:/Jobs/Duct Run.BXJ", "C:/Jobs/Duct Run.BXJ"},
        {" \t C:/Jobs/plain.BXJ \t ", "C:/Jobs/plain.BXJ"},
        {"\"C:/Jobs/a b.BXJ\" and more", "C:/Jobs/a b.BXJ"},
        {"", ""},
        {" \t ", ""},
    };
    for (const Case& c : cases) {
        String workingCopy(c.commandLine);
        workingCopy.trim(0);
        Dictionary dictionary;
        dictionary.languageFromCommandLine(workingCopy);
        String jobPath = TakeJobPath(workingCopy);
        EXPECT_STREQ(jobPath.c_str(), c.jobPath) << "command line [" << c.commandLine << "]";
    }
}

TEST(Startup, RegistersTheSeamTableWithTheDatabaseAndItsRecordsWithTheReaders)
{
    EXPECT_EQ(RegisterAllPersistentClasses(), 1);
    EXPECT_NE(DatabaseTableTypeOf(MemberSeams), nullptr);
    for (int32_t id : {Database::TypeId, SeamTable::TypeId, Seam::TypeId, SeamNotch::TypeId})
        EXPECT_TRUE(GetTypeRegistry().contains(id)) << id;
}

TEST(Startup, RegistersTheFrameworkTypesOfEveryFolderBeforeTheDictionary)
{
    RegisterAllFrameworkTypes();
    for (int32_t id : {FontDescription::TypeId, TextStyle::TypeId, PrintFont::TypeId, CommandEntry::TypeId,
                       CommandEntryList::TypeId})
        EXPECT_TRUE(GetTypeRegistry().contains(id)) << id;
    Persistent* entry = GetTypeRegistry().create(CommandEntry::TypeId);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(static_cast<CommandEntry*>(entry)->id, -1) << "made with id -1 before it reads itself";
    delete entry;
}

TEST(Startup, RegistersTheGeometryAndTheColourTableAndFillsTheirLookUps)
{
    EXPECT_EQ(RegisterAllPersistentClasses(), 1);
    for (int32_t id : {Part::TypeId, DisplayFlags::TypeId, ColourTable::TypeId})
        EXPECT_TRUE(GetTypeRegistry().contains(id)) << id;
    EXPECT_NE(DatabaseTableTypeOf(MemberColours), nullptr);
    GeometryHooks& hooks = TheGeometryHooks();
    EXPECT_NE(hooks.colourTable, nullptr);
    EXPECT_NE(hooks.seamRecordIfAny, nullptr);
    EXPECT_NE(hooks.seamName, nullptr);
    EXPECT_NE(hooks.seamNotchValue, nullptr);
}

} // namespace
