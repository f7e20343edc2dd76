#pragma once
// Numbers of transcoda's resources, read by the resource script and by the code alike (plain #defines, which
// the resource compiler understands).

// String table: the engine's texts.
#define IDS_CREATE_ERROR 61211      // error creating file "%s": %s
#define IDS_OPEN_ERROR 61212        // error opening file "%s": %s
#define IDS_ACCESS_ERROR 61213      // error accessing file "%s": %s
#define IDS_CONVERSION_FAILED 61239 // the result of a file that was not converted
