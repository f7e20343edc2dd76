#pragma once
// bszip.dll, the program's zip library over zlib. Programs load it by name at run time and bind these
// entry points by name, so this header is the whole contract: every signature, every code and the
// meaning of every int the callers pass.
//
// - Texts are plain zero-terminated ANSI texts (the system code page). Inside archives names are UTF-8
//   with the UTF-8 flag set and '/' between folders.
// - Operations answer ZE_OK (0) for success, else one of the ZE_ codes below; zGetLastErrorAsText gives
//   the last failure in words. Counts answer the count, or -1 when no archive is open.
// - Byte counts (totals, selections, progress) are in KiB, 1,024 bytes rounded up, so that archives of
//   up to 2 TiB fit an int.
// - One archive at a time, process-wide: made by zCreateNewZip or opened by zOpenZipFile, until
//   zCloseZipFile (opening or creating another closes the first).
// - A new archive is written under a temporary name beside its final name and renamed only when it is
//   complete, so a failed or cancelled archive never looks whole. Sizes, offsets and counts that do not
//   fit the classic records get zip64 records.
// - Names with a drive or server root ("C:/A/f.itm", "//srv/share/f") are stored as relative names
//   ("C/A/f.itm", "UNC/srv/share/f"); the name as ordered is kept in a private extra field, and
//   zGetFilePath and zGetFileName answer from it.
// - Extraction writes only below the folder it is given: with stored folders it refuses names holding a
//   ".." segment, a leading '/' or '\', a drive or a ':'; without folders it refuses an empty, "." or
//   ".." last part, or one with a ':'. A refused entry fails the call before anything is written. Each
//   file goes to a temporary name, is checked against its size and CRC, and only then replaces its target.

#ifdef __cplusplus
#define BSZIP_EXTERN extern "C"
#else
#define BSZIP_EXTERN
#endif
#ifdef BSZIP_BUILD
#define BSZIP_API BSZIP_EXTERN __declspec(dllexport)
#else
#define BSZIP_API BSZIP_EXTERN
#endif

// Answers of the operations.
enum {
    ZE_OK = 0,
    ZE_ARGUMENT = 1,    // a bad argument: null text, index out of range
    ZE_STATE = 2,       // no archive open, or open the other way (reading / creating)
    ZE_OPEN = 3,        // a file could not be opened or created
    ZE_READ = 4,        // a read failed, or a source changed while it was compressed
    ZE_WRITE = 5,       // a write, rename or folder creation failed
    ZE_FORMAT = 6,      // not a zip archive, or a damaged one
    ZE_UNSUPPORTED = 7, // encryption, spanning, an unknown method, or an operation this library lacks
    ZE_CRC = 8,         // extracted data did not match its size or CRC
    ZE_UNSAFE = 9,      // an entry name that could write outside the target folder, or cannot be stored
    ZE_CANCELLED = 10,  // zCancelOperation stopped the operation
    ZE_MEMORY = 11,
    ZE_BUFFER = 12,     // the text did not fit; *size tells the bytes needed (terminator included)
    ZE_NOTHING = 13,    // nothing to do: no file ordered, no entry selected
};

// zCompressFiles compression.
enum { ZC_STORED = 0, ZC_FASTEST = 1, ZC_NORMAL = 2, ZC_SMALLEST = 3 };
// zCompressFiles option bits.
enum { ZO_FORCE_ZIP64 = 1 }; // zip64 records on every entry and at the end, whatever the sizes
// zCompressFiles span: the only accepted value (spanning over several files is not supported).
enum { ZS_SINGLE_FILE = -1 };

// Called on the working thread after every block of data and after every file; it may call
// zGetRunTimeInfo, the count and total operations and zCancelOperation.
typedef void (*ZProgressProc)(void);

// --- archives
// A new archive at path (its temporary file is made at once, so a folder that cannot take it fails here).
BSZIP_API int zCreateNewZip(const char* path);
// Opens an archive for reading; every count, size and offset of its directory is checked against the file.
BSZIP_API int zOpenZipFile(const char* path);
// Ends the current archive; a created archive that was not compressed leaves no file behind.
BSZIP_API int zCloseZipFile(void);
// The last failure in words (cut to size, always terminated).
BSZIP_API int zGetLastErrorAsText(char* buffer, int size);
// The code the last operation answered.
BSZIP_API int zGetLastOperResult(void);
// The archive's comment (ZE_BUFFER when it does not fit; *size is capacity in, bytes needed out).
BSZIP_API int zGetComment(char* buffer, int* size);
// *spanned receives 0: this library neither writes nor reads spanned archives.
BSZIP_API int zIsSpanned(int* spanned);

// --- creating
// Queues the file source to be stored as entryName; options: pass 0. The source must exist now.
BSZIP_API int zOrderFile(const char* source, const char* entryName, int options);
// Not supported: answers ZE_UNSUPPORTED.
BSZIP_API int zOrderByWildcards(const char* folder, const char* patterns, int options);
BSZIP_API int zGetOrderedFiles(void);
BSZIP_API int zGetOrderedBytes(void);
// Writes every queued file into the archive in one pass and completes it.
//   comment      the archive comment; null or empty for none
//   password     null or empty (encryption is not supported: anything else is refused)
//   compression  ZC_STORED, ZC_FASTEST, ZC_NORMAL (deflate level 6) or ZC_SMALLEST
//   options      ZO_ bits; 0 for none
//   span         ZS_SINGLE_FILE (-1)
//   reserved     null or empty
//   progress     may be null
// A created archive is compressed once; after that it is complete and only zCloseZipFile remains.
BSZIP_API int zCompressFiles(const char* comment, const char* password, int compression, int options, int span,
                             const char* reserved, ZProgressProc progress);

// --- reading (index: 0-based entry number in directory order)
BSZIP_API int zGetTotalFiles(void);
BSZIP_API int zGetTotalBytes(void);
// The entry's name without its folder, and its folder ('/' separators, ending in '/', empty for none);
// *size is the buffer's capacity in and the bytes needed out.
BSZIP_API int zGetFileName(int index, char* buffer, int* size);
BSZIP_API int zGetFilePath(int index, char* buffer, int* size);
// ".ext" of the name, or empty.
BSZIP_API int zGetFileExt(int index, char* buffer, int* size);
// "YYYY-MM-DD" and "HH:MM:SS" of the stored (local) time.
BSZIP_API int zGetFileDate(int index, char* buffer, int* size);
BSZIP_API int zGetFileTime(int index, char* buffer, int* size);
BSZIP_API int zGetFileSize(int index, unsigned long long* bytes);
BSZIP_API int zGetCompressedFileSize(int index, unsigned long long* bytes);
// 1 yes, 0 no, -1 no such entry.
BSZIP_API int zFileIsEncrypted(int index);
BSZIP_API int zFileIsSelected(int index);

// --- selection
// select 1 marks the entry for zExtractSelected, 0 unmarks it.
BSZIP_API int zSelectFile(int index, int select);
BSZIP_API int zUnselectAll(void);
// Not supported: answers ZE_UNSUPPORTED.
BSZIP_API int zSelectByWildcards(const char* patterns);
BSZIP_API int zGetSelectedFiles(void);
BSZIP_API int zGetSelectedBytes(void);

// --- extracting
// The ints of every extraction, in this order:
//   overwrite    1 replaces an existing file; 0 leaves it and counts the entry as skipped
//   reserved     pass 0
//   keepFolders  1 writes each entry under its stored folders below folder; 0 writes its last part into
//                folder itself
//   reserved2    pass 0
// password must be null or empty. folder must exist.
BSZIP_API int zExtractOne(int index, const char* folder, const char* password, int overwrite, int reserved,
                          int keepFolders, int reserved2, ZProgressProc progress);
BSZIP_API int zExtractSelected(const char* folder, const char* password, int overwrite, int reserved,
                               int keepFolders, int reserved2, ZProgressProc progress);
BSZIP_API int zExtractAll(const char* folder, const char* password, int overwrite, int reserved, int keepFolders,
                          int reserved2, ZProgressProc progress);
// Entries the last extraction left because their target existed and overwrite was 0.
BSZIP_API int zGetSkippedFiles(void);
// Not supported: answers ZE_UNSUPPORTED.
BSZIP_API int zDeleteFiles(void);

// --- during an operation (from its progress procedure or another thread)
// Files and KiB done so far by the running (or last) compression or extraction.
BSZIP_API int zGetRunTimeInfo(int* files, int* kbytes);
// Asks the running operation to stop at its next block; a stopped compression leaves no archive, a
// stopped extraction removes the file in progress.
BSZIP_API int zCancelOperation(void);
