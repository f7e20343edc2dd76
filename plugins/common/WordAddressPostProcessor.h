#pragma once
// Word-address output (G-code): every block is a row of address words, a letter and a number. Writes the
// moves, feeds, kerf, unit and motion codes, and parses such programs back, one word group at a time, into
// the parser's commands. Controllers add the program frame and their own words.

#include "plugins/common/PostProcessor.h"

class WordAddressPostProcessor : public PostProcessor {
public:
    using PostProcessor::PostProcessor;

    void moveLinear(double x, double y, const char* word) override;
    void moveArcClockwise(double endX, double endY, double centreX, double centreY, const char* word) override;
    void moveArcAnticlockwise(double endX, double endY, double centreX, double centreY, const char* word) override;
    void traverseTo(double x, double y, const char* word) override;
    void writeWord(const char* letter, double value) override;
    void writeX(double value) override { writeWord("X", value); }
    void writeY(double value) override { writeWord("Y", value); }
    void writeI(double value) override { writeWord("I", value); }
    void writeJ(double value) override { writeWord("J", value); }
    void writeFeed(double feed) override;
    void pause() override;
    void optionalStop() override;
    void kerfLeft(double reservedA, double reservedB) override;
    void kerfRight(double reservedA, double reservedB) override;
    void kerfOff() override;
    void setDecimalPlaces(int count) override;
    void programEnd() override;
    void metricUnits() override;
    void inchUnits() override;
    void relativeMotion() override;
    void absoluteMotion() override;
    PplArgs* parse(const char* line, int& position) override;

    // One word group each (at most 1023 characters); null when the group is not theirs.
    virtual PplArgs* parseMove(const char* group);
    virtual PplArgs* parseArc(const char* group);
    virtual PplArgs* parseControllerWord(const char* group);
    virtual PplArgs* parseFeed(const char* group);

protected:
    // The machine position the drawing's current point stands for.
    void machinePosition(double& mx, double& my) const;

private:
    // The shared steps of a move: kind 0 traverse, 1 straight, 2 clockwise, 3 anticlockwise.
    void writeMove(int kind, double x, double y, double centreX, double centreY, const char* word);
};
