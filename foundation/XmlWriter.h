#pragma once
// Writes an XML file front to back: declaration, nested sections with attributes, elements and comments.
// Nothing is read back. Texts arrive in the ANSI code page and leave as the ISO-8859-1 the declaration
// promises: markup characters are escaped and characters outside Latin-1 become character references.

#include "foundation/CursorList.h"
#include "foundation/DynPtrArray.h"
#include "foundation/File.h"
#include "foundation/String.h"

class XmlAttribute {
public:
    XmlAttribute(const char* name, const char* text);
    XmlAttribute(const char* name, int value);

    String name;
    String value;
};

class XmlWriter {
public:
    // Creates the file anew; when it cannot be created every later call does nothing.
    explicit XmlWriter(const char* path);
    ~XmlWriter() { close(); }

    XmlWriter(const XmlWriter&) = delete;
    XmlWriter& operator=(const XmlWriter&) = delete;

    bool isOpen() const { return file.isOpen(); }
    int openSectionCount() const { return sections.count(); }

    // Attributes are written in array order; the array stays the caller's.
    void beginSection(const char* name, const DynPtrArray<XmlAttribute>* attributes = nullptr);
    // Writes the closing tag in any case; a name that is not the innermost open section is reported.
    void endSection(const char* name);
    void element(const char* name, const char* text, const DynPtrArray<XmlAttribute>* attributes = nullptr);
    void elementInt(const char* name, int value, const DynPtrArray<XmlAttribute>* attributes = nullptr);
    // Trailing zeros and a trailing point dropped: 2.5 gives 2.5, 3.0 gives 3.
    void elementDouble(const char* name, double value, const DynPtrArray<XmlAttribute>* attributes = nullptr);
    // A text holding "--" is refused with a message.
    void comment(const char* text);
    // Reports sections left open, then closes the file.
    void finish();
    void close();

private:
    CursorList<String> sections; // open section names, innermost last
    File file;
};

// The XML forms of an ANSI text, ready for an ISO-8859-1 file. Exposed for the tests.
enum class XmlTextKind { Content, Attribute, Name, Comment };
String XmlEncode(const char* text, XmlTextKind kind);
