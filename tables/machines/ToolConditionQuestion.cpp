/*
 * Keeps a question with its numeric answer and the choices for it. The constructor used decides
 * what the answer means: the number itself, or with byText a position in textChoices counted from
 * 0.
 */
#include "tables/machines/ToolConditionQuestion.h"

#include "database/Units.h"
#include "foundation/ArchiveLists.h"

#include <cmath>

ToolConditionQuestion::ToolConditionQuestion(const char* name, const char* code, double answer,
                                             const std::vector<double>& numbers)
    : name(name), code(code), answer(answer), numberChoices(numbers)
{
}

ToolConditionQuestion::ToolConditionQuestion(const char* name, const char* code, double answer,
                                             const std::vector<String>& texts)
    : name(name), code(code), answer(answer), textChoices(texts), byText(1)
{
}

int ToolConditionQuestion::io(Archive& archive)
{
    // The order of these calls is the stored layout, so spare has to keep its place.
    archive.ioString(name);
    archive.ioString(code);
    archive.ioDouble(answer);
    IoList(archive, numberChoices);
    archive.ioInt(spare);
    IoList(archive, textChoices);
    archive.ioInt(byText);
    return archive.endBlock();
}

String ToolConditionQuestion::answerText() const
{
    if (byText) {
        // A position is a whole number; anything outside the list (or not a number) chooses nothing.
        const double position = std::trunc(answer);
        // The negated test also catches NaN, and the range is checked before the conversion to an
        // index. With three texts, 1.7 picks the second and 3 gives an empty string.
        if (!(position >= 0.0) || position >= double(textChoices.size()))
            return String();
        return textChoices[std::size_t(position)];
    }
    return DisplayNumber(answer);
}
