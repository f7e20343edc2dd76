// The pictures and sounds of the item file list's entries: found by naming rules beside the entry (or as
// the item names them), loaded for the list only when they changed on disk.

#include "windows/items/ItemFileList.h"

#include "foundation/CommonTexts.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/ProgramPaths.h"
#include "framework/Bitmap.h"
#include "framework/Dialog.h"
#include "framework/ImageList.h"
#include "framework/MessageBox.h"
#include "framework/ShellItemList.h"
#include "windows/items/DetailWindowModes.h"
#include "windows/items/ItemFolderSettings.h"
#include "windows/items/ItemSoundDialog.h"
#include "jobs/JobItem.h"

#include <windows.h>
#include <mmsystem.h>

#include <memory>

namespace {

constexpr int LinkArrowBitmapId = 4157;
constexpr int MsgPictureNotRecorded = 4272;
constexpr int MsgPictureNotABitmap = 4273;
constexpr int MsgPictureNotSaved = 738;
constexpr int BlankPictureSize = 64;
constexpr int MsgSoundNotCopied = 3303;
constexpr int MsgNoBlankSound = 3304;
constexpr int MsgSoundOf = 3305;
constexpr int MsgSoundShared = 3723;

int ShellPictureOpener(Window* owner, const char* path)
{
    return ShellOpen(owner, path, nullptr, SW_SHOWNORMAL);
}

ItemPictureOpener& PictureOpener()
{
    static ItemPictureOpener opener = &ShellPictureOpener;
    return opener;
}

void PictureError(Window* owner, int message, const String& path)
{
    String text;
    text.format("%s\n\n%s", DictionaryText(message), path.c_str());
    MessageAnswer answer;
    ShowMessageBox(answer, owner, text.c_str(), DictionaryText(TextErrorCaption), MB_OK | MB_ICONERROR);
}

// A bitmap of the window colour, for the user's picture editor to draw on.
bool WriteBlankPicture(const String& path)
{
    std::unique_ptr<Bitmap> picture(Bitmap::constructDib(IntPoint(BlankPictureSize, BlankPictureSize)));
    if (!picture || !picture->hbitmap())
        return false;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, picture->hbitmap());
    RECT all{0, 0, BlankPictureSize, BlankPictureSize};
    FillRect(dc, &all, GetSysColorBrush(COLOR_WINDOW));
    SelectObject(dc, old);
    DeleteDC(dc);
    return picture->saveAs(path.c_str(), 24) != 0;
}
// The sound path names another entry too when a file of another kind has the entry's name (B.COL beside
// B.ITM): both would play it, and editing it for one changes the other.
bool SoundIsShared(const ItemFileEntry& entry)
{
    for (int kind : {ItemFileCollection, ItemFileItem, ItemFileLink, ItemFileCatalogue}) {
        if (kind == entry.kind)
            continue;
        String other(entry.path);
        ChangeExtension(ItemFileKindExtension(kind).c_str(), other);
        if (FileExists(other.c_str()))
            return true;
    }
    return false;
}

const Colour PictureMaskColour(192, 192, 192);

uint64_t PictureWriteTime(const String& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (path.isEmpty() || !GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return 0;
    return (uint64_t(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
}

void DrawLinkArrow(Bitmap& picture)
{
    Bitmap arrow{ResourceRef(LinkArrowBitmapId)};
    if (!arrow.hbitmap())
        return;
    HDC screen = GetDC(nullptr);
    HDC from = CreateCompatibleDC(screen);
    HDC to = CreateCompatibleDC(screen);
    HGDIOBJ oldFrom = SelectObject(from, arrow.hbitmap());
    HGDIOBJ oldTo = SelectObject(to, picture.hbitmap());
    const IntPoint arrowSize = arrow.size();
    BitBlt(to, 0, picture.size().y - arrowSize.y, arrowSize.x, arrowSize.y, from, 0, 0, SRCCOPY);
    SelectObject(from, oldFrom);
    SelectObject(to, oldTo);
    DeleteDC(from);
    DeleteDC(to);
    ReleaseDC(nullptr, screen);
}

bool PlatformSoundPlayer(const char* path)
{
    if (!path)
        return PlaySoundA(nullptr, nullptr, 0) != FALSE;
    return PlaySoundA(path, nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT) != FALSE;
}

ItemSoundPlayer& SoundPlayer()
{
    static ItemSoundPlayer player = &PlatformSoundPlayer;
    return player;
}

}  // namespace

ItemSoundPlayer SetItemSoundPlayer(ItemSoundPlayer player)
{
    ItemSoundPlayer previous = SoundPlayer();
    SoundPlayer() = player ? player : &PlatformSoundPlayer;
    return previous;
}

void ItemFileList::playSound(const ItemFileEntry& entry)
{
    if (!TheItemWindowSwitches().playItemSounds)
        return;
    const String sound = soundPath(entry);
    if (sound.isEmpty()) {
        SoundPlayer()(nullptr);
        return;
    }
    if (!SoundPlayer()(sound.c_str()))
        AlertSound(MB_ICONEXCLAMATION);
}

ItemPictureOpener SetItemPictureOpener(ItemPictureOpener opener)
{
    ItemPictureOpener previous = PictureOpener();
    PictureOpener() = opener ? opener : &ShellPictureOpener;
    return previous;
}

String ItemFileList::picturePath(const ItemFileEntry& entry, const ItemFolderListing* listing)
{
    auto exists = [listing](const char* file) {
        const int state = listing ? listing->state(String(file)) : -1;
        return state < 0 ? FileExists(file) : state > 0;
    };
    String path;
    if (entry.jobItem && entry.loaded)
        path = entry.jobItem->iconPath(entry.target.c_str(), exists);
    if (path.isEmpty()) {
        path = entry.path;
        ChangeExtension(".bmp", path);
    }
    if (entry.kind == ItemFileCatalogue && !exists(path.c_str())) {
        String name = FileNamePart(entry.path.c_str(), false);
        CutExtension(name);
        String inside = AsFolderPath(entry.path.c_str()).plusString(name).plus(".bmp");
        if (FileExists(inside.c_str()))
            path = inside;
    }
    return path;
}

String ItemFileList::soundPath(const ItemFileEntry& entry)
{
    String path(entry.path);
    ChangeExtension(".wav", path);
    if (FileExists(path.c_str()))
        return path;
    if (entry.kind == ItemFileLink && !entry.target.isEmpty() && !entry.target.equals(entry.path)) {
        String target(entry.target);
        ChangeExtension(".wav", target);
        if (FileExists(target.c_str()))
            return target;
    }
    return String();
}

Bitmap* ItemFileList::loadPicture(ItemFileEntry& entry, DrawContext*, const ItemFolderListing* listing)
{
    const String path = picturePath(entry, listing);
    if (path.comparePath(entry.picturePathSeen.c_str()) != 0) {
        entry.picturePathSeen = path;
        entry.pictureTimeKnown = false;
    }
    uint64_t time = 0;
    const int listed = listing ? listing->state(path, &time) : -1;
    if (listed < 0)
        time = PictureWriteTime(path);
    else if (listed != 1)
        time = 0;
    Bitmap* picture = nullptr;
    if (time != 0 && (!entry.pictureTimeKnown || time != entry.pictureTime)) {
        picture = Bitmap::constructFromFile(path.c_str(), false, false);
        if (picture && !picture->hbitmap()) {
            delete picture;
            picture = nullptr;
        }
        if (picture && entry.kind == ItemFileLink)
            DrawLinkArrow(*picture);
    }
    entry.pictureTime = time;
    entry.pictureTimeKnown = true;
    return picture;
}

void ItemFileList::showPicture(int displayIndex)
{
    ItemFileEntry* entry = entryAt(displayIndex);
    if (!entry)
        return;
    std::unique_ptr<Bitmap> picture(loadPicture(*entry, nullptr, &listing));
    const int image = itemImage(displayIndex);
    const bool showsPicture = image > ItemFileWaitingImage;
    if (!picture) {
        if (!showsPicture)
            setItemImage(displayIndex, entry->kind);
        return;
    }
    ImageList* large = largeImageList();
    ImageList* small = smallImageList();
    if (!large || !small)
        return;
    // Each list draws the picture into a copy of its own size.
    if (showsPicture) {
        large->replace(image, picture.get(), nullptr, false, PictureMaskColour);
        small->replace(image, picture.get(), nullptr, false, PictureMaskColour);
        redrawItem(displayIndex);
        return;
    }
    const int added = large->addBitmap(picture.get(), nullptr, false, PictureMaskColour);
    const int addedSmall = small->addBitmap(picture.get(), nullptr, false, PictureMaskColour);
    if (added >= 0 && added == addedSmall)
        setItemImage(displayIndex, added);
    else
        setItemImage(displayIndex, entry->kind);
}

void ItemFileList::editPicture()
{
    ItemFileEntry* entry = selectedEntry();
    if (!entry)
        return;
    String picture = picturePath(*entry);
    const bool toImagesFolder = KeyHeld(VK_LCONTROL) && KeyHeld(VK_SHIFT);
    if (!FileExists(picture.c_str()) || toImagesFolder) {
        String images;
        ProgramPaths::pathString(images, PathImages);
        if (!images.isEmpty())
            images = AsFolderPath(images.c_str());
        const String blank = images.plus("blank.bmp");
        if (!images.isEmpty() && FileExists(blank.c_str())) {
            const bool itemFile = entry->kind == ItemFileItem;
            if (itemFile)
                picture = images.plusString(FileNamePart(picture.c_str(), false));
            bool made = FileExists(picture.c_str());
            if (!made) {
                ShellItemList shell;
                made = shell.copyFile(this, blank.c_str(), picture.c_str(), 0) != 0;
            }
            if (made && itemFile && picturePath(*entry).comparePath(picture.c_str()) != 0) {
                JobItem item;
                if (!item.loadFromFile(entry->target.c_str(), 0, 0, false)) {
                    PictureError(this, MsgPictureNotRecorded, entry->target);
                } else {
                    item.setIconPath(picture.c_str(), entry->target.c_str());
                    if (!item.saveToFile(entry->target.c_str(), 0))
                        PictureError(this, MsgPictureNotRecorded, entry->target);
                    else if (entry->jobItem)
                        entry->jobItem->setIconPath(picture.c_str(), entry->target.c_str());
                }
            }
        } else if (!WriteBlankPicture(picture)) {
            PictureError(this, MsgPictureNotSaved, picture);
            return;
        }
    }
    // The path may come from a shared item file: the shell's default action of anything else could start
    // a program.
    if (!FileExtension(picture.c_str()).equalsNoCase(".bmp")) {
        PictureError(this, MsgPictureNotABitmap, picture);
        return;
    }
    PictureOpener()(this, picture.c_str());
    const int row = rowOfEntry(entry);
    if (row >= 0)
        bringUpToDate(row);
}

void ItemFileList::editSound()
{
    ItemFileEntry* entry = selectedEntry();
    if (!entry || entry->kind == ItemFileLink)
        return;
    // The entry's own sound, never a shortcut's target's.
    String sound(entry->path);
    ChangeExtension(".wav", sound);
    if (SoundIsShared(*entry)) {
        PictureError(this, MsgSoundShared, sound);
        return;
    }
    bool made = false;
    if (!FileExists(sound.c_str())) {
        String database;
        ProgramPaths::pathString(database, PathDatabase);
        const String blank = database.isEmpty() ? String() : AsFolderPath(database.c_str()).plus("blank.wav");
        if (blank.isEmpty() || !FileExists(blank.c_str())) {
            MessageAnswer answer;
            ShowMessageBox(answer, this, DictionaryText(MsgNoBlankSound), DictionaryText(TextErrorCaption),
                           MB_OK | MB_ICONERROR);
            return;
        }
        if (!CopySoundFile(blank.c_str(), sound.c_str())) {
            PictureError(this, MsgSoundNotCopied, sound);
            return;
        }
        made = true;
    }
    String caption;
    caption.format("%s \"%s\"", DictionaryText(MsgSoundOf), entry->displayName().c_str());
    ItemSoundDialog dialog(this, caption.c_str(), sound.c_str());
    dialog.run(1);
    if (!dialog.accepted && made)
        DeleteFileA(sound.c_str());
}
