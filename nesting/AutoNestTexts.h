#pragma once
// The dictionary numbers of the automatic nesting run's texts: its window, the material groups and the
// sheets it takes.

enum : int {
    TextNestStopQuestion = 599,
    TextNestNoParts = 601,
    TextNestFinished = 603,
    TextNestSheetErrorTitle = 604,
    TextNestNothingPlaced = 605,
    TextNestPreparing = 934,
    TextNestWindowTitle = 1015,
    TextNestRestoring = 1016,
    TextNestCommitting = 1017,
    TextNestPairing = 1018,
    TextNestNesting = 1019,
    TextNestFindingSheet = 1020,
    TextNestPlacing = 1021,
    TextNestSheetDone = 1022,
    TextNestStopped = 1023,
    TextNestSplitting = 1028,
    TextNestFilling = 1092,
    TextNestChecking = 1102,
    TextNestSorting = 1629,
    TextNestPartErrors = 1630,
    TextNestAddingPart = 1631,
    TextNestRepeating = 1632,
    TextNestDissolving = 1633,
    TextNestStopping = 2313,
    TextNestAssigningMachine = 4120,
    TextNestSheetSize = 4298,
    TextNestPartWord = 766,
    TextNestNoItem = 333,
};
