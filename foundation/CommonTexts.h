#pragma once
// Dictionary numbers of the texts that many tables and dialogs show, named once.
enum CommonText : int {
    TextNone = 38,
    TextNewRecord = 136,
    TextCannotOpen = 240,
    TextInformation = 274,
    TextErrorCaption = 290,
    // Box titles: warnings and questions, errors, notices.
    TextWarningTitle = 274,
    TextInformationTitle = 1041,
};
