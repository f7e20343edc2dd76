#pragma once
// ESSI programs for Zoviz controllers of the P57 family: the program frame, the function codes of the
// cutting, marking, printing and drilling tools, two-table working, autoload, dwell in milliseconds,
// printed text and the reading of these codes.

#include "plugins/common/EssiPostProcessor.h"

class P57PostProcessor : public EssiPostProcessor {
public:
    using EssiPostProcessor::EssiPostProcessor;

    void programStart(int number) override;
    void programEnd() override;
    void autoReload(int value, int second) override;
    void dwell(double seconds) override;
    void endOfSheet(int move, int park, double gap) override;
    void nextTable() override {}
    void toolSelect(const char* code) override;
    void toolDeselect() override;
    void toolOn() override;
    void toolOff() override;
    void text(const char* text, double x, double y, double a, double b, double c) override;
    const char* toolSupport() override { return "NT0,CT1,CT2,MT4,PT1,DT1,*AUTOLOAD*"; }
    const char* globalSupport(const char* toolCode) override;
    const char* detailSupport(const char* toolCode) override;
    int textCapability(const char* toolCode) override;
    PplArgs* parseOther(const char* line, int& position) override;

    int lastMCode = -1;
    int autoload = 0;
    int autoloadValue = 0;

private:
    // The function codes of the current tool; null where the tool has none.
    struct ToolCodes {
        const char* select;
        const char* on;
        const char* off;
        const char* deselect;
    };
    const ToolCodes* toolCodes() const;
};
