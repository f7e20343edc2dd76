#pragma once
// A test controller on the shared base that writes plain words, so that golden files show the base's own
// rules (remarks, block numbers, deferred lead-ins, pierce, cross, end of sheet) and little else. Not
// shipped; the shell's tests drive it in-process too.

#include "plugins/common/PostProcessor.h"

class BasePost : public PostProcessor {
public:
    using PostProcessor::PostProcessor;

    void writeWord(const char* letter, double value) override { writeWords(" %s%.*f", letter, decimals, value); }
    void writeX(double value) override { writeWord("X", value); }
    void writeY(double value) override { writeWord("Y", value); }
    void writeI(double value) override { writeWord("I", value); }
    void writeJ(double value) override { writeWord("J", value); }
    void writeFeed(double feed) override { writeWords(" F%.0f", feed); }
    void setDecimalPlaces(int count) override
    {
        decimals = count;
        parseScale = 1.0;
    }

    void programStart(int number) override
    {
        // The host may ask for numbered blocks: a first number and a step.
        double step = hostNumber("NSTEP", 0);
        if (step > 0) {
            blockTemplate.assign("N%i ");
            blockCounter = PluginWholePart(hostNumber("NSTART", 1));
            blockStep = PluginWholePart(step);
        }
        writeBlock("no blockO%i", number);
    }
    void programEnd() override { writeBlock("M30"); }

    void traverseTo(double x, double y, const char*) override { move("G00", x, y); }
    void moveLinear(double x, double y, const char*) override { move("G01", x, y); }
    void moveArcClockwise(double endX, double endY, double centreX, double centreY, const char*) override
    {
        arc("G02", endX, endY, centreX, centreY);
    }
    void moveArcAnticlockwise(double endX, double endY, double centreX, double centreY, const char*) override
    {
        arc("G03", endX, endY, centreX, centreY);
    }
    void toolSelect(const char* code) override
    {
        toolCode.assign(code);
        writeBlock("T%s", toolCode.c_str());
    }
    void toolOn() override
    {
        if (toolState != 1)
            writeBlock("M07");
        toolState = 1;
    }
    void toolOff() override
    {
        if (toolState != 2)
            writeBlock("M08");
        toolState = 2;
    }
    void dwell(double seconds) override { writeBlock("G04 P%.2f", seconds); }
    void pause() override
    {
        writeBlock("M00");
        pauseDone = 1;
    }
    // A lead-in is written before its cut's feed is known: it is held back and follows the feed word.
    void leadInStart() override
    {
        leadIn = 1;
        deferring = 1;
    }
    void leadInEnd() override
    {
        leadIn = 0;
        deferring = 0;
        writeWords("G01");
        writeFeed(cutFeed());
        writeBlockText("");
        flushDeferred();
    }

    const char* toolSupport() override { return "CT,MT"; }
    const char* globalSupport(const char* code) override
    {
        return code && code[0] == 'M' ? "TI22,TI23" : "TI03,TI06,TI07";
    }
    const char* detailSupport(const char*) override { return "TI03"; }
    const char* conditionSupport(const char*) override { return "TI05"; }
    const char* featureSupport() override { return "FT0"; }

private:
    void move(const char* word, double x, double y)
    {
        double mx = 0;
        double my = 0;
        transform.toMachine(x, y, mx, my);
        writeWords("%s", word);
        writeX(mx);
        writeY(my);
        writeBlockText("");
        transform.setCurrentPosition(x, y);
    }
    void arc(const char* word, double endX, double endY, double centreX, double centreY)
    {
        double mx = 0;
        double my = 0;
        double ci = 0;
        double cj = 0;
        transform.toMachine(endX, endY, mx, my);
        transform.toMachine(centreX, centreY, ci, cj);
        writeWords("%s", word);
        writeX(mx);
        writeY(my);
        writeI(ci);
        writeJ(cj);
        writeBlockText("");
        transform.setCurrentPosition(endX, endY);
    }
};

