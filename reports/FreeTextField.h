#pragma once
// Fields whose value comes from the layout or from the code that prints, not from the reported objects:
// the free text fields (the element's own text, or a text the printing code binds) and the bound count.

#include "database/ReportField.h"

class FreeTextField : public ReportField {
public:
    FreeTextField(int id, const String* external, const char* caption, const char* name)
        : ReportField(id, caption, name, 0), external(external)
    {
    }
    // A copy keeps the binding, not the element's text.
    FreeTextField(const FreeTextField& other) : ReportField(other), external(other.external) {}
    FreeTextField* clone() const override { return new FreeTextField(*this); }

    void prepare(const FieldElement* element) override;
    // The bound text; else the element's text after its first '=' (a "caption=value" text), or all of it.
    void valueText(String& out, int id, int index, UnitCode unit, int mode) const override;
    bool draw(DrawContext& dc, const IntRect& rect, const TextStyle* element) override;
    bool setValueSource(const String* text, const String** previous = nullptr) override;
    using ReportField::setValueSource;

private:
    const String* external = nullptr; // not owned
    String ownText;
};

class BoundCountField : public ReportField {
public:
    BoundCountField(int id, const int* external, const char* caption, const char* name)
        : ReportField(id, caption, name, 0x112), external(external)
    {
    }
    BoundCountField(const BoundCountField& other) : ReportField(other), external(other.external) {}
    BoundCountField* clone() const override { return new BoundCountField(*this); }

    // Empty, and 0, while nothing is bound.
    void valueText(String& out, int id, int index, UnitCode unit, int mode) const override;
    double numericValue(int id, int index, UnitCode unit, int mode) const override;
    bool setValueSource(const int* count, const int** previous = nullptr) override;
    using ReportField::setValueSource;

private:
    const int* external = nullptr; // not owned
};
