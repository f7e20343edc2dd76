#pragma once
// transcoda's dialogs over the system's wide dialog calls: options, storage path, the conflict dialog and
// the rename dialog behind it, the progress dialog that runs the worker, and the about box. What they ask
// the user besides themselves (message boxes, the folder browser, the file dialog, the shell) goes through
// ConverterPrompts, which the tests script.

#include "programs/transcoda/ConversionEngine.h"
#include "programs/transcoda/ConverterSettings.h"

#include <windows.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace transcoda {

// A text of the string table.
std::wstring Text(int id);

struct ConverterPrompts {
    // A message box with the caption "transcoda"; answers IDOK, IDYES ...
    std::function<int(HWND owner, const std::wstring& text, UINT flags)> messageBox;
    // A folder browser limited to file-system folders; false when cancelled.
    std::function<bool(HWND owner, const std::wstring& prompt, std::wstring& folder)> browseFolder;
    // The open-file dialog with multiple selection; false when cancelled.
    std::function<bool(HWND owner, const std::wstring& filter, std::vector<std::wstring>& files)> chooseFiles;
    // The shell's "open", shown normally.
    std::function<void(const std::wstring& path)> shellOpen;
};
// Filled with the system's own at first use.
ConverterPrompts& Prompts();

// A dialog from a template of the program, run modal or (for the tests) modeless.
class ConverterDialog {
public:
    explicit ConverterDialog(int templateId) : templateId(templateId) {}
    virtual ~ConverterDialog();
    ConverterDialog(const ConverterDialog&) = delete;
    ConverterDialog& operator=(const ConverterDialog&) = delete;

    INT_PTR run(HWND owner);
    // Modeless: the dialog stays open until it ends itself; result() then tells how.
    HWND open(HWND owner);
    HWND handle() const { return hwnd; }
    INT_PTR result() const { return endResult; }
    bool isOpen() const { return hwnd != nullptr; }

    HWND item(int id) const { return GetDlgItem(hwnd, id); }
    std::wstring itemText(int id) const;
    void setItemText(int id, const std::wstring& text);
    bool isChecked(int id) const;

protected:
    virtual void onInit() {}
    // True when the command was handled.
    virtual bool onCommand(int id, int code);
    // OK pressed: true closes with IDOK.
    virtual bool onOk() { return true; }
    virtual void onCancel() { end(IDCANCEL); }
    virtual INT_PTR onMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void end(INT_PTR value);
    // Shows the text with the stop icon and puts the focus on the item; answers false for onOk.
    bool refuse(const std::wstring& text, int focusItem);
    // An auto-rename separator: not empty, no forbidden character; else refused.
    bool checkSeparator(const std::wstring& typed, int itemId);
    // The storage folder browser; the chosen folder replaces the item's text.
    void browseInto(int itemId);

    HWND hwnd = nullptr;

private:
    static INT_PTR CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    int templateId;
    bool modeless = false;
    INT_PTR endResult = 0;
};

class OptionsDialog : public ConverterDialog {
public:
    OptionsDialog() : ConverterDialog(IDD_OPTIONS) {}

    ConflictPolicy policy = ConflictPolicy::Ask;
    std::wstring separator;
    std::wstring defaultPath;
    std::wstring types;

protected:
    void onInit() override;
    bool onCommand(int id, int code) override;
    bool onOk() override;

private:
    void enableSeparator();
};

class StoragePathDialog : public ConverterDialog {
public:
    StoragePathDialog() : ConverterDialog(IDD_STORAGE_PATH) {}

    std::wstring path;

protected:
    void onInit() override;
    bool onCommand(int id, int code) override;
    bool onOk() override;
};

class TargetNameDialog : public ConverterDialog {
public:
    TargetNameDialog() : ConverterDialog(IDD_TARGET_NAME) {}

    std::wstring name;
    std::wstring separator;
    bool automatic = false;

protected:
    void onInit() override;
    bool onCommand(int id, int code) override;
    bool onOk() override;

private:
    void enableChoice(bool rename);
};

class ConflictDialog : public ConverterDialog {
public:
    explicit ConflictDialog(const ConflictQuestion& question) : ConverterDialog(IDD_CONFLICT), question(question) {}

    ConflictQuestion question;
    ConflictAnswer answer;

protected:
    void onInit() override;
    bool onCommand(int id, int code) override;
    void onCancel() override;

private:
    void choose(ConflictChoice choice);
};

// Runs the job's worker on a thread of its own while it shows the progress; closes when the worker ends.
class ProgressDialog : public ConverterDialog, public ConversionHost {
public:
    ProgressDialog() : ConverterDialog(IDD_PROGRESS) {}
    ~ProgressDialog() override;

    ConversionJob job;

    void progress(ProgressCode code, std::size_t value) override;
    bool confirmCancel() override;
    ConflictAnswer runConflictDialog(const ConflictQuestion& question) override;
    std::wstring text(int id) override { return Text(id); }

protected:
    void onInit() override;
    void onCancel() override;
    INT_PTR onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    std::thread worker;
};

class AboutDialog : public ConverterDialog {
public:
    AboutDialog() : ConverterDialog(IDD_ABOUT) {}
};

// The checks of a path typed in edit itemId, with their messages; true when accepted, path normalised.
bool ValidatePathItem(ConverterDialog& dialog, int itemId, std::wstring& path);

} // namespace transcoda
