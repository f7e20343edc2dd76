/* The one boundary between the programs and a barcode library (one DLL per library file of the barcode type
 * table), included by both sides. The parameter record is packed and 568 bytes long; the result is the
 * platform's METAFILEPICT (24 bytes in a 64-bit program). Both are zero-filled by the caller before the call.
 *
 * Export, looked up by the table's entry name:
 *   int32_t Entry(BarcodeParameters* parameters, METAFILEPICT* result)
 * 0: the result holds a metafile in MM_ANISOTROPIC whose window is the picture in dots of the record's
 * resolution, its extents in hundredths of a millimetre; the caller plays and deletes it. Anything else is a
 * failure and leaves no metafile. -1, -2 and -3 are the caller's own (library not loaded, no entry, no type);
 * a library answers the statuses below.
 *
 * The record carries no type index: a library that serves several types tells them apart by the option bits
 * and by the form of the text (see each library). Lengths are in hundredths of a millimetre, colours are
 * colour references (red | green << 8 | blue << 16). */
#ifndef PLUGINS_COMMON_BARCODE_ABI_H
#define PLUGINS_COMMON_BARCODE_ABI_H

#include <stddef.h>
#include <stdint.h>

#include <windows.h>

#ifdef __cplusplus
#define BARCODE_STATIC_ASSERT(condition, message) static_assert(condition, message)
extern "C" {
#else
#define BARCODE_STATIC_ASSERT(condition, message) _Static_assert(condition, message)
#endif

/* Option bits. */
enum {
    BarcodeNoText = 0x1,             /* the human-readable text is not drawn */
    BarcodeTextAbove = 0x2,          /* the human-readable text above the bars */
    BarcodeCommentBelow = 0x4,       /* the comment below the bars, not above */
    BarcodeQuietZones = 0x8,         /* blank margins of the symbology's width on both sides */
    BarcodeBearerBars = 0x10,        /* bars across the top and bottom of the symbol */
    BarcodeFullAscii = 0x20,         /* Code 39: every ASCII character through the shift pairs */
    BarcodeStartStop = 0x40,         /* start and stop characters shown in the text */
    BarcodeCheck = 0x80,             /* the symbology's optional check character is added */
    BarcodeItalic = 0x400,           /* the second text style flag */
    BarcodeBold = 0x800,             /* the first text style flag */
    BarcodeAlways = 0x10000          /* set by every caller */
};

/* Statuses of the libraries themselves (the callers' own are -1 to -3). */
enum {
    BarcodeStatusBadCharacter = -4,  /* a character outside the symbology's set */
    BarcodeStatusBadLength = -5,     /* a length the symbology does not take (add-ons: 2 or 5 digits) */
    BarcodeStatusBadCheck = -6,      /* a check digit given in the text is wrong */
    BarcodeStatusTooLong = -7,       /* the text does not fit its field of 99 characters */
    BarcodeStatusBadRecord = -8,     /* no record or result, or a record of another version */
    BarcodeStatusNoPicture = -9      /* the metafile could not be made */
};

#define BARCODE_RECORD_VERSION 2
#define BARCODE_TEXT_FIELD 100
#define BARCODE_FONT_FIELD 32

#pragma pack(push, 1)
typedef struct BarcodeParameters {
    int32_t textLength;                  /* the text's length, supplement included (may exceed the field) */
    char text[BARCODE_TEXT_FIELD];       /* zero-terminated; EAN and UPC: "digits,supplement" */
    int32_t commentLength;               /* 0: no comment is drawn */
    char comment[BARCODE_TEXT_FIELD];
    int32_t narrowWidth;                 /* the narrow element, 33 for 0.33 mm */
    int32_t gain;                        /* percent of the narrow element: negative narrows every bar */
    int32_t barHeight;
    uint32_t barColour;
    uint32_t backColour;
    int32_t ratio;                       /* wide to narrow times 10 */
    char fontName[BARCODE_FONT_FIELD];   /* empty: the library's own face and size */
    int32_t fontSize;                    /* points */
    uint32_t textColour;
    int32_t orientation;                 /* 0 to 3: turned by that many quarter turns anticlockwise */
    uint32_t options;
    int32_t dpiX;                        /* the target's dots per inch: modules are whole dots */
    int32_t dpiY;
    int32_t version;                     /* BARCODE_RECORD_VERSION */
    char reserved[260];
    int32_t reserved2;
    float positionX;                     /* where the picture goes, in inches of the target */
    float positionY;
    int32_t reserved3;
} BarcodeParameters;
#pragma pack(pop)

BARCODE_STATIC_ASSERT(offsetof(BarcodeParameters, textLength) == 0, "textLength");
BARCODE_STATIC_ASSERT(offsetof(BarcodeParameters, text) == 4, "text");
BARCODE_STATIC_ASSERT(offsetof(BarcodeParameters, commentLength) == 104, "commentLength");
BARCODE_STATIC_ASSERT(offsetof(BarcodeParameters, comment) == 108, "comment");
BARCODE_STATIC_ASSERT(offsetof(BarcodeParameters, narrowWidth) == 208, "narrowWidth");
BARCODE_STATIC_ASSERT(offsetof(BarcodeParameters, gain) == 212, "gain");
BARCODE_STATIC_ASSERT(offsetof(BarcodeParameters, barHeight) == 216, "barHeight");
BARCODE_STATIC_ASSERT(offsetof(BarcodeParameters, barColour) == 220, "barColour");
BARCODE_STATIC_ASSERT(offsetof(BarcodeParameters, backColour) == 224, "backColour");
BARCODE_STATIC_ASSERT(offsetof(BarcodeParameters, ratio) == 228, "ratio");
BARCODE_STATIC_ASSERT(offsetof(BarcodeParameters, fontName) == 232, "fontName");
BARCODE_STATIC_ASSERT(offsetof(BarcodeParameters, fontSize) == 264, "fontSize");
BARCODE_STATIC_ASSERT(offsetof(BarcodeParameters, textColour) == 268, "textColour");
BARCODE_STATIC_ASSERT(offsetof(BarcodeParameters, orientation) == 272, "orientation");
BARCODE_STATIC_ASSERT(offsetof(BarcodeParameters, options) == 276, "options");
BARCODE_STATIC_ASSERT(offsetof(BarcodeParameters, dpiX) == 280, "dpiX");
BARCODE_STATIC_ASSERT(offsetof(BarcodeParameters, dpiY) == 284, "dpiY");
BARCODE_STATIC_ASSERT(offsetof(BarcodeParameters, version) == 288, "version");
BARCODE_STATIC_ASSERT(offsetof(BarcodeParameters, reserved) == 292, "reserved");
BARCODE_STATIC_ASSERT(offsetof(BarcodeParameters, reserved2) == 552, "reserved2");
BARCODE_STATIC_ASSERT(offsetof(BarcodeParameters, positionX) == 556, "positionX");
BARCODE_STATIC_ASSERT(offsetof(BarcodeParameters, positionY) == 560, "positionY");
BARCODE_STATIC_ASSERT(offsetof(BarcodeParameters, reserved3) == 564, "reserved3");
BARCODE_STATIC_ASSERT(sizeof(BarcodeParameters) == 568, "the record is 568 bytes");

BARCODE_STATIC_ASSERT(offsetof(METAFILEPICT, mm) == 0, "mm");
BARCODE_STATIC_ASSERT(offsetof(METAFILEPICT, xExt) == 4, "xExt");
BARCODE_STATIC_ASSERT(offsetof(METAFILEPICT, yExt) == 8, "yExt");
BARCODE_STATIC_ASSERT(offsetof(METAFILEPICT, hMF) == 16, "hMF");
BARCODE_STATIC_ASSERT(sizeof(METAFILEPICT) == 24, "the result is 24 bytes in a 64-bit program");

typedef int32_t (*BarcodeEntryFunction)(BarcodeParameters* parameters, METAFILEPICT* result);

#ifdef __cplusplus
}
#endif

#endif
