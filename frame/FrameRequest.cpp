/*
 * Records the address of each living request in one mutex-guarded set, filled by the base
 * constructor and emptied by the base destructor. The send and post functions take over the
 * request they are given: without a window handle they delete it, and a refused post deletes it
 * too. Callers must therefore not use the pointer afterwards.
 */
#include "frame/FrameRequest.h"

#include "framework/Window.h"

#include <mutex>
#include <unordered_set>

namespace {

struct LiveFrameRequests {
    std::mutex lock;
    std::unordered_set<const FrameRequest*> set;
};

LiveFrameRequests& TheLiveFrameRequests()
{
    // Built on the first call, so a request made during static initialisation already finds the
    // set.
    static LiveFrameRequests live;
    return live;
}

}  // namespace

FrameRequest::FrameRequest(int32_t code) : code(code)
{
    LiveFrameRequests& live = TheLiveFrameRequests();
    std::lock_guard<std::mutex> guard(live.lock);
    live.set.insert(this);
}

FrameRequest::~FrameRequest()
{
    code = 0;
    LiveFrameRequests& live = TheLiveFrameRequests();
    std::lock_guard<std::mutex> guard(live.lock);
    live.set.erase(this);
}

bool FrameRequest::isLive(const FrameRequest* request)
{
    if (!request)
        return false;
    LiveFrameRequests& live = TheLiveFrameRequests();
    std::lock_guard<std::mutex> guard(live.lock);
    // Compares the address without reading through it, so a pointer to a deleted request may be
    // asked about; a newer request at the same address also answers true.
    return live.set.count(request) != 0;
}

int FrameRequest::liveCount()
{
    LiveFrameRequests& live = TheLiveFrameRequests();
    std::lock_guard<std::mutex> guard(live.lock);
    return int(live.set.size());
}

RefreshItemsRequest::RefreshItemsRequest(JobItem* item) : FrameRequest(Code)
{
    if (item)
        items.insertAt(item);
}

AddItemFilesRequest::~AddItemFilesRequest()
{
    paths.deleteAllObjects();
}

ExportPartsDxfRequest::~ExportPartsDxfRequest()
{
    paths.deleteAllObjects();
}

intptr_t SendFrameRequest(Window* target, FrameRequest* request)
{
    if (!request)
        return 0;
    if (!target || !target->handle()) {
        delete request;
        return 0;
    }
    const WindowMessage record(target->handle(), reinterpret_cast<LPARAM>(request), static_cast<WPARAM>(request->code),
                               MsgFrameRequest);
    return Window::sendMessage(target, record);
}

bool PostFrameRequest(Window* target, FrameRequest* request)
{
    if (!request)
        return false;
    if (target && target->handle()) {
        const WindowMessage record(target->handle(), reinterpret_cast<LPARAM>(request),
                                   static_cast<WPARAM>(request->code), MsgFrameRequest);
        // Once posted, the record may already be gone, so nothing here reads it again.
        if (Window::postMessage(target, record))
            return true;
    }
    delete request;
    return false;
}
