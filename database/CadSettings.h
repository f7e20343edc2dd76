#pragma once
// Names and sizes used in CAD output ("CADINFO.BRX" in the working folder). The program never writes the
// file; the record travels only as a section of the database block.

#include "foundation/Archive.h"
#include "foundation/String.h"

#include <cstdint>

class CadSettings : public Persistent {
public:
    static constexpr int32_t TypeId = 1585217;
    static constexpr const char* FileName = "CADINFO.BRX";

    // Sizes by the unit system of the current database's set-up.
    CadSettings();
    // Sizes for the given system: millimetres when metric, else inches.
    explicit CadSettings(bool metric);
    ~CadSettings() override = default;

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    // Reads "CADINFO.BRX" from the working folder; a missing file is reported only when asked.
    int load(int reportMissing);

    int32_t curveSegments = 24;      // read by two item classes building their 3D models
    int32_t optionA = 0;
    String cadName1;
    String cadName2;
    String cadName3;
    String cadName4;
    String cadName5;
    String cadName6;
    String cadName7;
    double cadSize1 = 25.0;
    double cadSize2 = 750.0;
    double cadSize3 = 1000.0;
    int32_t optionB = 1;
    double cadSize4 = 350.0;
    int32_t optionC = 3;
    String label1;
    String label2;
    int32_t optionD = 1;
    String label3;
    int32_t optionE = 1;
    int32_t optionF = 0;
    int32_t flags1 = 0;
    int32_t flags2 = 0;
    int32_t flags3 = 0;
    int32_t flags4 = 0;
    int32_t flags5 = 0;
    double cadSize5 = 50.0;
    int32_t optionG = 0;
    int32_t optionH = 0;
    int32_t optionI = 1;
    int32_t optionJ = 1;
    int32_t optionK = 0;
    int32_t optionL = 0;
    int32_t optionM = 0;
    int32_t optionN = 0;
    String label4;
    String label5;
    String label6;
    String label7;
    int32_t optionO = 0;
    String cadName8;
    int32_t optionP = 1;
    int32_t optionQ = 0;
    double cadSize6 = 0.0;
    int32_t optionR = 0;
    int32_t optionS = -1;
    int32_t optionT = 0;
    int32_t optionU = 0;
    int32_t optionV = 0;
};
