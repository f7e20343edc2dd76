#pragma once
// A CAD system's binary drawings as parsed commands, in both of its layouts: named records (lines, arcs,
// texts after "EMaterial") and a header of 16-byte blocks followed by 64-byte records. Texts are marked
// with the "MT" tool and the rest cut with "CT": a tool change comes between them. An input filter: it
// writes nothing, and its coordinates pass untransformed.

#include "plugins/common/WordAddressPostProcessor.h"

class CadFileFilter : public WordAddressPostProcessor {
public:
    explicit CadFileFilter(PplHostContext* context);
    ~CadFileFilter() override;

    enum : int { CadHeadered = 0, CadNamed = 1, CadUndetected = -1 };
    enum : int { CadRecordNone = 0, CadRecordLine = 2, CadRecordArc = 3, CadRecordText = 7 };
    static constexpr int HeaderBlock = 16;
    static constexpr int RecordSize = 64;
    static constexpr int MaxValues = 14;

    void programStart(int number) override;
    PplArgs* parseBinary(const unsigned char* buffer, int& position, int length) override;
    int isBinary() override { return 1; }
    const char* toolSupport() override { return "*FILTER*"; }
    void toolSelect(const char*) override {}
    void toolDeselect() override {}
    void toolOn() override {}
    void toolOff() override {}

    PplArgs* parseHeadered(const unsigned char* buffer, int& position, int length);
    PplArgs* parseNamed(const unsigned char* buffer, int& position, int length);

    double values[MaxValues] = {};
    int valueCount = 0;
    int dataStart = 0;
    int recordCount = 0;
    int headerFound = 0;
    int layout = CadUndetected;
    int recordKind = CadRecordNone;
    int bareLinesAllowed = 1;
    PplArgs* pending = nullptr;
    PplArgs* pendingNext = nullptr;

private:
    void dropPending();
    // The entity whose record starts at base (its name already passed), or null; end is where it ends.
    PplArgs* lineRecord(const unsigned char* buffer, int base, int length, int& end);
    PplArgs* arcRecord(const unsigned char* buffer, int base, int length, int& end);
    PplArgs* textRecord(const unsigned char* buffer, int base, int length, int& end);
    // The entity itself, or a tool off with the tool on and the entity queued when its tool family is not
    // the current one. The position ends after the entity either way.
    PplArgs* withToolFamily(PplArgs* entity, const char* family, int end, int& position);
};
