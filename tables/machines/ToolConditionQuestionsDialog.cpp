#include "tables/machines/ToolConditionQuestionsDialog.h"

#include "controls/Multibox.h"
#include "controls/MultiboxCell.h"
#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "tables/machines/ToolConditionQuestion.h"

#include <windows.h>

namespace {

enum : int { TextQuestionName = 173, TextQuestionValue = 4784 };

}  // namespace

ToolConditionQuestionsDialog::ToolConditionQuestionsDialog(Window* parent,
                                                           DynPtrArray<ToolConditionQuestion>& asked,
                                                           const char* headerText, const char* captionText)
    : FormDialog(parent, ResourceRef(TemplateId), 1, 1), questions(asked), header(headerText ? headerText : ""),
      caption(captionText ? captionText : "")
{
    setFlags(DialogCentre);
}

ToolConditionQuestionsDialog::~ToolConditionQuestionsDialog()
{
    // The grid's cells point at the choice texts: the grid goes first.
    delete table;
    table = nullptr;
    for (DynPtrArray<String>* list : textChoices)
        if (list)
            list->deleteAllObjects();
    textChoices.deleteAllObjects();
}

int ToolConditionQuestionsDialog::onInit(WindowMessage&)
{
    if (!caption.isEmpty())
        setText(caption.c_str());
    SetDlgItemTextA(handle(), ItemHeader, header.c_str());
    Dictionary& dictionary = TheDictionary();
    int decimals = 0;
    CurrentUnits().decimals(&decimals, nullptr);

    table = new Multibox(this, ItemGrid, nullptr);
    table->columns.insertAt(new MultiboxColumn(50.0, -1, dictionary.text(TextQuestionName)), -1);
    table->columns.insertAt(new MultiboxColumn(50.0, -1, dictionary.text(TextQuestionValue)), -1);
    table->insertRows(0, questions.count());
    int row = 0;
    for (ToolConditionQuestion* question : questions) {
        if (!question)
            continue;
        table->setCell(0, row, new LabelCell(table, question->name.c_str(), -1));
        if (question->byText) {
            auto* texts = new DynPtrArray<String>;
            for (const String& text : question->textChoices)
                texts->insertAt(new String(text));
            textChoices.insertAt(texts);
            table->setCell(1, row, new ComboCell(table, &question->answer, texts, row));
        } else {
            auto* cell = new NumberChoiceCell(table, &question->answer, 0, 2147483647.0, 0, decimals, row);
            for (double number : question->numberChoices) {
                String name("*");
                name.append(DisplayNumber(number).c_str());
                cell->addChoice(name.c_str(), number);
            }
            table->setCell(1, row, cell);
        }
        ++row;
    }
    table->layout();
    table->refresh();
    return 1;
}
