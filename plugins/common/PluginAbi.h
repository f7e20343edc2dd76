/* The one boundary between TWMAIN and a post-processor plug-in (a .VPL library). Both sides include this
 * header and nothing else of each other: plain C types only, because every plug-in is linked with its own
 * static runtime, so no C++ object, standard-library type or allocator may cross.
 *
 * Ownership, each side frees only what it allocated:
 *  - A PplArgs block the host builds for a call stays the host's. The controller keeps a pointer to it
 *    only until the next call that passes a block, never frees it and never replaces its text.
 *  - Blocks answered by PPLParse and PPLParseBinary are the plug-in's and go back through PPLDiscard.
 *  - A text a plug-in answers stays valid until that export's next call; the host copies it at once.
 *  - A text the host context answers lives in the host's buffer until its next text query; the plug-in
 *    copies it at once.
 *  - Nothing is thrown across; every export has C linkage and is looked up by name, never by ordinal.
 *
 * Numbers become text on both sides through MinGW's ANSI printf family, so a value prints alike whichever
 * side formats it. */
#ifndef PLUGINS_COMMON_PLUGIN_ABI_H
#define PLUGINS_COMMON_PLUGIN_ABI_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
#define PPL_STATIC_ASSERT(condition, message) static_assert(condition, message)
extern "C" {
#else
#define PPL_STATIC_ASSERT(condition, message) _Static_assert(condition, message)
#endif

/* The interface version: the host refuses a plug-in that answers anything else to FileVersion. */
#define PPL_FILE_VERSION 15

/* The argument block of calls in both directions. code is -1 in blocks the host builds for a call. */
typedef struct PplArgs {
    double* values; /* count doubles, or null when count is 0 */
    char* text;     /* a zero-terminated text, or null */
    int32_t code;
    int32_t count;
} PplArgs;

PPL_STATIC_ASSERT(sizeof(PplArgs) == 24, "PplArgs is 24 bytes on both sides");
PPL_STATIC_ASSERT(offsetof(PplArgs, values) == 0, "PplArgs.values at 0");
PPL_STATIC_ASSERT(offsetof(PplArgs, text) == 8, "PplArgs.text at 8");
PPL_STATIC_ASSERT(offsetof(PplArgs, code) == 16, "PplArgs.code at 16");
PPL_STATIC_ASSERT(offsetof(PplArgs, count) == 20, "PplArgs.count at 20");

struct PplHostContext;

/* The host's questions by name, in their binding slot order. A number query writes its answer into value
 * only when it knows one, so the caller's initial value serves as the default; it answers 1 when found.
 * A text query answers null when it knows nothing. */
typedef struct PplHostOperations {
    uint32_t size; /* sizeof(PplHostOperations) of the host that filled it */
    int32_t (*numberByNameWithText)(struct PplHostContext* context, const char* name, const char* qualifier,
                                    double* value);
    int32_t (*numberByName)(struct PplHostContext* context, const char* name, int32_t qualifier, double* value);
    const char* (*textByNameWithText)(struct PplHostContext* context, const char* name, const char* qualifier);
    const char* (*textByNameWithNumber)(struct PplHostContext* context, const char* name, int32_t number);
    int32_t (*resolveSpecialName)(struct PplHostContext* context, const char* name, double* value);
} PplHostOperations;

/* What Create receives. hostFolder (the machine folder, ending in its separator, or null) follows the
 * operation table directly; the host owns both. */
typedef struct PplHostContext {
    const PplHostOperations* operations;
    const char* hostFolder;
} PplHostContext;

PPL_STATIC_ASSERT(offsetof(PplHostContext, hostFolder) == sizeof(void*), "hostFolder follows the table");
PPL_STATIC_ASSERT(offsetof(PplHostOperations, numberByNameWithText) == 8, "the table's slots follow its size");

/* One type per export. The exports a host calls with a block (through its callWithValues) all take the
 * block alone, so PplBlockExport serves for them. */
typedef void (*PplBlockExport)(PplArgs* block);
typedef void (*PplVoidExport)(void);
typedef double (*PplDoubleExport)(void);
typedef void (*PplIntExport)(int32_t value);
typedef void (*PplPointExport)(double x, double y);
typedef void (*PplArcExport)(double endX, double endY, double centreX, double centreY);
typedef const char* (*PplTextExport)(void);
typedef const char* (*PplToolTextExport)(const char* toolCode);

typedef int32_t (*PplCreateExport)(PplHostContext* context);
typedef void (*PplDestroyExport)(void);
typedef int32_t (*PplFileVersionExport)(void);
typedef const char* (*PplExtensionExport)(void);
typedef const char* (*PplIsBrxPostProcessorExport)(void);

typedef void (*PplInitialiseExport)(int32_t corner, double width, double length, double unitFactor, double scale,
                                    double originX, double originY);
typedef double* (*PplAtCornerExport)(int32_t corner, double* x, double* y);
typedef void (*PplActiveFeaturesExport)(const char* features);
typedef int32_t (*PplFileCreateExport)(const char* fileName, int32_t binary);
typedef int32_t (*PplFileCloseExport)(void);
typedef int32_t (*PplFileEraseExport)(const char* fileName);
typedef void (*PplProgramEndExport)(int32_t move, int32_t park, double gap);
typedef void (*PplSubroutineCallExport)(int32_t number, double a, double b, double c);
typedef void (*PplRemarkExport)(const char* format, ...);
typedef void (*PplAutoReloadExport)(int32_t value, int32_t second);
typedef void (*PplTextOutExport)(const char* text, double x, double y, double a, double b, double c);
typedef void (*PplToolSelectExport)(const char* toolCode);
typedef void (*PplMultipleTorchesExport)(int32_t count, double spacing, const char* text);
typedef void (*PplSlowCornerExport)(double first, double second);
typedef int32_t (*PplTextCapabilityExport)(const char* toolCode);
typedef PplArgs* (*PplParseExport)(const char* line, int32_t* position);
typedef PplArgs* (*PplParseBinaryExport)(const unsigned char* buffer, int32_t* position, int32_t length);
typedef void (*PplDiscardExport)(PplArgs* block);
typedef int32_t (*PplPositionExport)(const char* text, const char* wanted);

#ifdef __cplusplus
}
#endif

#endif
