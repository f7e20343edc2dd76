#pragma once
// The post-processor whose every NC word is the shop's own: templates from MACHINE.CFG in the machine's
// folder, by tool family, written around the moves (or signed ESSI coordinates with the essi switch), and
// the same templates matched to read such programs back.

#include "plugins/common/PostProcessor.h"
#include "plugins/userpost/MachineConfig.h"

class UserPostProcessor : public PostProcessor {
public:
    explicit UserPostProcessor(PplHostContext* context);

    // Reads MACHINE.CFG from the machine folder (or from text, for tests) and takes its switches; false
    // without the file.
    bool loadConfig();
    void loadConfigText(const char* text);
    const MachineConfig& config() const { return machineConfig; }

    void moveLinear(double x, double y, const char* word) override;
    void moveArcClockwise(double endX, double endY, double centreX, double centreY, const char* word) override;
    void moveArcAnticlockwise(double endX, double endY, double centreX, double centreY, const char* word) override;
    void traverseTo(double x, double y, const char* word) override;
    void writeWord(const char*, double) override {}
    void writeX(double) override {}
    void writeY(double) override {}
    void writeI(double) override {}
    void writeJ(double) override {}
    void writeFeed(double feed) override;
    void dwell(double seconds) override;
    void pause() override;
    void optionalStop() override {}
    void kerfLeft(double reservedA, double reservedB) override;
    void kerfRight(double reservedA, double reservedB) override;
    void kerfOff() override;
    void rapidOn() override;
    void rapidOff() override;
    void slowCorner(double first, double second) override;
    void setDecimalPlaces(int count) override;
    void programStart(int number) override;
    void programEnd() override;
    void remarkText(const char* text) override;
    const char* remarkOpen() override;
    const char* remarkClose() override;
    const char* remarkCloseText() override;
    void autoReload(int value, int second) override;
    void metricUnits() override;
    void inchUnits() override;
    void relativeMotion() override;
    void absoluteMotion() override;
    void toolSelect(const char* code) override;
    void toolDeselect() override;
    void toolOn() override;
    void toolOff() override;
    void heightEnable() override;
    void heightDisable() override;
    void heightFreeze() override { heightDisable(); }
    void heightThaw() override { heightEnable(); }
    void pierce(double x, double y) override;
    const char* toolSupport() override;
    const char* featureSupport() override { return "FT*18,FT*25"; }
    const char* globalSupport(const char* toolCode) override;
    const char* detailSupport(const char* toolCode) override;
    const char* conditionSupport(const char*) override { return nullptr; }
    int textCapability(const char* toolCode) override;
    PplArgs* parse(const char* line, int& position) override;
    PplArgs* parseOther(const char* line, int& position) override;

    int autoload = 0;
    int autoloadValue = 0;
    int autoloadSecond = 0;
    int essiMode = 0;
    int arcCentreRelative = 0;
    PluginString machineFolder;
    int heightOn = 0;
    int programNumberSaved = 0;
    int toolChanges = 0;
    int pauseOnToolChange = 0;
    int homeOnToolChange = 0;
    int changingTool = 0;
    double cornerLimit = 360;
    int cornerStopState = 1;
    int flyMode = 0;

private:
    void takeSwitches();
    // A template written as it stands (no conversions); nothing for a missing one.
    void writeRaw(const char* templateText);
    // A checked template with its key's values; nothing for a missing one.
    void writeTemplate(const char* templateText, ...);
    void writeTool(const char* key) { writeRaw(machineConfig.lookupInSection(key, toolCode.c_str())); }
    // The coordinates of a move: ESSI numbers and the direction block, or the key's template.
    void writeCoordinates(const char* key, int count, const double* values, const char* essiDirection);
    void cornerStop(int on);
    void feedAndFlush(double feed);
    // The arcs' shared steps; clockwise arcs test the relative centre and stop at corners.
    void writeArc(bool clockwise, double endX, double endY, double centreX, double centreY);
    // What a number read back stands for in machine units before the transform: the inverse of the writer.
    double readScale() const;
    PplArgs* parseMatched(const MachineConfigEntry* entry, const char* key, const char* line, int& position,
                          int matched);

    MachineConfig machineConfig;
};
