#include "framework/GdiObject.h"

#include "framework/Application.h"

#include <windows.h>

#include <climits>
#include <cstdlib>
#include <cstring>

// ---- ResourceRef

String& ResourceModule()
{
    static String name;
    return name;
}

static HINSTANCE OwnInstance()
{
    if (Application* app = TheApp())
        if (app->instance())
            return app->instance();
    return GetModuleHandleA(nullptr);
}

ResourceRef::ResourceRef(int id, const char* name) : id(id), moduleName(name ? name : "")
{
}

ResourceRef::ResourceRef(const ResourceRef& other) : id(other.id), moduleName(other.moduleName)
{
}

ResourceRef::~ResourceRef()
{
    destroy();
}

HINSTANCE ResourceRef::instance()
{
    if (id < 0)
        return nullptr;
    if (uses == 0) {
        module = nullptr;
        loaded = false;
        if (!moduleName.isEmpty()) {
            HINSTANCE library = LoadLibraryA(moduleName.c_str());
            if (reinterpret_cast<uintptr_t>(library) > 32) {
                module = library;
                loaded = true;
            }
        }
        if (!module)
            module = OwnInstance();
    }
    ++uses;
    return module;
}

void ResourceRef::release()
{
    if (uses == 1) {
        if (loaded && module)
            FreeLibrary(module);
        module = nullptr;
        loaded = false;
    }
    if (uses > 0)
        --uses;
}

void ResourceRef::destroy()
{
    if (uses > 1)
        uses = 1;
    release();
    moduleName.free();
}

// ---- GdiObject

GdiObject::~GdiObject()
{
    destroy();
}

void GdiObject::destroy()
{
    if (!borrowed && handle)
        DeleteObject(static_cast<HGDIOBJ>(handle));
    handle = nullptr;
}

// ---- Pen

Colour SystemColour(int index)
{
    return Colour::fromValue(GetSysColor(index));
}

Pen::Pen(Colour colour, int style, int width) : colour(colour), style(style), width(width)
{
    if (width > 1) {
        LOGBRUSH brush{BS_SOLID, colour.value, 0};
        this->style = style | PS_GEOMETRIC;
        handle = ExtCreatePen(DWORD(this->style), DWORD(width), &brush, 0, nullptr);
    } else {
        handle = CreatePen(style, width, colour.value);
    }
}

// ---- Brush

Brush::Brush(Colour colour) : colour(colour)
{
    handle = CreateSolidBrush(colour.value);
}

Brush* Brush::constructHatch(Colour colour, int hatchStyle)
{
    auto* brush = new Brush();
    brush->colour = colour;
    brush->hatch = hatchStyle;
    brush->handle = CreateHatchBrush(hatchStyle, colour.value);
    return brush;
}

Brush* Brush::constructStock(int stockIndex)
{
    auto* brush = new Brush();
    brush->borrowed = 1;
    brush->handle = GetStockObject(stockIndex);
    return brush;
}

// ---- Icon

// At the system's icon size: without a size some systems hand out the largest image of the icon.
constexpr UINT IconFlags = LR_SHARED | LR_DEFAULTSIZE;

namespace {

// An icon file kept in a data resource: its directory (6 bytes, then 16 an image) and the images, every
// offset checked against the resource's size.
HICON iconFromData(HINSTANCE module, int id)
{
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id), RT_RCDATA);
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const auto* bytes = loaded ? static_cast<const BYTE*>(LockResource(loaded)) : nullptr;
    const size_t size = found ? SizeofResource(module, found) : 0;
    auto word = [&](size_t at) { return unsigned(bytes[at] | bytes[at + 1] << 8); };
    auto dword = [&](size_t at) { return size_t(word(at) | word(at + 2) << 16); };
    if (!bytes || size < 6 || word(0) != 0 || word(2) != 1 || size < 6 + 16 * size_t(word(4)))
        return nullptr;
    const int wanted = GetSystemMetrics(SM_CXICON);
    size_t best = 0;
    int bestDistance = INT_MAX;
    for (size_t entry = 6; entry < 6 + 16 * size_t(word(4)); entry += 16) {
        const int width = bytes[entry] ? bytes[entry] : 256;
        const size_t length = dword(entry + 8), offset = dword(entry + 12);
        if (offset > size || length > size - offset || std::abs(width - wanted) >= bestDistance)
            continue;
        best = entry;
        bestDistance = std::abs(width - wanted);
    }
    if (best == 0)
        return nullptr;
    return CreateIconFromResourceEx(const_cast<BYTE*>(bytes + dword(best + 12)), DWORD(dword(best + 8)), TRUE, 0x00030000,
                                    wanted, wanted, LR_DEFAULTCOLOR);
}

} // namespace

Icon::Icon(const ResourceRef& resource)
{
    borrowed = 1;
    ResourceRef ref(resource);
    if (HINSTANCE module = ref.instance()) {
        handle = LoadImageA(module, MAKEINTRESOURCEA(ref.id), IMAGE_ICON, 0, 0, IconFlags);
        if (!handle && (handle = iconFromData(module, ref.id)))
            borrowed = 0;
        ref.release();
    }
}

Icon::~Icon()
{
    // Icons are no GDI objects: an owned one goes with DestroyIcon, never DeleteObject.
    if (!borrowed && handle)
        DestroyIcon(hicon());
    handle = nullptr;
}

Icon* Icon::constructFromHandle(HICON icon, bool owned)
{
    auto* wrapper = new Icon();
    wrapper->handle = icon;
    wrapper->borrowed = owned ? 0 : 1;
    return wrapper;
}

Icon* Icon::constructSystem(int code, bool fromMessageBoxStyle)
{
    auto* icon = new Icon();
    icon->borrowed = 1;
    const char* name = nullptr;
    if (fromMessageBoxStyle) {
        switch (code & MB_ICONMASK) {
        case MB_ICONHAND: name = IDI_HAND; break;
        case MB_ICONQUESTION: name = IDI_QUESTION; break;
        case MB_ICONEXCLAMATION: name = IDI_EXCLAMATION; break;
        case MB_ICONASTERISK: name = IDI_ASTERISK; break;
        default: break;
        }
    } else if (code != 0) {
        name = MAKEINTRESOURCEA(code);
    }
    if (name)
        icon->handle = LoadImageA(nullptr, name, IMAGE_ICON, 0, 0, IconFlags);
    return icon;
}

IntPoint Icon::size() const
{
    ICONINFO info{};
    if (!handle || !GetIconInfo(hicon(), &info))
        return IntPoint();
    IntPoint result;
    BITMAP bitmap{};
    if (info.hbmColor && GetObjectA(info.hbmColor, sizeof bitmap, &bitmap))
        result = IntPoint(bitmap.bmWidth, bitmap.bmHeight);
    // GetIconInfo hands out copies of both bitmaps.
    if (info.hbmColor)
        DeleteObject(info.hbmColor);
    if (info.hbmMask)
        DeleteObject(info.hbmMask);
    return result;
}

// ---- Cursor

Cursor::Cursor(const char* systemCursorId)
{
    borrowed = 1;
    handle = LoadCursorA(nullptr, systemCursorId);
}

Cursor* Cursor::constructFromResource(const ResourceRef& resource)
{
    auto* cursor = new Cursor();
    cursor->borrowed = 1;
    ResourceRef ref(resource);
    if (HINSTANCE module = ref.instance()) {
        cursor->handle = LoadImageA(module, MAKEINTRESOURCEA(ref.id), IMAGE_CURSOR, 0, 0, LR_SHARED);
        ref.release();
    }
    return cursor;
}

// ---- Palette

Palette::Palette(HPALETTE palette)
{
    handle = palette;
}

// ---- Font

Font::Font(const LogFont& font)
{
    handle = CreateFontIndirectA(font.record());
}

Font* Font::constructFromHandle(HFONT font)
{
    auto* wrapper = new Font();
    wrapper->borrowed = 1;
    wrapper->handle = font;
    return wrapper;
}

Font* Font::constructFromFace(const char* face, const IntPoint& size, int weight, int family, int pitch, int flags,
                              int escapement, int orientation, int charSet, int outPrecision, int clipPrecision,
                              int quality)
{
    LogFont record;
    record.setFaceName(face);
    record.lfWidth = size.x;
    record.lfHeight = size.y;
    record.lfWeight = weight;
    record.lfEscapement = escapement;
    record.lfOrientation = orientation;
    record.lfItalic = (flags & FontItalic) ? 1 : 0;
    record.lfUnderline = (flags & FontUnderline) ? 1 : 0;
    record.lfStrikeOut = (flags & FontStrikeOut) ? 1 : 0;
    record.lfCharSet = uint8_t(charSet);
    record.lfOutPrecision = uint8_t(outPrecision);
    record.lfClipPrecision = uint8_t(clipPrecision);
    record.lfQuality = uint8_t(quality);
    record.lfPitchAndFamily = uint8_t(family | pitch);
    auto* font = new Font();
    font->handle = CreateFontIndirectA(record.record());
    return font;
}

LogFont Font::logFont() const
{
    LogFont record;
    if (handle && !GetObjectA(static_cast<HGDIOBJ>(handle), sizeof(LOGFONTA), record.record()))
        record = LogFont();
    return record;
}

