// Where the windows open and what the main window remembers of its size.
#include <utility>

#include "VLib/gui/forms/VPanel.h"
#include "VLib/gui/views/VPlaceOnMap.h"
#include "VLib/gui/views/VView.h"
#include "Zymora2/shell/ZYFrame.h"
#include "Zymora2/shell/ZYWindowGeometry.h"

void ZYFrame::RestoreGeometry() {
    if (!IsMainWindow()) {
        RestorePopOutGeometry();
        return;
    }
    mainGeometryRestored_ = true;
    const ZYMainPlacement placement = PlanMainPlacement(MainDisplayArea());
    // A window opened maximised still gets its normal size and place first:
    // the window manager brings them back when it is un-maximised.
    normalRect_ = placement.rect;
    SetSize(placement.rect);
    const bool maximise = placement.maximised;
    TakePlace(placement.rect.GetPosition(), [this, maximise] {
        if (maximise)
            Maximize(true);
    });
}

namespace {

// What the main window's first showing opens once the window is in its place.
bool mainPlacePending = false;
std::function<void()>& OpeningAfterPlace() {
    static std::function<void()> opening;
    return opening;
}

void MainWindowPlaced() {
    mainPlacePending = false;
    if (OpeningAfterPlace())
        std::exchange(OpeningAfterPlace(), nullptr)();
}

}  // namespace

void RunWhenMainWindowPlaced(std::function<void()> opening) {
    if (mainPlacePending)
        OpeningAfterPlace() = std::move(opening);
    else
        opening();
}

void ZYFrame::TakePlace(wxPoint place, std::function<void()> then) {
    if (IsShown()) {
        VMoveFrame(this, place);
        if (then)
            then();
        return;
    }
    awaitingPlace_ = true;
    if (IsMainWindow())
        mainPlacePending = true;
    VPlaceOnMap(this, place, [this, then] {
        awaitingPlace_ = false;
        if (then)
            then();
        if (IsMainWindow())
            MainWindowPlaced();
    });
}

void ZYFrame::RestorePopOutGeometry() {
    VView* view = GetView();
    // A record form knows its size once its fields are made.
    view->RebuildIfNeeded();
    const int ribbonHeight = ribbonPanel_ ? ribbonPanel_->GetBestSize().y : 0;
    const wxSize minimum = view->GetMinViewSize();
    wxSize client = view->GetBestViewSize();
    client.IncTo(minimum);
    const wxRect area = MainDisplayArea();
    // A view larger than the work area scrolls rather than leaving it.
    wxSize smallest(minimum.x, minimum.y + ribbonHeight);
    smallest.DecTo(area.GetSize());
    SetMinClientSize(smallest);
    SetClientSize(wxSize(client.x, client.y + ribbonHeight));
    wxPoint position(0, 0);
    wxSize size = GetSize();
    ClampToDisplay(position, size, true, area);
    SetSize(wxRect(position, size));
    // Only the framed window knows its title bar's height: it is fitted again once placed.
    TakePlace(position, [this] { FitFramedInArea(); });
}

void ZYFrame::FitFramedInArea() {
    if (IsBeingDeleted() || IsMaximized())
        return;
    const wxRect area = MainDisplayArea();
    const wxRect framed = GetRect();
    if (area.Contains(framed))
        return;
    wxPoint position = framed.GetPosition();
    wxSize size = framed.GetSize();
    ClampToDisplay(position, size, false, area);
    SetSize(wxRect(position, size));
}

void ZYFrame::OnSize(wxSizeEvent& event) {
    // The toolkit lays out the one child window (the sidebar's splitter or the view).
    event.Skip();
    PlaceLoginLabel();
    if (IsMainWindow())
        NoteNormalGeometrySoon();
}

void ZYFrame::OnMoved(wxMoveEvent& event) {
    event.Skip();
    if (IsMainWindow())
        NoteNormalGeometrySoon();
}

void ZYFrame::NoteNormalGeometrySoon() {
    // The window manager tells a new state and the size that comes with it
    // in events of their own: the window's state is read once both came.
    if (notePending_)
        return;
    notePending_ = true;
    CallAfter([this] {
        notePending_ = false;
        NoteNormalGeometry();
    });
}

void ZYFrame::NoteNormalGeometry() {
    if (IsBeingDeleted() || !IsShown() || IsIconized() || IsMaximized() || IsFullScreen())
        return;
    const wxRect rect = GetRect();
    wxRect noted = normalRect_;
    // Until the window manager has placed it, the window stands where the
    // toolkit put it, which is no place of the user's.
    if (!awaitingPlace_)
        noted.SetPosition(VFramePlace(this));
    noted.SetSize(rect.GetSize());
    if (noted == normalRect_)
        return;
    formerNormalRect_ = normalRect_;
    normalRect_ = noted;
    StoreMainSize(noted.GetSize());
}

void ZYFrame::OnMaximised(wxMaximizeEvent& event) {
    event.Skip();
    // The maximised size may have come, and been noted, before the state did;
    // when the state comes first, the size is still the normal one.
    if (!IsMainWindow() || normalRect_.GetSize() != GetSize() || !FillsArea(GetSize(), MainDisplayArea()))
        return;
    normalRect_ = formerNormalRect_;
    StoreMainSize(normalRect_.GetSize());
}
