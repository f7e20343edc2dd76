/*
 * Holds how one 3D view is drawn: its code, rotations, colours, font and switches, which can be
 * kept in a settings section or an archive. An object built from a view number alone binds its
 * fields to that number's section and reads them at once. One built from a code or from another
 * object has no settings file, so read and write do nothing and answer 0. A change of view code
 * resets the rotations through takeRotationsOfCode.
 */
#include "items/model/View3DSettings.h"

#include "foundation/Hooks.h"
#include "foundation/IniFile.h"

namespace {

constexpr const char* DefaultFontText = "MS Sans Serif, 0, 80, ANSI, VARIABLE, NORMAL, NORMAL";

// What a fresh section of a view number holds.
struct ViewDefaults {
    int code;
    double x, y, z;
    int annotate;
};

// Keyed by the view's number, not by its view code. Numbers 1 and 5 both start as the front view.
// A number outside 1 to 5 starts as a free view without rotation, while number 4 is turned by 30
// on each axis and not annotated.
ViewDefaults DefaultsOfViewNumber(int viewNumber)
{
    switch (viewNumber) {
    case 1:
    case 5: return {ViewFront, 0, 0, 0, 1};
    case 2: return {ViewSide, 0, 90, 0, 1};
    case 3: return {ViewTop, 90, 0, 0, 1};
    case 4: return {ViewFree, 30, 30, 30, 0};
    default: return {ViewFree, 0, 0, 0, 1};
    }
}

} // namespace

View3DSettings::View3DSettings(int code)
    : viewNumber(code), viewCode(code), backColour(255, 255, 255), lineColour(0, 0, 0), faceColour(255, 255, 255),
      textColour(0, 0, 0), dimLineColour(0, 0, 0), solidFaces(1), annotate(0)
{
    takeRotationsOfCode(code, 0);
    mirror = (code == ViewBack || code == ViewOtherSide || code == ViewBottom) ? 1 : 0;
    font.fromText(DefaultFontText);
}

View3DSettings::View3DSettings(DrawContext* target, const View3DSettings* copyFrom, int number, int drawFlag)
    : viewNumber(number), itemDrawFlag(drawFlag), drawTarget(target)
{
    font.fromText(DefaultFontText);
    // A copy keeps its own number and target but takes the source's draw flag, so drawFlag counts
    // only without a source. The early return leaves settingsFile empty.
    if (copyFrom) {
        viewCode = copyFrom->viewCode;
        backColour = copyFrom->backColour;
        lineColour = copyFrom->lineColour;
        faceColour = copyFrom->faceColour;
        textColour = copyFrom->textColour;
        dimLineColour = copyFrom->dimLineColour;
        xRotation = copyFrom->xRotation;
        yRotation = copyFrom->yRotation;
        zRotation = copyFrom->zRotation;
        drawLines = copyFrom->drawLines;
        drawFaces = copyFrom->drawFaces;
        solidFaces = copyFrom->solidFaces;
        annotate = copyFrom->annotate;
        itemDrawFlag = copyFrom->itemDrawFlag;
        font.assign(copyFrom->font);
        return;
    }
    bindSettingsFile();
    read();
}

// Destroying the unique_ptr needs the complete IniFile type, which this source includes.
View3DSettings::~View3DSettings() = default;

// Only from the constructor: the fields still hold their defaults.
void View3DSettings::bindSettingsFile()
{
    String path(WorkingFolder());
    // No separator is put in here, so one of the two texts has to bring it.
    path.append(SettingsFileName);
    settingsFile = std::make_unique<IniFile>(path.c_str());
    String section;
    section.format("View%i", int(viewNumber));
    const char* s = section.c_str();
    // These values must be in the fields before the entries are made. View number 3 gives the
    // section View3, where XROT defaults to 90.
    const ViewDefaults d = DefaultsOfViewNumber(viewNumber);
    viewCode = d.code;
    xRotation = d.x;
    yRotation = d.y;
    zRotation = d.z;
    annotate = d.annotate;
    // The fields as they stand now are the keys' defaults.
    IniFile& ini = *settingsFile;
    // The entries take the addresses of the fields, so readEntries fills this object directly, and
    // it must not move while settingsFile is in use.
    ini.addEntry(IniEntry::intEntry(s, "VIEW", &viewCode, viewCode));
    ini.addEntry(IniEntry::colourEntry(s, "BACK COLOUR", &backColour, backColour));
    ini.addEntry(IniEntry::colourEntry(s, "LINE COLOUR", &lineColour, lineColour));
    ini.addEntry(IniEntry::colourEntry(s, "FACE COLOUR", &faceColour, faceColour));
    ini.addEntry(IniEntry::colourEntry(s, "TEXT COLOUR", &textColour, textColour));
    ini.addEntry(IniEntry::colourEntry(s, "DIM LINE COLOUR", &dimLineColour, dimLineColour));
    ini.addEntry(IniEntry::doubleEntry(s, "XROT", &xRotation, xRotation));
    ini.addEntry(IniEntry::doubleEntry(s, "YROT", &yRotation, yRotation));
    ini.addEntry(IniEntry::doubleEntry(s, "ZROT", &zRotation, zRotation));
    ini.addEntry(IniEntry::intEntry(s, "DrawLines", &drawLines, drawLines));
    ini.addEntry(IniEntry::intEntry(s, "DrawFaces", &drawFaces, drawFaces));
    ini.addEntry(IniEntry::intEntry(s, "SolidFaces", &solidFaces, solidFaces));
    ini.addEntry(IniEntry::intEntry(s, "Mirror", &mirror, mirror));
    ini.addEntry(IniEntry::intEntry(s, "AutoRotate", &autoRotate, autoRotate));
    ini.addEntry(IniEntry::intEntry(s, "Annotate", &annotate, annotate));
    // The font is kept as text; fontText is the buffer between the entry and the font object.
    ini.addEntry(IniEntry::stringEntry(s, "Font", &fontText, DefaultFontText));
}

int View3DSettings::read()
{
    if (!settingsFile)
        return 0;
    const int answer = settingsFile->readEntries();
    // Has to follow readEntries, since only then does fontText hold the stored text.
    font.fromText(fontText.c_str());
    return answer;
}

int View3DSettings::write()
{
    if (!settingsFile)
        return 0;
    // Has to come before writeEntries, or a font changed since the last read would be stored in
    // its old form.
    fontText = font.text();
    return settingsFile->writeEntries();
}

// The order of the calls and the places of endFixedPart make up the stored layout, so data can be
// taken back only by the same sequence. The drawing target and the settings file are not part of
// it.
int View3DSettings::io(Archive& archive)
{
    archive.ioInt(viewNumber);
    archive.ioInt(viewCode);
    archive.endFixedPart();
    for (Colour* colour : {&backColour, &lineColour, &faceColour, &textColour, &dimLineColour})
        archive.ioInt(colour->value);
    archive.endFixedPart();
    archive.ioDouble(xRotation);
    archive.ioDouble(yRotation);
    archive.ioDouble(zRotation);
    archive.ioInt(mirror);
    archive.endFixedPart();
    archive.ioInt(drawLines);
    archive.ioInt(drawFaces);
    archive.ioInt(solidFaces);
    archive.ioInt(annotate);
    archive.ioInt(itemDrawFlag);
    archive.endFixedPart();
    archive.ioObject(&font);
    return archive.endBlock();
}

// Leaves the drawing target and the settings file as they are. The section was named when the file
// was bound, so a later write stores the new values under the old number, even though viewNumber
// has changed.
void View3DSettings::assign(const View3DSettings& other)
{
    if (&other == this)
        return;
    viewNumber = other.viewNumber;
    viewCode = other.viewCode;
    backColour = other.backColour;
    lineColour = other.lineColour;
    faceColour = other.faceColour;
    textColour = other.textColour;
    dimLineColour = other.dimLineColour;
    xRotation = other.xRotation;
    yRotation = other.yRotation;
    zRotation = other.zRotation;
    drawLines = other.drawLines;
    drawFaces = other.drawFaces;
    solidFaces = other.solidFaces;
    mirror = other.mirror;
    annotate = other.annotate;
    font.assign(other.font);
    itemDrawFlag = other.itemDrawFlag;
    crossMarkEnd = other.crossMarkEnd;
    arrowMarkEnd = other.arrowMarkEnd;
    scale = other.scale;
}

void View3DSettings::setViewCode(int code, int opposite)
{
    // An opposite view's code lies three bits higher, so 1 becomes 8. The shift comes first so
    // that the comparison below sees the final code.
    if (opposite)
        code <<= 3;
    // Asking for the current code again keeps rotations that were altered since it was set.
    if (code == viewCode)
        return;
    viewCode = code;
    takeRotationsOfCode(code, opposite);
    // A fixed view stops the automatic rotation; the free view leaves the switch as it was.
    if (code != ViewFree)
        autoRotate = 0;
}

void View3DSettings::takeRotationsOfCode(int code, int opposite)
{
    // Cleared first, so a fixed view sets only the one axis it turns, and a code without a case,
    // such as the front view, ends unrotated.
    xRotation = yRotation = zRotation = 0;
    switch (code) {
    case ViewFree: xRotation = yRotation = zRotation = opposite ? 150 : 30; break;
    case ViewSide: yRotation = 90; break;
    case ViewTop: xRotation = 90; break;
    case ViewBack: yRotation = 180; break;
    case ViewOtherSide: yRotation = 270; break;
    case ViewBottom: xRotation = 270; break;
    default: break;
    }
}
