/* A decoiler processor for the host's tests: it answers fixed choices, writes one line per accepted record
 * into the output file, and copies every call with the block it was given into the binary log named by
 * RECDECOILER_LOG. Log entry: int32 call (1 IsBrx, 2 Create, 3 Process, 4 Retrieve, 5 Destroy), int32 code,
 * int32 argument, int32 byte count and the bytes, then for each text slot of the block int32 length (-1 for
 * null) and the text. RECDECOILER_SEAM_COUNT sets the answer to the seam option count, RECDECOILER_CUSTOM
 * the answer about custom straights, RECDECOILER_REFUSE names an item whose records are refused. */

#include "plugins/common/DecoilerAbi.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

#define DPL_EXPORT __declspec(dllexport)

#ifndef RECDECOILER_NAME
/* A build may define its own name ahead of this, so the same source can stand for differently
   named processors. */
#define RECDECOILER_NAME "Recording decoiler"
#endif

/* The settings and the open output file of the one instance there is. The record is static, so its
   address serves as the handle and nothing is allocated or freed for it. */
typedef struct Recorder {
    FILE* output;
    char log[MAX_PATH];
    char refuse[256];
    int seamCount;
    int custom;
} Recorder;

static Recorder recorder;
/* Nonzero from Create to Destroy; Process refuses calls outside that span even when the handle is
   right. */
static int created;

/* An unset or empty variable gives 0 and a text too long for the buffer gives the size it needs,
   so both take the fallback. A text that does not begin with a number reads as 0, not as the
   fallback. */
static int EnvInt(const char* name, int fallback)
{
    char text[64];
    DWORD n = GetEnvironmentVariableA(name, text, sizeof text);
    return n > 0 && n < sizeof text ? atoi(text) : fallback;
}

static void EnvText(const char* name, char* out, DWORD size)
{
    /* The buffer holds nothing dependable after a failed or too long read, so it is made empty;
       the callers test its first character. */
    DWORD n = GetEnvironmentVariableA(name, out, size);
    if (n == 0 || n >= size)
        out[0] = '\0';
}

static void WriteInt(FILE* f, int32_t value)
{
    fwrite(&value, sizeof value, 1, f);
}

/* Null and empty stay distinct: null is the length -1 alone, "" is the length 0, and "ab" is the
   length 2 with two bytes and no terminator. */
static void WriteText(FILE* f, const char* text)
{
    if (!text) {
        WriteInt(f, -1);
        return;
    }
    int32_t n = (int32_t)strlen(text);
    WriteInt(f, n);
    fwrite(text, 1, (size_t)n, f);
}

static void Log(int call, int code, int argument, const void* bytes, int count, const char* const* texts, int textCount)
{
    char path[MAX_PATH];
    /* Calls that come before Create find the static record still zeroed, so the path is then read
       from the environment at each call. */
    if (recorder.log[0])
        strcpy(path, recorder.log);
    else
        EnvText("RECDECOILER_LOG", path, sizeof path);
    if (!path[0])
        return;
    /* Opened and closed for each entry, so that what was logged is on disk even if the host ends
       abruptly. Binary mode matters: in text mode a byte of 10 would be written as two and the
       byte counts would no longer fit. */
    FILE* f = fopen(path, "ab");
    if (!f)
        return;
    WriteInt(f, call);
    WriteInt(f, code);
    WriteInt(f, argument);
    WriteInt(f, count);
    if (count > 0)
        fwrite(bytes, 1, (size_t)count, f);
    for (int i = 0; i < textCount; ++i)
        WriteText(f, texts[i]);
    fclose(f);
}

DPL_EXPORT int32_t IsBrxDecoilerProcessor(int32_t protocol)
{
    /* The protocol number goes into the entry's code field, as the argument of Create does. */
    Log(1, protocol, 0, NULL, 0, NULL, 0);
    return 3;
}

DPL_EXPORT const char* BrxDecoilerProcessorName(int32_t protocol)
{
    (void)protocol;
    return RECDECOILER_NAME;
}

DPL_EXPORT void* Create(int32_t argument)
{
    /* The settings are read afresh at each Create, so a test can change the environment between
       two instances. */
    memset(&recorder, 0, sizeof recorder);
    EnvText("RECDECOILER_LOG", recorder.log, sizeof recorder.log);
    EnvText("RECDECOILER_REFUSE", recorder.refuse, sizeof recorder.refuse);
    recorder.seamCount = EnvInt("RECDECOILER_SEAM_COUNT", 3);
    recorder.custom = EnvInt("RECDECOILER_CUSTOM", 1);
    created = 1;
    Log(2, argument, 0, NULL, 0, NULL, 0);
    return &recorder;
}

DPL_EXPORT void Destroy(void* handle)
{
    Recorder* r = (Recorder*)handle;
    /* Logged before the handle is looked at, so a call with a null handle leaves its entry too. */
    Log(5, 0, 0, NULL, 0, NULL, 0);
    if (r && r->output) {
        fclose(r->output);
        r->output = NULL;
    }
    created = 0;
}

DPL_EXPORT int32_t Process(void* handle, int32_t code, void* data)
{
    Recorder* r = (Recorder*)handle;
    /* A call refused here returns before any entry is written. */
    if (!created || r != &recorder)
        return 0;
    switch (code) {
    case DplOpen: {
        const char* path = (const char*)data;
        Log(3, code, 0, path, path ? (int)strlen(path) : 0, NULL, 0);
        if (r->output)
            fclose(r->output);
        r->output = path ? fopen(path, "w") : NULL;
        /* The answer tells whether the file could be opened; a null path leaves no file and
           answers 0. */
        return r->output != NULL;
    }
    case DplClose:
        Log(3, code, 0, NULL, 0, NULL, 0);
        if (r->output) {
            fclose(r->output);
            r->output = NULL;
        }
        return 1;
    case DplJobStart:
    case DplJobEnd: {
        const DplJobBlock* block = (const DplJobBlock*)data;
        const char* texts[2] = {block->headerText, block->addressName};
        /* The byte count is the size the block itself states, so the log follows the host's block
           and not this build's type. */
        Log(3, code, 0, block, block->size, texts, 2);
        return 1;
    }
    case DplSheetCount:
    case DplItemCount: {
        const DplCountBlock* block = (const DplCountBlock*)data;
        Log(3, code, 0, block, block->size, NULL, 0);
        return 1;
    }
    case DplMaterial: {
        const DplMaterialBlock* block = (const DplMaterialBlock*)data;
        const char* texts[1] = {block->materialName};
        Log(3, code, 0, block, block->size, texts, 1);
        return 1;
    }
    case DplPiece:
    case DplQuery: {
        const DplPieceRecord* record = (const DplPieceRecord*)data;
        const char* texts[2] = {record->name, record->seamName};
        Log(3, code, 0, record, record->size, texts, 2);
        /* A query is logged like a piece, but it writes no output line and is not subject to the
           refusal. */
        if (code == DplQuery)
            return 1;
        /* The whole name must match, case included. The refused record is already in the log but
           gets no line in the output file. */
        if (r->refuse[0] && record->name && strcmp(record->name, r->refuse) == 0)
            return 0;
        if (r->output)
            fprintf(r->output, "%s %d %.3f\n", record->name ? record->name : "", record->pieces, record->pieceLength);
        return 1;
    }
    case DplTotals:
        /* Here the size comes from this build's type, unlike the blocks above that state their
           own. */
        Log(3, code, 0, data, (int)sizeof(DplTotalsBlock), NULL, 0);
        return 1;
    default:
        /* The data of an unknown code is left out, since its layout and size are not known here. */
        Log(3, code, 0, NULL, 0, NULL, 0);
        return 0;
    }
}

DPL_EXPORT int32_t Retrieve(void* handle, int32_t code, int32_t index)
{
    Recorder* r = (Recorder*)handle;
    int32_t answer = 0;
    switch (code) {
    case DplConnectorOption1Count: answer = 2; break;
    case DplSeamOption1Count: answer = r->seamCount; break;
    case DplSeamOption2Count: answer = -1; break;
    case DplConnectorOption1Text:
    case DplSeamOption1Text: answer = 8375 + index; break;   /* "Option 1" ... of the host's dictionary */
    case DplCustomStraights: answer = r->custom; break;
    case DplExtraOption: answer = index == 0 ? 1 : index == 1 ? 2 : 0; break;
    default: answer = 0; break;
    }
    /* The entry records the question, code and index, and not the answer given. */
    Log(4, code, index, NULL, 0, NULL, 0);
    return answer;
}
