#pragma once
// ESSI output for profile-cutting controllers: every block is a numeric function code ("7", "81",
// "39+1500") or a move of signed integer coordinates in units of the last decimal (two numbers for a line,
// four and a direction sign for an arc). Remarks are blocks opened by "3" and closed by "4". Reads such
// programs back by counting the signs of a block; controllers read their own function codes.

#include "plugins/common/PostProcessor.h"

// The ESSI text of v (already multiplied out to units of the last decimal): "+" alone for magnitudes below
// one half, else the rounded number with its sign. Rounding is the formatter's "%1.0f".
void EssiNumberText(double v, PluginString& out);

class EssiPostProcessor : public PostProcessor {
public:
    using PostProcessor::PostProcessor;

    void writeWord(const char* letter, double value) override;
    void writeX(double value) override { writeWord("", value); }
    void writeY(double value) override { writeWord("", value); }
    void writeI(double value) override { writeWord("", value); }
    void writeJ(double value) override { writeWord("", value); }
    void writeFeed(double feed) override;
    void setDecimalPlaces(int count) override;
    void pause() override;
    void optionalStop() override;
    void kerfLeft(double reservedA, double reservedB) override;
    void kerfRight(double reservedA, double reservedB) override;
    void kerfOff() override;
    void metricUnits() override;
    void inchUnits() override;
    void relativeMotion() override;
    void absoluteMotion() override;
    void programEnd() override;
    const char* remarkOpen() override;
    const char* remarkClose() override;
    const char* remarkCloseText() override;
    void traverseTo(double x, double y, const char* word) override;
    void moveLinear(double x, double y, const char* word) override;
    void moveArcClockwise(double endX, double endY, double centreX, double centreY, const char* word) override;
    void moveArcAnticlockwise(double endX, double endY, double centreX, double centreY, const char* word) override;
    PplArgs* parse(const char* line, int& position) override;

    virtual PplArgs* parseMove(const char* line, int& position);
    virtual PplArgs* parseArc(const char* line, int& position);

protected:
    // What one machine unit of the program stands for: the coordinates are divided by it when read.
    double essiDivisor() const;
    // True when a relative move of (mx, my) is below the limit on both axes (a hair's tolerance, so that a
    // move of exactly one step that came out of the rounding a bit short is still written).
    bool belowInRelative(double mx, double my, double limit) const;

private:
    void writeArc(double endX, double endY, double centreX, double centreY, const char* direction);
};

// The signs "+" and "-" from position on: two make a line block, five an arc block.
int EssiSignCount(const char* line, int position);
