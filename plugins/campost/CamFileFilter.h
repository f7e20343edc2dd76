#pragma once
// The CAM system's part list as parsed commands: contract, mark, grade, stock size, component, quantity,
// profiles as point lists and drill holes, one text line at a time. An input filter: it writes nothing.

#include "plugins/common/WordAddressPostProcessor.h"

class CamFileFilter : public WordAddressPostProcessor {
public:
    using WordAddressPostProcessor::WordAddressPostProcessor;

    // What the next line holds.
    enum : int {
        CamNone = 0,
        CamComponentNext = 1,
        CamQuantityNext = 2,
        CamCountNext = 3,
        CamPoints = 4,
        CamProfileDone = 5,
        CamAfterHole = 6,
        CamToolBackOn = 7,
        CamGradeNext = 8,
        CamStockNext = 9,
    };

    PplArgs* parse(const char* line, int& position) override { return parseOther(line, position); }
    PplArgs* parseOther(const char* line, int& position) override;
    void programStart(int) override {}
    void programEnd() override {}
    void toolSelect(const char*) override {}
    void toolDeselect() override {}
    void toolOn() override {}
    void toolOff() override {}
    const char* toolSupport() override { return "*FILTER*"; }

    PplArgs* parseProfilePoint(const char* line, int& position);
    PplArgs* parseDrillPoint(const char* line, int& position);

    int lineState = CamNone;
    int pointsRead = 0;
    int pointsExpected = 0;

private:
    // A file number in drawing units: scaled, and through the transform's inverse with y turned over.
    void camPoint(double fileX, double fileY, double& x, double& y) const;
    PplArgs* camToolOn();
};
