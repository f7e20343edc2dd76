#pragma once
// Thin wrappers of the system's file, colour and font dialogs. The file dialogs run at construction and
// keep the answer; every one of them rests the program's key commands while it is open.

#include "foundation/Colour.h"
#include "foundation/LogFont.h"
#include "foundation/String.h"

struct tagOFNA;
struct tagCHOOSEFONTA;

class DrawContext;
class Font;
class Window;

class FileDialog {
public:
    static constexpr int FileBufferSize = 1024;
    static constexpr int MultipleFileBufferSize = 65535;
    static constexpr int FolderBufferSize = 1024;

    // Prepares the request and shows nothing. filters: description, pattern, description, pattern, ...,
    // ended by a null; none gives "All Files (*.*)". path uses the program's '/' separators.
    FileDialog(Window* owner, const char* title, const char* path, const char* const* filters, int filterIndex,
               bool multiple);
    virtual ~FileDialog();
    FileDialog(const FileDialog&) = delete;
    FileDialog& operator=(const FileDialog&) = delete;

    // Empty unless chosen.
    String fileName() const;
    int fileCount() const;
    String fileNameAt(int n) const;

    // The request as prepared, for inspection: null when no initial folder is given.
    const char* initialFolder() const;
    const char* filterList() const { return filterBuffer; }
    int filterIndex() const;
    unsigned flags() const;
    const char* title() const { return titleText.c_str(); }
    bool isMultiple() const { return multipleChoice; }
    // The file buffer the dialog fills (callers that set a result themselves write here).
    char* buffer() { return fileBuffer; }
    int bufferSize() const { return fileBufferSize; }

    int chosen = 0;

protected:
    // Runs the open (or save) dialog with the key commands resting; sets chosen.
    void runDialog(bool save);

private:
    tagOFNA* request = nullptr; // owned
    char* fileBuffer = nullptr;
    int fileBufferSize = 0;
    char* folderBuffer = nullptr;
    char* filterBuffer = nullptr;
    String titleText;
    bool multipleChoice = false;
};

class OpenFileDialog : public FileDialog {
public:
    OpenFileDialog(Window* owner, const char* title, const char* path, const char* const* filters = nullptr,
                   int filterIndex = 0, bool multiple = false);
};

class SaveFileDialog : public FileDialog {
public:
    SaveFileDialog(Window* owner, const char* title, const char* path, const char* const* filters = nullptr,
                   int filterIndex = 0, bool multiple = false);
};

struct ColourChoice {
    Colour colour;
    int chosen = 0;
};

// The slot of the 16 custom colours the colour dialog keeps the starting colour in: -1 when the colour
// is black or already among them; otherwise the highest slot holding black, else slot 15.
int CustomColourSlot(const unsigned long* customColours, Colour colour);

// Without customColours the application's 16 custom colours are used (a private set without an
// application). The starting colour is kept among them, and a confirmed choice replaces it there.
void ChooseColour(ColourChoice& result, Window* owner, Colour colour, bool solid,
                  unsigned long* customColours = nullptr);

class FontDialog {
public:
    FontDialog(Window* owner, Font* font, Colour colour, bool runNow);
    virtual ~FontDialog();
    FontDialog(const FontDialog&) = delete;
    FontDialog& operator=(const FontDialog&) = delete;

    // Lists the fonts of the context's device; without screen fonts only those.
    void useDeviceFonts(DrawContext* context, bool withScreenFonts);
    void setEffects(bool on);
    int run();

    // A new Font (the caller's) from the chosen record, or null when nothing was chosen.
    Font* font() const;
    Colour colour() const;
    // Tenths of a point.
    int pointSize() const;
    bool isBold() const;
    bool isItalic() const;
    const LogFont& logFont() const { return chosenFont; }
    unsigned flags() const;

    int chosen = 0;

private:
    tagCHOOSEFONTA* request = nullptr; // owned
    LogFont chosenFont;
    Colour initialColour;
    DrawContext* deviceContext = nullptr; // begun by useDeviceFonts until destruction; not owned
};

// The system's file copy. (<windows.h> names its own CopyFile as a macro; ours takes the name back.)
#ifdef CopyFile
#undef CopyFile
#endif
int CopyFile(const char* from, const char* to, bool failIfExists);
