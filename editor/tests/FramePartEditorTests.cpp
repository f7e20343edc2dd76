// The frame's way to the part editor: its window service opens one editor from what the frame knows of an
// item, and hands the next item to the editor that is open.

#include "editor/FramePartEditor.h"
#include "editor/tests/EditorTestKit.h"
#include "frame/FrameWindows.h"

namespace editortest {
namespace {

TEST(FramePartEditor, TheServiceOpensOneEditorAndHandsItTheNextItem)
{
    Prepare();
    InstallFramePartEditor();
    FrameWindowService& service = TheFrameWindowService();
    ASSERT_NE(service.openPartEditor, nullptr);
    EditorFrame f;
    Job job;
    PartEditorOrder order;
    order.item = AddToJob(job, KitItem("FIRST", {RectangleAndArc()}));
    order.job = &job;
    order.initialMode = 9;
    MdiChild* opened = service.openPartEditor(f.client, nullptr, order);
    ASSERT_NE(opened, nullptr);
    f.editor = dynamic_cast<PartEditor*>(opened);
    ASSERT_NE(f.editor, nullptr);
    f.editorHandle = opened->handle();
    PumpMessages(30);
    EXPECT_STREQ(f.editor->editedItem.itemName.c_str(), "FIRST");
    EXPECT_EQ(f.editor->request.job, &job);
    EXPECT_EQ(f.editor->mode, 9);
    EXPECT_TRUE(f.editor->request.fileName.isEmpty());

    // A new item for an item file, as the part import hands it over.
    PartEditorOrder next;
    next.item = KitItem("SECOND", {RectangleAndArc()});
    next.path = "C:/catalogue/SECOND.ITM";
    next.askFileName = 1;
    next.closeFlags = PartEditRequest::CloseFlagNewItem;
    EXPECT_EQ(service.openPartEditor(f.client, opened, next), opened) << "the open editor takes it";
    PumpMessages(30);
    EXPECT_STREQ(f.editor->editedItem.itemName.c_str(), "SECOND");
    EXPECT_STREQ(f.editor->request.fileName.c_str(), "C:/catalogue/SECOND.ITM");
    EXPECT_EQ(f.editor->request.askFileName, 1);
    EXPECT_EQ(f.editor->request.closeFlags, PartEditRequest::CloseFlagNewItem);
    EXPECT_TRUE(f.editor->request.ownsItem());
    EXPECT_EQ(service.openPartEditor(nullptr, nullptr, PartEditorOrder()), nullptr) << "no client, no editor";
}

}  // namespace
}  // namespace editortest
