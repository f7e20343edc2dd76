/*
 * Reads the standard user-interface fonts from the system and gathers the fonts of a device into
 * lists of heap entries. A FontEnumerator gets its device context once, from a drawing context
 * through the hooks or by making one for the display, and gives it back the same way when it goes.
 * The family and whole-device listings both run through enumerate, whose callback adds an entry to
 * the list for each font Windows reports. Without a device context the listings add nothing and
 * answer 0.
 */
#include "foundation/FontEnumerator.h"

#include "foundation/Hooks.h"

#include <windows.h>

#include <cstddef>
#include <cstring>

LogFont& SystemLogFont(LogFont& out, int kind)
{
    // Cleared first, so that an unknown kind or a refused query leaves no trace of what the caller
    // had in the record.
    out = LogFont();
    if (kind == SystemFontDefault) {
        if (HGDIOBJ font = GetStockObject(DEFAULT_GUI_FONT))
            GetObjectA(font, sizeof(LOGFONTA), out.record());
        return out;
    }
    if (kind == SystemFontIconTitle) {
        if (!SystemParametersInfoA(SPI_GETICONTITLELOGFONT, sizeof(LOGFONTA), out.record(), 0))
            out = LogFont();
        return out;
    }
    if (kind < SystemFontCaption || kind > SystemFontMessage)
        return out;
    // The size field tells the system which layout of the record we were built with; the form without
    // the padded-border field is the one every version accepts.
    NONCLIENTMETRICSA metrics{};
    metrics.cbSize = offsetof(NONCLIENTMETRICSA, lfMessageFont) + sizeof(LOGFONTA);
    if (!SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0))
        return out;
    const LOGFONTA* source = kind == SystemFontCaption ? &metrics.lfCaptionFont
                           : kind == SystemFontStatus  ? &metrics.lfStatusFont
                           : kind == SystemFontMenu    ? &metrics.lfMenuFont
                                                       : &metrics.lfMessageFont;
    out = LogFont(source);
    return out;
}

FontEnumerator::FontEnumerator(DrawContext* drawContext) : context(drawContext)
{
    const FoundationHooks& hooks = TheFoundationHooks();
    if (context) {
        if (hooks.beginDrawing)
            dc = hooks.beginDrawing(context);
        else
            context = nullptr; // nobody can begin it, so nobody may end it
        return;
    }
    dc = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    ownsDc = dc != nullptr;
}

FontEnumerator::~FontEnumerator()
{
    // The context decides here, not dc: a context that was begun but gave no device is still
    // ended.
    if (context) {
        if (auto end = TheFoundationHooks().endDrawing)
            end(context);
    } else if (ownsDc && dc) {
        DeleteDC(dc);
    }
    dc = nullptr;
}

namespace {

int CALLBACK CollectFont(const LOGFONTA* font, const TEXTMETRICA* metrics, DWORD fontType, LPARAM data)
{
    // The list travels through the platform call as the LPARAM, as the callback has no object of
    // its own.
    auto* list = reinterpret_cast<DynPtrArray<EnumeratedFont>*>(data);
    auto* logFont = new LogFont(font);
    // TrueType fonts report NEWTEXTMETRIC records whose metrics are not kept.
    TextMetrics* copy = (fontType & TRUETYPE_FONTTYPE) ? nullptr : new TextMetrics(metrics);
    list->insertAt(new EnumeratedFont(fontType, logFont, copy));
    // Any answer but zero keeps the enumeration going.
    return 1;
}

}

int FontEnumerator::enumerate(DynPtrArray<EnumeratedFont>& list, const LogFont& font)
{
    if (!dc)
        return 0;
    const int before = list.count();
    // The platform call wants a record it may write to, so the caller's font is copied.
    LogFont query = font;
    EnumFontFamiliesExA(dc, query.record(), &CollectFont, reinterpret_cast<LPARAM>(&list), 0);
    return list.count() - before;
}

int FontEnumerator::enumerateFamily(DynPtrArray<EnumeratedFont>& list, const char* face)
{
    LogFont query;
    query.setFaceName(face);
    // DEFAULT_CHARSET asks for the face in every character set; the call also requires the pitch
    // and family field to be zero.
    query.charSet() = DEFAULT_CHARSET;
    query.pitchAndFamily() = 0;
    return enumerate(list, query);
}

int FontEnumerator::enumerateAll(DynPtrArray<EnumeratedFont>& list)
{
    if (!dc)
        return 0;
    // A family comes once per character set it supports; only its first report stands for it.
    DynPtrArray<EnumeratedFont> reported(false);
    LogFont every;
    every.charSet() = DEFAULT_CHARSET;
    enumerate(reported, every);

    const int before = list.count();
    DynPtrArray<EnumeratedFont> families(false);
    // If Arial is reported for three character sets, the first entry moves to families and the
    // other two are deleted here, as nothing else holds them.
    for (EnumeratedFont* entry : reported) {
        bool seen = false;
        for (EnumeratedFont* kept : families)
            if (std::strncmp(kept->logFont->lfFaceName, entry->logFont->lfFaceName, LogFont::FaceSize) == 0) {
                seen = true;
                break;
            }
        if (seen)
            delete entry;
        else
            families.insertAt(entry);
    }
    for (EnumeratedFont* family : families) {
        // A TrueType entry passes to the caller's list as it is; any other is only a name to
        // enumerate again.
        if (family->fontType & EnumeratedFont::TrueTypeFont) {
            list.insertAt(family);
            continue;
        }
        // The name is taken out before the entry that holds it is deleted.
        String face = family->faceName();
        delete family;
        enumerateFamily(list, face.c_str());
    }
    return list.count() - before;
}
