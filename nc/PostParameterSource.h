#pragma once
// What a post-processor plug-in asks back: numbers and texts by name. A few special names come from the
// sheet, the current contour and the machine ("ST", "CC", "TI00", "TI47", "TI61", "TI62", "TI65", "TI71",
// "TS"); every other name from the tool items of the tool table bound at that moment. The NC writer keeps
// the binding current. The object is the host context the plug-in's Create receives: the C operation table
// and the host folder come first, as the plug-in boundary fixes them.

#include "plugins/common/PluginAbi.h"

#include "foundation/String.h"

class Island;
class Machine;
class Sheet;
class ToolMaterialRecord;
class ToolTable;

class PostParameterSource : public PplHostContext {
public:
    PostParameterSource();
    ~PostParameterSource();
    PostParameterSource(const PostParameterSource&) = delete;
    PostParameterSource& operator=(const PostParameterSource&) = delete;

    // Stores a copy as hostFolder (the machine folder).
    void setHostFolder(const char* folder);
    // Binds the three; with both a table and a sheet, that table's record for the sheet's material and
    // gauge becomes the one its items are answered from.
    void bind(ToolTable* table, Sheet* boundSheet, Machine* boundMachine);
    Island* setCurrentIsland(Island* island);

    // The five questions, in the plug-ins' slot order.
    int numberByNameWithText(const char* name, const char* qualifier, double* value);
    int numberByName(const char* name, int qualifier, double* value);
    const char* textByNameWithText(const char* name, const char* qualifier);
    const char* textByNameWithNumber(const char* name, int number);
    int resolveSpecialName(const char* name, double* value);

    ToolTable* toolTable = nullptr;             // not owned
    Sheet* sheet = nullptr;                     // not owned
    Machine* machine = nullptr;                 // not owned
    Island* currentIsland = nullptr;            // not owned
    int firstCuttingTool = 2;
    const ToolMaterialRecord* materialRecord = nullptr; // of toolTable, for the sheet's material

    // The plug-ins' operation table this object is answered through.
    static const PplHostOperations& operationTable();

private:
    const char* resolveSpecialText(const char* name);
    const char* keepText(const String& text);
    // The sheet's facts the special names read; false without a sheet.
    bool sheetMaterial(int& material, int& gauge) const;
    bool sheetOutlineSize(double& width, double& height) const;
};

// The one buffer every text answer is copied into: valid until the next text question of any instance.
CharBuffer& PostParameterTextBuffer();
