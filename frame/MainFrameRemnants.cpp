#include "frame/MainFrame.h"

#include "foundation/Dictionary.h"
#include "foundation/Hooks.h"
#include "frame/FrameWindows.h"
#include "nesting/RemnantRecord.h"
#include "nesting/Sheet.h"

#include <memory>

namespace {

enum : int { TextRemnantWindowTitle = 4480, TextRemnantUnreadable = 4499 };

} // namespace

int MainFrame::showRemnant(ShowRemnantRequest& request)
{
    refreshWindowPointers();
    auto sheet = std::make_unique<Sheet>();
    auto record = std::make_unique<RemnantRecord>();
    // A damaged file opens nothing: a window over half a remnant would write the half back.
    if (!sheet->readRemnantFile(request.path.c_str(), record.get())) {
        String text;
        text.format("%s\n\n%s", DictionaryText(TextRemnantUnreadable), request.path.c_str());
        FoundationMessage(text.c_str(), DictionaryText(TextRemnantWindowTitle), HookOk | HookIconError);
        return 1;
    }
    FrameWindowService& windows = TheFrameWindowService();
    if (!remnantWindow) {
        if (windows.openRemnantWindow && client())
            remnantWindow = windows.openRemnantWindow(client(), sheet.release(), record.release(), request.path.c_str());
        // Opened from another window's double click, it still comes to the front.
        if (remnantWindow)
            remnantWindow->activate();
    } else if (windows.showRemnantInWindow &&
               windows.showRemnantInWindow(remnantWindow, sheet.release(), record.release(), request.path.c_str())) {
        remnantWindow->activate();
    }
    return 1;
}
