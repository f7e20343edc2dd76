/*
 * Holds the defaults, copying and storage of the elements that show bitmaps, pictures, part
 * drawings, 3D views and sheets. Each io passes the element's own settings first, ends them with
 * endFixedPart and leaves the rest to TextStyle::io. Picture and part drawing elements share one
 * set of display switches, with common helpers for their defaults and storage. Sheet settings can
 * also be declared as entries of an ini file.
 */
#include "reports/PictureElements.h"

#include "foundation/Archive.h"
#include "foundation/Hooks.h"
#include "foundation/IniFile.h"

#include <windows.h>

#include <algorithm>
#include <string>

void SetPictureDisplayDefaults(DisplayFlags& flags)
{
    flags.showSeamNumbers = 0;
    flags.showSeamNames = 1;
    flags.showConnectorNumbers = 1;
    flags.showConnectorNames = 0;
    flags.showConnectorOffsets = 0;
    flags.showPartCaption = 1;
    flags.showPathLengths = 0;
}

void CopyPictureDisplaySwitches(DisplayFlags& to, const DisplayFlags& from)
{
    to.showSeamNumbers = from.showSeamNumbers;
    to.showSeamNames = from.showSeamNames;
    to.showConnectorNumbers = from.showConnectorNumbers;
    to.showConnectorNames = from.showConnectorNames;
    to.showConnectorOffsets = from.showConnectorOffsets;
    to.showPartCaption = from.showPartCaption;
    to.showPathLengths = from.showPathLengths;
}

namespace {
// Both picture elements store the first five display switches, their start marks, then the sixth.
void IoPictureSwitches(Archive& archive, DisplayFlags& flags, int32_t& startMarks)
{
    archive.ioInt(flags.showSeamNumbers);
    archive.ioInt(flags.showSeamNames);
    archive.ioInt(flags.showConnectorNumbers);
    archive.ioInt(flags.showConnectorNames);
    archive.ioInt(flags.showConnectorOffsets);
    archive.ioInt(startMarks);
    // showPathLengths is not stored, so reading leaves it unchanged.
    archive.ioInt(flags.showPartCaption);
}
}

int ElementPenWidth(int penIndex)
{
    static const int widths[] = {1, 2, 4, 6, 10};
    // Index 2 gives 4; an index outside 0 to 4 gives the thinnest width, 1.
    return penIndex >= 0 && penIndex < 5 ? widths[penIndex] : 1;
}

BitmapElement::BitmapElement()
{
    kind = ElementKindBitmap;
}

int BitmapElement::io(Archive& archive)
{
    archive.ioString(path);
    archive.endFixedPart();
    return TextStyle::io(archive);
}

String BitmapElement::relativePath(const char* path)
{
    if (!path || !*path)
        return String("Logo.BMP");
    std::string full(path), folder(WorkingFolder() ? WorkingFolder() : "");
    std::replace(full.begin(), full.end(), '\\', '/');
    std::replace(folder.begin(), folder.end(), '\\', '/');
    if (!folder.empty() && full.size() >= folder.size() && full.compare(0, folder.size(), folder) == 0)
        return String(path + folder.size());
    return String(path);
}

String BitmapElement::resolvedPath(const char* given) const
{
    // A null argument selects the stored path; an empty one does not and ends in an empty result.
    std::string chosen(given ? given : path.c_str());
    // Just a bare file name is looked for in the working folder; a path with any slash is used as
    // it stands.
    if (!chosen.empty() && chosen.find_first_of("/\\") == std::string::npos) {
        std::string folder(WorkingFolder() ? WorkingFolder() : "");
        if (!folder.empty() && folder.back() != '/' && folder.back() != '\\')
            folder += '/';
        chosen = folder + chosen;
    }
    if (chosen.empty() || GetFileAttributesA(chosen.c_str()) == INVALID_FILE_ATTRIBUTES)
        return String();
    return String(chosen.c_str());
}

PictureElement::PictureElement() : TextStyle(ElementKindPicture)
{
    SetPictureDisplayDefaults(flags);
}

// Members are copied by name, so a new setting must be added here as well as in io, or copies
// would fall back to its default.
PictureElement::PictureElement(const PictureElement& other)
    : TextStyle(other), numberShown(other.numberShown), sizeShown(other.sizeShown),
      annotationsShown(other.annotationsShown), derivedShape(other.derivedShape), startMarks(other.startMarks),
      refreshAttachments(other.refreshAttachments), penIndex(other.penIndex), fineOutput(other.fineOutput)
{
    kind = ElementKindPicture;
    CopyPictureDisplaySwitches(flags, other.flags);
}

int PictureElement::io(Archive& archive)
{
    archive.ioInt(numberShown);
    archive.ioInt(sizeShown);
    archive.ioInt(annotationsShown);
    archive.ioInt(derivedShape);
    IoPictureSwitches(archive, flags, startMarks);
    archive.ioInt(refreshAttachments);
    archive.ioInt(penIndex);
    archive.ioInt(fineOutput);
    archive.endFixedPart();
    return TextStyle::io(archive);
}

PartDrawingElement::PartDrawingElement() : TextStyle(ElementKindPartDrawing)
{
    SetPictureDisplayDefaults(flags);
}

int PartDrawingElement::io(Archive& archive)
{
    archive.ioInt(annotationsShown);
    IoPictureSwitches(archive, flags, startMarks);
    archive.ioInt(penIndex);
    archive.endFixedPart();
    return TextStyle::io(archive);
}

int PartDrawingElement::lineWidth() const
{
    return ElementPenWidth(penIndex);
}

View3DElement::View3DElement() : TextStyle(ElementKindView3D), settings(std::make_unique<View3DSettings>(1))
{
    face = "";
}

View3DElement::View3DElement(const View3DElement& other)
    : TextStyle(other), settings(std::make_unique<View3DSettings>(1))
{
    // Each element owns its settings object, so the copy gets a new one and takes over the values.
    settings->assign(*other.settings);
}

int View3DElement::io(Archive& archive)
{
    // When nothing usable is read, the constructor's settings stay, so the pointer remains
    // non-null, which the copy constructor depends on. An object that is read becomes the
    // element's own.
    if (archive.isWriting()) {
        archive.writeObject(settings.get());
    } else {
        // Another class in the settings' place marks the file damaged.
        if (View3DSettings* read = archive.readObjectAs<View3DSettings>())
            settings.reset(read);
    }
    archive.endFixedPart();
    return TextStyle::io(archive);
}


int SheetPictureElement::io(Archive& archive)
{
    // The list order is the stored order; rearranging it would read existing data into the wrong
    // members.
    for (int32_t* value : {&overlay, &remnantShown, &traversesShown, &piercesShown, &conditionalOverlays,
                           &stitchesShown, &penIndex, &filledMarks, &arrowsShown})
        archive.ioInt(*value);
    archive.endFixedPart();
    return TextStyle::io(archive);
}

namespace {
const char* const OverlayNames[] = {"NONE", "ITEMNO", "SHEET", "GLOBAL", "ITEMONLY"};
const char* const NoYes[] = {"NO", "YES"};
} // namespace

void DeclareOverlayOptions(SheetPictureElement& element, IniFile& file, const char* section)
{
    // Entries get the addresses of the element's members, so the element must stay in place while
    // the file uses them.
    file.addEntry(IniEntry::choiceEntry(section, "OVERLAY", &element.overlay, 0, OverlayNames, 5));
    // SHOW STITCHES and SHOW RIPS are two keys for the same switch and so carry the same default,
    // 1.
    const struct {
        const char* key;
        int32_t* value;
        int defaultIndex;
    } switches[] = {
        {"SHOW REMNANT", &element.remnantShown, 0},
        {"SHOW TRAVERSES", &element.traversesShown, 0},
        {"SHOW PIERCES", &element.piercesShown, 0},
        {"CONDITIONAL OVERLAYS", &element.conditionalOverlays, 0},
        {"SHOW STITCHES", &element.stitchesShown, 1},
        {"SHOW RIPS", &element.stitchesShown, 1},
        {"SHOW ARROWS", &element.arrowsShown, 0},
    };
    for (const auto& entry : switches)
        file.addEntry(IniEntry::choiceEntry(section, entry.key, entry.value, entry.defaultIndex, NoYes, 2));
    file.addEntry(IniEntry::intEntry(section, "PEN", &element.penIndex, 0));
}
