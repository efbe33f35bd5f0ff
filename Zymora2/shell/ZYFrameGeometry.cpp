// Where the windows open and what the main window remembers of its size.
#include "VLib/gui/forms/VPanel.h"
#include "VLib/gui/views/VView.h"
#include "Zymora2/shell/ZYFrame.h"
#include "Zymora2/shell/ZYWindowGeometry.h"

void ZYFrame::RestoreGeometry() {
    if (!IsMainWindow()) {
        wxSize client = GetView()->GetBestSize();
        if (ribbonPanel_)
            client.y += ribbonPanel_->GetBestSize().y;
        SetClientSize(client);
        wxPoint position(0, 0);
        wxSize size = GetSize();
        ClampToDisplay(position, size, true);
        SetSize(wxRect(position, size));
        return;
    }
    mainGeometryRestored_ = true;
    const ZYMainPlacement placement = PlanMainPlacement(MainDisplayArea());
    if (placement.maximised) {
        Maximize(true);
        return;
    }
    SetSize(placement.rect);
    restoredPlace_ = placement.rect.GetPosition();
    Bind(wxEVT_MOVE, &ZYFrame::OnFirstPlacement, this);
}

void ZYFrame::OnFirstPlacement(wxMoveEvent& event) {
    event.Skip();
    // The first move comes when the window is first placed on screen; a
    // move asked for earlier was the toolkit's hint, which a manager may ignore.
    if (!IsShown() || !restoredPlace_)
        return;
    Unbind(wxEVT_MOVE, &ZYFrame::OnFirstPlacement, this);
    const wxPoint place = *restoredPlace_;
    restoredPlace_.reset();
    if (GetPosition() != place)
        Move(place);
}

void ZYFrame::OnSize(wxSizeEvent& event) {
    // The toolkit lays out the one child window (the sidebar's splitter or the view).
    event.Skip();
    PlaceLoginLabel();
    if (IsMainWindow())
        StoreMainSize(event.GetSize());
}
