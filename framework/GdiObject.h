#pragma once
// Small wrappers that own a drawing handle (or knowingly borrow a shared one) and delete it with
// themselves: pens, brushes, icons, cursors, palettes and fonts, and the resource reference through which
// the program's resources are loaded. Bitmaps are in Bitmap.h.

#include "foundation/Colour.h"
#include "foundation/IntGeometry.h"
#include "foundation/LogFont.h"
#include "foundation/String.h"

// The same declarations as <windows.h> gives, so that this header needs none of it.
struct HINSTANCE__;
typedef HINSTANCE__* HINSTANCE;
struct HPEN__;
typedef HPEN__* HPEN;
struct HBRUSH__;
typedef HBRUSH__* HBRUSH;
struct HICON__;
typedef HICON__* HICON;
typedef HICON HCURSOR;
struct HPALETTE__;
typedef HPALETTE__* HPALETTE;
struct HFONT__;
typedef HFONT__* HFONT;

// One resource of a module. The module is loaded at the first instance() and freed when the matching
// release() brings the count back to 0.
class ResourceRef {
public:
    // moduleName null or empty: the program itself. A negative id refers to no resource.
    explicit ResourceRef(int id, const char* moduleName = nullptr);
    // Copies name and id only; the copy loads the module for itself.
    ResourceRef(const ResourceRef& other);
    ResourceRef& operator=(const ResourceRef&) = delete;
    ~ResourceRef();

    // Null for a negative id. The named module, else (when it cannot be loaded or none is named) the
    // application's own instance.
    HINSTANCE instance();
    void release();
    // Forces the count down, frees the module and the name.
    void destroy();

    int id = -1;
    String moduleName;
    int useCount() const { return uses; }

private:
    HINSTANCE module = nullptr;
    int uses = 0;
    bool loaded = false; // the module came from LoadLibrary and must be freed
};

// The module name that new references take ("" = the program itself).
String& ResourceModule();

class GdiObject {
public:
    virtual ~GdiObject();
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;

    // Deletes the handle unless it is borrowed; the handle becomes null either way.
    void destroy();
    bool isValid() const { return handle != nullptr; }

    void* handle = nullptr;
    int borrowed = 0; // 1: shared or someone else's, never deleted here

protected:
    GdiObject() = default;
};

class Pen : public GdiObject {
public:
    // Wider than 1 a geometric pen (style gains PS_GEOMETRIC), else a cosmetic one.
    Pen(Colour colour, int style = 0, int width = 1);
    HPEN hpen() const { return static_cast<HPEN>(handle); }

    Colour colour;
    int style = 0;
    int width = 1;
};

class Brush : public GdiObject {
public:
    // A solid brush.
    explicit Brush(Colour colour);
    static Brush* constructHatch(Colour colour, int hatchStyle);
    // Borrowed: the stock object is never deleted.
    static Brush* constructStock(int stockIndex);
    HBRUSH hbrush() const { return static_cast<HBRUSH>(handle); }

    Colour colour;
    int hatch = -1; // the HS_ style; -1 for solid and stock brushes

private:
    Brush() = default;
};

class Icon : public GdiObject {
public:
    // A shared icon of the reference's module (borrowed); or, where the module keeps that id as the bytes
    // of an icon file in a data resource (the libraries' icons, see framework.rc), an icon made of its image
    // nearest the system's icon size (owned).
    explicit Icon(const ResourceRef& resource);
    ~Icon() override;
    // Borrowed unless owned.
    static Icon* constructFromHandle(HICON icon, bool owned);
    // With fromMessageBoxStyle, code is an MB_ICON style (none: no icon); otherwise a system icon number
    // (0: no icon). Borrowed.
    static Icon* constructSystem(int code, bool fromMessageBoxStyle);
    HICON hicon() const { return static_cast<HICON>(handle); }
    // The colour bitmap's size; 0 x 0 without icon or colour bitmap.
    IntPoint size() const;

private:
    Icon() = default;
};

class Cursor : public GdiObject {
public:
    // A system cursor such as IDC_ARROW or IDC_WAIT (borrowed).
    explicit Cursor(const char* systemCursorId);
    static Cursor* constructFromResource(const ResourceRef& resource);
    HCURSOR hcursor() const { return static_cast<HCURSOR>(handle); }

private:
    Cursor() = default;
};

class Palette : public GdiObject {
public:
    // Takes the handle over.
    explicit Palette(HPALETTE palette);
    HPALETTE hpalette() const { return static_cast<HPALETTE>(handle); }
};

// A system colour (COLOR_BTNFACE ...) as it is set now.
Colour SystemColour(int index);

// Bits of Font::constructFromFace's flags.
enum : int { FontItalic = 1, FontUnderline = 2, FontStrikeOut = 4 };

class Font : public GdiObject {
public:
    explicit Font(const LogFont& font);
    // Borrowed.
    static Font* constructFromHandle(HFONT font);
    // size is (lfWidth, lfHeight); the face keeps at most 31 characters so the record stays terminated.
    static Font* constructFromFace(const char* face, const IntPoint& size, int weight, int family = 0,
                                   int pitch = 0, int flags = 0, int escapement = 0, int orientation = 0,
                                   int charSet = 1, int outPrecision = 0, int clipPrecision = 0,
                                   int quality = 0);
    HFONT hfont() const { return static_cast<HFONT>(handle); }
    // All zero without a handle.
    LogFont logFont() const;

private:
    Font() = default;
};

