/*
 * Writes small XML files, compares them byte for byte with the expected text, and checks the text
 * encoding on its own through tables. Tests that read a file back keep the writer in an inner
 * block, so that its destructor has finished the file first. A Messages object collects what the
 * writer reports, which lets a test count the reports and check their wording. One test is skipped
 * unless the ANSI code page is 1252, and the last one leaves its file behind for an outside
 * checker.
 */
#include "foundation/XmlWriter.h"

#include "foundation/tests/TestKit.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

using namespace testkit;

namespace {

const std::string Declaration = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>";

// What the writer put after the declaration.
std::string Body(const String& path)
{
    // A wrong declaration is recorded as a failure but doesn't stop the test. Shorter contents are
    // returned whole, because substr throws when its start lies past the end.
    std::string bytes = ReadBytes(path.c_str());
    EXPECT_EQ(bytes.compare(0, Declaration.size(), Declaration), 0) << bytes;
    return bytes.size() >= Declaration.size() ? bytes.substr(Declaration.size()) : bytes;
}

// The caller owns the array and its attributes and passes them to Release after use. Index -1
// appends, so attributes are written in the order listed.
DynPtrArray<XmlAttribute>* Attributes(std::initializer_list<XmlAttribute*> list)
{
    auto* array = new DynPtrArray<XmlAttribute>;
    for (XmlAttribute* a : list)
        array->insertAt(a, -1);
    return array;
}

void Release(DynPtrArray<XmlAttribute>* array)
{
    // The attributes are deleted while the array still holds their pointers.
    array->deleteAllObjects();
    delete array;
}

} // namespace

TEST(XmlWriter, WritesElementsSectionsAndNumbersOnOneLine)
{
    ScratchFolder dir;
    String path = dir / "shapes.xml";
    Messages messages;
    {
        XmlWriter xml(path.c_str());
        ASSERT_TRUE(xml.isOpen());
        auto* sheet = Attributes({new XmlAttribute("id", 7), new XmlAttribute("gauge", "22")});
        xml.beginSection("Sheet", sheet);
        // The attributes can go as soon as the section has begun; the writer must not need them
        // later.
        Release(sheet);
        xml.element("Part", "A1");
        xml.elementInt("Count", -12);
        // Whole numbers lose their decimal point, and a million is written in full without an
        // exponent.
        for (double value : {0.25, 2.5, 3.0, -1.5, 1000000.0, 0.0})
            xml.elementDouble("L", value);
        // XML allows neither "--" inside a comment nor a dash just before the closing mark, so a
        // dash at either end gets an extra space.
        xml.comment("-x-");
        xml.comment("plain");
        xml.endSection("Sheet");
        EXPECT_EQ(xml.openSectionCount(), 0);
    }
    EXPECT_EQ(messages.count(), 0u);
    EXPECT_EQ(Body(path), "<Sheet id=\"7\" gauge=\"22\"><Part>A1</Part><Count>-12</Count>"
                          "<L>0.25</L><L>2.5</L><L>3</L><L>-1.5</L><L>1000000</L><L>0</L>"
                          "<!--  -x- --><!-- plain-->"
                          "</Sheet>");
}

TEST(XmlWriter, ReportsMisuseAndKeepsWriting)
{
    ScratchFolder dir;
    String path = dir / "misuse.xml";
    Messages messages;
    {
        XmlWriter xml(path.c_str());
        xml.beginSection("A");
        xml.endSection("B"); // out of place: written, reported, A stays open
        // A fatal check, because the next line indexes the message list.
        ASSERT_EQ(messages.count(), 1u);
        EXPECT_EQ(messages[0].text, "Badly formed XML : EndSection called out of place - B - " + std::string(path.c_str()));
        EXPECT_EQ(messages[0].type, unsigned(HookOk | HookIconInformation));
        EXPECT_EQ(xml.openSectionCount(), 1);

        xml.comment("a -- b"); // refused, nothing written
        ASSERT_EQ(messages.count(), 2u);
        EXPECT_EQ(messages[1].text, "XML Comment can not include \"--\"");
    }
    // The destructor finishes: A is reported, not closed in the file.
    ASSERT_EQ(messages.count(), 3u);
    EXPECT_EQ(messages[2].text, "Badly formed XML : Sections left open at close - " + std::string(path.c_str()));
    EXPECT_EQ(Body(path), "<A></B>");
}

TEST(XmlWriter, FileThatCannotBeCreatedMakesEverythingSilent)
{
    ScratchFolder dir;
    Messages messages;
    XmlWriter xml((dir / "no/such/folder/x.xml").c_str());
    EXPECT_FALSE(xml.isOpen());
    // None of these calls counts a section or reports anything, although the unmatched end and the
    // "--" comment would each bring a message with an open file.
    xml.beginSection("A");
    xml.element("B", "t");
    xml.endSection("C");
    xml.comment("--");
    xml.finish();
    EXPECT_EQ(xml.openSectionCount(), 0);
    EXPECT_EQ(messages.count(), 0u);
}

TEST(XmlWriter, EncodesTextsForTheirPlace)
{
    // A parser turns a raw line feed or tab in an attribute into a space, so both become
    // references there but stay as they are in content. A carriage return is a reference in
    // content too, since parsers would read it as a line feed.
    struct Case {
        const char* text;
        XmlTextKind kind;
        const char* encoded;
    } cases[] = {
        {"Tom & \"Jerry's\" <shop>", XmlTextKind::Content, "Tom &amp; &quot;Jerry&apos;s&quot; &lt;shop&gt;"},
        {"Tom & \"Jerry's\" <shop>", XmlTextKind::Attribute, "Tom &amp; &quot;Jerry&apos;s&quot; &lt;shop&gt;"},
        {"a\nb\tc\rd", XmlTextKind::Content, "a\nb\tc&#13;d"},
        {"a\nb\tc", XmlTextKind::Attribute, "a&#10;b&#9;c"},
        {"bell\x07" "end", XmlTextKind::Content, "bell?end"}, // not an XML character at all
        {"Cost<Total>", XmlTextKind::Name, "Cost_Total_"},
        {"a&b c", XmlTextKind::Name, "a_b_c"},
        {"3D", XmlTextKind::Name, "_3D"},
        {"ns:tag-1.x", XmlTextKind::Name, "ns:tag-1.x"},
        {"", XmlTextKind::Name, "_"},
        {"a < b & c", XmlTextKind::Comment, "a < b & c"},
        {"", XmlTextKind::Content, ""},
    };
    // Names can't hold references, so unusable characters become underscores. A leading digit gets
    // one in front, and an empty name becomes a single underscore.
    for (const Case& c : cases)
        EXPECT_STREQ(XmlEncode(c.text, c.kind).c_str(), c.encoded) << c.text;
}

// The declaration says ISO-8859-1, so the Latin-1 letters of the ANSI code page go out as their bytes and
// everything beyond Latin-1 as character references.
TEST(XmlWriter, BytesMatchTheDeclaredEncoding)
{
    // Bytes above 0x7F mean whatever the machine's code page says; the expected values hold only
    // for 1252.
    if (GetACP() != 1252)
        GTEST_SKIP() << "needs the Western ANSI code page";
    // Byte 0x80 is the euro sign, U+20AC, hence 8364. Names and comments can't carry a reference,
    // so there it turns into "_" or "?".
    struct Case {
        const char* text;
        XmlTextKind kind;
        const char* encoded;
    } cases[] = {
        {"caf\xE9", XmlTextKind::Content, "caf\xE9"},
        {"5 \x80", XmlTextKind::Content, "5 &#8364;"},
        {"\x93q\x94", XmlTextKind::Attribute, "&#8220;q&#8221;"},
        {"\xC5rhus\x80", XmlTextKind::Name, "\xC5rhus_"},
        {"\x80", XmlTextKind::Comment, "?"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(XmlEncode(c.text, c.kind).c_str(), c.encoded) << c.text;
}

TEST(XmlWriter, LongTextsAreWrittenWhole)
{
    ScratchFolder dir;
    String path = dir / "long.xml";
    std::string text(5000, 'x');
    // The character to escape comes last, so cutting the text anywhere would lose it.
    text += "&";
    {
        XmlWriter xml(path.c_str());
        xml.element("Note", text.c_str());
    }
    EXPECT_EQ(Body(path), "<Note>" + std::string(5000, 'x') + "&amp;</Note>");
}

// Leaves a document full of markup characters in the build folder; CTest then has xmllint check it.
TEST(XmlWriter, MarkupCharactersMakeWellFormedXml)
{
    String path(BINARY_DIR "/foundation/xml_escapes.xml");
    // A path from the root gets a drive letter in front, position 1 being the start: "/build"
    // becomes "Z:/build".
    if (path.firstChar() == '/')
        path.insertAt("Z:", 1);
    // A file left by an earlier run would otherwise satisfy the last check.
    DeleteFileA(path.c_str());
    Messages messages;
    {
        XmlWriter xml(path.c_str());
        ASSERT_TRUE(xml.isOpen());
        auto* export_ = Attributes({new XmlAttribute("source", "a<b>&\"c\"'d'")});
        xml.beginSection("Export", export_);
        Release(export_);
        // One attribute has markup characters in its name, so names need treatment as well as
        // values for the file to parse.
        auto* customer = Attributes({new XmlAttribute("name", "Tom & \"Jerry's\" <shop>"),
                                     new XmlAttribute("odd&name<", "line\nbreak"),
                                     new XmlAttribute("id", 42)});
        xml.beginSection("Customer", customer);
        Release(customer);
        xml.element("Note", "1 < 2 > 0 & \"q\" 'a'");
        xml.element("Weird<Name>&", "x");
        xml.elementDouble("Length", 12.5);
        xml.comment("Tom & Jerry <shop> 'quoted' \"too\"");
        xml.comment("-dash-");
        xml.endSection("Customer");
        xml.endSection("Export");
    }
    EXPECT_EQ(messages.count(), 0u);
    // Only the file's presence is checked here; whether it is well formed is left to xmllint.
    EXPECT_NE(ReadBytes(path.c_str()), "<missing>");
}
