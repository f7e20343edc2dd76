#pragma once
// Numbers of transcoda's resources, read by the resource script and by the code alike (plain #defines, which
// the resource compiler understands).

// Menu, tool bar and accelerators; the right-click menu; bitmap and icon.
#define IDR_MAINFRAME 128
#define IDR_CONTEXT_MENU 141
#define IDB_TOOLBAR 146
#define IDI_TRANSCODA 133

// Dialogs.
#define IDD_ABOUT 100
#define IDD_TYPE_BAR 128
#define IDD_OPTIONS 130
#define IDD_CONFLICT 132
#define IDD_PROGRESS 134
#define IDD_TARGET_NAME 136
#define IDD_STORAGE_PATH 143

// Controls.
#define IDC_TYPE_BOX 1001
#define IDC_PROGRESS 1002
#define IDC_FIRST_RADIO 1004
#define IDC_SECOND_RADIO 1005
#define IDC_SKIP_RADIO 1006
#define IDC_RENAME_RADIO 1007
#define IDC_SIMILAR_CASES 1009
#define IDC_FIRST_EDIT 1011
#define IDC_SECOND_EDIT 1012
#define IDC_SEPARATOR_LABEL 1013
#define IDC_NAME_SEPARATOR_LABEL 1017
#define IDC_BROWSE 1019
#define IDC_MESSAGE 1022
#define IDC_IGNORE 1025
#define IDC_STORAGE_EDIT 1026
#define IDC_TYPES_EDIT 1027
#define IDC_OVERWRITE 5
#define IDC_RENAME 6

// Commands.
#define ID_START_CONVERSION 1020
#define ID_ADD_FILES 32771
#define ID_ADD_FOLDER 32772
#define ID_OPTIONS 32773
#define ID_REMOVE_SELECTED 32774
#define ID_REMOVE_ALL 32775
#define ID_CHANGE_STORAGE_PATH 32789
#define ID_SELECT_ALL 32791
#define ID_VIEW_SOURCE 32794
#define ID_VIEW_CONVERTED 32795
#define ID_APP_ABOUT 57664
#define ID_APP_EXIT 57665
#define ID_VIEW_TOOLBAR 59392
#define ID_VIEW_STATUS_BAR 59393

// String table.
#define IDS_APP_TITLE 57344
#define IDS_READY 57345
#define IDS_COLUMN_FILE 61204
#define IDS_COLUMN_FOLDER 61205
#define IDS_COLUMN_STORAGE 61206
#define IDS_CONFIRM_REMOVE_ALL 61207
#define IDS_CONFIRM_CANCEL 61208
#define IDS_NOTHING_TO_CONVERT 61210
#define IDS_CREATE_ERROR 61211      // error creating file "%s": %s
#define IDS_OPEN_ERROR 61212        // error opening file "%s": %s
#define IDS_ACCESS_ERROR 61213      // error accessing file "%s": %s
#define IDS_CONVERTING 61214
#define IDS_NAME_CHARACTERS 61215
#define IDS_SEPARATOR_CHARACTERS 61216
#define IDS_NAME_EMPTY 61217
#define IDS_SEPARATOR_EMPTY 61218
#define IDS_PATH_EMPTY 61219
#define IDS_CREATE_FOLDER 61220
#define IDS_FOLDER_FAILED 61221
#define IDS_NOT_FULL_PATH 61225
#define IDS_CAPTION 61226
#define IDS_BROWSE_STORAGE 61227
#define IDS_BROWSE_ADD_FOLDER 61233
#define IDS_TYPE_CHARACTERS 61234
#define IDS_ALL_FILES 61235
#define IDS_ALL_SUPPORTED 61236
#define IDS_COLUMN_CONVERTED 61237
#define IDS_NOT_CONVERTED 61238
#define IDS_CONVERSION_FAILED 61239 // the result of a file that was not converted
#define IDS_FIRST_RUN 61240
