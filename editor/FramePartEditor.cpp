/*
 * Installs a callback in the frame's window service that turns the frame's order into an editor
 * request. The request goes to the part editor already open, if the frame passes one, and
 * otherwise to a new editor on the MDI client. The callback returns the editor used, or null when
 * there is neither an editor nor a client.
 */
#include "editor/FramePartEditor.h"

#include "editor/PartEditor.h"
#include "foundation/PartEditRequest.h"
#include "frame/FrameWindows.h"

PartEditRequest PartEditRequestOf(const PartEditorOrder& order)
{
    PartEditRequest request(order.item, 0, order.reportSettings);
    request.fileName = order.path;
    request.job = order.job;
    request.addToJob = order.addToJob;
    request.askFileName = order.askFileName;
    request.readOnly = order.readOnly;
    request.closeFlags = order.closeFlags;
    request.initialMode = order.initialMode;
    return request;
}

void InstallFramePartEditor()
{
    TheFrameWindowService().openPartEditor = [](MdiClient* client, MdiChild* openEditor,
                                                const PartEditorOrder& order) -> MdiChild* {
        const PartEditRequest request = PartEditRequestOf(order);
        // The cast gives null for a missing child and for one of another class, so both cases go
        // on to a new editor.
        if (auto* editor = dynamic_cast<PartEditor*>(openEditor)) {
            editor->activate();
            // A cancelled question keeps the editor's item; the new one is then dropped as the editor says.
            editor->openRequest(request);
            return editor;
        }
        if (!client)
            return nullptr;
        return new PartEditor(client, request);
    };
}
