// Files handed to the program (dropped, or named on the command line) and
// views in windows of their own.
#include <wx/filename.h>

#include "VLib/core/data/KCommand.h"
#include "VLib/core/services/VError.h"
#include "VLib/gui/views/VFileDrop.h"
#include "VLib/gui/views/VView.h"
#include "Zymora2/common/ZYCommandIds.h"
#include "Zymora2/document/ZYDocument.h"
#include "Zymora2/shell/ZYFrame.h"

void ZYFrame::OpenFileInFrame(const wxString& path, bool showProgress) {
    if (!document_ || !wxFileName::FileExists(path))
        return;
    KCommand command;
    command.m_id = CMD_OPEN_FILE;
    command.m_top_window = this;
    command.m_document = document_;
    command.m_db = &document_->m_db;
    command.m_first_text = path;
    document_->Files().OpenFile(command, path, showProgress);
}

void ZYFrame::TakeHandedFiles(const wxArrayString& paths) {
    // As a file named on the command line of the first start opens.
    for (const wxString& path : paths)
        OpenFileInFrame(path, false);
    if (IsIconized())
        Iconize(false);
    Raise();
}

void ZYFrame::ShowViewInNewFrame(VView* view) {
    if (!view) {
        VASSERT(false);
        return;
    }
    view->SetActive(true);
    auto* frame = new ZYFrame(nullptr, *document_, view);
    document_->AddWindow(view);
    frame->Show();
    frame->Raise();
}

bool ZYFileDropTarget::OnDropFiles(wxCoord, wxCoord, const wxArrayString& paths) {
    VOpenDroppedFiles(paths);
    return true;
}
