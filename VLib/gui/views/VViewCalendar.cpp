// The calendar set-up of a view.
#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/gui/views/VPanelCalendar.h"
#include "VLib/gui/views/VView.h"

// The one kindId gives the view its kind, its icon and, through its menu name, the caption of both
// view and title bar.
void VView::CreateCalendarView(KDb* userData, int kindId, VCalendarFetch fetch, VGroup* buttons) {
    SetViewKind(VVIEW_CALENDAR);
    SetKindId(kindId);
    iconId_ = kindId;
    db_ = userData;
    const wxString caption = VResourceText(kindId, K_RES_MENU_NAME);
    SetCaption(caption, false);
    CreateTitleBar(caption, kindId, 0, buttons);
    calendarPanel_ = new VPanelCalendar(this, userData, std::move(fetch));
    // Needs both title bar and panel made.
    LayoutViewPanels();
}
