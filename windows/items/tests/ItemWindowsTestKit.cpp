#include "ItemWindowsTestKit.h"

#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/tests/TestKit.h"
#include "frame/RunApplication.h"
#include "items/model/Item.h"
#include "items/model/ItemClasses.h"
#include "jobs/JobItem.h"
#include "reports/ReportFieldCatalogue.h"

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

#include <string>
#include <vector>

namespace itemtests {

void RegisterItemWindowTestClasses()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    RegisterAllFrameworkTypes();
    AddClassRegistration({"item windows", &RegisterItemWindowClasses});
    RegisterAllPersistentClasses();
    TheDictionary().openWithLanguage("Z:" BINARY_DIR "/diction.ary", Dictionary::BaseLanguage);
    RegisterReportFields(FieldGroupAll);
}

const std::vector<DetailOwnershipCase>& DetailOwnershipCases()
{
    static const std::vector<DetailOwnershipCase> cases = {
        {1, DetailAccepted, true}, {1, DetailCancelled, true}, {1, DetailRefused, true},
        {2, DetailAccepted, true}, {2, DetailCancelled, true}, {2, DetailRefused, true},
        {3, DetailAccepted, false}, {3, DetailCancelled, false}, {3, DetailRefused, false},
        {4, DetailAccepted, false}, {4, DetailCancelled, true}, {4, DetailRefused, true},
        {6, DetailAccepted, true}, {6, DetailCancelled, true}, {6, DetailRefused, true},
    };
    return cases;
}

Item* MakeFixtureFitting(int classId, int pattern)
{
    int count = 0;
    const ItemClassEntry* rows = ItemClassTable(count);
    Item* item = nullptr;
    for (int i = 0; i < count && !item; ++i)
        if (rows[i].classId == classId && rows[i].factory)
            item = rows[i].factory(pattern);
    if (item)
        item->ensureCalculated();
    return item;
}

namespace {

// A catalogue item of a fitting class as the catalogue saves it: named after its file.
bool WriteFixtureFitting(const String& path, int classId, int pattern)
{
    Item* item = MakeFixtureFitting(classId, pattern);
    if (!item)
        return false;
    JobItem jobItem;
    jobItem.setItem(item);
    jobItem.afterLoad(0x1, path.c_str(), true);
    return jobItem.saveToFile(path.c_str(), 0) != 0;
}

bool WriteFixturePlainItem(const String& path, const char* name)
{
    JobItem item;
    item.itemName = name;
    return item.saveToFile(path.c_str(), 0) != 0;
}

}  // namespace

void WriteFixtureCatalogue(const String& folder)
{
    WriteFixtureFitting(folder.plus("Round straight.ITM"), 1010, 40);
    WriteFixtureFitting(folder.plus("Taper.ITM"), 1217, 1);
    CreateDirectoryA(folder.plus("Ducts.COL").c_str(), nullptr);
    WriteFixturePlainItem(folder.plus("Ducts.COL/First in ducts.ITM"), "First in ducts");
    WriteFixturePlainItem(folder.plus("Ducts.COL/Second in ducts.ITM"), "Second in ducts");
    CreateDirectoryA(folder.plus("More.CAL").c_str(), nullptr);
    WriteShortcut(folder.plus("Link.LNK").c_str(), folder.plus("Taper.ITM").c_str());
    testkit::WriteBytes(folder.plus("X.CAL").c_str(), "a file, not a catalogue folder");
}

bool WriteShortcut(const char* linkPath, const char* targetPath)
{
    const HRESULT init = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IShellLinkA* link = nullptr;
    bool written = false;
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                   reinterpret_cast<void**>(&link)))) {
        std::string target(targetPath);
        for (char& c : target)
            if (c == '/')
                c = '\\';
        link->SetPath(target.c_str());
        IPersistFile* file = nullptr;
        if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
            std::wstring wide;
            for (const char* c = linkPath; *c; ++c)
                wide.push_back(*c == '/' ? L'\\' : wchar_t(static_cast<unsigned char>(*c)));
            written = SUCCEEDED(file->Save(wide.c_str(), TRUE));
            file->Release();
        }
        link->Release();
    }
    if (SUCCEEDED(init))
        CoUninitialize();
    return written;
}

int CatalogueRecorder::onRequest(WindowMessage& m)
{
    auto* request = reinterpret_cast<FrameRequest*>(m.lParam);
    if (!FrameRequest::isLive(request))
        return 0;
    RecordedCatalogueRequest record;
    record.code = request->code;
    if (auto* add = dynamic_cast<AddItemFilesRequest*>(request))
        for (String* path : add->paths)
            record.paths.push_back(path->c_str());
    if (auto* open = dynamic_cast<OpenItemRequest*>(request)) {
        record.paths.push_back(open->path.c_str());
        record.mode = open->fromCatalogue;
        record.flag = open->partEditorOnly;
    }
    records.push_back(record);
    delete request;
    return 1;
}

}  // namespace itemtests
