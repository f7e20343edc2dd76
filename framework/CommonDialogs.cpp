/*
 * Prepares the request records of the system's file, colour and font dialogs, runs them and turns
 * the answers into the program's own types. The open and save classes run their dialog in the
 * constructor, after the base class has filled in the request, so a caller reads the answer from a
 * finished object. A file request points into buffers the object owns. Before each run the owner
 * window is worked out by DialogOwnerHandle, and a ModalScope covers the system call.
 */
#include "framework/CommonDialogs.h"

#include "foundation/File.h"
#include "framework/Application.h"
#include "framework/Dialog.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "framework/Window.h"

#include <windows.h>
#include <commdlg.h>

#include <cstring>

#ifdef CopyFile
#undef CopyFile
#endif

namespace {

HWND ownerHandle(Window* owner)
{
    return owner ? owner->handle() : nullptr;
}

// The custom colours when there is no application to keep them.
unsigned long privateCustomColours[16] = {};

} // namespace

// ---- FileDialog

FileDialog::FileDialog(Window* owner, const char* title, const char* path, const char* const* filters,
                       int index, bool multiple)
    : titleText(title ? title : ""), multipleChoice(multiple)
{
    // A multiple choice returns the folder and all the names in this one buffer, so it gets a
    // larger one.
    fileBufferSize = multiple ? MultipleFileBufferSize : FileBufferSize;
    fileBuffer = new char[fileBufferSize];
    std::memset(fileBuffer, 0, fileBufferSize);
    folderBuffer = new char[FolderBufferSize];
    std::memset(folderBuffer, 0, FolderBufferSize);

    request = new OPENFILENAMEA;
    std::memset(request, 0, sizeof(OPENFILENAMEA));
    request->lStructSize = sizeof(OPENFILENAMEA);
    request->hwndOwner = ownerHandle(owner);

    // Pairs of NUL-ended strings, ended by a second NUL.
    static const char* const allFiles[] = {"All Files (*.*)", "*.*", nullptr};
    const char* const* list = filters ? filters : allFiles;
    // One byte for the closing NUL, then each string with its own: "Text" and "*.txt" need 1 + 5 +
    // 6 = 12 bytes.
    size_t total = 1;
    for (int i = 0; list[i]; ++i)
        total += std::strlen(list[i]) + 1;
    filterBuffer = new char[total];
    char* at = filterBuffer;
    for (int i = 0; list[i]; ++i) {
        const size_t n = std::strlen(list[i]);
        std::memcpy(at, list[i], n + 1);
        at += n + 1;
    }
    *at = 0;
    request->lpstrFilter = filterBuffer;
    // The system counts filters from 1; with 0 and no custom filter, the dialog starts with the
    // first pair.
    request->nFilterIndex = filters ? static_cast<DWORD>(index) : 0;

    const String name = FileNamePart(path ? path : "", false);
    // The buffer was cleared and its last byte is left out of the copy, so even a name that is cut
    // off stays NUL-ended.
    std::strncpy(fileBuffer, name.c_str(), fileBufferSize - 1);
    request->lpstrFile = fileBuffer;
    request->nMaxFile = static_cast<DWORD>(fileBufferSize);

    String folder = FolderPart(path ? path : "", false);
    // Positions in this String count from 1, so the loop runs up to and including the length.
    for (int i = 1; i <= folder.length(); ++i)
        if (*folder.at(i) == '/')
            *folder.at(i) = '\\';
    // A root such as "C:\" has 3 characters and keeps its backslash, because "C:" alone means the
    // current folder of that drive.
    if (folder.length() > 3 && folder.lastChar() == '\\')
        folder.dropRight(1);
    // For a folder that does not exist lpstrInitialDir stays null, and the system picks the
    // starting folder.
    if (!folder.isEmpty() && FileExists(folder.c_str())) {
        std::strncpy(folderBuffer, folder.c_str(), FolderBufferSize - 1);
        request->lpstrInitialDir = folderBuffer;
    }

    request->lpstrTitle = titleText.c_str();
    request->Flags = OFN_NOCHANGEDIR | OFN_HIDEREADONLY;
    // The older dialog style separates several names by spaces, while fileCount and fileNameAt
    // step from one NUL to the next, so a multiple choice asks for the Explorer style.
    if (multiple)
        request->Flags |= OFN_EXPLORER | OFN_ALLOWMULTISELECT;
}

FileDialog::~FileDialog()
{
    delete request;
    delete[] fileBuffer;
    delete[] folderBuffer;
    delete[] filterBuffer;
}

const char* FileDialog::initialFolder() const
{
    return request->lpstrInitialDir;
}

int FileDialog::filterIndex() const
{
    return static_cast<int>(request->nFilterIndex);
}

unsigned FileDialog::flags() const
{
    return request->Flags;
}

void FileDialog::runDialog(bool save)
{
    request->hwndOwner = DialogOwnerHandle(request->hwndOwner);
    ModalScope scope(request->hwndOwner);
    const BOOL confirmed = save ? GetSaveFileNameA(request) : GetOpenFileNameA(request);
    chosen = confirmed ? 1 : 0;
}

String FileDialog::fileName() const
{
    return chosen ? String(fileBuffer) : String();
}

int FileDialog::fileCount() const
{
    if (!multipleChoice)
        return 1;
    if (!fileBuffer[0])
        return 0;
    // One full path, or the folder followed by the names, each NUL-ended, the list ended by an empty one.
    int count = 0;
    // Starts behind the first string. "C:\Docs", "a.txt", "b.txt" gives 2; a single full path has
    // nothing behind it, so the count of 0 becomes 1 at the end.
    const char* at = fileBuffer + std::strlen(fileBuffer) + 1;
    const char* end = fileBuffer + fileBufferSize;
    while (at < end && *at) {
        ++count;
        at += std::strlen(at) + 1;
    }
    return count == 0 ? 1 : count;
}

String FileDialog::fileNameAt(int n) const
{
    if (!multipleChoice)
        return String(fileBuffer);
    const char* at = fileBuffer + std::strlen(fileBuffer) + 1;
    const char* end = fileBuffer + fileBufferSize;
    // The index counts from 0: with "C:\Docs", "a.txt", "b.txt", index 1 gives "C:\Docs\b.txt". A
    // single full path, or an index past the last name, falls through to the first string of the
    // buffer.
    for (int i = 0; at < end && *at; ++i) {
        if (i == n) {
            String path(fileBuffer);
            path.appendChar('\\');
            path.append(at);
            return path;
        }
        at += std::strlen(at) + 1;
    }
    return String(fileBuffer);
}

OpenFileDialog::OpenFileDialog(Window* owner, const char* title, const char* path, const char* const* filters,
                               int index, bool multiple)
    : FileDialog(owner, title, path, filters, index, multiple)
{
    runDialog(false);
}

SaveFileDialog::SaveFileDialog(Window* owner, const char* title, const char* path, const char* const* filters,
                               int index, bool multiple)
    : FileDialog(owner, title, path, filters, index, multiple)
{
    runDialog(true);
}

// ---- Colours

int CustomColourSlot(const unsigned long* customColours, Colour colour)
{
    // Black cannot be kept, as the value 0 marks a free slot.
    if (colour.value == 0 || !customColours)
        return -1;
    int slot = 15;
    for (int i = 0; i < 16; ++i) {
        if (customColours[i] == colour.value)
            return -1;
        // No break here: a later free slot replaces an earlier one, and a colour found further on
        // still answers -1.
        if (customColours[i] == 0)
            slot = i;
    }
    return slot;
}

void ChooseColour(ColourChoice& result, Window* owner, Colour colour, bool solid, unsigned long* customColours)
{
    result.colour = Colour();
    result.chosen = 0;
    unsigned long* customs = customColours;
    if (!customs) {
        Application* app = TheApp();
        customs = app ? app->customColourTable() : privateCustomColours;
    }
    // The starting colour goes into the table before the dialog opens, so the user sees it among
    // the custom colours. It stays there after a cancel. With slot -1 the table is left alone
    // here, and a confirmed choice is not written into it either.
    const int slot = CustomColourSlot(customs, colour);
    if (slot >= 0)
        customs[slot] = colour.value;

    CHOOSECOLORA request{};
    request.lStructSize = sizeof(request);
    request.hwndOwner = DialogOwnerHandle(owner);
    request.rgbResult = colour.value;
    request.lpCustColors = customs;
    request.Flags = CC_RGBINIT | (solid ? CC_SOLIDCOLOR : 0);
    BOOL confirmed;
    {
        // The inner block ends the scope, and with it gives back the focus, before the answer is
        // looked at.
        ModalScope scope(request.hwndOwner);
        confirmed = ChooseColorA(&request);
    }
    if (!confirmed)
        return;
    result.colour = Colour::fromValue(request.rgbResult);
    result.chosen = 1;
    if (slot >= 0)
        customs[slot] = result.colour.value;
}

// ---- FontDialog

FontDialog::FontDialog(Window* owner, Font* font, Colour colour, bool runNow) : initialColour(colour)
{
    request = new CHOOSEFONTA;
    std::memset(request, 0, sizeof(CHOOSEFONTA));
    request->lStructSize = sizeof(CHOOSEFONTA);
    request->hwndOwner = ownerHandle(owner);
    request->Flags = CF_SCREENFONTS | CF_EFFECTS;
    if (font && font->isValid()) {
        chosenFont = font->logFont();
        request->Flags |= CF_INITTOLOGFONTSTRUCT;
    }
    // The dialog starts from this record and writes the choice into it, so chosenFont holds the
    // result without a further copy.
    request->lpLogFont = chosenFont.record();
    request->rgbColors = colour.value;
    if (runNow)
        run();
}

FontDialog::~FontDialog()
{
    if (deviceContext)
        deviceContext->end();
    delete request;
}

void FontDialog::useDeviceFonts(DrawContext* context, bool withScreenFonts)
{
    // The context of an earlier call is ended before the new one is begun, and the destructor ends
    // the last one. The new context is remembered even if it yields no device handle, so its begin
    // is still matched.
    if (deviceContext)
        deviceContext->end();
    deviceContext = context;
    if (!context)
        return;
    // Held until the dialog goes: the device context must live while the dialog may run.
    context->begin();
    if (!context->hdc())
        return;
    request->hDC = context->hdc();
    request->Flags |= CF_PRINTERFONTS;
    if (!withScreenFonts)
        request->Flags &= ~static_cast<DWORD>(CF_SCREENFONTS);
}

void FontDialog::setEffects(bool on)
{
    if (on)
        request->Flags |= CF_EFFECTS;
    else
        request->Flags &= ~static_cast<DWORD>(CF_EFFECTS);
}

int FontDialog::run()
{
    request->hwndOwner = DialogOwnerHandle(request->hwndOwner);
    ModalScope scope(request->hwndOwner);
    // A cancelled second run sets this back to 0, after which font() answers null even if the
    // first run was confirmed.
    chosen = ChooseFontA(request) ? 1 : 0;
    return chosen;
}

Font* FontDialog::font() const
{
    return chosen ? new Font(chosenFont) : nullptr;
}

Colour FontDialog::colour() const
{
    return Colour::fromValue(request->rgbColors);
}

int FontDialog::pointSize() const
{
    return request->iPointSize;
}

bool FontDialog::isBold() const
{
    return (request->nFontType & BOLD_FONTTYPE) != 0;
}

bool FontDialog::isItalic() const
{
    return (request->nFontType & ITALIC_FONTTYPE) != 0;
}

unsigned FontDialog::flags() const
{
    return request->Flags;
}

int CopyFile(const char* from, const char* to, bool failIfExists)
{
    // The name with the A is written out because the macro CopyFile is undefined above.
    return CopyFileA(from, to, failIfExists ? TRUE : FALSE) ? 1 : 0;
}
