/*
 * Prints a view on a single page. OnPrintPage takes the calendar path when the view has a calendar
 * panel, otherwise the record path, and fails the page when there is neither. A record is scaled
 * by VRecordPrintScale, a calendar by mapping the screen size to the page margins. Both paths set
 * the scale before they ask for the margin rectangle, since that is in logical units and depends
 * on it.
 */
#include "VLib/gui/print/VPrintout.h"

#include <algorithm>

#include <wx/intl.h>

#include "VLib/gui/forms/VPanel.h"
#include "VLib/gui/print/VPrinting.h"
#include "VLib/gui/views/VPanelCalendar.h"
#include "VLib/gui/views/VView.h"

namespace {

constexpr double kRecordMargin = 1.2;
constexpr int kRecordPoints = 12;
constexpr int kCaptionPoints = 27;

}  // namespace

double VRecordPrintScale(const VRecordPrintScaleInput& input) {
    // Without a page width the DC's width stands in. Example: 600 printer and 100 screen pixels
    // per inch with DC and page both 4800 wide give 6; a panel 1000 wide would need 6000, so the
    // scale falls to 4.8, and the margin division leaves 4.
    const int pageWidth = input.pageWidthPixels > 0 ? input.pageWidthPixels : input.dcSize.x;
    double scale = input.screenPpiX > 0 && pageWidth > 0
                       ? static_cast<double>(input.printerPpiX) / input.screenPpiX * input.dcSize.x / pageWidth
                       : 1.0;
    if (input.panelSize.x > 0 && scale * input.panelSize.x > input.dcSize.x)
        scale = static_cast<double>(input.dcSize.x) / input.panelSize.x;
    // Tested with the scale already reduced for the width, so this step can only shrink it further
    // and the width still fits.
    if (input.panelSize.y > 0 && scale * input.panelSize.y > input.dcSize.y)
        scale = static_cast<double>(input.dcSize.y) / input.panelSize.y;
    return scale / kRecordMargin;
}

VPrintout::VPrintout(VView* view) : wxPrintout(_("Printout")), view_(view) {}

void VPrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) {
    *minPage = *maxPage = *pageFrom = *pageTo = 1;
}

wxString VPrintout::GetPageName() const { return view_ ? view_->GetShortName() : wxString(); }

// The caption's line and half a line more, so that the caption stands clear
// of the month below it.
wxRect VPrintout::CalendarBand(const wxRect& page, int captionHeight) {
    // A caption 40 high gives a band 60 high.
    return wxRect(page.x, page.y, page.width, captionHeight + captionHeight / 2);
}

bool VPrintout::OnPrintPage(int) {
    wxDC* dc = GetDC();
    if (!view_ || !dc)
        return false;
    if (view_->GetCalendarPanel())
        return PrintCalendar(*dc);
    if (wxWindow* panel = view_->GetRecordPanel())
        return PrintRecord(*dc, *panel);
    return false;
}

bool VPrintout::PrintRecord(wxDC& dc, wxWindow& panel) {
    wxFont font(kRecordPoints, wxFONTFAMILY_ROMAN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
    VRecordPrintScaleInput input;
    int unused = 0;
    GetPPIPrinter(&input.printerPpiX, &unused);
    GetPPIScreen(&input.screenPpiX, &unused);
    GetPageSizePixels(&input.pageWidthPixels, &unused);
    input.dcSize = dc.GetSize();
    input.panelSize = panel.GetSize();
    const double scale = VRecordPrintScale(input);
    dc.SetUserScale(scale, scale);
    const wxRect page = GetLogicalPageMarginsRect(VSharedPageSetup());
    return VPanel::DrawFormToDC(&panel, dc, page.GetTopLeft(), &font);
}

bool VPrintout::PrintCalendar(wxDC& dc) {
    // Logical units of screen pixels, as the preview draws: fonts in points
    // and icons in pixels come out the size they have on screen, whatever
    // the printer's resolution.
    MapScreenSizeToPageMargins(VSharedPageSetup());
    const wxRect page = GetLogicalPageMarginsRect(VSharedPageSetup());
    dc.SetFont(wxFont(kCaptionPoints, wxFONTFAMILY_ROMAN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD));
    dc.SetTextForeground(*wxBLACK);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    const wxString caption = view_->GetTitleCaption();
    // An empty caption is measured as an M, so that the band keeps the height of a line.
    const int captionHeight = dc.GetTextExtent(caption.empty() ? wxString("M") : caption).y;
    const wxRect band = CalendarBand(page, captionHeight);
    dc.DrawLabel(caption, wxRect(band.x, band.y, band.width, captionHeight), wxALIGN_CENTER);
    const int top = band.GetBottom() + 1;
    // The month is never higher than the page is wide, and lower when less room is left below the
    // band.
    const int height = std::min(page.width, page.GetBottom() - top);
    view_->GetCalendarPanel()->DrawMonth(dc, wxRect(page.x, top, page.width, height));
    return true;
}
