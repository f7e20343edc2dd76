/*
 * Answers the frame's sheet requests and opens NC programs in a window. Handlers that act on the
 * job's sheets test the job first, then hand the request's rows or sheets to the frame's actions
 * and return their result unchanged. An NC program arrives either by a request that names its path
 * and machine or through openNcProgram(), which asks for the file and settles the machine itself.
 * Both ways end in showNcProgramWindow().
 */
#include "frame/MainFrame.h"

#include "database/Database.h"
#include "foundation/Dictionary.h"
#include "foundation/ProgramPaths.h"
#include "framework/CommonDialogs.h"
#include "frame/FrameWindows.h"
#include "frame/NcMachineChoice.h"
#include "framework/Menu.h"
#include "tables/machines/Machine.h"

#include <string>
#include <vector>

namespace {

enum : int {
    NcTextOpenProgram = 949,
    NcTextAllFiles = 840,
    NcTextMachineFor = 1721,
    NcTextChooseMachine = 1722,
};

// The name part of a path, for the machine question.
String NcFileNameOf(const String& path)
{
    // Either slash counts, whichever comes last: "cnc/laser\A1.nc" gives "A1.nc", and a path with
    // neither comes back whole.
    const std::string p(path.c_str());
    const size_t slash = p.find_last_of("/\\");
    return String(slash == std::string::npos ? p.c_str() : p.c_str() + slash + 1);
}

} // namespace

MdiChild* MainFrame::showNcProgramWindow(const char* path, const Machine* machine)
{
    FrameWindowService& windows = TheFrameWindowService();
    // Without a window opener or a client window the result is null, which the callers turn into
    // 0.
    if (!windows.openNcProgramWindow || !client())
        return nullptr;
    return windows.openNcProgramWindow(client(), path, machine);
}

int MainFrame::showSheet(ShowSheetRequest& request)
{
    return showNDetailWindow(request.sheet);
}

int MainFrame::deleteSheets(DeleteSheetsRequest& request)
{
    // The open test comes first, so canModify() is asked only about an open job.
    if (!jobIsOpen() || !job.canModify(handle()))
        return 0;
    return actions->deleteSheets(request.rows, true);
}

int MainFrame::clearSheets(ClearSheetsRequest& request)
{
    if (!jobIsOpen() || !job.canModify(handle()))
        return 0;
    return actions->clearSheets(request.rows, true, true);
}

int MainFrame::createRemnants(CreateRemnantsRequest& request)
{
    if (!jobIsOpen())
        return 0;
    return actions->createRemnants(&request.rows);
}

int MainFrame::showSheetDialog(SheetDialogRequest& request)
{
    // The dialog changes the sheets' machine settings, which a job open elsewhere must keep.
    if (!jobIsOpen() || !job.canModify(handle()))
        return 0;
    return actions->showSheetDialog(request.sheets);
}

int MainFrame::showNcProgram(ShowNcProgramRequest& request)
{
    return showNcProgramWindow(request.path.c_str(), request.machine) ? 1 : 0;
}

int MainFrame::openNcProgram()
{
    Database& db = GetDatabase();
    const int machines = db.machineCount();
    Machine* current = db.currentMachine();
    std::vector<String> texts;
    std::vector<String> extensions;
    int preselect = 0;
    // Filter pair i, extension i and machine i must stay in step, so a null machine still adds its
    // entries. With three machines, filters 1 to 3 are machines 0 to 2, and filter 4, all files,
    // becomes index 3, one past the extensions.
    for (int i = 0; i < machines; ++i) {
        Machine* m = db.machine(i);
        texts.push_back(NcProgramFilterText(m));
        texts.push_back(NcProgramPattern(m));
        extensions.push_back(m ? m->ncExtension : String());
        if (m == current)
            preselect = i;
    }
    texts.push_back(String(DictionaryText(NcTextAllFiles)));
    texts.push_back(String("*.*"));
    // These pointers lead into the strings of texts, so they are taken only once that list is
    // complete; adding to it afterwards could leave them dangling. The null ends the list.
    std::vector<const char*> filters;
    for (const String& t : texts)
        filters.push_back(t.c_str());
    filters.push_back(nullptr);
    String folder;
    ProgramPaths::pathString(folder, PathCnc);
    folder.append("/");
    const String title = Menu::plainText(DictionaryText(NcTextOpenProgram));
    OpenFileDialog dialog(this, title.c_str(), folder.c_str(), filters.data(), preselect + 1, false);
    const String path = dialog.fileName();
    if (!dialog.chosen || path.isEmpty())
        return 0;
    // The dialog answers its filter counted from 1.
    const NcMachineChoice choice = ChooseNcMachine(extensions, dialog.filterIndex() - 1, path.c_str());
    int machine = choice.machine;
    if (choice.ask) {
        String message;
        message.format("%s \"%s\"", DictionaryText(NcTextMachineFor), NcFileNameOf(path).c_str());
        MachineChoiceDialog ask(this, DictionaryText(NcTextChooseMachine), message.c_str(), choice.machine);
        ask.run(1);
        // Leaving the question without a machine opens nothing.
        if (!ask.accepted || ask.chosenMachine() < 0)
            return 0;
        machine = ask.chosenMachine();
    }
    // A negative index stands for no listed machine, and the current one, read before the dialog,
    // is used instead.
    return showNcProgramWindow(path.c_str(), machine >= 0 ? db.machine(machine) : current) ? 1 : 0;
}
