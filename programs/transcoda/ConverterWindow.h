#pragma once
// transcoda's application, main frame and file list. The frame holds a rebar with the tool bar and the
// conversion-type bar, the status bar and the list; the list holds the files to convert and every command
// of the program. Texts come from the program's Unicode resources through the wide calls.

#include "programs/transcoda/ConverterDialogs.h"
#include "programs/transcoda/ConverterSettings.h"

#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <memory>
#include <string>
#include <vector>

namespace transcoda {

// The job-list message sent to the list view: wParam a std::vector<std::wstring>* that buildJobList fills.
constexpr UINT JobListMessage = WM_USER + 2;

enum FileListColumn : int { ColumnFile = 0, ColumnFolder = 1, ColumnStorage = 2, ColumnConverted = 3 };

class ConverterApp;

class FileListView {
public:
    explicit FileListView(ConverterApp& app) : app(app) {}
    ~FileListView();
    FileListView(const FileListView&) = delete;
    FileListView& operator=(const FileListView&) = delete;

    bool create(HWND frame, int id);
    HWND handle() const { return hwnd; }

    // False, with nothing added, when the system cannot describe the file or the path has no folder.
    bool addFile(const std::wstring& path);
    void buildJobList(std::vector<std::wstring>& list) const;

    int rowCount() const;
    // Asked at every idle for the tool bar: the control's own count, without listing the rows.
    int selectedCount() const;
    std::vector<int> selectedRows() const;
    std::wstring cellText(int row, int column) const;
    void setCellText(int row, int column, const std::wstring& text);
    std::wstring sourcePath(int row) const;
    std::wstring targetPath(int row) const;
    std::wstring convertedPath(int row) const;
    // The row's last run wrote its file: its result column holds the converted file's name.
    bool isConverted(int row) const;

    // The commands.
    void onAddFiles();
    void onAddFolder();
    void addDroppedFiles(HDROP drop);
    void onRemoveSelected();
    void onRemoveAll();
    void onChangeStoragePath();
    void onStartConversion();
    void onViewSource();
    void onViewConverted();
    void onSelectAll();
    void onDoubleClick();
    void sortByColumn(int column);
    int sortState() const { return sorting; }
    // The right-click menu at a screen point.
    void showContextMenu(POINT screen);
    bool isCommandEnabled(int id) const;

private:
    static LRESULT CALLBACK subclassProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                              UINT_PTR id, DWORD_PTR data);

    ConverterApp& app;
    HWND hwnd = nullptr;
    HIMAGELIST images = nullptr; // the view's small-image list, destroyed with the view
    int sorting = 2;
};

class ConverterFrame {
public:
    explicit ConverterFrame(ConverterApp& app) : app(app), view(app) {}
    ~ConverterFrame();
    ConverterFrame(const ConverterFrame&) = delete;
    ConverterFrame& operator=(const ConverterFrame&) = delete;

    bool create();
    HWND handle() const { return hwnd; }
    HWND reBar() const { return rebar; }
    HWND toolBar() const { return tools; }
    HWND typeBar() const { return types; }
    HWND statusBar() const { return status; }
    HACCEL accelerators() const { return keys; }
    // Set for the program's main frame: its end ends the message loop.
    bool endsProgram = false;
    FileListView& fileList() { return view; }

    ConversionType conversionType() const;
    void onCommand(int id);
    // Tool-bar buttons enabled at idle, and the ready text when no prompt is shown.
    void onIdle();

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void createBars();
    void layout();
    void showPrompt(int id);
    void toggleToolBar();
    void toggleStatusBar();

    ConverterApp& app;
    FileListView view;
    HWND hwnd = nullptr;
    HWND rebar = nullptr;
    HWND tools = nullptr;
    HWND types = nullptr;
    HWND status = nullptr;
    HACCEL keys = nullptr;
    HFONT font = nullptr; // owned: a face that holds the Chinese texts
    bool showingPrompt = false;
};

class ConverterApp {
public:
    ConverterSettings settings;

    // Settings, then the frame shown; false when the frame could not be made.
    bool initInstance(int showCommand);
    // Reads the settings; on the first start asks for the storage folder and saves all four.
    void loadSettings();
    bool saveSettings() { return settings.save(); }
    void showOptions(HWND owner);
    // The options dialog's values after its OK, saved: the separator only with auto-rename.
    void takeOptions(const OptionsDialog& dialog);
    ConverterFrame* frame() { return mainFrame.get(); }
    // The message loop with the frame's keys and idle work; answers the exit code.
    int run();

private:
    std::unique_ptr<ConverterFrame> mainFrame;
};

// The conversion-type box's entries, top to bottom.
ConversionType TypeOfEntry(int entry);

} // namespace transcoda
