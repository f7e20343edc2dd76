#pragma once
// A rule condition that NC output asks about per sheet instead of measuring it per island: the keys the
// machine's tool tables hold for the sheet's material are offered, and the chosen one is the answer. Made
// only for the questions dialog: the class is not registered, so no file holds one.

#include "foundation/Archive.h"
#include "foundation/String.h"

#include <cstdint>
#include <vector>

class ToolConditionQuestion : public Persistent {
public:
    static constexpr int32_t TypeId = 101121001;

    ToolConditionQuestion() = default;
    // Number keys offered.
    ToolConditionQuestion(const char* name, const char* code, double answer, const std::vector<double>& numbers);
    // Text keys offered; the answer is the chosen text's position.
    ToolConditionQuestion(const char* name, const char* code, double answer, const std::vector<String>& texts);
    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    // The chosen text (empty when the position is outside the choices), or the number in the units'
    // decimals.
    String answerText() const;

    String name;    // the condition's name and the tables concerned, as the grid shows it
    String code;    // the condition code followed by those tables' stems
    double answer = 0.0;
    std::vector<double> numberChoices;
    std::vector<String> textChoices;
    int32_t byText = 0;
    int32_t spare = 0;
};
