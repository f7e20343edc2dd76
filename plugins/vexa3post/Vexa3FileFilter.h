#pragma once
// VEXA3 part files as parsed commands: a row of 37-byte records of lines and arcs, read from one buffer.
// An input filter: it writes nothing, and its coordinates pass untransformed.

#include "plugins/common/WordAddressPostProcessor.h"

class Vexa3FileFilter : public WordAddressPostProcessor {
public:
    using WordAddressPostProcessor::WordAddressPostProcessor;

    static constexpr int RecordSize = 37;

    PplArgs* parseBinary(const unsigned char* buffer, int& position, int length) override;
    int isBinary() override { return 1; }
    const char* toolSupport() override { return "*FILTER*"; }
    const char* globalSupport(const char*) override { return nullptr; }
    const char* detailSupport(const char*) override { return nullptr; }
    const char* conditionSupport(const char*) override { return nullptr; }
    // Every program the host starts is a new file, which opens with its tool on.
    void programStart(int) override { started = 0; }
    void toolSelect(const char*) override {}
    void toolDeselect() override {}
    void toolOn() override {}
    void toolOff() override {}

    int started = 0;
};
