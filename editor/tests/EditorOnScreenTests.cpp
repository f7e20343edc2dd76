// The part editor on the test display, in a test MDI frame that records what it is sent: opening an item,
// stepping through its parts, the title, saving by each of the three roads, the lock of another process,
// a second request, closing, undo with its questions, leaving drafting, pictures of the canvas, the snap
// marker before and after the first paint, and the labels of marks.

#include "EditorTestKit.h"

#include "controls/Button.h"
#include "editor/EditorMenus.h"
#include "foundation/File.h"
#include "framework/Bitmap.h"
#include "framework/DrawContext.h"
#include "framework/tests/ModalScript.h"
#include "geometry/MarkElement.h"
#include "geometry/PartChecker.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

using namespace editortest;

namespace {

struct EditorAttended {
    bool was = SetUnattended(false);
    ~EditorAttended() { SetUnattended(was); }
};

// Presses the button of the next box or dialog that opens on this thread (the script is started once, by
// its first answer).
void AnswerNextBox(ModalScript& script, int button, std::string* text = nullptr)
{
    const bool first = script.finished();
    script.then([button, text] {
        HWND box = FindThreadWindow("#32770");
        if (!box)
            return false;
        if (text)
            *text = WindowText(box);
        ClickItem(box, button);
        return true;
    });
    if (first)
        script.start();
}

// A job item whose destruction the test can see.
class TrackedItem : public JobItem {
public:
    explicit TrackedItem(bool* gone) : gone(gone) { itemName = "tracked"; }
    ~TrackedItem() override { *gone = true; }
    bool* gone;
};

bool Enabled(PushButton* button)
{
    return button && IsWindowEnabled(button->handle());
}

std::string Title(PartEditor* editor)
{
    return WindowText(editor->handle());
}

std::string ScratchPath(const char* name)
{
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    std::string path = std::string(temp) + name;
    std::ofstream(path) << "item";
    return path;
}

// The editor opened on an item of the job, as the frame opens one.
PartEditor* OpenInJob(EditorFrame& f, Job& job, JobItem* item, int initialMode = ModeSelect)
{
    PartEditRequest request(item, 0, nullptr);
    request.job = &job;
    request.askFileName = 0;
    request.initialMode = initialMode;
    return f.open(request);
}

class EditorOnScreen : public ::testing::Test {
protected:
    void SetUp() override { Prepare(); }
};

}  // namespace

TEST_F(EditorOnScreen, AThreePartItemStepsThroughItsPartsAndTheTitleFollowsDrafting)
{
    EditorFrame f;
    Job job;
    JobItem* item = AddToJob(job, ThreePartItem());
    PartEditor* editor = OpenInJob(f, job, item);
    ASSERT_TRUE(f.editorOpen());

    EXPECT_EQ(editor->currentPartIndex(), 0);
    EXPECT_FALSE(Enabled(editor->previousButton));
    EXPECT_TRUE(Enabled(editor->nextButton));
    ClickButton(editor->nextButton);
    EXPECT_EQ(editor->currentPartIndex(), 1) << "a real click on Next";
    EXPECT_TRUE(Enabled(editor->previousButton));
    editor->selectPart(7);
    EXPECT_EQ(editor->currentPartIndex(), 2) << "past the end shows the last part";
    EXPECT_FALSE(Enabled(editor->nextButton));
    EXPECT_EQ(editor->canvas->workingPart, editor->currentPart()->geometry);

    const std::string inspecting = DictionaryString(389) + " - Three parts 3/3";
    EXPECT_EQ(Title(editor).substr(0, inspecting.size()), inspecting);
    editor->toggleDrafting(0, 0);
    EXPECT_EQ(editor->draftingState, StateDrafting);
    EXPECT_EQ(Title(editor).rfind(DictionaryString(5200), 0), 0u) << Title(editor);
    editor->toggleDrafting(1, 0);
    EXPECT_EQ(Title(editor).rfind(DictionaryString(389), 0), 0u) << Title(editor);

    // A job's item: its copy is refreshed and the item windows are told.
    editor->save(0);
    ASSERT_EQ(f.recorder.records.size(), 1u);
    EXPECT_EQ(f.recorder.records[0].code, RefreshItemsRequest::Code);
    EXPECT_EQ(f.recorder.records[0].items, (std::vector<const JobItem*>{item}));
    EXPECT_EQ(item->parts.count(), 3) << "the job's item is never deleted";
    EXPECT_EQ(editor->currentPart(), nullptr);
    PostMessageA(editor->handle(), WM_CLOSE, 0, 0);
    PumpMessages(60);
    EXPECT_FALSE(f.editorOpen()) << "closing after saving asks nothing";
}

// Parts on the sheets: looking and renaming leave the placed part objects where the layouts point; a changed
// part asks the frame to take them off first, and a refusal keeps everything as it was.
TEST_F(EditorOnScreen, APlacedItemKeepsItsPartsUnlessAChangedPartIsTakenOff)
{
    EditorFrame f;
    Job job;
    JobItem* item = AddToJob(job, ThreePartItem());
    for (JobPart* part : item->parts)
        part->placed = 1;
    const std::vector<JobPart*> placed(item->parts.begin(), item->parts.end());
    auto same = [&] { return std::vector<JobPart*>(item->parts.begin(), item->parts.end()) == placed; };

    PartEditor* editor = OpenInJob(f, job, item);
    editor->editedItem.itemName = "Renamed";
    editor->save(0);
    ASSERT_EQ(f.recorder.records.size(), 1u);
    EXPECT_EQ(f.recorder.records[0].code, RefreshItemsRequest::Code) << "nothing asked";
    EXPECT_TRUE(same()) << "the layouts' parts stay";
    EXPECT_STREQ(item->itemName.c_str(), "Renamed");
    EXPECT_EQ(item->parts.at(0)->owner, item);
    EXPECT_EQ(editor->editedItem.parts.count(), 0);

    editor = OpenInJob(f, job, item);
    editor->editedItem.parts.at(1)->geometry->move(Point3(5, 0, 0));
    f.recorder.takePartsOffAnswer = 0;
    editor->save(0);
    ASSERT_EQ(f.recorder.records.size(), 2u);
    EXPECT_EQ(f.recorder.records[1].code, TakePartsOffRequest::Code);
    EXPECT_EQ(f.recorder.records[1].items, (std::vector<const JobItem*>{item}));
    EXPECT_TRUE(same()) << "still placed: nothing replaced";
    EXPECT_FALSE(editor->saved);
    EXPECT_NE(editor->currentPart(), nullptr) << "the edits stay loaded";

    f.recorder.takePartsOffAnswer = 1;
    editor->save(0);
    ASSERT_EQ(f.recorder.records.size(), 4u);
    EXPECT_EQ(f.recorder.records[2].code, TakePartsOffRequest::Code);
    EXPECT_EQ(f.recorder.records[3].code, RefreshItemsRequest::Code);
    EXPECT_TRUE(editor->saved);
    EXPECT_FALSE(same()) << "the changed copy replaced the parts once they were off";
    EXPECT_EQ(item->partQuantity(3), 0);
}

TEST_F(EditorOnScreen, ANewItemGoesToTheJobAndAFileItemStaysWhenItsFileIsNotWritten)
{
    EditorFrame f;
    auto* fresh = KitItem("New item", {OutlineWithGap(2)}, 0);
    PartEditRequest request(fresh, 0, nullptr);
    request.addToJob = 1;
    request.closeFlags = PartEditRequest::CloseFlagNewItem;
    PartEditor* editor = f.open(request);
    EXPECT_EQ(editor->mode, ModeSelect);
    editor->editedItem.itemName = "Edited copy";
    editor->save(0);
    ASSERT_EQ(f.recorder.records.size(), 1u);
    EXPECT_EQ(f.recorder.records[0].code, AddItemsRequest::Code);
    EXPECT_EQ(f.recorder.records[0].itemNames, (std::vector<std::string>{"Edited copy"}));
    EXPECT_EQ(f.recorder.records[0].items[0], fresh) << "the request's own item, holding the edited copy";
    delete fresh;   // the job the frame added it to is the recorder's stand-in

    // An item from a file: the frame answers 0 (not written), so everything stays.
    const std::string path = ScratchPath("editor_file_item.itm");
    PartEditRequest fromFile(KitItem("From file", {OutlineWithGap(2)}), 0, nullptr);
    fromFile.fileName = path.c_str();
    fromFile.askFileName = 0;
    f.recorder.saveAnswer = 0;
    editor = f.open(fromFile);
    editor->save(0);
    ASSERT_EQ(f.recorder.records.size(), 2u);
    EXPECT_EQ(f.recorder.records[1].code, SaveItemsRequest::Code);
    EXPECT_EQ(f.recorder.records[1].path, path);
    EXPECT_NE(editor->currentPart(), nullptr) << "still loaded";
    EXPECT_FALSE(editor->saved);
    EXPECT_TRUE(f.editorOpen());
    EXPECT_EQ(GetFileAttributesA((path.substr(0, path.size() - 4) + ".LOK").c_str()) != INVALID_FILE_ATTRIBUTES, true)
        << "the item file stays locked while it is edited";
    f.recorder.saveAnswer = 1;
    editor->discard(0);
    EXPECT_EQ(GetFileAttributesA((path.substr(0, path.size() - 4) + ".LOK").c_str()), INVALID_FILE_ATTRIBUTES);
    std::remove(path.c_str());
}

// Cancel on a new item asks before its changes go, as a question titled "Warning" (never by the button's
// word); the unattended Yes discards and closes.
TEST_F(EditorOnScreen, CancelAsksUnderTheWarningTitleBeforeDiscarding)
{
    EditorFrame f;
    bool gone = false;
    auto* fresh = new TrackedItem(&gone);
    fresh->addPart(new Part, -1, -1);
    PartEditRequest request(fresh, 0, nullptr);
    request.addToJob = 1;
    PartEditor* editor = f.open(request);
    String boxes;
    const bool was = SetUnattended(true, &boxes);
    SendMessageA(editor->cancelButton->handle(), BM_CLICK, 0, 0);
    PumpMessages(60);
    SetUnattended(was);
    const std::string question = std::string("\n") + DictionaryString(274) + ": " + DictionaryString(600) + " (";
    EXPECT_EQ(std::string(boxes.c_str()).rfind(question, 0), 0u) << boxes.c_str();
    EXPECT_EQ(std::string(boxes.c_str()).find(DictionaryString(48) + ":"), std::string::npos) << boxes.c_str();
    EXPECT_TRUE(gone) << "the new item went with its changes";
    EXPECT_FALSE(f.editorOpen());
}

// Run by the lock test in a second process: takes the lock of the file named by EDITOR_HOLD_LOCK, says so
// in a file beside it, and keeps the lock until the test writes the release file.
TEST(EditorLockHolder, HoldsTheLockWhenAsked)
{
    const char* path = std::getenv("EDITOR_HOLD_LOCK");
    if (!path || !*path)
        GTEST_SKIP() << "only as the second process of the lock test";
    File* lock = WaitForLockFile(path, nullptr, ".LOK");
    ASSERT_NE(lock, nullptr);
    std::ofstream(std::string(path) + ".held") << "held";
    const std::string release = std::string(path) + ".release";
    for (int i = 0; i < 600 && GetFileAttributesA(release.c_str()) == INVALID_FILE_ATTRIBUTES; ++i)
        Sleep(50);
    ReleaseLockFile(lock);
    delete lock;
}

TEST_F(EditorOnScreen, AnotherProcessHoldingTheLockMakesTheRequestReadOnly)
{
    const std::string path = ScratchPath("editor_locked_item.itm");
    const std::string held = path + ".held", release = path + ".release";
    std::remove(held.c_str());
    std::remove(release.c_str());
    char exe[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, exe, MAX_PATH);
    SetEnvironmentVariableA("EDITOR_HOLD_LOCK", path.c_str());
    // The holder runs its one test whichever shard of this program we are.
    SetEnvironmentVariableA("GTEST_TOTAL_SHARDS", nullptr);
    SetEnvironmentVariableA("GTEST_SHARD_INDEX", nullptr);
    std::string commandLine = std::string("\"") + exe + "\" --gtest_filter=EditorLockHolder.*";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process));
    SetEnvironmentVariableA("EDITOR_HOLD_LOCK", nullptr);
    for (int i = 0; i < 400 && GetFileAttributesA(held.c_str()) == INVALID_FILE_ATTRIBUTES; ++i)
        Sleep(50);
    ASSERT_NE(GetFileAttributesA(held.c_str()), INVALID_FILE_ATTRIBUTES) << "the second process took the lock";

    {
        EditorFrame f;
        PartEditRequest request(KitItem("Locked", {OutlineWithGap(2)}), 0, nullptr);
        request.fileName = path.c_str();
        request.askFileName = 0;
        PartEditor* editor = f.open(request);
        EXPECT_EQ(editor->request.readOnly, 1);
        EXPECT_FALSE(Enabled(editor->okButton));
        editor->save(1);
        EXPECT_TRUE(f.recorder.records.empty()) << "a read-only request is never saved";
        EXPECT_TRUE(f.editorOpen());
        EXPECT_EQ(editor->discard(0), 0);
    }
    std::ofstream(release) << "go";
    WaitForSingleObject(process.hProcess, 20000);
    DWORD exitCode = 1;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    EXPECT_EQ(exitCode, 0u);
    for (const std::string& p : {path, held, release})
        std::remove(p.c_str());
}

TEST_F(EditorOnScreen, AnItemWithoutPartsOpensInDraftingWithOneEmptyPart)
{
    EditorFrame f;
    Job job;
    JobItem* item = AddToJob(job, KitItem("Empty", {}));
    PartEditor* editor = OpenInJob(f, job, item);
    EXPECT_EQ(editor->mode, ModeDrafting);
    EXPECT_EQ(editor->draftingState, StateDrafting);
    ASSERT_EQ(editor->editedItem.parts.count(), 1);
    EXPECT_EQ(editor->currentPart()->geometry->islandCount(), 0);
    EXPECT_EQ(Title(editor).rfind(DictionaryString(5200), 0), 0u);
}

TEST_F(EditorOnScreen, ASecondRequestAsksAndCancelKeepsTheItemBeingEdited)
{
    EditorAttended attended;
    EditorFrame f;
    Job job;
    JobItem* item = AddToJob(job, ThreePartItem());
    PartEditRequest first(item, 1, nullptr);
    first.job = &job;
    PartEditor* editor = f.open(first);
    ASSERT_EQ(editor->currentPartIndex(), 1);

    // A new item: Cancel deletes it and keeps the one being edited.
    bool newGone = false;
    auto* fresh = new TrackedItem(&newGone);
    fresh->addPart(new Part, -1, -1);
    PartEditRequest second(fresh, 0, nullptr);
    second.addToJob = 1;
    std::string asked;
    {
        ModalScript script;
        AnswerNextBox(script, IDCANCEL, &asked);
        EXPECT_EQ(editor->openRequest(second), 1);
        EXPECT_TRUE(script.finished());
    }
    EXPECT_EQ(asked, DictionaryString(831));
    EXPECT_TRUE(newGone);
    EXPECT_EQ(editor->request.item, item);
    EXPECT_EQ(editor->currentPartIndex(), 1);

    // A job's item: Cancel leaves it alone.
    bool jobItemGone = false;
    auto* other = new TrackedItem(&jobItemGone);
    AddToJob(job, other);
    PartEditRequest third(other, 0, nullptr);
    third.job = &job;
    {
        ModalScript script;
        AnswerNextBox(script, IDCANCEL);
        EXPECT_EQ(editor->openRequest(third), 1);
    }
    EXPECT_FALSE(jobItemGone);

    // No: the current item is thrown away (it holds no changes, so nothing more is asked) and the new
    // request's item is loaded.
    {
        ModalScript script;
        AnswerNextBox(script, IDNO);
        EXPECT_EQ(editor->openRequest(third), 0);
    }
    EXPECT_EQ(editor->request.item, other);
    editor->discard(0);
    PostMessageA(editor->handle(), WM_CLOSE, 0, 0);
    PumpMessages(60);
    EXPECT_FALSE(f.editorOpen()) << "closing after discarding asks nothing";
}

TEST_F(EditorOnScreen, UndoAsksAboutLaterStepsAndRestoresTheDraftingState)
{
    EditorAttended attended;
    EditorFrame f;
    Job job;
    JobItem* item = AddToJob(job, ThreePartItem());
    PartEditor* editor = OpenInJob(f, job, item);
    PartCanvas* canvas = editor->canvas;

    // Two steps of part 1, the second built on the first.
    editor->toggleDrafting(0, 0);
    canvas->pushUndo("  Move", 1);
    canvas->workingPart->appendIsland(KitRectangle(500, 0, 10, 10));
    canvas->pushUndo("Add", 1);
    canvas->workingPart->appendIsland(KitRectangle(600, 0, 10, 10));
    ASSERT_EQ(canvas->undoHistory.count(), 2);
    EXPECT_EQ(std::string(canvas->undoHistory.at(0)->actionText.c_str()), " Move");
    EXPECT_EQ(editor->currentPart()->checkFlags, 0x400) << "changed while drafting: unchecked and marked modified";

    UndoStep* older = canvas->undoHistory.at(0);
    {
        ModalScript script;
        AnswerNextBox(script, IDNO);
        EXPECT_EQ(canvas->restoreUndo(older, 1, 1), 0);
    }
    EXPECT_EQ(canvas->undoHistory.count(), 2) << "No changes nothing";
    EXPECT_EQ(canvas->workingPart->islandCount(), 3);

    // The newest step, made while drafting, restored from inspection: the editor drafts again.
    editor->toggleDrafting(1, 0);
    ASSERT_EQ(editor->draftingState, StateInspection);
    EXPECT_EQ(canvas->undo(1, 1), 1);
    EXPECT_EQ(editor->draftingState, StateDrafting);
    EXPECT_EQ(canvas->workingPart->islandCount(), 2);
    EXPECT_EQ(canvas->undoHistory.count(), 1);
    bool enabled = false;
    EXPECT_EQ(std::string(editor->undoMenuText(enabled).c_str()), DictionaryString(1030) + " Move\tCtrl+Z");
    EXPECT_TRUE(enabled);
}

TEST_F(EditorOnScreen, RevertingToTheSavedPartHasThreeOutcomes)
{
    EditorAttended attended;
    EditorFrame f;
    Job job;
    JobItem* item = AddToJob(job, ThreePartItem());
    PartEditor* editor = OpenInJob(f, job, item);
    PartCanvas* canvas = editor->canvas;
    EXPECT_EQ(canvas->revertToSaved(), 0) << "a part without a stored version";

    // A stored version with a step of the history that names it: that step is restored.
    DynPtrArray<Part> sections(false);
    sections.insertAt(OutlineWithGap(2));
    ASSERT_EQ(canvas->pushJobUndo(" Split", sections, nullptr), 1);
    editor->selectPart(0);
    ASSERT_NE(editor->currentPart()->partRef, nullptr);
    {
        ModalScript script;
        AnswerNextBox(script, IDYES);
        EXPECT_EQ(canvas->revertToSaved(), 1);
    }
    EXPECT_EQ(editor->currentPart()->partRef, nullptr);
    EXPECT_EQ(canvas->undoHistory.count(), 0);

    // A stored version the history no longer names, while other steps remain: a warning, nothing changes.
    sections.insertAt(OutlineWithGap(2));
    editor->editedItem.replacePartWithSections(0, sections, nullptr, 0);
    editor->selectPart(0);
    canvas->pushUndo("Other", 0);
    {
        ModalScript script;
        AnswerNextBox(script, IDYES);
        AnswerNextBox(script, IDOK);
        EXPECT_EQ(canvas->revertToSaved(), 0);
        EXPECT_TRUE(script.finished());
    }
    EXPECT_NE(editor->currentPart()->partRef, nullptr);

    // With an empty history the stored version comes back directly.
    canvas->clearUndo();
    {
        ModalScript script;
        AnswerNextBox(script, IDYES);
        EXPECT_EQ(canvas->revertToSaved(), 1);
    }
    EXPECT_EQ(editor->currentPart()->partRef, nullptr);
    EXPECT_EQ(editor->currentPart()->geometry->islandCount(), 1);
}

TEST_F(EditorOnScreen, LeavingDraftingOnAFailingPartAndAnsweringNoKeepsDrafting)
{
    EditorAttended attended;
    EditorFrame f;
    Job job;
    JobItem* item = AddToJob(job, KitItem("Gap", {OutlineWithGap(2)}, 0));
    PartEditor* editor = OpenInJob(f, job, item, ModeDrafting);
    ASSERT_EQ(editor->draftingState, StateDrafting);
    {
        ModalScript script;
        AnswerNextBox(script, IDCANCEL);   // the question window's No
        EXPECT_EQ(editor->toggleDrafting(0, 0), 1);
    }
    EXPECT_EQ(editor->mode, ModeDrafting);
    EXPECT_EQ(editor->draftingState, StateDrafting);
    // While the gap is open the outline encloses nothing, so the hole counts as unenclosed too.
    EXPECT_EQ(editor->currentPart()->checkFlags, CheckClean | FaultGaps | FaultUnenclosed);
    bool enabled = false;
    EXPECT_NE(std::string(editor->undoMenuText(enabled).c_str()).find(DictionaryString(2114)), std::string::npos)
        << "the check before leaving is an undo step";
}

// A part changed while drafting is unchecked and marked modified (as an edited item's part is stored):
// leaving drafting checks it, and a part that passes leaves without the question.
TEST_F(EditorOnScreen, LeavingDraftingChecksAModifiedPartAndAsksNothingWhenItPasses)
{
    struct Start {
        const char* name;
        int32_t storedFlags;
        bool editHere;
    } starts[] = {{"opened unchecked and modified", 0x400, false}, {"changed in this session", CheckClean, true}};
    for (const Start& start : starts) {
        EditorAttended attended;
        EditorFrame f;
        Job job;
        auto* part = new Part;
        part->appendIsland(KitRectangle(0, 0, 400, 300));
        JobItem* item = AddToJob(job, KitItem("Edited", {part}, start.storedFlags));
        PartEditor* editor = OpenInJob(f, job, item, ModeDrafting);
        ASSERT_EQ(editor->draftingState, StateDrafting) << start.name;
        if (start.editHere)
            editor->canvas->pushUndo("Move", 1);
        ASSERT_EQ(editor->currentPart()->checkFlags, 0x400) << start.name;
        {
            ModalScript script;
            AnswerNextBox(script, IDCANCEL);   // the question's No, were it asked
            editor->toggleDrafting(0, 0);
            EXPECT_FALSE(script.finished()) << start.name << ": the question was asked";
        }
        EXPECT_NE(editor->draftingState, StateDrafting) << start.name;
        EXPECT_EQ(editor->currentPart()->checkFlags, CheckClean) << start.name;
    }
}

TEST_F(EditorOnScreen, TabCyclesTheSnapNamesWithRealKeys)
{
    EditorFrame f;
    Job job;
    JobItem* item = AddToJob(job, ThreePartItem());
    PartEditor* editor = OpenInJob(f, job, item);
    editor->takeSnapSettings(SnapBit(SnapEnd), 10);
    editor->canvas->setFocus();
    PressKey(VK_TAB);
    EXPECT_EQ(editor->rememberedTabIndex, 0) << "the first Tab after the dialog gives index 0";
    PressKey(VK_TAB, true);
    EXPECT_EQ(editor->rememberedTabIndex, 13);
    PressKey(VK_TAB);
    EXPECT_EQ(editor->rememberedTabIndex, 0);
    PressKey(VK_TAB);
    EXPECT_EQ(editor->rememberedTabIndex, 1);
    EXPECT_EQ(editor->canvas->snaps.snapMaskMode, false);
    EXPECT_EQ(editor->canvas->snaps.snapMask, SnapEnd);
}

TEST_F(EditorOnScreen, TheCanvasShowsTheSheetForNoPartAndItsPicturesAreLookedAt)
{
    EditorFrame f;
    Job job;
    // A closed outline with a hole and an open arc, in their tool colours; then an outline with a gap.
    auto* holed = new Part;
    holed->appendIsland(KitRectangle(0, 0, 400, 300));
    auto* hole = new Island(IslandInner);
    hole->appendPath(KitPath({new CircleElement(120, 150, 60, 0, 0)}));
    holed->appendIsland(hole);
    holed->appendIsland(KitIsland(KitPath({new ArcElement(280, 150, 50, 0, 180, 0)}), IslandOpen));
    JobItem* item = AddToJob(job, KitItem("Gap", {holed, OutlineWithGap(3)}, 0));
    PartEditor* editor = OpenInJob(f, job, item);
    PartCanvas* canvas = editor->canvas;
    ASSERT_NE(canvas->checker, nullptr);
    EXPECT_EQ(canvas->checker->gapMarkerCount(), 0);
    canvas->invalidate();
    canvas->update();
    PumpMessages(100);
    TakeScreenshot("editor-tool-colours", [](int ms) { PumpMessages(ms); });
    const IntPoint onOutline = canvas->transform.worldToScreen(Point3(0, 150, 0));
    canvas->drawContext()->begin();
    const Colour seen = canvas->drawContext()->pixel(onOutline);
    canvas->drawContext()->end();
    EXPECT_EQ(seen.value, ColoursOf(GetDatabase()).colourByName("TC_CT_O").value)
        << "the outline in the outer contours' tool colour";

    editor->selectPart(1);
    ASSERT_NE(canvas->checker, nullptr);
    EXPECT_EQ(canvas->checker->gapMarkerCount(), 1);
    EXPECT_EQ(canvas->checker->openEndMarkers.count(), 0);

    // The drawing rectangle: the view's, 5 per cent of its width in from every side.
    const IntRect base = canvas->DrawingView::drawingRect();
    const IntRect inner = canvas->drawingRect();
    EXPECT_EQ(inner.left - base.left, base.width() * 5 / 100);
    EXPECT_EQ(base.bottom - inner.bottom, base.width() * 5 / 100);

    canvas->invalidate();
    canvas->update();
    PumpMessages(100);
    TakeScreenshot("editor-part-with-gap", [](int ms) { PumpMessages(ms); });

    // The drag frame drawn twice leaves the picture as it was (compared by ImageMagick).
    std::unique_ptr<Bitmap> before = CaptureCanvas(*canvas);
    canvas->dragStart = IntPoint(60, 60);
    canvas->dragEnd = IntPoint(260, 200);
    canvas->drawDragFrame(nullptr, nullptr);
    std::unique_ptr<Bitmap> during = CaptureCanvas(*canvas);
    canvas->drawDragFrame(nullptr, nullptr);
    std::unique_ptr<Bitmap> after = CaptureCanvas(*canvas);
    SaveCanvasPictures("drag", {{"before", before.get()}, {"during", during.get()}, {"after", after.get()}});

    // The grid: none while a step is below one pixel; the automatic step draws one.
    canvas->gridShown = true;
    canvas->autoGridSpacing = false;
    canvas->gridSpacing = Point3(0.0001, 0.0001, 0);
    EXPECT_EQ(canvas->drawGrid(canvas->visibleBox), 0);
    canvas->autoGridSpacing = true;
    canvas->gridSpacing = Point3(100, 100, 0);
    EXPECT_GT(canvas->drawGrid(canvas->visibleBox), 0);
    canvas->gridShown = false;

    // No part: the machine's sheet box, no working part.
    editor->save(0);
    EXPECT_EQ(canvas->workingPart, nullptr);
    EXPECT_GT(canvas->extents.width(), 0);
    EXPECT_EQ(canvas->extents.minX(), 0);
    EXPECT_EQ(canvas->extents.minY(), 0);
}

TEST_F(EditorOnScreen, NoSnapMarkerBeforeTheFirstPaintAndLongMarkTextsGoUnlabelled)
{
    EditorSettings::setSnapMask(SnapBit(SnapEnd));
    EditorFrame f;
    Job job;
    // The rectangle and arc, with two marks: one of 14 characters, one of 15.
    Part* part = RectangleAndArc();
    auto* marks = new IslandPath("DT");
    marks->append(new MarkElement(Point3(30, 20, 0), "Fourteen chars", 1, 0));
    marks->append(new MarkElement(Point3(70, 20, 0), "Fifteen chars!!", 1, 0));
    part->appendIsland(KitIsland(marks, IslandOpen));
    JobItem* item = AddToJob(job, KitItem("Marks", {part}));
    PartEditRequest request(item, 0, nullptr);
    request.job = &job;
    // Made without letting the message loop run: nothing is painted yet.
    f.editor = new PartEditor(f.client, request);
    f.editorHandle = f.editor->handle();
    PartCanvas* canvas = f.editor->canvas;
    const auto moveOverCorner = [canvas] {
        const IntPoint p = canvas->transform.worldToScreen(Point3(100, 50, 0));
        SendMessageA(canvas->handle(), WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
    };
    moveOverCorner();
    EXPECT_EQ(canvas->markerKind, 0) << "before the first paint";
    canvas->invalidate();
    canvas->update();
    PumpMessages(30);
    moveOverCorner();
    EXPECT_EQ(canvas->markerKind, SnapEnd);

    std::vector<std::string> labels;
    for (SnapPoint* s : canvas->snaps.snapPoints)
        if (s && s->kind == SnapMark)
            labels.push_back(canvas->markLabel(s).c_str());
    EXPECT_EQ(labels, (std::vector<std::string>{"Fourteen chars", ""}));
}

TEST_F(EditorOnScreen, RestoreSplitPartAsksAndGivesBackTheOnePartWithItsNumber)
{
    EditorAttended attended;
    EditorFrame f;
    Job job;
    // The second of two parts was sliced into three before the editor opened.
    auto* first = new Part;
    first->appendIsland(KitRectangle(0, 0, 400, 300));
    auto* second = new Part;
    second->appendIsland(KitRectangle(0, 0, 200, 200));
    JobItem* item = AddToJob(job, KitItem("Two parts", {first, second}));
    const double area = item->parts.at(1)->geometry->area();
    DynPtrArray<Part> sections(false);
    for (int i = 0; i < 3; ++i) {
        auto* section = new Part;
        section->appendIsland(KitRectangle(0, 70.0 * i, 200, 60));
        sections.insertAt(section);
    }
    ASSERT_EQ(item->replacePartWithSections(1, sections, nullptr, 0), 1);
    ASSERT_EQ(item->parts.count(), 4);
    PartEditor* editor = OpenInJob(f, job, item);
    editor->selectPart(2);
    ASSERT_TRUE(editor->currentPart()->isSection());
    EXPECT_TRUE(editor->menuFacts().partWasSplit);
    {
        ModalScript script;
        AnswerNextBox(script, IDNO);
        SendMessageA(editor->handle(), WM_COMMAND, 9224, 0);
        EXPECT_TRUE(script.finished()) << "asked first";
    }
    EXPECT_EQ(editor->editedItem.parts.count(), 4) << "No changes nothing";
    {
        ModalScript script;
        AnswerNextBox(script, IDYES);
        SendMessageA(editor->handle(), WM_COMMAND, 9224, 0);
    }
    ASSERT_EQ(editor->editedItem.parts.count(), 2);
    JobPart* whole = editor->editedItem.parts.at(1);
    EXPECT_FALSE(whole->isSection());
    EXPECT_EQ(whole->number, 2);
    EXPECT_DOUBLE_EQ(whole->geometry->area(), area);
    EXPECT_EQ(editor->currentPart(), whole) << "the restored part is shown";
    EXPECT_EQ(editor->canvas->workingPart, whole->geometry);
    EXPECT_FALSE(editor->menuFacts().partWasSplit);
    EXPECT_EQ(item->parts.count(), 4) << "the job's item keeps its sections until the editor saves";
}

TEST_F(EditorOnScreen, ItemPropertiesRenameTheEditedCopyAndTheJobsItemOnlyWhenSaved)
{
    EditorAttended attended;
    EditorFrame f;
    Job job;
    JobItem* item = AddToJob(job, ThreePartItem());
    PartEditor* editor = OpenInJob(f, job, item, ModeDrafting);
    editor->selectPart(1);
    Part* before = editor->canvas->workingPart;
    const int islands = before->islandCount();
    auto run = [editor](const char* name, int button) {
        ModalScript script;
        script.then([] { return FindThreadWindow("#32770") != nullptr; })
            .then([] {
                // The general page holds the name.
                SendMessageA(FindThreadWindow("#32770"), PSM_SETCURSEL, 1, 0);
                return true;
            })
            .then([name] {
                HWND page = reinterpret_cast<HWND>(SendMessageA(FindThreadWindow("#32770"), PSM_GETCURRENTPAGEHWND, 0, 0));
                if (!page || !GetDlgItem(page, 4904))
                    return false;
                SaveScreenshot("editor-item-properties");
                SetDlgItemTextA(page, 4904, name);
                return true;
            })
            .then([button] {
                PostMessageA(FindThreadWindow("#32770"), PSM_PRESSBUTTON, button, 0);
                return true;
            });
        script.start();
        SendMessageA(editor->handle(), WM_COMMAND, 9807, 0);
        script.stop();
        return script.finished();
    };
    ASSERT_TRUE(run("Not taken", PSBTN_CANCEL));
    EXPECT_STREQ(editor->editedItem.itemName.c_str(), "Three parts") << "Cancel changes nothing";
    ASSERT_TRUE(run("Renamed", PSBTN_OK));
    EXPECT_STREQ(editor->editedItem.itemName.c_str(), "Renamed");
    EXPECT_STREQ(item->itemName.c_str(), "Three parts") << "the job's item keeps its name until the editor saves";
    EXPECT_EQ(editor->currentPartIndex(), 1) << "the same part shown again";
    ASSERT_NE(editor->canvas->workingPart, nullptr);
    EXPECT_EQ(editor->canvas->workingPart->islandCount(), islands);
    EXPECT_NE(Title(editor).find("Renamed"), std::string::npos) << Title(editor);
    editor->save(0);
    PumpMessages(30);
    ASSERT_FALSE(f.recorder.records.empty());
    EXPECT_EQ(f.recorder.records.back().itemNames, std::vector<std::string>{"Renamed"});
}
