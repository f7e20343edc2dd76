#pragma once
// An item's sound, played and recorded in the platform's multimedia window on the sound file, or taken
// from another wave file the user chooses. OK saves what the window holds to the item's sound path; a
// chosen file is copied there (through a temporary, so a failed copy leaves the old sound whole). When the
// multimedia window cannot be made the dialog closes at once.

#include "controls/FormDialog.h"
#include "foundation/IntGeometry.h"
#include "foundation/String.h"

class ItemSoundDialog : public FormDialog {
public:
    static constexpr int TemplateId = 4149;
    enum : int { ItemArea = 5299, ItemChoose = 5298 };

    ItemSoundDialog(Window* parent, const char* caption, const char* soundPath);
    ~ItemSoundDialog() override;

    int onInit(WindowMessage& m) override;
    int onClose(WindowMessage& m) override;
    int validate() override;

    // The wave file chosen to become the sound; empty while none was.
    const String& chosenFile() const { return chosen; }
    // Takes path as the sound to save (what the choose button does after its file dialog).
    void choose(const char* path);
    HWND mediaWindow() const { return media; }

private:
    int onChoose(WindowMessage& m);
    void destroyMedia();
    // The multimedia window on path, in the area's place once that is known.
    bool createMedia(const char* path);

    String caption;
    String soundPath;
    String chosen;
    HWND media = nullptr;
    IntPoint mediaPlace{-1, -1};
};

// Makes the multimedia window on a sound file inside parent (the platform's by default); tests install a
// stand-in, since the platform's window needs a sound device. Answers the maker it replaces; null puts the
// platform's back.
using SoundWindowMaker = HWND (*)(HWND parent, const char* path);
SoundWindowMaker SetSoundWindowMaker(SoundWindowMaker maker);

// Copies from over to (a temporary beside it, then renamed over it); answers whether it worked.
bool CopySoundFile(const char* from, const char* to);
