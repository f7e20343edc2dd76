#pragma once
// The lead-in and lead-out settings of an island: kinds, lengths, the overcut and the corner loops. Every
// island embeds one (the settings last applied to it); gaps and lead sets keep copies. A kind of 100 or
// more names a custom lead whose shape the record carries as its own path.

#include "foundation/Archive.h"
#include "foundation/String.h"

#include <cstdint>
#include <span>

class IslandPath;

// Custom leads start at this kind: kind - CustomLeadKind is their place in the custom lead list.
constexpr int32_t CustomLeadKind = 100;

// One entry of the custom lead list as a lead sees it: the list itself lives with the lead table, above
// the geometry. Either may be absent.
struct CustomLeadShape {
    const String* name = nullptr;
    const IslandPath* shape = nullptr;
};

class Lead : public Persistent {
public:
    static constexpr int32_t TypeId = 21109701;

    Lead() = default;
    // Starts from the defaults and assigns.
    Lead(const Lead& other);
    Lead& operator=(const Lead&) = delete;
    ~Lead() override;

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    // Kinds, lengths and loops back to their defaults; the shapes deleted and the names emptied.
    void reset();
    // Copies the kinds, lengths and loops; a custom kind also takes a deep copy of the shape and its name,
    // a built-in kind keeps the shape and name it had. The spare shape is not copied.
    void assign(const Lead& other);
    // Lengths match within the unit tolerance; custom shapes compare element by element; names do not count.
    bool equals(const Lead& other) const;
    void scale(double factor);
    // Takes the names and shapes of the custom kinds afresh from the list: both names emptied and both
    // shapes deleted first, then a kind naming an entry of the list gets its name and a deep copy of its
    // shape. A kind outside the list keeps its number with no name and no shape. Answers whether either
    // side was resolved.
    bool resolveCustomLeads(std::span<const CustomLeadShape> customLeads);

    // Present: a kind and a length above 0.
    bool hasLeadIn() const { return inKind != 0 && inLength > 0; }
    bool hasLeadOut() const { return outKind != 0 && outLength > 0; }

    int32_t inKind = 0;
    double inLength = 0;     // an arc lead's diameter
    int32_t outKind = 0;
    double outLength = 0;
    double overcut = 0;      // positive: cut on past the start by this much; negative: stop short of it
    IslandPath* inShape = nullptr;      // owned; a custom lead-in's shape
    Persistent* spareShape = nullptr;   // owned; stored and read with the lead, never copied
    IslandPath* outShape = nullptr;     // owned
    String inName;           // the custom lead's name, which survives a change of the custom lead list
    String outName;
    int32_t loopKind = 0;    // corner loops (joined leads); 0 none
    double loopSize = 0;
    double loopAngle = 90.0; // degrees: the smallest turn that gets a loop
};
