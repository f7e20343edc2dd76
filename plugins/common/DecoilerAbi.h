/* The one boundary between TWMAIN and a decoiler processor plug-in (a .DPL library), included by both sides:
 * plain C types only. The blocks are laid out for 64-bit programs: every block that carries a size states
 * the size actually passed first, doubles lie on 8-byte boundaries and text slots are pointers to
 * zero-terminated texts that stay valid for the call only. The host builds and frees every block.
 *
 * Exports, looked up by name:
 *   int32_t     IsBrxDecoilerProcessor(int32_t)   a decoiler processor only when it answers more than 2 to 3
 *   const char* BrxDecoilerProcessorName(int32_t) the display name, copied at once
 *   void*       Create(int32_t)                   the handle of every later call; null: not created
 *   void        Destroy(void*)                    once, for a handle that is not null
 *   int32_t     Process(void*, int32_t code, void* data)
 *   int32_t     Retrieve(void*, int32_t code, int32_t index) */
#ifndef PLUGINS_COMMON_DECOILER_ABI_H
#define PLUGINS_COMMON_DECOILER_ABI_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
#define DPL_STATIC_ASSERT(condition, message) static_assert(condition, message)
extern "C" {
#else
#define DPL_STATIC_ASSERT(condition, message) _Static_assert(condition, message)
#endif

/* Process codes. */
enum {
    DplOpen = 0,          /* data: the output path (const char*); 0 answered: not opened */
    DplClose = 1,         /* data: null */
    DplJobStart = 2,      /* DplJobBlock, metric flag set */
    DplJobEnd = 3,        /* DplJobBlock, metric field 0 */
    DplSheetCount = 5,    /* DplCountBlock */
    DplItemCount = 7,     /* DplCountBlock */
    DplMaterial = 8,      /* DplMaterialBlock */
    DplPiece = 9,         /* DplPieceRecord; not 0: accepted */
    DplQuery = 10,        /* DplPieceRecord partly filled; answers how many records the piece makes */
    DplTotals = 11        /* DplTotalsBlock */
};

/* Retrieve codes. */
enum {
    DplConnectorOption1Count = 1,
    DplConnectorOption1Text = 2,
    DplSeamOption1Count = 3,
    DplSeamOption1Text = 4,
    DplConnectorOption2Count = 5,
    DplSeamOption2Count = 6,
    DplConnectorOption3Count = 7,
    DplConnectorOption2Text = 8,
    DplSeamOption2Text = 9,
    DplConnectorOption3Text = 10,
    DplCustomStraights = 11,
    DplExtraOption = 13
};

typedef struct DplJobBlock {
    int32_t size;             /* sizeof (DplJobBlock) */
    int32_t reserved0;
    const char* headerText;   /* the job header's third text */
    const char* addressName;  /* the name of the job header's first address */
    int32_t metric;           /* start: 1 for metric database units; end: 0 */
    int32_t reserved1;
} DplJobBlock;

typedef struct DplCountBlock {
    int32_t size;             /* 12 */
    int32_t count;            /* the sheets or items that took part */
    int32_t zero;
} DplCountBlock;

typedef struct DplMaterialBlock {
    int32_t size;             /* sizeof (DplMaterialBlock) */
    int32_t reserved0;
    const char* materialName;
    double thickness;
    int32_t gaugeNumber;      /* as DplPieceRecord.gaugeNumber */
    int32_t reserved1;
} DplMaterialBlock;

/* One straight piece of an item or one sheet; zero where nothing is said. */
typedef struct DplPieceRecord {
    int32_t size;             /* sizeof (DplPieceRecord) */
    int32_t pieces;
    double offset1;
    double offset2;
    int32_t gaugeNumber;
    int32_t reserved0[3];
    int32_t seamAttached;
    int32_t seamOption1;
    int32_t connectorAttached;
    int32_t connectorOption1;
    int32_t insulated;
    int32_t reserved1;
    double insulationThickness;
    double reserved2;
    double sheetY;
    double totalLength;
    int32_t itemNumber;
    int32_t shape;
    const char* name;
    double pieceLength;
    const char* seamName;     /* null without a seam */
    int32_t connectorOption2;
    int32_t offsetTest;
    int32_t connectorOption3;
    int32_t seamOption2;
    double thickness;
    double seamAllowance0;
    double seamAllowance1;
    int32_t connectorEnd0;
    int32_t connectorEnd1;
    int32_t stiffenerCode;
    int32_t reserved3;
    double stiffenerValue;
    int32_t stiffenerEntry0;
    int32_t stiffenerEntry1;
    int32_t reserved4;
    int32_t extraOption1;
    int32_t extraOption2;
    int32_t reserved5;
} DplPieceRecord;

typedef struct DplTotalsBlock {
    int32_t total;            /* the sum of the query answers */
    int32_t sheets;           /* sheets included */
    int32_t unattended;
} DplTotalsBlock;

/* The layout is fixed: a plug-in built against it reads the same offsets whatever compiler made it. */
DPL_STATIC_ASSERT(sizeof(void*) == 8, "decoiler plug-ins are 64-bit");
DPL_STATIC_ASSERT(sizeof(DplJobBlock) == 32 && offsetof(DplJobBlock, headerText) == 8 &&
                  offsetof(DplJobBlock, addressName) == 16 && offsetof(DplJobBlock, metric) == 24, "job block");
DPL_STATIC_ASSERT(sizeof(DplCountBlock) == 12, "count block");
DPL_STATIC_ASSERT(sizeof(DplMaterialBlock) == 32 && offsetof(DplMaterialBlock, materialName) == 8 &&
                  offsetof(DplMaterialBlock, thickness) == 16 && offsetof(DplMaterialBlock, gaugeNumber) == 24,
                  "material block");
DPL_STATIC_ASSERT(offsetof(DplPieceRecord, offset1) == 8 && offsetof(DplPieceRecord, gaugeNumber) == 24 &&
                  offsetof(DplPieceRecord, seamAttached) == 40 && offsetof(DplPieceRecord, insulated) == 56 &&
                  offsetof(DplPieceRecord, insulationThickness) == 64 && offsetof(DplPieceRecord, sheetY) == 80 &&
                  offsetof(DplPieceRecord, totalLength) == 88 && offsetof(DplPieceRecord, itemNumber) == 96 &&
                  offsetof(DplPieceRecord, shape) == 100 && offsetof(DplPieceRecord, name) == 104 &&
                  offsetof(DplPieceRecord, pieceLength) == 112 && offsetof(DplPieceRecord, seamName) == 120 &&
                  offsetof(DplPieceRecord, connectorOption2) == 128 && offsetof(DplPieceRecord, offsetTest) == 132 &&
                  offsetof(DplPieceRecord, seamOption2) == 140 && offsetof(DplPieceRecord, thickness) == 144 &&
                  offsetof(DplPieceRecord, seamAllowance0) == 152 && offsetof(DplPieceRecord, connectorEnd0) == 168 &&
                  offsetof(DplPieceRecord, stiffenerCode) == 176 && offsetof(DplPieceRecord, stiffenerValue) == 184 &&
                  offsetof(DplPieceRecord, stiffenerEntry0) == 192 && offsetof(DplPieceRecord, extraOption1) == 204 &&
                  offsetof(DplPieceRecord, extraOption2) == 208 && sizeof(DplPieceRecord) == 216,
                  "piece record");
DPL_STATIC_ASSERT(sizeof(DplTotalsBlock) == 12, "totals");

#ifdef __cplusplus
}
#endif

#endif
