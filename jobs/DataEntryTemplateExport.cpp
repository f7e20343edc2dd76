/*
 * Builds each export file under a ".part" name and lets Complete move it over its target at the
 * end, so that a cancelled template file never replaces a good one. The constructor opens the
 * database file; run has it written first, then opens the template file and loads the folder's
 * items one at a time, passing each to writeTemplate and, when asked, to writePictures. Lists go
 * out as a count followed by one line per entry, so the order of the write calls is the file
 * format. The destructor discards whatever is still open.
 */
#include "jobs/DataEntryTemplateExport.h"

#include "database/Database.h"
#include "foundation/Dictionary.h"
#include "foundation/WorkProgress.h"
#include "framework/Bitmap.h"
#include "framework/DrawContext.h"
#include "framework/MessageBox.h"
#include "items/model/Item.h"
#include "items/model/Pattern3d.h"
#include "items/model/View3DSettings.h"
#include "jobs/JobItem.h"
#include "tables/components/Connector.h"
#include "tables/components/ConnectorReference.h"
#include "tables/components/ConnectorTable.h"
#include "tables/components/Seam.h"
#include "tables/components/SeamReference.h"
#include "tables/components/SeamTable.h"
#include "tables/further/SpecTable.h"
#include "tables/materials/Gauge.h"
#include "tables/materials/MaterialTable.h"

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The word is written as it stands; the message is the number of the dictionary text written on
// the line after it.
struct Keyword {
    const char* word;
    int message;
};

// The outside program's keywords, each with the text the user's language gives it.
constexpr Keyword Keywords[] = {
    {"NEWJOB", 1740}, {"SAVEJOB", 1745}, {"OPENJOB", 1741}, {"PRINT", 154}, {"QUANTITY", 111},
    {"ITEMNUMBER", 1226}, {"MATERIAL", 134}, {"SPECIFICATION", 129}, {"CID", 2946}, {"JOBNAME", 1989},
    {"PATTERN", 500}, {"FILE", 262}, {"GAUGE", 122}, {"NOTES", 172}, {"GROUP", 2932},
    {"DELETESELECTEDITEM", 3935}, {"CONFIRMDELETION", 268}, {"JOBREFERENCE", 1206}, {"EXPORT", 2953},
    {"PRINTLAYOUT", 1755}, {"CUSTOMER", 866}, {"NAME", 15}, {"ADDRESS", 1993}, {"DIMENSIONS", 185},
    {"CONNECTORS", 186}, {"SEAMS", 187}, {"INCLUDE", 2021}, {"INSULATION", 1217}, {"THICKNESS", 10},
    {"TYPE", 16}, {"INSIDE", 115}, {"OUTSIDE", 114}, {"NOTUSED", 44},
};

void Line(File& file, const char* text)
{
    file.writeText(text);
    file.writeText("\n");
}

void Number(File& file, int value)
{
    file.printf("%i\n", value);
}

// Compares with every entry so far, null ones passed over. The list holds the new string by
// pointer, and writeList frees it when told to delete the entries.
void AddOnce(DynPtrArray<String>& list, const String& text)
{
    for (const String* entry : list)
        if (entry && entry->equals(text))
            return;
    list.insertAt(new String(text));
}

// The names of the materials of one kind and, each once in order of first appearance, their gauge texts.
void MaterialLists(int kind, DynPtrArray<String>& names, DynPtrArray<String>& gauges)
{
    // Both lists are added to, not cleared, so the caller hands them over empty. Without a
    // material table they stay empty and are written with a count of 0.
    const MaterialTable* table = MaterialsOf(GetDatabase());
    for (int m = 0; table && m < table->materialCount(); ++m) {
        const Material* material = table->materialSlot(m);
        if (!material || material->kind != kind)
            continue;
        names.insertAt(new String(material->name));
        for (int g = 0; g < material->gaugeCount(); ++g)
            if (const Gauge* gauge = material->gaugeSlot(g))
                AddOnce(gauges, gauge->label());
    }
}

// Takes a connector's section type, counted 1, 2, 3. CategoryWord takes category bits instead, so
// 2 is "CIRC" here but "RECT" there; the two are not interchangeable.
const char* ShapeWord(int shape)
{
    switch (shape) {
    case 1: return "RECT";
    case 2: return "CIRC";
    case 3: return "OVAL";
    default: return "OTHER";
    }
}

// Categories other than 2, 4 and 8, such as 16 and 256, come out as "OTHER".
const char* CategoryWord(int category)
{
    switch (category) {
    case 2: return "RECT";
    case 4: return "CIRC";
    case 8: return "OVAL";
    default: return "OTHER";
    }
}

// The files of the folder that match the pattern, in the order the platform lists them.
std::vector<std::string> FilesOf(const String& folder, const char* pattern)
{
    std::vector<std::string> found;
    WIN32_FIND_DATAA data;
    // The pattern is joined straight to the folder, which therefore has to end in a separator.
    HANDLE search = FindFirstFileA(folder.plus(pattern).c_str(), &data);
    if (search == INVALID_HANDLE_VALUE)
        return found;
    // FindFirstFileA has already filled in the first entry, so it is used before the next one is
    // asked for.
    do {
        if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            found.push_back(std::string(folder.c_str()) + data.cFileName);
    } while (FindNextFileA(search, &data));
    FindClose(search);
    return found;
}

// The path's folder part, with its separator.
String FolderOf(const char* path)
{
    String folder(path ? path : "");
    int cut = 0;
    // Characters count from 1 and cut ends on the last separator: "C:/Out/a.txt" gives 7 and keeps
    // "C:/Out/".
    for (int i = 1; i <= folder.length(); ++i)
        if (*folder.at(i) == '/' || *folder.at(i) == '\\')
            cut = i;
    folder.keepRange(1, cut);
    return folder;
}

// The file name without folder and extension.
String BaseNameOf(const char* path)
{
    String name(path ? path : "");
    int start = 0, dot = 0;
    for (int i = 1; i <= name.length(); ++i) {
        // A separator also forgets the dot found so far, so a dot in a folder name is not taken
        // for the extension: "C:/v1.2/Bend.ITM" ends with start 8 and dot 13, and characters 9 to
        // 12 give "Bend".
        if (*name.at(i) == '/' || *name.at(i) == '\\')
            start = i, dot = 0;
        else if (*name.at(i) == '.')
            dot = i;
    }
    return name.cut(start + 1, dot > 0 ? dot - 1 : name.length());
}

bool DrawModelPicture(Pattern3d& model, int size, double turn, const String& path)
{
    std::unique_ptr<Bitmap> picture(Bitmap::constructDib(IntPoint(size, size)));
    HDC memory = CreateCompatibleDC(nullptr);
    // Either of the two can fail by itself, so a device context that was made is released before
    // leaving.
    if (!picture->hbitmap() || !memory) {
        if (memory)
            DeleteDC(memory);
        return false;
    }
    HGDIOBJ previous = SelectObject(memory, picture->hbitmap());
    RECT all = {0, 0, size, size};
    FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    DrawContext context;
    context.begin(memory);
    View3DSettings view;
    // The turn is added to the default view's rotation: 0 draws that view, 90 the one turned a
    // quarter.
    view.yRotation += turn;
    view.drawTarget = &context;
    const IntRect area(0, 0, size, size);
    model.draw(view, &area);
    // The view lets go of the context before the context ends, so it keeps no pointer to a
    // finished one.
    view.drawTarget = nullptr;
    context.end();
    // The bitmap is selected out before the device context is deleted and before the picture is
    // saved, as GDI wants a bitmap free of any context when its bits are read or it is deleted.
    SelectObject(memory, previous);
    DeleteDC(memory);
    return picture->saveAs(path.c_str(), 24) == 1;
}

// Closes the file written under its temporary name and moves it over the target; 1 when it is in place. A
// file that did not complete is deleted, and the target keeps what it held.
int Complete(File& written, const String& target, bool keep)
{
    const String temporary = written.name;
    // Closed whatever keep says, since Windows as a rule neither moves nor deletes a file that is
    // still open. A failed close counts as an incomplete file, and a failed move also ends in the
    // deletion below.
    const bool closed = written.close() != 0;
    if (keep && closed && MoveFileExA(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING))
        return 1;
    DeleteFileA(temporary.c_str());
    return 0;
}

} // namespace

// Members are initialised in the order the class declares them, not the order written here. Both
// targets must stay declared ahead of the two files, whose names are made from them:
// "C:/Out/a.txt" gives "C:/Out/a.txt.part" and "C:/Out/database.qdd.part".
DataEntryTemplateExport::DataEntryTemplateExport(const char* templatePath, const char* folder)
    : templateTarget(templatePath ? templatePath : ""), databaseTarget(FolderOf(templatePath).plus("database.qdd")),
      templateFile(templateTarget.plus(".part")), databaseFile(databaseTarget.plus(".part")),
      itemFolder(folder ? folder : "")
{
    itemFolder.asFolder();
    // Both files are written under temporary names and take their own only when complete.
    databaseOpen = databaseFile.open(FileWrite) != 0;
}

// A file still open here was never completed, for instance when the object was made but run was
// not called. Its temporary file is deleted and the target is left alone.
DataEntryTemplateExport::~DataEntryTemplateExport()
{
    if (databaseFile.isOpen())
        Complete(databaseFile, databaseTarget, false);
    if (templateFile.isOpen())
        Complete(templateFile, templateTarget, false);
}

void DataEntryTemplateExport::writeKeyword(File& file, const char* keyword, int message)
{
    Line(file, keyword);
    Line(file, TheDictionary().text(message));
}

int DataEntryTemplateExport::writeList(File& file, DynPtrArray<String>& entries, bool deleteEntries)
{
    // Taken before the entries go, since it is also the answer. A null entry still gets an empty
    // line, which keeps the number of lines equal to the count.
    const int count = entries.count();
    Number(file, count);
    for (const String* entry : entries)
        Line(file, entry ? entry->c_str() : "");
    if (deleteEntries)
        entries.deleteAllObjects();
    return count;
}

int DataEntryTemplateExport::writeDatabase(const DataEntryExportOptions& options)
{
    // The file can be written once per object: databaseOpen is cleared at the end, and a later
    // call answers 0 without touching the file in place.
    if (!databaseOpen)
        return 0;
    File& file = databaseFile;
    Line(file, "QDE VERSION");
    Line(file, "2.2");
    Line(file, "TRANSLATED");
    // Counts keywords, not lines: 33 is followed by 66 lines, two for each.
    Number(file, int(std::size(Keywords)));
    for (const Keyword& keyword : Keywords)
        writeKeyword(file, keyword.word, keyword.message);

    DynPtrArray<String> names, gauges;
    MaterialLists(MaterialSheet, names, gauges);
    Line(file, "MATERIALS");
    writeList(file, names, true);
    Line(file, "GAUGES");
    writeList(file, gauges, true);

    // One list serves the specifications, the seams and the three connector shapes in turn. Each
    // writeList call deletes the entries, which is what lets the next section start empty; names
    // and gauges are used again for the insulation in the same way.
    DynPtrArray<String> list;
    if (const SpecTable* specifications = SpecificationsOf(GetDatabase()))
        for (int i = 1; i <= specifications->count(true); ++i)
            if (const ParameterSet* specification = specifications->recordOrNull(i))
                list.insertAt(new String(specification->name));
    Line(file, "SPECIFICATIONS");
    writeList(file, list, true);

    if (const SeamTable* seams = SeamsOf(GetDatabase()))
        for (int i = 1; i <= seams->count(true); ++i)
            if (const Seam* seam = seams->recordOrNull(i))
                list.insertAt(new String(seam->name));
    Line(file, "SEAMS");
    writeList(file, list, true);

    const ConnectorTable* connectors = ConnectorsOf(GetDatabase());
    const struct {
        const char* word;
        int kind;
    } shapes[] = {{"RECTCONNS", ConnectorRectangular}, {"CIRCCONNS", ConnectorCircular}, {"OVALCONNS", ConnectorOval}};
    // The table is read once per shape. A shape without connectors, or a missing table, still gets
    // its heading and a count of 0.
    for (const auto& shape : shapes) {
        for (int i = 1; connectors && i <= connectors->count(true); ++i)
            if (const Connector* connector = connectors->recordOrNull(i); connector && connector->kind == shape.kind)
                list.insertAt(new String(connector->name));
        Line(file, shape.word);
        writeList(file, list, true);
    }
    const struct {
        const char* word;
        int value;
    } switches[] = {{"ENTERSPEC", options.enterSpecification},
                    {"ENTERGAUGE", options.enterGauge},
                    {"ENTERCONNS", options.enterConnectors},
                    {"ENTERSEAMS", options.enterSeams},
                    {"ISWIREGAUGE", ShowGaugeNumbers() ? 1 : 0}};
    for (const auto& entry : switches) {
        Line(file, entry.word);
        // Any non-zero option is written as 1.
        Number(file, entry.value ? 1 : 0);
    }
    MaterialLists(MaterialInsulation, names, gauges);
    Line(file, "INSULATIONMATERIALS");
    writeList(file, names, true);
    Line(file, "INSULATIONGAUGES");
    writeList(file, gauges, true);
    Line(file, "ENTERINSULATION");
    Number(file, options.enterInsulation ? 1 : 0);
    databaseOpen = false;
    return Complete(file, databaseTarget, true);
}

int DataEntryTemplateExport::writeTemplate(JobItem& item, const char* itemPath, int& number)
{
    // Leaves before the number moves on, so the templates in the file are numbered without gaps.
    if (!item.item)
        return 0;
    File& file = templateFile;
    file.printf("ITEM^%i\n", number++);
    Line(file, item.itemName.c_str());
    Line(file, itemPath);
    Number(file, item.item->patternNumber);
    Number(file, item.patternNumber);
    Line(file, item.itemReference.c_str());
    Line(file, item.mode != 0 ? "CATALOG" : "TEMPLATE");
    Line(file, CategoryWord(item.mainCategory()));
    // The dimensions written: every one shown but listed ones, and listed ones holding a special value.
    Item& object = *item.item;
    // Collected first because the count has to be written ahead of the labels.
    std::vector<Parameter*> written;
    // Sets up the order that parameterInOrder reads, so it comes before the loop.
    const int shown = object.rebuildParameterOrder(1);
    for (int i = 0; i < shown; ++i) {
        Parameter* parameter = object.parameterInOrder(i);
        if (!parameter)
            continue;
        // A parameter of state 1 is written only from a value of 1000000 up, and only if it has
        // special values: 1000000 passes, 999999 is left out.
        const bool special = parameter->hasSpecialValues && parameter->value >= 1000000;
        if (parameter->state == 1 && !special)
            continue;
        if (parameter->state == 1) {
            String text;
            text.format("Dimension %c Not Locked", parameter->letter());
            MessageAnswer answer;
            // Only informs: the answer is not looked at and the dimension is written all the same.
            ShowMessageBox(answer, nullptr, text.c_str(), item.itemName.c_str(), MB_OK | MB_ICONWARNING);
        }
        written.push_back(parameter);
    }
    Number(file, int(written.size()));
    // Seams are given by number only, while connectors and dimensions each get a line further
    // down.
    Number(file, item.seams.count());
    Number(file, item.connectors.count());
    // A missing connector is written as shape 0, "OTHER", so the lines still match the count
    // above.
    for (const ConnectorReference* end : item.connectors)
        Line(file, ShapeWord(end ? end->sectionType : 0));
    for (const Parameter* parameter : written) {
        String name;
        Line(file, parameter->displayName(name).c_str());
    }
    return 1;
}

void DataEntryTemplateExport::writePictures(JobItem& item, const char* basePath, double size)
{
    // Written as a negated comparison so that a size that is not a number is turned away too.
    if (!item.item || !(size > 0))
        return;
    Item& object = *item.item;
    object.buildModel(1, 0);
    // The model exists only once it has been built, and building may yield none; the item then has
    // no pictures.
    if (!object.model)
        return;
    const int side = int(size);
    const String base(basePath);
    DrawModelPicture(*object.model, side, 0, base.plus(".BMP"));
    if (object.modelDrawFlag() != 1)
        DrawModelPicture(*object.model, side, 90, base.plus("_1.BMP"));
}

int DataEntryTemplateExport::run(const std::atomic<int>* cancel, WorkProgress* bar, const DataEntryExportOptions& options)
{
    // A size of 0 stands for no pictures, so the loop below has one value to test.
    const double pictureSize = options.pictures ? options.pictureSize : 0;
    // Comes before the first look at cancel, so a cancelled run may still have renewed the
    // database file.
    writeDatabase(options);
    if (options.databaseOnly)
        return 1;
    if (bar)
        bar->progress(100, 0);
    // Opened only now, so that a run for the database alone leaves no temporary template file.
    if (!templateFile.open(FileWrite))
        return 0;
    const String folder = itemFolder.name;
    std::vector<std::string> files = FilesOf(folder, "*.ITM");
    for (const std::string& link : FilesOf(folder, "*.LNK"))
        files.push_back(link);
    // Without a cancel flag the run goes through to the end.
    auto cancelled = [&] { return cancel && cancel->load() != 0; };
    if (cancelled())
        return Complete(templateFile, templateTarget, false);
    Line(templateFile, "QDE VERSION");
    Line(templateFile, "2.1");
    Line(templateFile, "TEMPLATES");
    const String pictureFolder = FolderOf(templateTarget.c_str());
    int number = 1;
    for (size_t i = 0; i < files.size(); ++i) {
        File source(files[i].c_str());
        if (source.isShortcut())
            source.resolveShortcut();
        JobItem item;
        // Pictures are made only for an item whose template was written. For a link A.LNK to B.ITM
        // the template names the target's path, while the pictures take the link's name, A.BMP.
        if (item.loadFromFile(source.name.c_str(), 0, 0, false) && item.item &&
            writeTemplate(item, source.name.c_str(), number) && pictureSize > 0)
            writePictures(item, pictureFolder.plusString(BaseNameOf(files[i].c_str())).c_str(), pictureSize);
        if (bar)
            bar->progress(double(files.size()), double(i + 1));
        if (cancelled())
            return Complete(templateFile, templateTarget, false);
    }
    // Only a run that got through all files reaches this line; a cancelled one leaves earlier and
    // its file is deleted.
    Line(templateFile, "END");
    return Complete(templateFile, templateTarget, true);
}
