#pragma once
// A stand-in for a machine's plug-in in the tool data check's tests: it asks for per-material values for
// the stems it is given, per machine name when installed as the loader.

#include "tables/machines/Machine.h"
#include "tables/machines/ToolPluginSupport.h"

#include <map>
#include <memory>
#include <set>
#include <string>

namespace machinetest {

class DetailPlugin : public ToolPluginSupport {
public:
    explicit DetailPlugin(std::set<std::string> stems) : stems(std::move(stems)) {}
    String toolSupport() override { return "CT"; }
    String globalSupport(const char*) override { return ""; }
    String detailSupport(const char* stem) override { return stems.count(stem) ? "TI04,TI03" : ""; }
    String conditionSupport(const char*) override { return ""; }
    String questionSupport() override { return ""; }
    void multiTorchCapability() override {}
    void collectToolSupport(const char*, DynPtrArray<ToolItem>&) override {}
    bool supportsCondition(const char*, const ToolItem&) override { return false; }

    // The stems each machine's plug-in supports in detail; a machine not named gets no plug-in.
    static std::map<std::string, std::set<std::string>>& byMachine()
    {
        static std::map<std::string, std::set<std::string>> stems;
        return stems;
    }
    static std::unique_ptr<ToolPluginSupport> load(const Machine& machine)
    {
        auto found = byMachine().find(machine.name.c_str());
        if (found == byMachine().end())
            return nullptr;
        return std::make_unique<DetailPlugin>(found->second);
    }

private:
    std::set<std::string> stems;
};

// Installs the stand-in loader while it lives.
class DetailPluginLoader {
public:
    DetailPluginLoader() : saved(TheToolPluginHooks().load) { TheToolPluginHooks().load = &DetailPlugin::load; }
    ~DetailPluginLoader()
    {
        TheToolPluginHooks().load = saved;
        DetailPlugin::byMachine().clear();
    }
    DetailPluginLoader(const DetailPluginLoader&) = delete;
    DetailPluginLoader& operator=(const DetailPluginLoader&) = delete;

private:
    std::unique_ptr<ToolPluginSupport> (*saved)(const Machine&);
};

}  // namespace machinetest
