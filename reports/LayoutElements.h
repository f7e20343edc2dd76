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
    ElementKindCompositeCode = 0x40D,
    ElementVariantOptions = 0x100
};

// The element of a table field: the flow of its rows, the header's colours and which of its columns are
// shown (the option switches of the subclasses).
class OptionFieldElement : public FieldElement {
public:
    static constexpr int32_t TypeId = 6059901;

    OptionFieldElement() : OptionFieldElement(ElementVariantOptions) {}
    OptionFieldElement(const OptionFieldElement& other) = default;
    OptionFieldElement& operator=(const OptionFieldElement&) = delete;

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;
    OptionFieldElement* clone() const override { return new OptionFieldElement(*this); }

    // The switch of column option i, or null outside the element's options.
    virtual int32_t* option(int i);
    // The dictionary text that names option i, or null outside.
    virtual const char* optionLabel(int i) const;
    int optionCount();

    int32_t fillDown = 0;       // the rows fill a column before the next
    int32_t headerInverted = 1; // the caption box with text and back colours exchanged

protected:
    explicit OptionFieldElement(int32_t kindWord);
};

// The option elements: N column switches stored before the option element's part.
template <int32_t Id, int32_t KindWord, int N> class OptionSwitchElement : public OptionFieldElement {
public:
    static constexpr int32_t TypeId = Id;
    static constexpr int Count = N;

    OptionSwitchElement();
    OptionSwitchElement(const OptionSwitchElement& other) = default;
    OptionSwitchElement& operator=(const OptionSwitchElement&) = delete;

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;
    OptionSwitchElement* clone() const override { return new OptionSwitchElement(*this); }
    int32_t* option(int i) override { return i >= 0 && i < N ? &options[i] : nullptr; }
    const char* optionLabel(int i) const override;

    int32_t options[N];
};

using OptionFieldElement5 = OptionSwitchElement<14129801, 0x105, 3>;  // parameters: letter, name, value
using OptionFieldElement6 = OptionSwitchElement<15129803, 0x106, 2>;  // options: label, value
using OptionFieldElement7 = OptionSwitchElement<15129802, 0x107, 4>;  // connectors
using OptionFieldElement8 = OptionSwitchElement<15129801, 0x108, 4>;  // seams
using OptionFieldElement10 = OptionSwitchElement<6019901, 0x10A, 2>;  // piece lengths

extern template class OptionSwitchElement<14129801, 0x105, 3>;
extern template class OptionSwitchElement<15129803, 0x106, 2>;
extern template class OptionSwitchElement<15129802, 0x107, 4>;
extern template class OptionSwitchElement<15129801, 0x108, 4>;
extern template class OptionSwitchElement<6019901, 0x10A, 2>;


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
    int32_t width; // the value is padded on its left to it; 0 none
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
