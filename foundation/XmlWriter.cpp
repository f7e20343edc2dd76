#include "foundation/XmlWriter.h"

#include "foundation/Dictionary.h"
#include "foundation/Hooks.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <vector>

XmlAttribute::XmlAttribute(const char* name, const char* text) : name(name), value(text) {}

XmlAttribute::XmlAttribute(const char* name, int number) : name(name)
{
    value.format("%i", number);
}

// ---- encoding

// Names cannot carry references, so anything that is not a name character in Latin-1 becomes '_'.
static bool IsNameStart(unsigned c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' ||
           (c >= 0xC0 && c <= 0xFF && c != 0xD7 && c != 0xF7);
}

static bool IsNameChar(unsigned c)
{
    return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == 0xB7;
}

static void AppendReference(String& out, unsigned codePoint)
{
    out.appendFormat("&#%u;", codePoint);
}

// The code points of an ANSI text; pure ASCII needs no conversion.
static std::vector<unsigned> CodePoints(const char* text)
{
    std::vector<unsigned> points;
    bool ascii = true;
    for (const char* p = text; *p; ++p)
        if (static_cast<unsigned char>(*p) >= 0x80)
            ascii = false;
    if (ascii) {
        for (const char* p = text; *p; ++p)
            points.push_back(static_cast<unsigned char>(*p));
        return points;
    }
    int units = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    if (units <= 0)
        return points;
    std::vector<wchar_t> wide(static_cast<std::size_t>(units));
    MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), units);
    for (int i = 0; i < units - 1; ++i) {
        unsigned u = wide[static_cast<std::size_t>(i)];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units - 1) {
            unsigned low = wide[static_cast<std::size_t>(i + 1)];
            if (low >= 0xDC00 && low <= 0xDFFF) {
                points.push_back(0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                ++i;
                continue;
            }
        }
        points.push_back(u);
    }
    return points;
}

// Characters XML 1.0 does not allow at all, not even as references.
static bool IsXmlChar(unsigned c)
{
    if (c < 0x20)
        return c == '\t' || c == '\n' || c == '\r';
    if (c >= 0xD800 && c <= 0xDFFF)
        return false;
    return c != 0xFFFE && c != 0xFFFF && c <= 0x10FFFF;
}

String XmlEncode(const char* text, XmlTextKind kind)
{
    String out;
    std::vector<unsigned> points = CodePoints(text ? text : "");
    if (kind == XmlTextKind::Name) {
        for (std::size_t i = 0; i < points.size(); ++i) {
            unsigned c = points[i];
            if (i == 0 && !IsNameStart(c) && IsNameChar(c))
                out.appendChar('_'); // "3D" stays readable as "_3D"
            out.appendChar(IsNameChar(c) ? char(c) : '_');
        }
        if (out.isEmpty())
            out.appendChar('_');
        return out;
    }
    for (unsigned c : points) {
        if (!IsXmlChar(c)) {
            out.appendChar('?');
            continue;
        }
        if (kind == XmlTextKind::Comment) {
            // References mean nothing inside a comment.
            out.appendChar(c <= 0xFF ? char(c) : '?');
            continue;
        }
        switch (c) {
        case '&': out.append("&amp;"); continue;
        case '<': out.append("&lt;"); continue;
        case '>': out.append("&gt;"); continue;
        case '"': out.append("&quot;"); continue;
        case '\'': out.append("&apos;"); continue;
        case '\r': out.append("&#13;"); continue;
        case '\n':
        case '\t':
            // A parser turns raw line ends and tabs in an attribute into blanks.
            if (kind == XmlTextKind::Attribute)
                AppendReference(out, c);
            else
                out.appendChar(char(c));
            continue;
        default: break;
        }
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
            out.appendChar(char(c));
        else
            AppendReference(out, c);
    }
    return out;
}

// ---- writer

static void InformUser(const String& text)
{
    // Captioned as every printf-style notice of the program is.
    FoundationMessage(text.c_str(), TheDictionary().text(1041), HookOk | HookIconInformation);
}

XmlWriter::XmlWriter(const char* path) : file(path)
{
    if (file.open(FileWrite | FileText))
        file.writeText("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>");
}

void XmlWriter::beginSection(const char* name, const DynPtrArray<XmlAttribute>* attributes)
{
    if (!file.isOpen())
        return;
    String tag("<");
    tag.appendString(XmlEncode(name, XmlTextKind::Name));
    if (attributes) {
        for (const XmlAttribute* attribute : *attributes) {
            if (!attribute)
                continue;
            tag.appendChar(' ');
            tag.appendString(XmlEncode(attribute->name.c_str(), XmlTextKind::Name));
            tag.append("=\"");
            tag.appendString(XmlEncode(attribute->value.c_str(), XmlTextKind::Attribute));
            tag.appendChar('"');
        }
    }
    tag.appendChar('>');
    // Written whole rather than through the formatted output, whose buffer would cut a long text.
    file.writeText(tag);
    sections.insertAt(String(name), -1);
}

void XmlWriter::endSection(const char* name)
{
    if (!file.isOpen())
        return;
    if (sections.count() > 0 && std::strcmp(sections.at(sections.count() - 1).c_str(), name ? name : "") == 0) {
        sections.removeAt(-1);
    } else {
        String message;
        message.format("Badly formed XML : EndSection called out of place - %s - %s", name ? name : "",
                       file.name.c_str());
        InformUser(message);
    }
    String tag("</");
    tag.appendString(XmlEncode(name, XmlTextKind::Name));
    tag.appendChar('>');
    file.writeText(tag);
}

void XmlWriter::element(const char* name, const char* text, const DynPtrArray<XmlAttribute>* attributes)
{
    if (!file.isOpen())
        return;
    beginSection(name, attributes);
    file.writeText(XmlEncode(text, XmlTextKind::Content));
    endSection(name);
}

void XmlWriter::elementInt(const char* name, int value, const DynPtrArray<XmlAttribute>* attributes)
{
    String text;
    text.format("%i", value);
    element(name, text.c_str(), attributes);
}

void XmlWriter::elementDouble(const char* name, double value, const DynPtrArray<XmlAttribute>* attributes)
{
    String text;
    text.format("%f", value);
    if (text.findChar('.'))
        text.trimZeros(true);
    element(name, text.c_str(), attributes);
}

void XmlWriter::comment(const char* text)
{
    if (!file.isOpen())
        return;
    String body(text);
    if (body.find("--")) {
        InformUser(String("XML Comment can not include \"--\""));
        return;
    }
    if (body.firstChar() == '-')
        body.insertAt(" ", 1);
    if (body.lastChar() == '-')
        body.appendChar(' ');
    String out("<!-- ");
    out.appendString(XmlEncode(body.c_str(), XmlTextKind::Comment));
    out.append("-->");
    file.writeText(out);
}

void XmlWriter::finish()
{
    if (!file.isOpen())
        return;
    if (sections.count() > 0) {
        String message;
        message.format("Badly formed XML : Sections left open at close - %s", file.name.c_str());
        InformUser(message);
    }
    file.close();
}

void XmlWriter::close()
{
    finish();
    sections.clear();
}
