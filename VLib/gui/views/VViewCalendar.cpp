// The calendar set-up of a view.
#include <algorithm>

#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/gui/forms/VTitle.h"
#include "VLib/gui/views/VPanelCalendar.h"
#include "VLib/gui/views/VView.h"

namespace {

constexpr int kTitleMargin = 2;
constexpr int kTitleIconSize = 24;
// Below this client size nothing is laid out; the calendar keeps at least its own minimum.
constexpr int kMinLayout = 80;
constexpr int kMinCalendar = 100;

}  // namespace

void VView::CreateCalendarView(KDb* userData, int kindId, VCalendarFetch fetch, VGroup* buttons) {
    SetViewKind(VVIEW_CALENDAR);
    SetKindId(kindId);
    iconId_ = kindId;
    db_ = userData;
    const wxString caption = VResourceText(kindId, K_RES_MENU_NAME);
    SetCaption(caption, false);
    titleBar_ = new VTitle(this, wxID_ANY, caption, kindId, true, kTitleMargin, kTitleIconSize);
    if (buttons)
        titleBar_->SetButtonGroup(buttons, false);
    calendarPanel_ = new VPanelCalendar(this, userData, std::move(fetch));
    LayOutCalendar(GetClientSize());
}

void VView::LayOutCalendar(const wxSize& size) {
    if (size.x < kMinLayout || size.y < kMinLayout)
        return;
    const int titleHeight = titleBar_ ? titleBar_->GetBestSize().y : 0;
    if (titleBar_)
        titleBar_->SetSize(0, 0, size.x, titleHeight);
    calendarPanel_->SetSize(0, titleHeight, std::max(size.x, kMinCalendar),
                            std::max(size.y - titleHeight, kMinCalendar));
}
