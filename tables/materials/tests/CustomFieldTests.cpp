// The custom fields of job headers and job items: a value changed from one type to another, the numbers
// a file's unnumbered fields get (never one another field holds), the values made from the definitions,
// and the set-up's two definition lists.

#include "tables/materials/tests/MaterialTestKit.h"

#include "tables/materials/CustomFields.h"

#include <memory>

namespace {

using archivetest::Block;
using archivetest::Bytes;
using archivetest::Header;

// Each test here builds its fields in memory or reads them through read(), which turns hand-built
// bytes into a real archive file, so the reading code runs as it does for a stored file. The base
// set-up runs first because read() writes into the folder it provides.
class CustomFieldTest : public materialtest::MaterialFolderTest {
protected:
    void SetUp() override
    {
        MaterialFolderTest::SetUp();
        // A function-local static is initialised once, so the types are registered by the first
        // test alone although SetUp runs before each one.
        static bool registered = [] {
            RegisterCustomFields();
            return true;
        }();
        (void)registered;
    }
    // The file name is fixed, so a second read in a test overwrites the first file. The result may
    // be null, which is why callers assert on it before they use it.
    template <class T> std::unique_ptr<T> read(const Bytes& bytes)
    {
        String file = dbtest::DatabaseFolderTest::folder / "fields.bin";
        archivetest::WriteFileBytes(file.c_str(), bytes);
        Archive archive(file.c_str(), ArchiveRead);
        std::unique_ptr<T> record(archive.readObjectAs<T>());
        EXPECT_FALSE(archive.failed());
        return record;
    }
};

// One value as stored: type, data, then field number. A number of 0 marks a field the file left
// unnumbered.
Bytes NumberValue(int32_t number, double value)
{
    return Block(CustomFieldValue::TypeId, {Bytes().i32(CustomFieldNumber).f64(value).i32(number)});
}

TEST_F(CustomFieldTest, AValueChangesTypeByConvertingItsData)
{
    CustomFieldValue value;
    value.setDoubleAs(2.75, CustomFieldNumber);
    value.fieldNumber = 4;
    // The converting constructor leaves its source alone: the text made next still says 2.75,
    // although this integer dropped the fraction (2, not a rounded 3). The field number travels
    // with the value.
    CustomFieldValue asInteger(value, CustomFieldInteger);
    EXPECT_EQ(asInteger.integer, 2);
    EXPECT_EQ(asInteger.fieldNumber, 4);
    CustomFieldValue asText(value, CustomFieldText);
    EXPECT_STREQ(asText.asText().c_str(), "2.75");

    CustomFieldValue text;
    text.setTextAs("12abc", CustomFieldText);
    // The change happens in place. The leading digits of "12abc" give 12, the rest is dropped, and
    // the old text is emptied so that no data of the former type stays behind.
    text.changeType(CustomFieldInteger);
    EXPECT_EQ(text.asInt(), 12);
    EXPECT_TRUE(text.text.isEmpty());

    CustomFieldValue empty;
    empty.setTextAs("", CustomFieldText);
    EXPECT_TRUE(empty.asText().isEmpty());
    EXPECT_FALSE(asInteger.setText("x")) << "only a text takes a text";
    // A value that was never given a type still answers, with 0 and an empty text.
    CustomFieldValue undefined;
    EXPECT_EQ(undefined.asInt(), 0);
    EXPECT_TRUE(undefined.asText().isEmpty());
}

// 0, 0, 5 read as 1, 2, 5; a 0 behind a 2 takes 3, not a second 2.
TEST_F(CustomFieldTest, UnnumberedFieldsTakeNumbersNoOtherFieldHolds)
{
    // The list is a count followed by one block per definition: name, default value, then the
    // optional flag. Of the three, Site alone is optional, which matters for createValues below.
    auto definitions = read<CustomFieldDefinitions>(Header(0).add(Block(
        CustomFieldDefinitions::TypeId,
        {Bytes().i32(3)
             .add(Block(CustomFieldDefinition::TypeId, {Bytes().str("Colour").add(NumberValue(0, 1)).i32(0)}))
             .add(Block(CustomFieldDefinition::TypeId, {Bytes().str("Site").add(NumberValue(0, 2)).i32(1)}))
             .add(Block(CustomFieldDefinition::TypeId, {Bytes().str("Batch").add(NumberValue(5, 3)).i32(0)}))})));
    ASSERT_NE(definitions, nullptr);
    ASSERT_EQ(definitions->definitions.count(), 3);
    EXPECT_EQ(definitions->definitions.at(0)->number(), 1);
    EXPECT_EQ(definitions->definitions.at(1)->number(), 2);
    EXPECT_EQ(definitions->definitions.at(2)->number(), 5);
    // One above the highest number held: 5 + 1.
    EXPECT_EQ(definitions->nextNumber(), 6);

    auto values = read<CustomFieldValues>(
        Header(0).add(Block(CustomFieldValues::TypeId, {Bytes().i32(2).add(NumberValue(2, 7)).add(NumberValue(0, 8))})));
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(values->values.at(0)->fieldNumber, 2);
    EXPECT_EQ(values->values.at(1)->fieldNumber, 3);
    EXPECT_EQ(values->findByNumber(3)->number, 8);

    // Only the optional definition: no values, and false.
    CustomFieldValues made;
    CustomFieldDefinitions optionalOnly;
    // The clone gives this list a definition of its own instead of sharing one object between two
    // lists.
    optionalOnly.definitions.insertAt(definitions->definitions.at(1)->clone());
    EXPECT_FALSE(optionalOnly.createValues(made));
    // Colour and Batch get a value each and Site is passed over. Position 1 is therefore Batch,
    // with its number 5 and its default 3: positions and field numbers are not the same thing.
    EXPECT_TRUE(definitions->createValues(made));
    ASSERT_EQ(made.values.count(), 2);
    EXPECT_EQ(made.values.at(1)->fieldNumber, 5);
    EXPECT_EQ(made.values.at(1)->number, 3);
    EXPECT_EQ(CustomFieldDefinitions().nextNumber(), 1);
}

// A definition has no number of its own: it sits in the default value, and number() answers it
// from there.
CustomFieldDefinition* SyncDefinition(int number, int optional, int32_t type = CustomFieldText)
{
    CustomFieldDefinition* definition = new CustomFieldDefinition(type);
    definition->defaultValue.fieldNumber = number;
    definition->optional = optional;
    return definition;
}

// Values for 1 and 9 against definitions 1 (optional) and 2: 1 stays, 2 joins at the end, 9 goes; a value
// whose definition changed its type follows it.
TEST_F(CustomFieldTest, ValuesFollowTheDefinitionsAndNumbersGrow)
{
    CustomFieldDefinitions definitions;
    definitions.definitions.insertAt(SyncDefinition(1, 1, CustomFieldInteger));
    definitions.definitions.insertAt(SyncDefinition(2, 0));
    CustomFieldValues values;
    // Both values start as the number 2.5. The first must come out as whole 2, because definition
    // 1 is an integer. Being optional does not cost a field the value it already has.
    for (int number : {1, 9}) {
        CustomFieldValue* value = new CustomFieldValue;
        value->setDoubleAs(2.5, CustomFieldNumber);
        value->fieldNumber = number;
        values.values.insertAt(value);
    }
    EXPECT_TRUE(definitions.syncValues(values));
    ASSERT_EQ(values.values.count(), 2);
    EXPECT_EQ(values.values.at(0)->fieldNumber, 1);
    EXPECT_EQ(values.values.at(0)->type, CustomFieldInteger);
    EXPECT_EQ(values.values.at(0)->asInt(), 2);
    EXPECT_EQ(values.values.at(1)->fieldNumber, 2);
    EXPECT_EQ(values.values.at(1)->type, CustomFieldText);

    // Type changes there and back: 2.5 to whole 2, back to 2.0.
    CustomFieldValue number;
    number.setDoubleAs(2.5, CustomFieldNumber);
    number.changeType(CustomFieldInteger);
    EXPECT_EQ(number.asInt(), 2);
    number.changeType(CustomFieldNumber);
    EXPECT_DOUBLE_EQ(number.asDouble(), 2.0);

    CustomFieldDefinitions numbered;
    // The order 1, 4, 2 tells the rules apart: the count plus one would give 4, which is taken,
    // and the last plus one would give 3. The highest plus one gives 5.
    for (int n : {1, 4, 2})
        numbered.definitions.insertAt(SyncDefinition(n, 0));
    EXPECT_EQ(numbered.nextNumber(), 5);
    EXPECT_EQ(numbered.highestNumber(), 4);
    EXPECT_EQ(numbered.findByNumber(4), numbered.definitions.at(1));
    CustomFieldDefinitions copy;
    // assign copies the definitions themselves, not the pointers, and keeps their order, so a
    // change to one list does not reach the other.
    copy.assign(numbered);
    EXPECT_EQ(copy.definitions.count(), 3);
    EXPECT_NE(copy.definitions.at(0), numbered.definitions.at(0));
    EXPECT_EQ(copy.definitions.at(2)->number(), 2);
}

TEST_F(CustomFieldTest, TheSetUpHoldsTheItemAndHeaderDefinitions)
{
    CustomFieldDefinitions* items = ItemFieldDefinitions(*db);
    CustomFieldDefinitions* headers = HeaderFieldDefinitions(*db);
    ASSERT_NE(items, nullptr);
    ASSERT_NE(headers, nullptr);
    // The lists are compared by address: items and headers are separate objects, and asking again
    // gives the same object, so edits made through one pointer are seen by later callers.
    EXPECT_NE(items, headers);
    EXPECT_EQ(ItemFieldDefinitions(*db), items) << "made once";
}

} // namespace
