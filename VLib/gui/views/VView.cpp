#include "VLib/gui/views/VView.h"

int VView::chooserResourceId_ = 0;
wxString VView::closePrompt_;
bool VView::askOnClose_ = false;

VView::VView(wxWindow* parent, wxWindowID id) : wxPanel(parent, id) { SetOwnId(id > 0 ? id : 0); }

void VView::Refresh(KCommand*) { wxPanel::Refresh(); }

void VView::CloseWithoutCommit() { Destroy(); }

void VView::SetCaption(const wxString& text, bool) {
    longName_ = text;
    shortName_ = text;
}

void VView::SetClosePrompt(const wxString& question, bool ask) {
    closePrompt_ = question;
    askOnClose_ = ask;
}
