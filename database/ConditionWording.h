#pragma once
// The readable form of a field condition: field captions, operator words and named values instead of
// "#12<5&#40=#2", and the four completion parts an edit offers while it is typed (a field, an operator,
// a value, a joining word, repeating). Window-free; FieldConditionEditor shows it.

#include "controls/Completion.h"
#include "foundation/String.h"

#include <vector>

// One field a condition may be written with: its report field id, the caption it is written as, and the
// texts of its named values (empty when it has none).
struct ConditionField {
    int fieldId = 0;
    String caption;
    std::vector<String> namedValues;
};

class ConditionWording {
public:
    enum : int { PartField = 1, PartOperator = 2, PartValue = 3, PartJoin = 4 };

    ConditionWording();

    // The offered fields: the ids of the zero-ended list that the report field registry knows, in list
    // order, each captioned by captions at its place in the list when that caption is given, else by the
    // field's own. A field without a caption is not offered (it stays "#id").
    void setFields(const int* ids, const std::vector<String>* captions = nullptr);
    const std::vector<ConditionField>& fields() const { return offered; }

    // The completion parts in order (ids PartField ... PartJoin); the value part fills itself from the
    // named values of the field its segment names.
    std::vector<CompletionField> definitions() const;

    // Stored to readable, segment by segment; what is not understood is kept as it stands. A value that
    // would not read back as one value is quoted.
    String describe(const String& stored) const;
    // Readable to stored: the recognised words become ids, operators and joining characters, the text
    // between them is kept as typed.
    String encode(const String& readable) const;

    // Whether every segment of a stored condition that holds more than blanks names a field with '#'
    // (parsing passes over the others without a word).
    static bool namesEveryField(const String& stored);

private:
    // The words are the dictionary's of the moment (a language opened later gives its own).
    void loadWords();
    const ConditionField* fieldWithId(int id) const;
    const ConditionField* fieldOfToken(const CompletionToken& token) const;
    // The field a value part at token index i belongs to.
    const ConditionField* fieldOfValue(const std::vector<CompletionToken>& tokens, int i) const;
    String valueWords(const ConditionField* field, const String& value) const;

    std::vector<ConditionField> offered;
    std::vector<String> operators;   // "<", ">", "=" and the word for '!'
    std::vector<String> joins;       // the words for '&' and '|'
};
