/*
 * Puts an MCIWnd window into a form dialog and stores its sound under soundPath on OK. createMedia
 * first destroys the window it made before, so the dialog holds at most one, and onInit and choose
 * both go through it. validate takes one of two ways: with a chosen file it closes the window and
 * copies that file, without one it has the window save. In both cases a failure is reported in a
 * message box and validate answers 1.
 */
#include "windows/items/ItemSoundDialog.h"

#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "framework/Application.h"
#include "framework/CommonDialogs.h"
#include "framework/MessageBox.h"

#include <windows.h>
#include <vfw.h>

#include <algorithm>

namespace {
constexpr int MsgSoundNotSaved = 240;
constexpr int MsgSoundErrorTitle = 290;
constexpr int MsgChooseSound = 3302;

HWND PlatformMediaWindow(HWND parent, const char* path)
{
    // Without an application object the handle of the running executable serves as the instance.
    HINSTANCE instance = TheApp() ? TheApp()->instance() : GetModuleHandleA(nullptr);
    // MCIWNDF_NOOPEN takes the open and close commands off the window's menu, so another file
    // comes in only through the choose button. MCIWNDF_NOERRORDLG suppresses the window's own
    // error boxes, which leaves the report of a failed save to validate.
    return MCIWndCreateA(parent, instance,
                         WS_CHILD | WS_VISIBLE | WS_TABSTOP | MCIWNDF_RECORD | MCIWNDF_NOOPEN | MCIWNDF_NOERRORDLG,
                         path);
}

SoundWindowMaker& MediaWindowMaker()
{
    // Answered by reference, so that SetSoundWindowMaker can assign a new maker through the call.
    static SoundWindowMaker maker = &PlatformMediaWindow;
    return maker;
}

void MoveItem(HWND dialog, int id, int dy)
{
    HWND item = GetDlgItem(dialog, id);
    RECT r{};
    if (!item || !GetWindowRect(item, &r))
        return;
    // GetWindowRect answers screen coordinates, while SetWindowPos places a child in its parent's
    // client coordinates. The 2 maps both corners of the rectangle.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    SetWindowPos(item, nullptr, r.left, r.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
}  // namespace

SoundWindowMaker SetSoundWindowMaker(SoundWindowMaker maker)
{
    SoundWindowMaker previous = MediaWindowMaker();
    MediaWindowMaker() = maker ? maker : &PlatformMediaWindow;
    return previous;
}

bool CopySoundFile(const char* from, const char* to)
{
    // The temporary lies in the folder of the target, so the move below is a rename on one volume;
    // without MOVEFILE_COPY_ALLOWED a move to another volume would fail.
    String temporary(to);
    temporary.append(".new");
    if (!CopyFileA(from, temporary.c_str(), FALSE))
        return false;
    // CopyFileA takes over the attributes of the source. A read-only source would otherwise leave
    // a read-only sound, which the next replacement could not overwrite.
    SetFileAttributesA(temporary.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (!MoveFileExA(temporary.c_str(), to, MOVEFILE_REPLACE_EXISTING)) {
        DeleteFileA(temporary.c_str());
        return false;
    }
    return true;
}

ItemSoundDialog::ItemSoundDialog(Window* parent, const char* caption, const char* soundPath)
    : FormDialog(parent, ResourceRef(TemplateId), 1, 1), caption(caption), soundPath(soundPath)
{
}

ItemSoundDialog::~ItemSoundDialog()
{
    destroyMedia();
}

void ItemSoundDialog::destroyMedia()
{
    // Clearing the handle makes a second call do nothing; validate, onClose and the destructor may
    // each come here for the same dialog.
    if (media) {
        MCIWndDestroy(media);
        media = nullptr;
    }
}

int ItemSoundDialog::onInit(WindowMessage&)
{
    setText(caption.c_str());
    onButton(this, &ItemSoundDialog::onChoose, ItemChoose);
    HWND dialog = handle();
    HWND area = GetDlgItem(dialog, ItemArea);
    RECT areaRect{};
    if (area) {
        GetWindowRect(area, &areaRect);
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&areaRect), 2);
    }
    if (!createMedia(soundPath.c_str())) {
        // Posted rather than sent, so that the cancel is handled only after onInit has returned.
        PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        return 1;
    }
    RECT mediaRect{};
    GetWindowRect(media, &mediaRect);
    SetWindowPos(media, HWND_TOP, areaRect.left, areaRect.top, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    // From now on createMedia moves each new window here. During the first call x was still -1, so
    // that window was placed by the call above.
    mediaPlace = IntPoint(areaRect.left, areaRect.top);
    // How far the window is larger than the area reserved for it. An area of 200 by 40 and a
    // window of 230 by 60 give 30 and 20: the dialog grows by both and the buttons move down by
    // 20. A negative difference counts as 0, so the dialog never shrinks.
    const int dx = (mediaRect.right - mediaRect.left) - (areaRect.right - areaRect.left);
    const int dy = (mediaRect.bottom - mediaRect.top) - (areaRect.bottom - areaRect.top);
    if (dx > 0 || dy > 0) {
        RECT whole{};
        GetWindowRect(dialog, &whole);
        SetWindowPos(dialog, nullptr, 0, 0, whole.right - whole.left + std::max(dx, 0),
                     whole.bottom - whole.top + std::max(dy, 0), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        for (int id : {int(IDOK), int(IDCANCEL), int(ItemChoose)})
            MoveItem(dialog, id, std::max(dy, 0));
    }
    centre(true);
    return 1;
}

bool ItemSoundDialog::createMedia(const char* path)
{
    destroyMedia();
    media = MediaWindowMaker()(handle(), path);
    if (media && mediaPlace.x >= 0)
        SetWindowPos(media, HWND_TOP, mediaPlace.x, mediaPlace.y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    return media != nullptr;
}

void ItemSoundDialog::choose(const char* path)
{
    // Kept even when no window can be made on the file, so OK still copies it.
    chosen = path;
    // The window plays the chosen sound and lets go of the item's own file, which is left until OK.
    createMedia(chosen.c_str());
}

int ItemSoundDialog::onChoose(WindowMessage&)
{
    static const char* const filters[] = {"Wave Files (*.wav)", "*.wav", nullptr};
    OpenFileDialog files(this, DictionaryText(MsgChooseSound), soundPath.c_str(), filters);
    if (files.chosen && !files.fileName().isEmpty())
        choose(files.fileName().c_str());
    return 1;
}

int ItemSoundDialog::validate()
{
    bool saved;
    if (!chosen.isEmpty()) {
        // The window lets go of the files before the sound is replaced.
        destroyMedia();
        // Choosing the item's own sound file counts as saved without a copy.
        saved = chosen.comparePath(soundPath.c_str()) == 0 || CopySoundFile(chosen.c_str(), soundPath.c_str());
        if (!saved)
            createMedia(chosen.c_str());
    } else {
        String command;
        command.format("save \"%s\"", soundPath.c_str());
        // The command answers 0 on success. The path is quoted because a blank in it would
        // otherwise end the file name, and without a window the save counts as failed.
        saved = media && MCIWndSendString(media, command.c_str()) == 0;
    }
    if (!saved) {
        String text;
        text.format("%s\n\n%s", DictionaryText(MsgSoundNotSaved), soundPath.c_str());
        MessageAnswer answer;
        ShowMessageBox(answer, this, text.c_str(), DictionaryText(MsgSoundErrorTitle), MB_OK | MB_ICONERROR);
        return 1;
    }
    return FormDialog::validate();
}

int ItemSoundDialog::onClose(WindowMessage& m)
{
    destroyMedia();
    return FormDialog::onClose(m);
}
