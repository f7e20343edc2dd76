#pragma once
// The page header and footer of printed reports, laid out like two labels: the header layout above, the
// footer layout below, the report fields to drop into them, the two heights in text lines, and Open, Save
// As and New for page frame files. In memory it edits a copy of the caller's page frame (the report
// template editors); on a file it loads the frame at start and writes it on OK.

#include "controls/FormDialog.h"
#include "foundation/IntGeometry.h"
#include "foundation/String.h"
#include "layouts/ChildAnchors.h"
#include "layouts/LabelLayout.h"
#include "layouts/PrintFont.h"

#include <windows.h>

#include <vector>

class FieldRemoveTarget;
class LayoutEditorWindow;
class PrinterDC;
class ReportFieldTree;
class ToolTip;

// The height of one text line of the print font on a printer of that vertical resolution, in its pixels.
double PageFrameLineHeight(int pointSize, int dpiY);
// The page frame's field tree, in ReportFieldTree::fill's form: the nest report's file form or in memory.
const int* PageFrameFieldTable(bool fileForm);
// The band of a page rectangle that lines of that height fill, at the top (header) or the bottom.
IntRect PageFrameBand(const IntRect& page, int lines, double lineHeight, bool footer);
// A page frame file written beside the old one and moved in, so that a failed write leaves the old file;
// 0 when the user lacks the right to change templates or the write failed.
int SavePageFrameFile(HeaderFooterLayout& frame, const char* path);

class PageFrameDialog : public FormDialog {
public:
    static constexpr int TemplateId = 4061;
    enum : int {
        ItemHeaderArea = 4659, ItemFooterArea = 5441, ItemHeaderHeight = 5442, ItemFooterHeight = 5443,
        ItemTree = 4955, ItemRemovePlace = 4661, ItemHint = 5198, ItemFileGroup = 5199, ItemOpen = 4656,
        ItemSaveAs = 4657, ItemNew = 4658
    };

    // In memory: a copy of the caller's page frame, copied back on OK.
    PageFrameDialog(Window* parent, HeaderFooterLayout* target, const PrintFont* font, PrinterDC* printer);
    // On a file: the frame of that file (the default name gives the extension).
    PageFrameDialog(Window* parent, const char* path, const char* defaultName, PrinterDC* printer);
    ~PageFrameDialog() override;

    int onInit(WindowMessage& m) override;
    int validate() override;
    // The header, the tree band and the footer share the height in thirds and follow the width.
    int onSize(WindowMessage& m) override;
    virtual void updateTitle();
    // Groups of a dictionary heading and field ids ending in 0, a further 0 ending the list; answers the
    // fields added.
    virtual int fillFieldTree(const int* table);

    LayoutEditorWindow* headerEditor() const { return header; }
    LayoutEditorWindow* footerEditor() const { return footer; }
    ReportFieldTree* fieldTree() const { return tree; }
    FieldRemoveTarget* removeTarget() const { return bin; }
    const HeaderFooterLayout& pageFrame() const { return frame; }

    int okFlag = 0;
    String filePath;
    bool fileForm;
    // The file existed when the dialog opened but could not be read.
    bool unreadable = false;

private:
    int onOpen(WindowMessage& m);
    int onSaveAs(WindowMessage& m);
    int onNew(WindowMessage& m);
    int onHeight(WindowMessage& m);
    int onKey(WindowMessage& m);
    void sizeBands();
    void loadEditors();
    void takeOver();
    String withDefaultExtension(const char* name) const;
    void anchorControls();

    ChildAnchors anchors;

    HeaderFooterLayout* target; // not owned; null in the file form
    HeaderFooterLayout frame;
    PrintFont font;
    PrinterDC* printer; // not owned
    String defaultName;
    LayoutEditorWindow* header = nullptr;
    LayoutEditorWindow* footer = nullptr;
    ReportFieldTree* tree = nullptr;
    FieldRemoveTarget* bin = nullptr;
    ToolTip* tips = nullptr;
    bool filling = false;
};
