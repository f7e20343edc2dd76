/*
 * Checks the set of report fields that RegisterReportFields() puts into the process-wide
 * TableRegistry: its content and order against a stored table, the choice by group mask, and the
 * names taken from the dictionary. Fields pick up their texts when they are registered, so the
 * tests fill or open the dictionary first and register afterwards. Registry and dictionary are
 * shared, and a test that reads the registry registers what it needs beforehand. CatalogueDump()
 * turns the registry into text, one line for a field, so that a difference can be read as a
 * difference between two files.
 */
#include "database/RecordContext.h"
#include "database/TableRegistry.h"
#include "foundation/Dictionary.h"
#include "foundation/TypeRegistry.h"
#include "jobs/Job.h"
#include "reports/fields/AttachmentSummaryField.h"
#include "reports/fields/CompositeField.h"
#include "reports/fields/HeaderValueField.h"
#include "reports/fields/TableField.h"
#include "reports/ReportFieldCatalogue.h"
#include "reports/pages/ElementPages.h"

#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

namespace {
// Uses the object's dynamic type, so a ReportField reference gives the name of the derived class.
// If the name cannot be demangled, the raw type name is returned instead.
std::string CatalogueClassName(const ReportField& field)
{
    int status = 0;
    char* readable = abi::__cxa_demangle(typeid(field).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : typeid(field).name();
    // The demangler allocates its result with malloc, so free() is the matching release; it
    // accepts the null pointer of a failed call.
    std::free(readable);
    return name;
}

// id, class, type flags, block, order: one line per registered field.
std::string CatalogueDump()
{
    int rowCount = 0;
    const ReportFieldRow* rows = ReportFieldRows(rowCount);
    TableRegistry& registry = GetTableRegistry();
    std::ostringstream out;
    out << "id\tclass\tflags\tblock\torder\n";
    for (int i = 0; i < registry.prototypeCount(); i++) {
        const ReportField* field = registry.prototypeAt(i);
        int block = 0;
        // The block is not taken from the registered field but looked up by id in the static rows.
        // A field without a row keeps block 0, and if two rows had the same id the later one would
        // count.
        for (int r = 0; r < rowCount; r++)
            if (rows[r].id == field->id)
                block = rows[r].block;
        char flags[16];
        std::snprintf(flags, sizeof flags, "0x%X", unsigned(field->typeFlags));
        // The last column counts from 1 while the registry counts from 0, so the field at index 0
        // is written with order 1.
        out << field->id << '\t' << CatalogueClassName(*field) << '\t' << flags << '\t' << block << '\t' << i + 1
            << '\n';
    }
    return out.str();
}

// One class that is expected to have no values yet. of<T>() keeps a maker for the class T, and
// name has to be spelled as CatalogueClassName() returns it, because the clone is compared with
// it.
struct PendingFieldCase {
    const char* name;
    std::function<ReportField*()> make;
    template <class T>
    static PendingFieldCase of(const char* name)
    {
        return {name, [] { return new T(7, "Caption", "", 0x111); }};
    }
};
}

TEST(ReportFieldCatalogue, RegistryEqualsTheTranscribedCatalogue)
{
    RegisterReportFields(FieldGroupAll);
    TableRegistry& registry = GetTableRegistry();
    // Ends the test on a wrong count, since the checks below reach up to index 612 and compare a
    // whole table.
    ASSERT_EQ(registry.prototypeCount(), 613);
    EXPECT_EQ(registry.prototypeAt(0)->id, 83);
    EXPECT_EQ(registry.prototypeAt(611)->id, 5031);
    EXPECT_EQ(registry.prototypeAt(612)->id, FieldServiceRecord);

    // Read in binary mode, as the comparison is byte for byte and translated line ends would count
    // as differences.
    std::ifstream file(SOURCE_DIR "/reports/tests/catalogue.tsv", std::ios::binary);
    ASSERT_TRUE(file.good());
    std::stringstream expected;
    expected << file.rdbuf();
    const std::string dumped = CatalogueDump();
    EXPECT_EQ(dumped, expected.str());
    // On a difference the actual table is written to the build folder, where it can be compared
    // with the expected file. The expected file itself is left untouched.
    if (dumped != expected.str())
        std::ofstream(BINARY_DIR "/reports/catalogue-dumped.tsv", std::ios::binary) << dumped;

    for (int absent : {1060, 1028, 1092})
        EXPECT_EQ(registry.find(absent), nullptr) << absent;
}

// The counts also show that a registration replaces the earlier one: after 80 fields for the first
// mask, the second leaves 41 and not 121.
TEST(ReportFieldCatalogue, MaskRegistersOnlyTheRowsWhoseBitsAreAllSet)
{
    struct MaskCase {
        int mask;
        int count;
        int first;
    };
    for (const MaskCase& c : {MaskCase{0x80, 80, 83}, MaskCase{0x01, 41, 107}}) {
        RegisterReportFields(c.mask);
        ASSERT_EQ(GetTableRegistry().prototypeCount(), c.count) << c.mask;
        EXPECT_EQ(GetTableRegistry().prototypeAt(0)->id, c.first) << c.mask;
    }
    // Puts the full set back for tests that run later in the same process.
    RegisterReportFields(FieldGroupAll);
}

TEST(ReportFieldCatalogue, SecondRegistrationAfterALanguageSwitchKeepsIdsAndTakesTheNewTexts)
{
    Dictionary& dictionary = TheDictionary();
    // Clears the dictionary first so that no text of the previous language remains, then registers
    // and appends the ids in registry order.
    auto registerIn = [&](const char* jobName, const char* job, std::vector<int>& ids) {
        dictionary.clear();
        dictionary.storeText(jobName, 1211);
        dictionary.storeText(job, 1210);
        RegisterReportFields(FieldGroupAll);
        for (int i = 0; i < GetTableRegistry().prototypeCount(); i++)
            ids.push_back(GetTableRegistry().prototypeAt(i)->id);
    };
    std::vector<int> english, german;
    registerIn("Job name", "Job", english);
    ReportField* field = GetTableRegistry().find(59);
    ASSERT_NE(field, nullptr);
    EXPECT_STREQ(field->name.c_str(), "Job name");
    EXPECT_STREQ(field->captionText.c_str(), "Job");

    registerIn("Auftragsname", "Auftrag", german);
    // Compares the whole sequence, so a field that kept its id but moved to another place would
    // fail too.
    EXPECT_EQ(german, english);
    // The field is looked up again and the pointer from before the second registration is not
    // used, because registering builds the set anew.
    field = GetTableRegistry().find(59);
    ASSERT_NE(field, nullptr);
    EXPECT_STREQ(field->name.c_str(), "Auftragsname");
    EXPECT_STREQ(field->captionText.c_str(), "Auftrag");
    dictionary.clear();
}

// The fields the choosers offer have names in the built dictionary; the job item fields with no row of
// their own stay registered for stored templates, nameless, and no chooser lists them.
TEST(ReportFieldCatalogue, OfferedFieldsHaveNamesAndTheUnlistedOnesStayRegistered)
{
    String commandLine;
    // The dictionary's own classes, which a test run alone has not met before.
    RegisterFrameworkTypes();
    // Opened before the registration, as the fields take their names from the dictionary at that
    // point. A result of 0 means that it could not be opened.
    ASSERT_NE(TheDictionary().open(BINARY_DIR "/diction.ary", commandLine), 0);
    RegisterReportFields(FieldGroupAll);
    const TableRegistry& registry = GetTableRegistry();
    const struct {
        int id;
        const char* name;
        const char* caption;
    } named[] = {{13, "Job reference", "Reference"},   {20, "Item number", "Item No."},
                 {339, "User field 1", "Job field 1"}, {340, "User field 2", "Job field 2"},
                 {359, "First counter", "Counter"},    {385, "Item sizes", "Sizes"}};
    for (const auto& n : named) {
        const ReportField* field = registry.find(n.id);
        ASSERT_NE(field, nullptr) << n.id;
        EXPECT_STREQ(field->name.c_str(), n.name) << n.id;
        EXPECT_STREQ(field->captionText.c_str(), n.caption) << n.id;
    }
    // The list comes from the chooser page itself, so an id newly offered there is checked here
    // without a change to this test.
    for (int id : CompositePage::OfferedFieldIds()) {
        const ReportField* field = registry.find(id);
        ASSERT_NE(field, nullptr) << id;
        EXPECT_FALSE(field->name.isEmpty()) << id;
    }
    // These ids must be found although both their texts are empty: a stored template refers to a
    // field by its id.
    for (int id : {112, 113, 148, 202, 242, 259, 322, 328, 329, 361, 386, 401, 411, 413, 447, 481, 5028}) {
        const ReportField* field = registry.find(id);
        ASSERT_NE(field, nullptr) << id;
        EXPECT_TRUE(field->name.isEmpty() && field->captionText.isEmpty()) << id;
    }
}

// Classes registered under their ids that still answer the base's empty text and 0. The change that builds
// a class's values takes it off this list.
TEST(ReportFieldCatalogue, ClassesStillWithoutValues)
{
    // Every class of the catalogue now builds its values.
    const std::vector<PendingFieldCase> pending;
    // While the list is empty the loop below has no rounds. An entry put on it with
    // PendingFieldCase::of<T>() fails here and is then checked for an empty text, the number 0 and
    // a clone that keeps class and name.
    EXPECT_TRUE(pending.empty());
    Job job;
    RecordContext context(&job);
    for (const PendingFieldCase& c : pending) {
        std::unique_ptr<ReportField> field(c.make());
        field->setContext(&context);
        // Starts with a text in it, so that an empty result shows that valueText() cleared it.
        String text("x");
        field->valueText(text, -1, 0, UnitCode(UnitCodeUnset), 0);
        EXPECT_TRUE(text.isEmpty()) << c.name;
        EXPECT_EQ(field->numericValue(-1, 0, UnitCode(UnitCodeUnset), 0), 0.0) << c.name;
        std::unique_ptr<ReportField> copy(field->clone());
        EXPECT_EQ(CatalogueClassName(*copy), c.name);
        EXPECT_STREQ(copy->name.c_str(), "Caption");
    }
}
