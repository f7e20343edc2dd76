#pragma once
// The dialog in which the user picks a folder from the tree of shell folders or types one. Run it modal,
// then read accepted and, when it is set, folder(). F5 rebuilds the tree from the disk.

#include "framework/Dialog.h"

class EditBox;
class TreeList;

class FolderBrowseDialog : public Dialog {
public:
    static constexpr int TemplateId = 1012;
    enum : int { ItemTree = 1232, ItemPrompt = 1233, ItemPath = 1234, CommandRefresh = 1803 };

    // The start folder is the nearest existing folder of startPath within 10 levels up (a file's folder);
    // none when there is no such folder, and the tree then starts at the drives.
    FolderBrowseDialog(Window* parent, const char* prompt, const char* startPath);
    ~FolderBrowseDialog() override;

    using Dialog::onCommand;

    int onCommand(WindowMessage& m) override;
    int onInit(WindowMessage& m) override;
    // Takes a typed folder that exists, else the tree's; a typed path that is no folder beeps and keeps the
    // dialog open with the field's text selected.
    int validate() override;

    // After acceptance: '/' separators and a closing '/'.
    String folder() const { return chosenFolder; }
    const String& startFolder() const { return initialFolder; }

    TreeList* tree = nullptr;        // a child, on item 1232
    EditBox* pathField = nullptr;    // a child, on item 1234; bound to nothing
    String prompt;
    String initialFolder;
    String chosenFolder;
    int accepted = 0;

private:
    int onTreeSelection(WindowMessage& m);
};
