#pragma once
// What the tool table windows ask of a machine's post-processor plug-in: its capability texts (comma lists
// of tool item and condition codes) and the host's collection of the items it supports. The host lives in
// the NC layer above, which installs the loader at start-up; without it (and for a plug-in that does not
// load) the windows get no plug-in, as for a machine without one.

#include "foundation/DynPtrArray.h"
#include "foundation/String.h"

#include <memory>

class Machine;
class ToolItem;

class ToolPluginSupport {
public:
    virtual ~ToolPluginSupport() = default;

    virtual String toolSupport() = 0;                          // PPLToolSupport
    virtual String globalSupport(const char* stem) = 0;        // PPLGlobalSupport
    virtual String detailSupport(const char* stem) = 0;        // PPLDetailSupport
    virtual String conditionSupport(const char* stem) = 0;     // PPLConditionSupport
    virtual String questionSupport() = 0;                      // PPLQuestionSupport
    // PPLMultiTorchCapability, called with the one value 0.
    virtual void multiTorchCapability() = 0;
    // The tool items of TOOLBASE.TXT that the plug-in supports for the stem, as the host collects them.
    virtual void collectToolSupport(const char* stem, DynPtrArray<ToolItem>& items) = 0;
    // Whether the item's code is in the plug-in's condition list for the stem.
    virtual bool supportsCondition(const char* stem, const ToolItem& item) = 0;
};

// What one load of a plug-in file tells the set-up pages.
struct PluginFacts {
    String description;      // IsBrxPostProcessor
    String extension;        // Extension
    String toolSupport;      // PPLToolSupport
    String featureSupport;   // PPLFeatureSupport
};

struct ToolPluginHooks {
    // The machine's plug-in, loaded quietly with the machine folder as host text; null when it does not load.
    std::unique_ptr<ToolPluginSupport> (*load)(const Machine& machine) = nullptr;
    // The file a plug-in name stands for, looked for only where plug-ins may come from; empty when none.
    String (*resolve)(const char* name, const char* machineFolder) = nullptr;
    // The plug-ins beside that one that load quietly: their paths and descriptions.
    void (*list)(const char* pluginPath, const char* machineFolder, DynPtrArray<String>& paths,
                 DynPtrArray<String>& descriptions) = nullptr;
    // The plug-in's NC file extension (its Extension export); empty when it does not load.
    String (*extension)(const char* pluginPath, const char* machineFolder) = nullptr;
    // Loads the plug-in file (interactive: its errors shown by the host), reads its facts and unloads it;
    // false when it does not load.
    bool (*probe)(const char* pluginPath, const char* machineFolder, bool interactive, PluginFacts& facts) = nullptr;
};
ToolPluginHooks& TheToolPluginHooks();

// The machine's plug-in through the installed loader; null without one.
std::unique_ptr<ToolPluginSupport> LoadToolPlugin(const Machine& machine);
