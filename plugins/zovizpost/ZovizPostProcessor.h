#pragma once
// Word-address programs for Zoviz profile-cutting controllers, in the standard dialect and in WADR2 (FT0):
// the program frame, the M words of the cutting, marking and drilling tools, height control, two-table
// working, autoload and the feed written before a held-back lead-in.

#include "plugins/common/WordAddressPostProcessor.h"

class ZovizPostProcessor : public WordAddressPostProcessor {
public:
    using WordAddressPostProcessor::WordAddressPostProcessor;

    void programStart(int number) override;
    void programEnd() override;
    void autoReload(int value, int second) override;
    void moveLinear(double x, double y, const char* word) override;
    void moveArcClockwise(double endX, double endY, double centreX, double centreY, const char* word) override;
    void moveArcAnticlockwise(double endX, double endY, double centreX, double centreY, const char* word) override;
    void dwell(double seconds) override;
    void kerfLeft(double reservedA, double reservedB) override;
    void kerfRight(double reservedA, double reservedB) override;
    void kerfOff() override;
    void rapidOn() override {}
    void rapidOff() override {}
    void absoluteMotion() override;
    void toolSelect(const char* code) override;
    void toolDeselect() override;
    void toolOn() override;
    void toolOff() override;
    void endOfSheet(int move, int park, double gap) override;
    void nextTable() override {}
    const char* toolSupport() override { return "NT0,CT1,CT2,MT4,DT1,*AUTOLOAD*"; }
    const char* globalSupport(const char* toolCode) override;
    const char* detailSupport(const char* toolCode) override;
    const char* featureSupport() override { return "FT0,FT*20,FT*26,FT*27"; }
    PplArgs* parseControllerWord(const char* group) override;

    int lastMCode = -1;
    int autoload = 0;
    int autoloadValue = 0;
    int wadr2 = 0;
    int torchNumber = 1;
    int heightControlOn = 1;
    int kerfLocked = 0;
    int kerfOnce = 0;
    int noProgramNumberBlock = 0;
    int zeroAfterAbsolute = 0;

private:
    void setHeightControl(int on);
    // The tool's M word: on or off, in the active dialect; null for a tool without one.
    const char* toolWord(bool on) const;
    // Code 2 (tool on) with its text and the current position.
    PplArgs* toolOnCommand(const char* text);
};
