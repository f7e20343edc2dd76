#pragma once
// The layout elements a page header or footer holds beyond the plain field element and the picture
// elements (which lie with the report fields that draw them): the summary of a job item's attachments and
// the code joined from several fields. Each is a text
// style with the settings of its drawing; the report field that a cell names decides which one it gets.

#include "database/FieldElement.h"
#include "reports/PictureElements.h"
#include "foundation/DynPtrArray.h"
#include "geometry/DisplayFlags.h"

#include <cstdint>

// Kind words: the low byte the kind, the second byte variant bits.
enum : int32_t {
    ElementKindSummaryText = 0x20B,
    ElementKindComposite = 0x400,
    ElementKindCompositeCode = 0x40D
};


// Five sections: insulation, airturns, splitters, stiffeners, dampers.
class SummaryTextElement : public TextStyle {
public:
    static constexpr int32_t TypeId = 8029901;
    static constexpr int SectionCount = 5;

    struct Section {
        int32_t shown = 1;
        int32_t mode = 0;  // 0 names, else a single word
        String label;      // written before the section's text, followed by ":"
    };

    SummaryTextElement();
    SummaryTextElement(const SummaryTextElement& other) = default;
    SummaryTextElement& operator=(const SummaryTextElement&) = delete;

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;
    TextStyle* clone() const override { return new SummaryTextElement(*this); }
    // Only the face follows the database's default.
    void applyDefaults(ReportField*) override { fillDefaultFace(); }
    void stripDefaults(ReportField*) override { stripDefaultFace(); }
    String faceName() const override { return face.isEmpty() ? defaultFace() : face; }

    Section sections[SectionCount];
};

// One field of a composite code.
class CompositeFieldPart : public Persistent {
public:
    static constexpr int32_t TypeId = 17020002;

    explicit CompositeFieldPart(int fieldId = 0, int width = 0) : fieldId(fieldId), width(width) {}

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    int32_t fieldId;
    int32_t width; // stored for the editors; the joined code does not pad to it
};

class CompositeFieldElement : public FieldElement {
public:
    static constexpr int32_t TypeId = 17020001;

    CompositeFieldElement();
    CompositeFieldElement(const CompositeFieldElement& other);
    CompositeFieldElement& operator=(const CompositeFieldElement&) = delete;
    ~CompositeFieldElement() override;

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;
    CompositeFieldElement* clone() const override { return new CompositeFieldElement(*this); }

    String separator{"-"};
    DynPtrArray<CompositeFieldPart> parts; // owning
};

class CompositeCodeElement : public CompositeFieldElement {
public:
    static constexpr int32_t TypeId = 17020003;

    CompositeCodeElement();
    CompositeCodeElement(const CompositeCodeElement& other) = default;
    CompositeCodeElement& operator=(const CompositeCodeElement&) = delete;

    int32_t typeId() const override { return TypeId; }
    // An empty level of its own before the composite's parts.
    int io(Archive& archive) override;
    CompositeCodeElement* clone() const override { return new CompositeCodeElement(*this); }
};
