#include "Zymora2/shell/ZYHandedFiles.h"

#include <wx/app.h>
#include <wx/dialog.h>

#include "Zymora2/shell/ZYFrame.h"

namespace {

// A window that is closing opens nothing more: the start that asked waits
// for the end instead.
ZYFrame* OpenMainFrame() {
    ZYFrame* main = ZYFrame::GetMainFrame();
    return main && !main->IsClosing() ? main : nullptr;
}

}  // namespace

ZYHandedFiles::ZYHandedFiles() { Register(); }

ZYHandedFiles::~ZYHandedFiles() { Unregister(); }

void ZYHandedFiles::Take(const wxArrayString& files, const ZYInstanceServer::Reply& reply) {
    if (!OpenMainFrame()) {
        reply(ZYHandOver::Ending);
        return;
    }
    if (modalShown_ > 0) {
        kept_.push_back(files);
        reply(ZYHandOver::Later);
        return;
    }
    // Opened from the main loop, not from inside the socket's wake-up: opening
    // may show boxes and progress, which run loops of their own. The second
    // start hears back once the files are open.
    wxTheApp->CallAfter([this, files, reply] {
        ZYFrame* main = OpenMainFrame();
        if (!main) {
            reply(ZYHandOver::Ending);
        } else if (modalShown_ > 0) {
            kept_.push_back(files);
            reply(ZYHandOver::Later);
        } else {
            main->TakeHandedFiles(files);
            reply(ZYHandOver::Taken);
        }
    });
}

int ZYHandedFiles::Enter(wxDialog*) {
    ++modalShown_;
    return wxID_NONE;
}

void ZYHandedFiles::Exit(wxDialog*) {
    if (modalShown_ > 0 && --modalShown_ == 0 && !kept_.empty())
        wxTheApp->CallAfter([this] { OpenKept(); });
}

void ZYHandedFiles::OpenKept() {
    ZYFrame* main = OpenMainFrame();
    if (!main || modalShown_ > 0)
        return;
    const std::vector<wxArrayString> kept = std::move(kept_);
    kept_.clear();
    for (const wxArrayString& files : kept)
        main->TakeHandedFiles(files);
}
