#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include <wx/string.h>

// A synchronous transfer, for the add-on list, the add-on files and the edit
// lock: a GET, or a POST of the body, through the proxy of the options read
// anew. It runs on a worker thread while the calling thread waits in the
// installed wait (a window with Cancel), so the windows keep painting; Cancel
// ends it at once as failed. Text mode: the reply as UTF-8 text into `out`.
// File mode: the reply file's path into `out`, the caller then owning the
// file; after a failure there is none and `out` is empty. A reply longer
// than `replyLimit` bytes (0: the queue's limit) fails. The libcurl result,
// 0 on success.
int ZYFetch(const wxString& url, const wxString& body, wxString& out, bool fileMode, int64_t replyLimit = 0);

// The reply limit of the short answers: a status line, a lock, the add-on list.
constexpr int64_t kShortReplyLimit = 64 * 1024;

// What the calling thread shows while a transfer runs. Keep() is called
// every few hundredths of a second and keeps the window alive; false once
// the user cancelled. It goes when the transfer has ended.
class ZYFetchWait {
public:
    virtual ~ZYFetchWait() = default;
    virtual bool Keep() = 0;
};
// Makes the wait of one transfer; the windows install a progress window with
// Cancel, tests their own. Without one the caller just waits.
using ZYFetchWaitMaker = std::function<std::unique_ptr<ZYFetchWait>()>;
void ZYSetFetchWait(ZYFetchWaitMaker maker);
